/*
 * Keeps one current wave on the wave-audio device, tracked by m_FileId and the bits of m_State.
 * OpenDevice must succeed first; until then Play, Record and SaveRecording return 0 without
 * acting. Play and Record only start the work, and OnNotify later clears the activity bits and
 * closes a wave that was opened just to be played.
 */
#include "app/AudioMng.h"

#include <cstring>
#include <string>

CAudioMng::CAudioMng() = default;

CAudioMng::~CAudioMng() {
    // The wave is closed before the device it belongs to; an id of 0 means not open.
    if (m_FileId) m_Mci.Close(m_FileId);
    if (m_DeviceId) m_Mci.Close(m_DeviceId);
}

std::uint32_t CAudioMng::OpenDevice(QObject* notifyWnd) {
    if (m_State & STATE_DEVICE) CloseDevice();
    lexorin::MCIDEVICEID id = 0;
    const std::uint32_t err = m_Mci.Open(&id);
    if (err) return err;
    m_DeviceId = id;
    m_State = STATE_DEVICE;
    m_pNotifyWnd = notifyWnd;
    return 0;
}

void CAudioMng::CloseDevice() {
    if (!(m_State & STATE_DEVICE)) return;
    if (m_State & STATE_FILE) CloseFile();
    m_Mci.Close(m_DeviceId);
    m_DeviceId = 0;
    m_State = 0;
}

std::uint32_t CAudioMng::OpenFile(const char* path) {
    if (!(m_State & STATE_DEVICE)) return 0;
    if (m_State & (STATE_PLAYING | STATE_RECORDING)) {
        // The stopped wave stays open until its notification arrives.
        Stop();
    } else if (m_State & STATE_FILE) {
        CloseFile();
    }
    lexorin::MCIDEVICEID id = 0;
    const std::uint32_t err = m_Mci.OpenElement(path, &id);
    if (err) return err;
    // This replaces the id of a wave that was just stopped. OnNotify then no longer knows that id
    // and closes the old wave.
    m_FileId = id;
    m_State |= STATE_FILE;
    return 0;
}

void CAudioMng::CloseFile() {
    if (!m_FileId) return;
    m_Mci.Close(m_FileId);
    m_FileId = 0;
    m_State &= ~(STATE_FILE | STATE_PLAYING | STATE_RECORDING);
}

std::uint32_t CAudioMng::Play(const char* path) {
    if (!(m_State & STATE_DEVICE)) return 0;
    if (path) {
        const std::uint32_t err = OpenFile(path);
        if (err) return err;
        // A wave opened from a path is played once and closed at its notification; a replayed one
        // stays open.
        m_CloseAfterPlay = 1;
    } else {
        // A replay needs an open, idle wave; otherwise the call does nothing and returns 0.
        if (!(m_State & STATE_FILE) || (m_State & (STATE_PLAYING | STATE_RECORDING))) return 0;
        m_CloseAfterPlay = 0;
    }
    const std::uint32_t err = m_Mci.Play(m_FileId, m_pNotifyWnd);
    if (err) {
        // The play did not start, so the wave opened for it is closed here instead of in OnNotify.
        if (m_CloseAfterPlay) CloseFile();
        return err;
    }
    m_State |= STATE_PLAYING;
    return 0;
}

std::uint32_t CAudioMng::Record(std::uint32_t durationMs, std::uint16_t bitsPerSample,
                                std::uint32_t samplesPerSec) {
    if (!(m_State & STATE_DEVICE)) return 0;
    CloseFile();  // a recording not yet saved is dropped
    lexorin::MCIDEVICEID id = 0;
    std::uint32_t err = m_Mci.OpenElement("", &id);
    if (err) return err;
    m_FileId = id;
    m_State |= STATE_FILE;
    lexorin::CWaveFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.samplesPerSec = samplesPerSec;
    format.blockAlign = static_cast<std::uint16_t>(bitsPerSample / 8);
    // With one channel a block is a single sample: 16 bits at 22050 samples per second give a
    // block of 2 bytes and 44100 bytes per second.
    format.avgBytesPerSec = format.blockAlign * samplesPerSec;
    format.bitsPerSample = bitsPerSample;
    err = m_Mci.SetFormat(m_FileId, format);
    if (!err) err = m_Mci.Record(m_FileId, durationMs, m_pNotifyWnd);
    if (err) {
        CloseFile();
        return err;
    }
    // A finished recording must stay open, so that it can be replayed or saved.
    m_CloseAfterPlay = 0;
    m_State |= STATE_RECORDING;
    return 0;
}

std::uint32_t CAudioMng::Stop() {
    if (!m_FileId) return 0;
    const std::uint32_t err = m_Mci.Stop(m_FileId);
    if (err) return err;
    // The wave itself stays open; on an error the bits are left as they were.
    m_State &= ~(STATE_PLAYING | STATE_RECORDING);
    return 0;
}

std::uint32_t CAudioMng::SaveRecording(const char* path) {
    if (!(m_State & STATE_DEVICE)) return 0;
    // With no wave open nothing is written; success would have the caller
    // count a recording that is not there.
    if (!m_FileId) return lexorin::MCIERR_FILE_NOT_SAVED;
    return m_Mci.Save(m_FileId, path);
}

void CAudioMng::OnNotify(std::intptr_t /*code*/, std::intptr_t id) {
    // Any notification ends the play or record, whatever its code.
    const auto wave = static_cast<lexorin::MCIDEVICEID>(id);
    if (wave && wave == m_FileId) {
        m_State &= ~(STATE_PLAYING | STATE_RECORDING);
        if (m_CloseAfterPlay) CloseFile();
    } else if (wave && wave != m_DeviceId) {
        // A wave that was replaced while it played or recorded.
        m_Mci.Close(wave);
    }
}

int CAudioMng::GetErrorText(std::uint32_t code, char* buffer, std::uint32_t size) {
    if (!buffer || size == 0) return 0;
    const std::string text = lexorin::WaveAudioErrorText(code);
    // One byte is kept for the terminator: with size 8, a text of 10 bytes is cut to at most 7.
    // Size is at least 1 here, so the subtraction cannot wrap.
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    // Do not cut a UTF-8 sequence in two.
    if (n < text.size()) {
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return 1;
}
