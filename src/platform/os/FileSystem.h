// File-system services below Qt: whole-file reads, atomic replacement of a
// file, folders and listings. Paths are UTF-8 byte strings with '/'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexorin::os {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Creates one folder (its parent must exist); true when it exists afterwards.
bool MakeDir(const std::string& path);
// Creates the folder and every missing parent.
bool MakeDirs(const std::string& path);
bool RemoveFile(const std::string& path);
// Removes an empty folder.
bool RemoveDir(const std::string& path);
// Copies a plain file, replacing the target atomically.
bool CopyFile(const std::string& from, const std::string& to);
// Writes the bytes to the file, replacing it atomically.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size);

// The names in folder `dir` that match `pattern` ('*' any run, '?' one
// character, as the Windows file finder matches them), sorted by name.
// `wantDirs` selects folders, else plain files.
std::vector<std::string> ListDir(const std::string& dir, const std::string& pattern, bool wantDirs);

// Pattern match of one name, exposed for its tests.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The folder of the running executable, without a trailing '/'.
std::string ExecutableDir();

// A replacement of a file that either happens whole or not at all: the bytes go
// to a temporary file in the same folder, which is flushed to disk and renamed
// over the target on Commit. Destroying an uncommitted one removes the
// temporary file, so the old file stays as it was.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the folder does not take it.
    bool Begin(const std::string& path);
    bool Write(const void* data, std::size_t size);
    // Flushes, renames over the target and flushes the folder. False when any
    // step (or an earlier write) failed; the target is then unchanged.
    bool Commit();
    void Abort();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_path;
    std::string m_tmpPath;
};

}  // namespace lexorin::os
