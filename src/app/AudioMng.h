// CAudioMng: the program's sound. It plays wave files and records the user's
// pronunciation through the wave-audio device, one wave open at a time: the
// one playing, the one being recorded, or the last recording waiting to be
// saved. Plays and records run in the background; their end arrives as
// MM_MCINOTIFY (953) at the notify window, which hands it to OnNotify. When the
// device cannot be opened the program runs silent: every operation then does
// nothing and reports success, and the state stays 0.
#pragma once

#include <cstdint>

#include "platform/WaveAudio.h"
#include "workspace/WorkspaceHost.h"

class QObject;

class CAudioMng : public CWorkspaceAudio {
public:
    CAudioMng();
    ~CAudioMng() override;
    CAudioMng(const CAudioMng&) = delete;
    CAudioMng& operator=(const CAudioMng&) = delete;

    // Opens the wave-audio device; its notifications go to `notifyWnd`.
    // 0, or the error code (its text: GetErrorText).
    std::uint32_t OpenDevice(QObject* notifyWnd);
    void CloseDevice();
    std::uint32_t OpenFile(const char* path);
    void CloseFile() override;
    // Plays the wave file at `path`, or with null replays the open file.
    // Returns at once; 0 also when there is nothing to do.
    std::uint32_t Play(const char* path) override;
    // Records a new mono PCM wave of `durationMs` milliseconds.
    std::uint32_t Record(std::uint32_t durationMs, std::uint16_t bitsPerSample,
                         std::uint32_t samplesPerSec) override;
    std::uint32_t Stop() override;
    // Writes the recording as a wave file: 0, or the error code, also when
    // no recording is open.
    std::uint32_t SaveRecording(const char* path) override;
    std::uint32_t GetState() const override { return m_State; }
    // The notify window's message 953: wParam the code, lParam the wave's id.
    void OnNotify(std::intptr_t code, std::intptr_t id) override;

    // The text of an error code, cut to size - 1 bytes and terminated; 0 when
    // there is no room at all.
    static int GetErrorText(std::uint32_t code, char* buffer, std::uint32_t size);

private:
    lexorin::CWaveAudioDevice m_Mci;
    QObject* m_pNotifyWnd = nullptr;
    std::uint32_t m_State = 0;
    lexorin::MCIDEVICEID m_DeviceId = 0;
    lexorin::MCIDEVICEID m_FileId = 0;
    std::uint8_t m_CloseAfterPlay = 0;
};
