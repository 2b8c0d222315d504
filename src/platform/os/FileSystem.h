// File-system services below Qt: whole-file reads, atomic replacement of a
// file, folders and listings. Paths are UTF-8 byte strings with '/'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexorin::os {

// No bound on the size of a file read whole.
inline constexpr std::uint64_t kAnySize = ~std::uint64_t{0};

// Who a file is: one that was replaced or rewritten since has another stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Reads the whole file; false when it cannot be opened or read, when it holds
// more than maxSize bytes (refused before any byte is read) or when there is
// no memory for it. The stamp, when asked for, is that of the file read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, std::uint64_t maxSize = kAnySize,
                   FileStamp* stamp = nullptr);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Whether anything at all has that name: a file, a folder, a link (even one
// that leads nowhere) or anything else.
bool EntryExists(const std::string& path);
// The stamp of the file the path leads to; false when there is none.
bool GetFileStamp(const std::string& path, FileStamp& out);
// Creates one folder (its parent must exist); true when it exists afterwards.
bool MakeDir(const std::string& path);
// Creates the folder and every missing parent.
bool MakeDirs(const std::string& path);
bool RemoveFile(const std::string& path);
// Removes an empty folder.
bool RemoveDir(const std::string& path);
// Renames a file within one file system, replacing a file of the new name atomically.
bool RenameFile(const std::string& from, const std::string& to);
// Makes the renames and removals done in the folder durable.
bool SyncDir(const std::string& dir);
// Copies a plain file of at most maxSize bytes, replacing the target atomically.
bool CopyFile(const std::string& from, const std::string& to, std::uint64_t maxSize = kAnySize);
// Writes the bytes to the file, replacing it atomically.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size);

// The names in folder `dir` that match `pattern` ('*' any run, '?' one
// character, as the Windows file finder matches them), sorted by name.
// `wantDirs` selects folders, else plain files.
std::vector<std::string> ListDir(const std::string& dir, const std::string& pattern, bool wantDirs);

// Pattern match of one name, exposed for its tests.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Whether a folder entry is the temporary file of a replacement (AtomicFile)
// of a file whose name matches `namePattern`: "." name "." six letters or digits.
bool IsTempOf(const std::string& entry, const std::string& namePattern);
// Removes from the folder the temporary files of replacements of files
// matching `namePattern` that a process left when it died: those a writer is
// still busy with stay. The number removed.
int RemoveStaleTemps(const std::string& dir, const std::string& namePattern);

// The folder of the running executable, without a trailing '/'.
std::string ExecutableDir();

// A replacement of a file that either happens whole or not at all: the bytes go
// to a temporary file in the same folder, which is flushed to disk and renamed
// over the target on Commit. Destroying an uncommitted one removes the
// temporary file, so the old file stays as it was. The writer holds a lock on
// its temporary file, so that the temporaries of replacements that a killed
// process left can be told apart and removed: each Commit removes those of
// its own file (the folder is looked through once per run, at its first
// replacement).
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
