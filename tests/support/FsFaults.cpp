/*
 * Tests file operations by installing callbacks on the step hook of the file-system layer, and
 * compares folder trees before and after. The recorder, the failing step and the killed child all
 * skip reads when counting, so an index into the recorded list is the number to pass to the other
 * two. RecordFsSteps, FailFsStep and DenyReads end by clearing the hook instead of putting an
 * earlier one back, so their scopes must not overlap.
 */
#include "support/FsFaults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/os/FileSystem.h"
#include "platform/os/FsSteps.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;
namespace os = lexorin::os;

// Tells the parent that the child stopped at the chosen step; 0 means that fn finished first.
constexpr int kKilledExit = 86;

struct Recorder {
    std::vector<std::string> steps;
};

}  // namespace

std::vector<std::string> RecordFsSteps(const std::function<void()>& fn) {
    Recorder recorder;
    os::SetFsStepHook(
        [](void* context, os::FsStep step, const char* path) {
            if (step != os::FsStep::Read)
                static_cast<Recorder*>(context)->steps.push_back(std::string(os::FsStepName(step)) + " " +
                                                                 path);
            return true;
        },
        &recorder);
    fn();
    os::SetFsStepHook(nullptr, nullptr);
    return recorder.steps;
}

FailFsStep::FailFsStep(int step) : m_step(step) {
    os::SetFsStepHook([](void* context, os::FsStep s,
                         const char* path) { return Hook(context, static_cast<int>(s), path); },
                      this);
}

FailFsStep::~FailFsStep() {
    os::SetFsStepHook(nullptr, nullptr);
}

// The count goes up after the comparison: with m_step 2 the changes see 0, 1 and 2, the third gets
// false, and m_seen becomes 3, which makes Hit() true. Later changes pass again.
bool FailFsStep::Hook(void* context, int step, const char*) {
    auto* self = static_cast<FailFsStep*>(context);
    if (static_cast<os::FsStep>(step) == os::FsStep::Read) return true;
    return self->m_seen++ != self->m_step;
}

DenyReads::DenyReads(std::string suffix) : m_suffix(std::move(suffix)) {
    os::SetFsStepHook(
        [](void* context, os::FsStep step, const char* path) {
            const std::string& end = static_cast<DenyReads*>(context)->m_suffix;
            const std::string p = path;
            // The length check comes first because the subtraction is unsigned and would wrap for
            // a path shorter than the suffix.
            return step != os::FsStep::Read || p.size() < end.size() ||
                   p.compare(p.size() - end.size(), end.size(), end) != 0;
        },
        this);
}

DenyReads::~DenyReads() {
    os::SetFsStepHook(nullptr, nullptr);
}

bool RunKilledAtStep(int step, const std::function<void()>& fn) {
    // Flushes before the fork, as the child would otherwise inherit buffered output and could
    // print it a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    if (pid == 0) {
        struct Countdown {
            int left;
        } countdown{step};
        os::SetFsStepHook(
            [](void* context, os::FsStep s, const char*) {
                // Ends the child before the hook answers, so the counted change is not made. _exit
                // runs no destructors or exit handlers, which leaves the temporary files in place.
                if (s != os::FsStep::Read && static_cast<Countdown*>(context)->left-- == 0)
                    ::_exit(kKilledExit);
                return true;
            },
            &countdown);
        // The child must not return from here, or it would go on running the parent's tests.
        fn();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kKilledExit) return true;
    // Any other end, such as a crash or a signal, fails the test and is not taken for fn having
    // finished.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the child ended with " << status;
    return false;
}

TreeCopy::TreeCopy(std::string root) : m_root(std::move(root)) {
    fs::copy(m_root, m_copy.Path() + "/tree", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// Empties the root but keeps the folder itself, then copies the saved tree into it.
void TreeCopy::Restore() const {
    for (const auto& e : fs::directory_iterator(m_root)) fs::remove_all(e.path());
    fs::copy(m_copy.Path() + "/tree", m_root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

std::vector<std::string> FindLeftovers(const std::string& root) {
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (os::IsTempOf(name, "*") || os::MatchesPattern(name, ".??.dat.new") ||
            os::MatchesPattern(name, "??.dat.tmp") || name == ".save" ||
            os::MatchesPattern(name, ".*.pending"))
            found.push_back(it->path().lexically_relative(root).string());
    }
    // Directory iteration has no fixed order, so sorting lets tests compare the result with a
    // fixed list.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root) {
    std::vector<std::pair<std::string, std::string>> all;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().lexically_relative(root).string();
        all.emplace_back(rel, it->is_directory() ? std::string() : ReadRaw(it->path().string()));
    }
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace testsupport
