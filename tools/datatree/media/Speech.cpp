#include "media/Speech.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// One job in a process of its own, forked from the initialized synthesizer:
// the synthesizer carries state from one utterance into the next (the same
// text comes out a few samples longer or shorter after another one), so a
// pronunciation made this way depends on its job alone, and a tree built
// bit by bit is the tree built at once.
bool SpeakOne(const SpeechJob& job, const std::string& treeDir, std::string& error) {
    if (!SelectVoice(job.voice)) {
        error = job.path + ": the voice \"" + job.voice + "\" is not installed";
        return false;
    }
    espeak_SetParameter(espeakVOLUME, kSynthVolume, 0);
    espeak_SetParameter(espeakRATE, job.rate, 0);
    std::vector<std::int16_t> samples;
    if (espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples) != EE_OK ||
        espeak_Synchronize() != EE_OK) {
        error = job.path + ": \"" + job.text + "\" cannot be spoken";
        return false;
    }
    Normalize(samples);
    TrimSilence(samples, kSampleRate);
    if (samples.empty()) {
        error = job.path + ": \"" + job.text + "\" gave no sound";
        return false;
    }
    if (!WriteIfChanged(treeDir + "/" + job.path, MakeMuLawWave(samples, kSampleRate))) {
        error = treeDir + "/" + job.path + ": cannot be written";
        return false;
    }
    return true;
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
    std::fflush(nullptr);
    for (const SpeechJob* job : jobs) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string failure;
            const bool ok = SpeakOne(*job, treeDir, failure);
            if (!ok) std::fprintf(stderr, "datatree: %s\n", failure.c_str());
            std::fflush(stderr);
            _exit(ok ? 0 : 1);
        }
        if (pid < 0) {
            error = job->path + ": no process for the synthesizer";
            return false;
        }
        int status = 0;
        pid_t got;
        while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (got != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error.clear();  // the job's process has said why
            return false;
        }
    }
    espeak_Terminate();
    return true;
}

}  // namespace datatree
