#include "media/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "lib/MediaPlan.h"
#include "lib/Wave.h"

namespace datatree {

namespace {

constexpr int kSynthVolume = 60;  // of the synthesizer's 100, its default

// The voice by its language ("fr-fr", "de"), the way the voice list names it.
bool SelectVoice(const std::string& language) {
    espeak_VOICE props{};
    props.languages = language.c_str();
    return espeak_SetVoiceByProperties(&props) == EE_OK || espeak_SetVoiceByName(language.c_str()) == EE_OK;
}

int Collect(short* wav, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
    if (wav && count > 0 && out) out->insert(out->end(), wav, wav + count);
    return 0;
}

// Cuts the synthesizer's silence at both ends down to a short pause, so a
// pronunciation starts at once when its tile is clicked.
void TrimSilence(std::vector<std::int16_t>& s, int rate) {
    constexpr int kThreshold = 300;
    auto loud = [](std::int16_t v) { return std::abs(static_cast<int>(v)) > kThreshold; };
    auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return;
    auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    auto lead = static_cast<std::ptrdiff_t>(rate / 50);  // 20 ms
    auto tail = static_cast<std::ptrdiff_t>(rate / 12);  // 80 ms
    auto from = std::max(s.begin(), first - lead);
    auto to = last + std::min(tail, s.end() - last);
    s = std::vector<std::int16_t>(from, to);
}

// Brings the loudest sample to the same level in every pronunciation: the
// voices differ in loudness (the German one reaches full scale, the French
// one half of it), and a learner should not have to turn the sound up and
// down between languages. The synthesizer runs below full volume, so that
// nothing it makes is clipped before.
void Normalize(std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (peak == 0) return;
    const double gain = static_cast<double>(kSpeechPeak) / peak;
    for (auto& v : s) v = static_cast<std::int16_t>(std::lround(v * gain));
}

}  // namespace

bool SpeakJobs(const std::vector<const SpeechJob*>& jobs, const std::string& treeDir, std::string& error) {
    if (jobs.empty()) return true;
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        error = "the speech synthesizer cannot be started";
        return false;
    }
    if (rate != kSampleRate) {
        error = "the speech synthesizer runs at " + std::to_string(rate) + " Hz, not " +
                std::to_string(kSampleRate);
        return false;
    }
    espeak_SetSynthCallback(Collect);
    espeak_SetParameter(espeakVOLUME, kSynthVolume, 0);
    std::string voice;
    int wpm = 0;
    for (const SpeechJob* job : jobs) {
        if (job->voice != voice && !SelectVoice(job->voice)) {
            error = job->path + ": the voice \"" + job->voice + "\" is not installed";
            return false;
        }
        voice = job->voice;
        if (job->rate != wpm) espeak_SetParameter(espeakRATE, job->rate, 0);
        wpm = job->rate;
        std::vector<std::int16_t> samples;
        if (espeak_Synth(job->text.c_str(), job->text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &samples) != EE_OK ||
            espeak_Synchronize() != EE_OK) {
            error = job->path + ": \"" + job->text + "\" cannot be spoken";
            return false;
        }
        Normalize(samples);
        TrimSilence(samples, rate);
        if (samples.empty()) {
            error = job->path + ": \"" + job->text + "\" gave no sound";
            return false;
        }
        if (!WriteIfChanged(treeDir + "/" + job->path, MakeMuLawWave(samples, rate))) {
            error = treeDir + "/" + job->path + ": cannot be written";
            return false;
        }
    }
    espeak_Terminate();
    return true;
}

}  // namespace datatree
