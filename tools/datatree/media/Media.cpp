#include "media/Media.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <set>

#include "lib/Content.h"
#include "lib/MediaPlan.h"
#include "media/Pictures.h"
#include "media/Speech.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

// The jobs whose file is missing or was made from other inputs. Their old
// files are removed first, so that after the run a file that exists is one
// this run made.
template <typename Job>
std::vector<const Job*> Outdated(const std::vector<Job>& jobs, const std::string& treeDir,
                                 const MediaCache& cache) {
    std::vector<const Job*> out;
    for (const auto& job : jobs) {
        std::string path = treeDir + "/" + job.path;
        auto it = cache.find(job.path);
        if (it != cache.end() && it->second == HashOf(KeyOf(job)) && lexorin::os::FileExists(path)) continue;
        lexorin::os::RemoveFile(path);
        out.push_back(&job);
    }
    return out;
}

// Forks workers that share the jobs out; returns their process ids. Each
// worker takes every n-th job of a list sorted longest text first, so the
// shares cost about the same.
std::vector<pid_t> StartSpeakers(std::vector<const SpeechJob*> jobs, const std::string& treeDir) {
    std::vector<pid_t> pids;
    if (jobs.empty()) return pids;
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    auto n = static_cast<std::size_t>(std::clamp<long>(cores, 1, 64));
    n = std::min(n, (jobs.size() + 7) / 8);
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const SpeechJob* a, const SpeechJob* b) { return a->text.size() > b->text.size(); });
    std::fflush(nullptr);
    for (std::size_t w = 0; w < n; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<const SpeechJob*> share;
            for (std::size_t i = w; i < jobs.size(); i += n) share.push_back(jobs[i]);
            std::string error;
            bool ok = SpeakJobs(share, treeDir, error);
            if (!ok && !error.empty()) std::fprintf(stderr, "datatree: %s\n", error.c_str());
            std::fflush(stderr);
            _exit(ok ? 0 : 1);
        }
        if (pid < 0) break;  // the workers started so far take no more; the rest is reported missing
        pids.push_back(pid);
    }
    return pids;
}

bool WaitAll(const std::vector<pid_t>& pids) {
    bool ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        pid_t got;
        while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        ok = ok && got == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

// Qt's notes about the session the builder runs in (no runtime folder, no
// screen) say nothing about the pictures; real warnings still show.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtDebugMsg || type == QtInfoMsg || msg.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
    std::fprintf(stderr, "datatree: %s\n", msg.toLocal8Bit().constData());
}

std::unique_ptr<QGuiApplication> StartQt() {
    // Pictures need fonts and a painter, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietHandler);
    static int argc = 1;
    static char name[] = "datatree";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

bool BuildMedia(const Content& content, const std::string& treeDir, MediaStats& stats, std::string& error) {
    MediaPlan plan = PlanMedia(content);
    MediaCache old = ReadCache(treeDir);
    stats = MediaStats{};
    stats.pictures = static_cast<int>(plan.pictures.size());
    stats.sounds = static_cast<int>(plan.speech.size());

    auto pictures = Outdated(plan.pictures, treeDir, old);
    auto speech = Outdated(plan.speech, treeDir, old);
    std::vector<pid_t> speakers = StartSpeakers(speech, treeDir);

    bool ok = true;
    if (!pictures.empty()) {
        auto app = StartQt();
        for (const PictureJob* job : pictures) {
            std::string path = treeDir + "/" + job->path;
            auto slash = path.rfind('/');
            if (!lexorin::os::MakeDirs(path.substr(0, slash))) {
                error = path + ": cannot be written";
                ok = false;
                break;
            }
            if (!RenderPicture(*job, path, error)) {
                ok = false;
                break;
            }
        }
    }
    if (!WaitAll(speakers) && ok) {
        error = "the pronunciations could not all be made (see above)";
        ok = false;
    }

    // Record what is there now; remove what an earlier build made and the
    // content no longer has.
    MediaCache now;
    std::set<std::string> planned;
    auto record = [&](const auto& jobs, int& made, const auto& outdated) {
        for (const auto& job : jobs) {
            planned.insert(job.path);
            if (lexorin::os::FileExists(treeDir + "/" + job.path)) now[job.path] = HashOf(KeyOf(job));
        }
        made = static_cast<int>(outdated.size());
    };
    record(plan.pictures, stats.picturesMade, pictures);
    record(plan.speech, stats.soundsMade, speech);
    for (const auto& [path, hash] : old)
        if (!planned.count(path) && RemoveFromTree(treeDir, path)) ++stats.removed;
    if (!WriteCache(treeDir, now) && ok) {
        error = treeDir + "/" + kCacheName + ": cannot be written";
        ok = false;
    }
    if (ok && (now.size() != planned.size())) {
        error = "some pictures or sounds are missing after the build";
        ok = false;
    }
    return ok;
}

}  // namespace datatree
