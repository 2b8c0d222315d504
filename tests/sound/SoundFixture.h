// Helpers of the sound tests: SDL's disk driver set up over a temporary
// folder, known sine waves as wave files and raw input, a stand-in for the
// notify window, and an event pump with a bound.
#pragma once

#include <sndfile.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "support/TempTree.h"

namespace soundkit {

// The disk driver plays into `out.raw` and captures from `in.raw` in the
// folder. `delay` is its pause per buffer in ms; null runs it in real time.
inline void UseDiskDriver(const testsupport::TempDir& dir, const char* delay) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    if (delay) {
        setenv("SDL_DISKAUDIODELAY", delay, 1);
    } else {
        unsetenv("SDL_DISKAUDIODELAY");
    }
}

// `frames` frames of a sine of `hz` at `rate`, the same in every channel,
// 16-bit; it starts off zero so the sound is easy to find in silence.
inline std::vector<std::int16_t> Sine(int rate, int channels, int frames, double hz,
                                      double amplitude = 12000) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (int i = 0; i < frames; ++i) {
        const auto v =
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate + 0.5)));
        for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>(i * channels + c)] = v;
    }
    return s;
}

// Writes the samples as a wave file of the given libsndfile subformat.
inline bool WriteWave(const std::string& path, const std::vector<std::int16_t>& samples, int rate,
                      int channels, int subformat = SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | subformat;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sf) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    const bool ok = sf_writef_short(sf, samples.data(), frames) == frames;
    return sf_close(sf) == 0 && ok;
}

struct Wave {
    bool ok = false;
    SF_INFO info{};
    std::vector<std::int16_t> samples;
};

inline Wave ReadWave(const std::string& path) {
    Wave w;
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &w.info);
    if (!sf) return w;
    w.samples.resize(static_cast<std::size_t>(w.info.frames) * static_cast<std::size_t>(w.info.channels));
    w.ok = sf_readf_short(sf, w.samples.data(), w.info.frames) == w.info.frames;
    sf_close(sf);
    return w;
}

inline std::string Bytes(const std::vector<std::int16_t>& s) {
    return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2);
}

inline std::vector<std::int16_t> Samples(const std::string& bytes) {
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

// Stands for the main window: counts every MM_MCINOTIFY and hands it on.
class NotifyWindow : public QObject {
public:
    std::vector<std::pair<std::intptr_t, std::intptr_t>> got;  // code, id
    std::function<void(std::intptr_t, std::intptr_t)> onNotify;

    bool event(QEvent* e) override {
        if (const auto* m = lexorin::AsPostedMessage(e); m && m->Message() == lexorin::MM_MCINOTIFY) {
            got.emplace_back(m->WParam(), m->LParam());
            if (onNotify) onNotify(m->WParam(), m->LParam());
            return true;
        }
        return QObject::event(e);
    }
};

// Runs the event loop until `done` holds or `ms` have passed; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the event loop for `ms`, so that a report that should not come has its chance.
inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

}  // namespace soundkit
