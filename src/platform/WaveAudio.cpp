/*
 * Plays, records and saves waves through SDL and libsndfile behind numeric ids. Open starts the
 * output device, OpenElement adds a loaded or new wave, and SetFormat, Record, Play and Save work
 * on it until Close. SDL's callbacks move samples through the Feed and the Sink, which point into
 * element buffers, so those are resized or freed only after EndPlay or EndRecord has let them go.
 * A callback that reaches the end queues a call to the device's context object, where a serial
 * number tells whether it still concerns the current play or record. The end is then posted to the
 * notify object, if any.
 */
#include "platform/WaveAudio.h"

#include <SDL.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/Messages.h"
#include "platform/os/FileSystem.h"

namespace lexorin {

namespace {

// Ids of devices and waves, unique for the life of the process.
std::atomic<MCIDEVICEID> g_nextId{1};
// The counter starts at 1, so 0 stays free to mean no device or no wave. One sequence for both
// lets Close tell the device from a wave by the id alone.
MCIDEVICEID NewId() {
    return g_nextId.fetch_add(1);
}

// The sound system's words about the latest failure, for the error text.
MCIERROR g_detailCode = 0;
std::string g_detail;

// Keeps the detail together with its code, so WaveAudioErrorText adds it only to a text about the
// same code. Returning the code lets callers fail in one statement.
MCIERROR Fail(MCIERROR code, const char* detail) {
    g_detailCode = code;
    g_detail = detail ? detail : "";
    return code;
}

// A sound held in memory is bounded, so a bad duration or a huge file cannot
// take the machine's memory.
constexpr std::uint64_t kMaxBytes = 256u * 1024u * 1024u;

// How long past its expected end a play or record may run before it is ended
// as failed: a stalled or lost sound device must not leave the callers waiting.
constexpr std::uint64_t kGraceMs = 1500;

// Open asks for these values, but the device may grant another rate or channel count, so
// conversions use m_outRate and m_outChannels.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr Uint16 kBufferFrames = 1024;

// Converts PCM between formats; same formats are copied as they are.
bool ConvertPcm(const std::uint8_t* src, std::size_t bytes, SDL_AudioFormat srcFormat, int srcChannels,
                int srcRate, int dstChannels, int dstRate, std::vector<std::uint8_t>& out) {
    out.clear();
    // The result is 16-bit in every case, so 8-bit sound goes through the stream even at the same
    // rate and channel count.
    if (srcFormat == AUDIO_S16SYS && srcChannels == dstChannels && srcRate == dstRate) {
        out.assign(src, src + bytes);
        return true;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(srcFormat, static_cast<Uint8>(srcChannels), srcRate,
                                                 AUDIO_S16SYS, static_cast<Uint8>(dstChannels), dstRate);
    if (!stream) return false;
    bool ok = true;
    const std::size_t srcFrame = static_cast<std::size_t>(srcChannels) * (SDL_AUDIO_BITSIZE(srcFormat) / 8);
    // In pieces, since the stream counts bytes in an int; whole frames each,
    // since the stream refuses part of a frame.
    const std::size_t piece = (std::size_t{1} << 20) / srcFrame * srcFrame;
    for (std::size_t at = 0; ok && at < bytes; at += piece) {
        const std::size_t n = std::min(piece, bytes - at);
        ok = SDL_AudioStreamPut(stream, src + at, static_cast<int>(n)) == 0;
    }
    // The resampler holds the last stretch back even when flushed: silence
    // behind the sound pushes it out, and the result is cut to its length.
    const std::vector<std::uint8_t> tail(4096 * srcFrame, srcFormat == AUDIO_U8 ? 0x80 : 0);
    if (ok && srcRate != dstRate)
        ok = SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0;
    if (ok) ok = SDL_AudioStreamFlush(stream) == 0;
    // Drains the stream: out grows by what is announced and is cut back to what was delivered, so
    // a short or failed read leaves no padding.
    while (ok) {
        const int avail = SDL_AudioStreamAvailable(stream);
        if (avail <= 0) break;
        const std::size_t old = out.size();
        out.resize(old + static_cast<std::size_t>(avail));
        const int got = SDL_AudioStreamGet(stream, out.data() + old, avail);
        if (got < 0) ok = false;
        out.resize(old + static_cast<std::size_t>(std::max(got, 0)));
        if (got <= 0) break;
    }
    SDL_FreeAudioStream(stream);
    // The length due in the output format, in whole frames: 44100 bytes of 16-bit mono at 22050 Hz
    // are 22050 frames, which become 44100 frames at 44100 Hz, or 176400 bytes in stereo.
    const std::uint64_t frames = static_cast<std::uint64_t>(bytes / srcFrame) *
                                 static_cast<std::uint64_t>(dstRate) / static_cast<std::uint64_t>(srcRate);
    const auto want = static_cast<std::size_t>(frames) * static_cast<std::size_t>(dstChannels) * 2;
    if (out.size() > want) out.resize(want);
    return ok;
}

// A wave file encoded in memory, so it can replace its target atomically.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

// A seek before the start fails and leaves the position as it was. One past the end is allowed,
// and a later write fills the gap with zeros.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? MemLength(user) : 0;
    if (base + offset < 0) return -1;
    f->pos = base + offset;
    return f->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = MemLength(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->pos));
    if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(f->pos + count);
    // Grows only when the write passes the end, so going back to rewrite a header leaves the data
    // behind it in place.
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->pos, ptr, static_cast<std::size_t>(count));
    f->pos += count;
    return count;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

std::string WaveAudioErrorText(MCIERROR code) {
    const char* text = nullptr;
    switch (code) {
        case 0:
            text = "The command was carried out.";
            break;
        case MCIERR_INVALID_DEVICE_ID:
            text = "The sound is not open.";
            break;
        case MCIERR_OUT_OF_MEMORY:
            text = "The sound is too long to be held in memory.";
            break;
        case MCIERR_DEVICE_OPEN:
            text = "The wave-audio device is already open.";
            break;
        case MCIERR_CANNOT_LOAD_DRIVER:
            text = "The sound system cannot be started.";
            break;
        case MCIERR_UNSUPPORTED_FUNCTION:
            text = "This sound does not support the command.";
            break;
        case MCIERR_FILE_NOT_FOUND:
            text = "The sound file cannot be found.";
            break;
        case MCIERR_OUTOFRANGE:
            text = "The recording format is not supported.";
            break;
        case MCIERR_FILE_NOT_SAVED:
            text = "The recording cannot be saved.";
            break;
        case MCIERR_INVALID_FILE:
            text = "The file is not a sound file that can be played.";
            break;
        case MCIERR_WAVE_OUTPUTSUNSUITABLE:
            text = "No wave-audio output device can be opened.";
            break;
        case MCIERR_WAVE_INPUTSUNSUITABLE:
            text = "No wave-audio input device can be opened.";
            break;
        default:
            break;
    }
    std::string s = text ? text : "Unknown wave-audio error " + std::to_string(code) + ".";
    if (code != 0 && code == g_detailCode && !g_detail.empty()) s += " (" + g_detail + ")";
    if (s.size() > 255) {
        // s[n] is the first byte to be dropped. If a two-byte character fills bytes 254 and 255, n
        // steps back to 254 and the whole character goes.
        std::size_t n = 255;
        // Do not cut a UTF-8 sequence in two.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s.resize(n);
    }
    return s;
}

// One opened wave. A loaded file has only out, converted when it is opened; a new wave records
// into pcm, and Play builds out from it when needed.
struct CWaveAudioDevice::Element {
    MCIDEVICEID id = 0;
    bool isNew = false;             // made to be recorded into
    CWaveFormat format;             // of a new wave
    std::vector<std::uint8_t> pcm;  // a new wave's samples, in its format
    std::vector<std::uint8_t> out;  // the sound in the output's format
    bool outReady = false;
    // Becomes null by itself when the receiver is deleted, and Report then posts nothing.
    QPointer<QObject> notify;
    bool pending = false;  // a play or record has yet to report its end
};

// What the output plays; the callback reads it under SDL's device lock.
struct CWaveAudioDevice::Feed {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    std::uint32_t serial = 0;
    // Keeps the callback from queueing the end again with each later buffer.
    bool reported = false;
};

// Where a record goes; the callback fills it under SDL's device lock.
struct CWaveAudioDevice::Sink {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t filled = 0;
    std::uint32_t serial = 0;
    bool reported = false;
};

CWaveAudioDevice::CWaveAudioDevice() : m_feed(std::make_unique<Feed>()), m_sink(std::make_unique<Sink>()) {}

CWaveAudioDevice::~CWaveAudioDevice() {
    CloseAll(false);
}

// Gives null for the device's own id too, since only waves are in the map. The map keeps
// ownership, so the pointer is good until that wave or the device is closed.
CWaveAudioDevice::Element* CWaveAudioDevice::Find(MCIDEVICEID id) {
    if (!m_deviceId) return nullptr;
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : it->second.get();
}

int CWaveAudioDevice::OutputRate() const {
    return m_outRate;
}
int CWaveAudioDevice::OutputChannels() const {
    return m_outChannels;
}

MCIERROR CWaveAudioDevice::Open(MCIDEVICEID* deviceId) {
    if (deviceId) *deviceId = 0;
    if (m_deviceId) return MCIERR_DEVICE_OPEN;
    // SDL would turn SIGINT and SIGTERM into its own quit events; the
    // program keeps the handlers it has.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(MCIERR_CANNOT_LOAD_DRIVER, SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kBufferFrames;
    want.callback = &CWaveAudioDevice::PlayCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channels may differ from the wish, but the sample format may not. The device starts
    // paused, so no callback runs before Play resumes it, when m_context exists.
    m_output = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!m_output) {
        const MCIERROR err = Fail(MCIERR_WAVE_OUTPUTSUNSUITABLE, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return err;
    }
    m_outRate = have.freq;
    m_outChannels = have.channels;
    m_context = std::make_unique<QObject>();
    m_deviceId = NewId();
    if (deviceId) *deviceId = m_deviceId;
    return 0;
}

// An empty path makes a new wave to record into; any other file is read and converted whole, so
// that Play needs no file access. On failure the id stays 0 and nothing is kept.
MCIERROR CWaveAudioDevice::OpenElement(const char* path, MCIDEVICEID* id) {
    if (id) *id = 0;
    if (!m_deviceId) return MCIERR_INVALID_DEVICE_ID;
    if (!path) return MCIERR_FILE_NOT_FOUND;
    auto e = std::make_unique<Element>();
    if (*path == '\0') {
        e->isNew = true;
    } else {
        SF_INFO info{};
        SNDFILE* sf = sf_open(path, SFM_READ, &info);
        if (!sf) {
            if (!os::FileExists(path)) return Fail(MCIERR_FILE_NOT_FOUND, path);
            return Fail(MCIERR_INVALID_FILE, sf_strerror(nullptr));
        }
        MCIERROR err = 0;
        if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 0) {
            err = Fail(MCIERR_INVALID_FILE, "unsupported channels or sample rate");
        } else if (static_cast<std::uint64_t>(info.frames) * static_cast<std::uint64_t>(info.channels) * 2 >
                   kMaxBytes) {
            // The limit counts decoded 16-bit samples, not the size of the file: 256 MiB hold
            // 67108864 stereo frames, about 25 minutes at 44100 Hz. It is checked before the
            // buffer is allocated.
            err = Fail(MCIERR_OUT_OF_MEMORY, path);
        } else {
            std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) *
                                              static_cast<std::size_t>(info.channels));
            const sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
            samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) *
                           static_cast<std::size_t>(info.channels));
            if (!ConvertPcm(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2,
                            AUDIO_S16SYS, info.channels, info.samplerate, m_outChannels, m_outRate, e->out)) {
                err = Fail(MCIERR_INVALID_FILE, SDL_GetError());
            }
            e->outReady = true;
        }
        sf_close(sf);
        if (err) return err;
    }
    e->id = NewId();
    if (id) *id = e->id;
    m_elements[e->id] = std::move(e);
    return 0;
}

// Works on new waves only and drops what was recorded, since the old samples do not fit the new
// format. A refused format changes nothing.
MCIERROR CWaveAudioDevice::SetFormat(MCIDEVICEID id, const CWaveFormat& f) {
    Element* e = Find(id);
    if (!e) return MCIERR_INVALID_DEVICE_ID;
    if (!e->isNew) return MCIERR_UNSUPPORTED_FUNCTION;
    // The derived fields must agree with the basic ones: 16-bit mono at 22050 Hz needs blockAlign
    // 1 * 16 / 8 = 2 and avgBytesPerSec 2 * 22050 = 44100.
    const bool valid = f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
                       (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 1000 &&
                       f.samplesPerSec <= 192000 && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
                       f.avgBytesPerSec == f.blockAlign * f.samplesPerSec;
    if (!valid) return MCIERR_OUTOFRANGE;
    // Both must end before the clears below, as the audio callbacks hold pointers into pcm and
    // out.
    if (m_recording == id) EndRecord(MCI_NOTIFY_ABORTED);
    if (m_playing == id) EndPlay(MCI_NOTIFY_ABORTED);
    e->format = f;
    e->pcm.clear();
    e->out.clear();
    e->outReady = false;
    return 0;
}

MCIERROR CWaveAudioDevice::Play(MCIDEVICEID id, QObject* notify) {
    Element* e = Find(id);
    if (!e) return MCIERR_INVALID_DEVICE_ID;
    if (m_recording == id) EndRecord(MCI_NOTIFY_ABORTED);
    if (!e->outReady) {
        const SDL_AudioFormat fmt = e->format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
        if (!ConvertPcm(e->pcm.data(), e->pcm.size(), fmt, e->format.channels,
                        static_cast<int>(e->format.samplesPerSec), m_outChannels, m_outRate, e->out)) {
            return Fail(MCIERR_INVALID_FILE, SDL_GetError());
        }
        e->outReady = true;
    }
    // Must come before notify is replaced, so that the earlier receiver gets the report of the
    // earlier play.
    if (m_playing) EndPlay(m_playing == id ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    const std::uint32_t serial = ++m_serial;
    // The lock swaps the whole feed between two callbacks; otherwise one could see the new pointer
    // with the old size.
    SDL_LockAudioDevice(m_output);
    *m_feed = Feed{e->out.data(), e->out.size(), 0, serial, false};
    SDL_UnlockAudioDevice(m_output);
    m_playing = id;
    e->notify = notify;
    e->pending = true;
    SDL_PauseAudioDevice(m_output, 0);
    // One second of stereo at 44100 Hz is 176400 bytes: 176400 / 4 * 1000 / 44100 = 1000 ms, so
    // the timer fires after 2500 ms. If the end was reported by then, OnPlayEnd ignores the call.
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(m_outChannels) * 2;
    const std::uint64_t ms = e->out.size() / frameBytes * 1000 / static_cast<std::uint64_t>(m_outRate);
    QTimer::singleShot(static_cast<int>(ms + kGraceMs), m_context.get(),
                       [this, serial] { OnPlayEnd(serial, MCI_NOTIFY_FAILURE); });
    return 0;
}

MCIERROR CWaveAudioDevice::Record(MCIDEVICEID id, std::uint32_t toMs, QObject* notify) {
    Element* e = Find(id);
    if (!e) return MCIERR_INVALID_DEVICE_ID;
    if (!e->isNew) return MCIERR_UNSUPPORTED_FUNCTION;
    const CWaveFormat& f = e->format;
    // 5000 ms at 22050 Hz give 110250 frames, or 220500 bytes in 16-bit mono. A request over the
    // limit is refused before anything running is stopped.
    const std::uint64_t frames = static_cast<std::uint64_t>(toMs) * f.samplesPerSec / 1000;
    const std::uint64_t bytes = frames * f.blockAlign;
    if (bytes > kMaxBytes) return MCIERR_OUT_OF_MEMORY;
    if (m_playing == id) EndPlay(MCI_NOTIFY_ABORTED);
    if (m_recording) EndRecord(m_recording == id ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    // The full length is allocated now, because the capture callback copies into this buffer and
    // its address must not change while recording. The previous recording is lost here, even if
    // the device then fails to open.
    e->pcm.assign(static_cast<std::size_t>(bytes), 0);
    e->out.clear();
    e->outReady = false;
    if (bytes > 0) {
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(f.samplesPerSec);
        want.format = f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(f.channels);
        want.samples = kBufferFrames;
        want.callback = &CWaveAudioDevice::CaptureCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes are allowed, so SDL converts if the hardware differs and the samples arrive
        // in the element's own format.
        m_capture = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (!m_capture) {
            e->pcm.clear();
            return Fail(MCIERR_WAVE_INPUTSUNSUITABLE, SDL_GetError());
        }
    }
    // Needs no lock: a newly opened device is paused, so the callback first runs after the
    // unpausing below.
    const std::uint32_t serial = ++m_serial;
    *m_sink = Sink{e->pcm.data(), e->pcm.size(), 0, serial, false};
    m_recording = id;
    e->notify = notify;
    e->pending = true;
    // A zero length opens no capture device and reports success at once, with an empty recording.
    if (bytes == 0) {
        EndRecord(MCI_NOTIFY_SUCCESSFUL);
        return 0;
    }
    SDL_PauseAudioDevice(m_capture, 0);
    QTimer::singleShot(static_cast<int>(toMs + kGraceMs), m_context.get(),
                       [this, serial] { OnRecordEnd(serial, MCI_NOTIFY_FAILURE); });
    return 0;
}

MCIERROR CWaveAudioDevice::Stop(MCIDEVICEID id) {
    if (!Find(id)) return MCIERR_INVALID_DEVICE_ID;
    if (m_playing == id) EndPlay(MCI_NOTIFY_ABORTED);
    if (m_recording == id) EndRecord(MCI_NOTIFY_ABORTED);
    return 0;
}

MCIERROR CWaveAudioDevice::Save(MCIDEVICEID id, const char* path) {
    Element* e = Find(id);
    if (!e) return MCIERR_INVALID_DEVICE_ID;
    // Only a recording is saved: a played file saved under the recording's
    // name would pass off another sound as the user's own.
    if (!e->isNew) return MCIERR_UNSUPPORTED_FUNCTION;
    if (!path || !*path) return Fail(MCIERR_FILE_NOT_SAVED, "no file name");
    // While recording, pcm already has its full length, with zeros behind what has arrived, so
    // only the filled part is saved. The callback only appends, so that part stays unchanged after
    // the lock is released.
    std::size_t bytes = e->pcm.size();
    if (m_recording == id) {
        SDL_LockAudioDevice(m_capture);
        bytes = m_sink->filled;
        SDL_UnlockAudioDevice(m_capture);
    }
    const CWaveFormat& f = e->format;
    SF_INFO info{};
    info.samplerate = static_cast<int>(f.samplesPerSec);
    info.channels = f.channels;
    info.format = SF_FORMAT_WAV | (f.bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    MemoryFile mem;
    SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (!sf) return Fail(MCIERR_FILE_NOT_SAVED, sf_strerror(nullptr));
    const sf_count_t frames = static_cast<sf_count_t>(bytes / f.blockAlign);
    sf_count_t written = 0;
    if (f.bitsPerSample == 16) {
        written = sf_writef_short(sf, reinterpret_cast<const short*>(e->pcm.data()), frames);
    } else {
        // libsndfile takes samples as numbers; 8-bit PCM is unsigned around 128.
        std::vector<short> wide(static_cast<std::size_t>(frames) * f.channels);
        // Maps 0 to -32768, 128 to 0 and 255 to 32512.
        for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<short>((e->pcm[i] - 128) * 256);
        written = sf_writef_short(sf, wide.data(), frames);
    }
    // Closing completes the header, so mem.bytes is whole only afterwards, and a failed close
    // counts as a failed save.
    const bool closed = sf_close(sf) == 0;
    if (written != frames || !closed) return Fail(MCIERR_FILE_NOT_SAVED, "the sound could not be encoded");
    if (!os::WriteWholeFile(path, mem.bytes.data(), mem.bytes.size()))
        return Fail(MCIERR_FILE_NOT_SAVED, path);
    return 0;
}

MCIERROR CWaveAudioDevice::Close(MCIDEVICEID id) {
    if (!m_deviceId) return MCIERR_INVALID_DEVICE_ID;
    if (id == m_deviceId) {
        CloseAll(true);
        return 0;
    }
    if (!Find(id)) return MCIERR_INVALID_DEVICE_ID;
    // Takes the element's buffers away from the callbacks before the element is deleted.
    Stop(id);
    m_elements.erase(id);
    return 0;
}

void CWaveAudioDevice::CloseAll(bool report) {
    if (!m_deviceId) return;
    if (!report) {
        // With pending cleared, the Report calls below post nothing.
        for (auto& [id, e] : m_elements) e->pending = false;
    }
    if (m_recording) EndRecord(MCI_NOTIFY_ABORTED);
    if (m_playing) EndPlay(MCI_NOTIFY_ABORTED);
    for (auto& [id, e] : m_elements) Report(*e, MCI_NOTIFY_ABORTED);
    // Closing ends the callback, which uses the element buffers and m_context, so both are
    // released only after this.
    SDL_CloseAudioDevice(m_output);
    m_output = 0;
    m_elements.clear();
    // Reports the callbacks queued and timers still due go with their context.
    m_context.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_deviceId = 0;
    m_outRate = 0;
    m_outChannels = 0;
}

// Once the feed is empty the callback no longer touches the element's samples, so callers may then
// change or delete them.
void CWaveAudioDevice::EndPlay(std::intptr_t code) {
    SDL_LockAudioDevice(m_output);
    *m_feed = Feed{};
    SDL_UnlockAudioDevice(m_output);
    SDL_PauseAudioDevice(m_output, 1);
    Element* e = Find(m_playing);
    m_playing = 0;
    if (e) Report(*e, code);
}

void CWaveAudioDevice::EndRecord(std::intptr_t code) {
    std::size_t filled = 0;
    if (m_capture) {
        // Closing waits for a callback that is running; none runs after it.
        SDL_CloseAudioDevice(m_capture);
        m_capture = 0;
        filled = m_sink->filled;
    }
    *m_sink = Sink{};
    Element* e = Find(m_recording);
    m_recording = 0;
    if (!e) return;
    // Cuts off the zeros that were never recorded: stopping a 5-second record after 2 seconds
    // leaves about 2 seconds.
    e->pcm.resize(filled);
    Report(*e, code);
}

// Called by the queued callback and by the timer. EndPlay sets the feed's serial to 0 and the next
// play gets a new one, so the later of the two calls is ignored.
void CWaveAudioDevice::OnPlayEnd(std::uint32_t serial, std::intptr_t code) {
    if (m_playing && m_feed->serial == serial) EndPlay(code);
}

void CWaveAudioDevice::OnRecordEnd(std::uint32_t serial, std::intptr_t code) {
    if (m_recording && m_sink->serial == serial) EndRecord(code);
}

// Posts at most one report for each play or record, because pending is cleared first. Without an
// application object, as late in shutdown, nothing is posted.
void CWaveAudioDevice::Report(Element& e, std::intptr_t code) {
    if (!e.pending) return;
    e.pending = false;
    if (e.notify && QCoreApplication::instance())
        PostMessage(e.notify, MM_MCINOTIFY, code, static_cast<std::intptr_t>(e.id));
}

// Runs in SDL's audio thread. With 1024-frame buffers a 2500-frame sound takes three calls, the
// last with 452 frames and silence; the fourth finds nothing left and queues the end.
void CWaveAudioDevice::PlayCallback(void* self, unsigned char* stream, int len) {
    auto* dev = static_cast<CWaveAudioDevice*>(self);
    Feed& f = *dev->m_feed;
    std::size_t n = 0;
    if (f.serial && f.pos < f.size) {
        n = std::min(static_cast<std::size_t>(len), f.size - f.pos);
        std::memcpy(stream, f.data + f.pos, n);
        f.pos += n;
    }
    std::memset(stream + n, 0, static_cast<std::size_t>(len) - n);
    // The end is reported one buffer after the last samples were handed over,
    // when the device has taken them.
    if (f.serial && n == 0 && f.pos >= f.size && !f.reported) {
        f.reported = true;
        const std::uint32_t serial = f.serial;
        QMetaObject::invokeMethod(
            dev->m_context.get(), [dev, serial] { dev->OnPlayEnd(serial, MCI_NOTIFY_SUCCESSFUL); },
            Qt::QueuedConnection);
    }
}

// Runs in SDL's audio thread and copies no more than still fits. Once the buffer is full, further
// calls copy nothing until EndRecord closes the device.
void CWaveAudioDevice::CaptureCallback(void* self, unsigned char* stream, int len) {
    auto* dev = static_cast<CWaveAudioDevice*>(self);
    Sink& s = *dev->m_sink;
    if (!s.data) return;
    const std::size_t n = std::min(static_cast<std::size_t>(len), s.size - s.filled);
    std::memcpy(s.data + s.filled, stream, n);
    s.filled += n;
    if (s.filled >= s.size && !s.reported) {
        s.reported = true;
        // Copied now, because the sink may belong to another record when the queued call runs.
        const std::uint32_t serial = s.serial;
        QMetaObject::invokeMethod(
            dev->m_context.get(), [dev, serial] { dev->OnRecordEnd(serial, MCI_NOTIFY_SUCCESSFUL); },
            Qt::QueuedConnection);
    }
}

}  // namespace lexorin
