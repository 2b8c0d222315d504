// Faults of the file-system layer for tests of what a failing disk or a kill
// leaves behind: the steps an operation takes that change the disk, one of
// them failing, or the process ending just before one as a kill would end it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/TempTree.h"

namespace testsupport {

// The steps of fn that change the disk, in order ("rename <path>", ...).
std::vector<std::string> RecordFsSteps(const std::function<void()>& fn);

// While in force, the change of the given number (from 0) fails, as on a
// failing or full disk.
class FailFsStep {
public:
    explicit FailFsStep(int step);
    ~FailFsStep();
    FailFsStep(const FailFsStep&) = delete;
    FailFsStep& operator=(const FailFsStep&) = delete;

    // Whether the step came.
    bool Hit() const { return m_seen > m_step; }

private:
    static bool Hook(void* context, int step, const char* path);
    int m_step;
    int m_seen = 0;
};

// While in force, files whose path ends with the suffix cannot be read, as
// files this user has no right to read (which root, who runs the tests, has).
class DenyReads {
public:
    explicit DenyReads(std::string suffix);
    ~DenyReads();
    DenyReads(const DenyReads&) = delete;
    DenyReads& operator=(const DenyReads&) = delete;

private:
    std::string m_suffix;
};

// Runs fn in a child process that ends abruptly just before its change of
// the given number (from 0), as a kill would end it: its temporary files stay,
// its locks go. True when the child got that far, false when fn was done first.
bool RunKilledAtStep(int step, const std::function<void()>& fn);

// A copy of a folder's tree kept aside, to put the tree back between runs.
class TreeCopy {
public:
    explicit TreeCopy(std::string root);
    void Restore() const;

private:
    std::string m_root;
    TempDir m_copy;
};

// Every file below the root that a cut-short write, save or change of a
// theme of this program leaves: the paths below the root.
std::vector<std::string> FindLeftovers(const std::string& root);

// The files and folders below the root, each with its bytes ("" for folders).
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root);

}  // namespace testsupport
