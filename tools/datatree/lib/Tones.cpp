#include "lib/Tones.h"

#include <algorithm>
#include <cmath>

namespace datatree {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A mono float buffer with a few instruments mixed into it.
class Mix {
public:
    Mix(int rate, double seconds) : m_rate(rate), m_s(static_cast<std::size_t>(seconds * rate) + 1, 0.0) {}

    // A struck tone: quick attack, exponential decay with time constant tau,
    // partials with the given amplitudes (1st, 2nd, ...). A frequency glide
    // goes from f to f2 over the note.
    void Note(double at, double length, double f, double amp, double tau,
              std::vector<double> partials = {1.0}, double f2 = 0.0, double attack = 0.004) {
        if (f2 <= 0) f2 = f;
        auto start = static_cast<std::size_t>(at * m_rate);
        auto n = static_cast<std::size_t>(length * m_rate);
        double phase = 0;
        for (std::size_t i = 0; i < n && start + i < m_s.size(); ++i) {
            double t = static_cast<double>(i) / m_rate;
            double freq = f + (f2 - f) * (t / length);
            phase += 2 * kPi * freq / m_rate;
            double env = (t < attack ? t / attack : 1.0) * std::exp(-(t - std::min(t, attack)) / tau);
            double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
            double v = 0;
            for (std::size_t k = 0; k < partials.size(); ++k)
                if (freq * static_cast<double>(k + 1) <
                    0.45 * m_rate)  // nothing above half the rate folds back
                    v += partials[k] * std::sin(phase * static_cast<double>(k + 1));
            m_s[start + i] += amp * env * release * v;
        }
    }

    // A short burst of filtered noise: the wooden part of a tick.
    void Knock(double at, double length, double amp, double tau) {
        auto start = static_cast<std::size_t>(at * m_rate);
        auto n = static_cast<std::size_t>(length * m_rate);
        double low = 0;
        for (std::size_t i = 0; i < n && start + i < m_s.size(); ++i) {
            m_seed = m_seed * 1664525u + 1013904223u;
            double white = static_cast<double>(m_seed >> 8) / 8388608.0 - 1.0;
            low += 0.35 * (white - low);
            double t = static_cast<double>(i) / m_rate;
            m_s[start + i] += amp * std::exp(-t / tau) * low;
        }
    }

    // Scaled to the given peak, with soft edges, as 16-bit samples.
    std::vector<std::int16_t> Samples(double peak) const {
        double max = 1e-9;
        for (double v : m_s) max = std::max(max, std::fabs(v));
        std::vector<std::int16_t> out(m_s.size());
        auto fade = static_cast<std::size_t>(0.003 * m_rate);
        for (std::size_t i = 0; i < m_s.size(); ++i) {
            double g = 1.0;
            if (i < fade) g = static_cast<double>(i) / static_cast<double>(fade);
            if (m_s.size() - i <= fade)
                g = static_cast<double>(m_s.size() - i - 1) / static_cast<double>(fade);
            out[i] = static_cast<std::int16_t>(std::lround(m_s[i] / max * peak * g * 32767.0));
        }
        return out;
    }

private:
    int m_rate;
    std::vector<double> m_s;
    std::uint32_t m_seed = 12345;
};

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A soft bell: fundamental with a little of the octave and twelfth.
const std::vector<double> kBell = {1.0, 0.25, 0.12, 0.05};
// A rounder, reedy tone for the answers that went wrong.
const std::vector<double> kReed = {1.0, 0.45, 0.3, 0.18, 0.1};
const std::vector<double> kFlute = {1.0, 0.08, 0.03};

}  // namespace

std::vector<std::int16_t> AppSound(int n, int rate) {
    switch (n) {
        case 0:
        case 1: {  // tick, tock: a wooden knock with a short pitched ring
            Mix m(rate, 0.07);
            m.Note(0, 0.07, n == 0 ? 2100 : 1500, 1.0, 0.010, {1.0, 0.3});
            m.Knock(0, 0.03, 0.6, 0.004);
            return m.Samples(0.55);
        }
        case 2: {  // no answer: two soft falling notes
            Mix m(rate, 0.62);
            m.Note(0.00, 0.30, Midi(72), 1.0, 0.18, kFlute);
            m.Note(0.22, 0.40, Midi(67), 1.0, 0.22, kFlute);
            return m.Samples(0.6);
        }
        case 3: {  // wrong: a low double bump
            Mix m(rate, 0.40);
            m.Note(0.00, 0.16, Midi(50), 1.0, 0.09, kReed);
            m.Note(0.15, 0.25, Midi(49), 1.0, 0.12, kReed);
            return m.Samples(0.6);
        }
        case 4: {  // wrong: a gliding "whoop" downwards
            Mix m(rate, 0.42);
            m.Note(0.00, 0.42, Midi(62), 1.0, 0.30, kReed, Midi(53), 0.02);
            return m.Samples(0.6);
        }
        case 5: {  // wrong: "uh-oh", a falling third
            Mix m(rate, 0.50);
            m.Note(0.00, 0.18, Midi(67), 1.0, 0.15, kReed);
            m.Note(0.18, 0.32, Midi(63), 1.0, 0.18, kReed);
            return m.Samples(0.6);
        }
        case 6: {  // right: a quick rising major arpeggio of bells
            Mix m(rate, 0.55);
            const int notes[] = {84, 88, 91};
            for (int i = 0; i < 3; ++i) m.Note(0.07 * i, 0.55 - 0.07 * i, Midi(notes[i]), 1.0, 0.16, kBell);
            return m.Samples(0.6);
        }
        case 7: {  // a test result: a short fanfare ending on a chord
            Mix m(rate, 1.25);
            const int notes[] = {72, 76, 79};
            for (int i = 0; i < 3; ++i) m.Note(0.12 * i, 0.30, Midi(notes[i]), 1.0, 0.20, kBell);
            for (int note : {72, 76, 79, 84}) m.Note(0.38, 0.87, Midi(note), 0.7, 0.40, kBell);
            return m.Samples(0.65);
        }
        case 8: {  // a new best: a longer fanfare with a sparkle on top
            Mix m(rate, 1.9);
            const int notes[] = {67, 72, 76, 79};
            for (int i = 0; i < 4; ++i) m.Note(0.11 * i, 0.30, Midi(notes[i]), 1.0, 0.20, kBell);
            for (int note : {72, 76, 79, 84}) m.Note(0.46, 1.44, Midi(note), 0.7, 0.55, kBell);
            const int sparkle[] = {96, 100, 103, 108, 103, 108};
            for (int i = 0; i < 6; ++i) m.Note(0.56 + 0.07 * i, 0.5, Midi(sparkle[i]), 0.35, 0.12, kBell);
            return m.Samples(0.65);
        }
        default:
            return {};
    }
}

}  // namespace datatree
