// The wave-audio device: wave files played and new waves recorded in the
// background, each open wave addressed by an id of its own, the way the
// platform's media control interface addresses its elements. The end of every
// play and every record is reported exactly once, as MM_MCINOTIFY (953) posted
// to the window given with the command: wParam the notification code, lParam
// the id of the wave. The report always arrives on the GUI thread, also when
// the wave was stopped, replayed or closed first; ids are never reused, so a
// late report can only name the wave it was meant for.
//
// Underneath, SDL2 plays and captures (its callbacks run on SDL's threads and
// only move samples) and libsndfile reads and writes the files. Use the device
// from the GUI thread only, with a QCoreApplication in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace lexorin {

using MCIDEVICEID = std::uint32_t;
using MCIERROR = std::uint32_t;  // 0 is success

// Notification codes, the wParam of MM_MCINOTIFY.
inline constexpr std::intptr_t MCI_NOTIFY_SUCCESSFUL = 0x0001;  // played or recorded to its end
inline constexpr std::intptr_t MCI_NOTIFY_SUPERSEDED = 0x0002;  // the same wave was played or recorded anew
inline constexpr std::intptr_t MCI_NOTIFY_ABORTED = 0x0004;     // stopped, closed, or the output taken over
inline constexpr std::intptr_t MCI_NOTIFY_FAILURE = 0x0008;     // the sound device stopped delivering

// Error codes, numbered in the range the wave-audio interface uses.
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;     // no open wave or device has this id
inline constexpr MCIERROR MCIERR_OUT_OF_MEMORY = 264;         // the sound is too long to hold
inline constexpr MCIERROR MCIERR_DEVICE_OPEN = 265;           // the device is open already
inline constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;    // the sound system cannot be started
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;  // not for this kind of wave
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;  // a wave format that cannot be recorded
inline constexpr MCIERROR MCIERR_FILE_NOT_SAVED = 286;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;            // not a sound file that can be read
inline constexpr MCIERROR MCIERR_WAVE_OUTPUTSUNSUITABLE = 326;  // no output device can be opened
inline constexpr MCIERROR MCIERR_WAVE_INPUTSUNSUITABLE = 328;   // no input device can be opened

// The text of an error code, at most 255 bytes of UTF-8. When the latest
// failure had this code, the sound system's own words about it follow.
std::string WaveAudioErrorText(MCIERROR code);

// The format of a new wave: PCM (format tag 1), 1 or 2 channels, 8 or 16 bits;
// block align and average bytes per second must agree with the rest.
struct CWaveFormat {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSec = 22050;
    std::uint32_t avgBytesPerSec = 44100;
    std::uint16_t blockAlign = 2;
    std::uint16_t bitsPerSample = 16;
};

class CWaveAudioDevice {
public:
    CWaveAudioDevice();
    // Closes whatever is still open, without reports.
    ~CWaveAudioDevice();
    CWaveAudioDevice(const CWaveAudioDevice&) = delete;
    CWaveAudioDevice& operator=(const CWaveAudioDevice&) = delete;

    // Starts the sound system and opens the default output; gives the device's id.
    MCIERROR Open(MCIDEVICEID* deviceId);
    bool IsOpen() const { return m_deviceId != 0; }

    // Opens a wave: an existing sound file by its path (any format libsndfile
    // reads), or with "" a new, empty wave to record into.
    MCIERROR OpenElement(const char* path, MCIDEVICEID* id);
    // Sets the format of a new wave; what it held is dropped.
    MCIERROR SetFormat(MCIDEVICEID id, const CWaveFormat& format);
    // Plays the wave from its start. Playing another wave stops this one.
    MCIERROR Play(MCIDEVICEID id, QObject* notify);
    // Records into a new wave from its start, for `toMs` milliseconds.
    MCIERROR Record(MCIDEVICEID id, std::uint32_t toMs, QObject* notify);
    // Ends a play or record; the wave stays open (a recording keeps what it has).
    MCIERROR Stop(MCIDEVICEID id);
    // Writes a recorded wave as a PCM wave file, replacing the file whole.
    MCIERROR Save(MCIDEVICEID id, const char* path);
    // Closes a wave, or with the device's id every wave and the device.
    MCIERROR Close(MCIDEVICEID id);

    // The output's sample rate and channels (16-bit signed samples), 0 when closed.
    int OutputRate() const;
    int OutputChannels() const;

private:
    struct Element;
    struct Feed;
    struct Sink;

    Element* Find(MCIDEVICEID id);
    void EndPlay(std::intptr_t code);
    void EndRecord(std::intptr_t code);
    void OnPlayEnd(std::uint32_t serial, std::intptr_t code);
    void OnRecordEnd(std::uint32_t serial, std::intptr_t code);
    void Report(Element& e, std::intptr_t code);
    void CloseAll(bool report);
    static void PlayCallback(void* self, unsigned char* stream, int len);
    static void CaptureCallback(void* self, unsigned char* stream, int len);

    MCIDEVICEID m_deviceId = 0;
    std::uint32_t m_output = 0;   // SDL's playback device
    std::uint32_t m_capture = 0;  // SDL's capture device while a record runs
    int m_outRate = 0;
    int m_outChannels = 0;
    std::map<MCIDEVICEID, std::unique_ptr<Element>> m_elements;
    MCIDEVICEID m_playing = 0;           // the wave the output plays
    MCIDEVICEID m_recording = 0;         // the wave being recorded
    std::uint32_t m_serial = 0;          // numbers each play and record, to match late callbacks
    std::unique_ptr<Feed> m_feed;        // shared with the playback callback under SDL's device lock
    std::unique_ptr<Sink> m_sink;        // shared with the capture callback under SDL's device lock
    std::unique_ptr<QObject> m_context;  // carries callbacks' reports over to the GUI thread
};

}  // namespace lexorin
