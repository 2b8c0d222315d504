#include "platform/os/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

#include "platform/os/FsSteps.h"

namespace lexorin::os {

namespace {

FsStepHook g_stepHook = nullptr;
void* g_stepContext = nullptr;

// Asks the test hook, when there is one, whether the step may go ahead.
bool StepAllowed(FsStep step, const std::string& path) {
    if (!g_stepHook) return true;
    if (g_stepHook(g_stepContext, step, path.c_str())) return true;
    errno = step == FsStep::Read ? EACCES : EIO;
    return false;
}

bool WriteAll(int fd, const unsigned char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string DirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileStamp StampOf(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// Appends the rest of the file to `out`, never past maxSize bytes. The chunks
// go through a buffer of their own: filling the vector at once would first
// clear every byte of it.
bool ReadRest(int fd, std::vector<unsigned char>& out, std::uint64_t maxSize) {
    unsigned char chunk[65536];
    for (;;) {
        ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) return true;
        if (out.size() + static_cast<std::uint64_t>(r) > maxSize) {
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), chunk, chunk + r);
    }
}

// Removes the temporary file at the path unless a writer that is alive holds it.
bool RemoveIfStale(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat held {
    }, named{};
    // A writer that is alive holds its lock; the lock of a dead one went with it.
    const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
                       S_ISREG(held.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
                       held.st_ino == named.st_ino && held.st_dev == named.st_dev;
    const bool removed = stale && RemoveFile(path);
    ::close(fd);
    return removed;
}

// What the first replacement in each folder found there that looks like a
// temporary file. Temporaries of dead writers come from runs before this one,
// so one listing per folder and run finds them all; the replacements after it
// need not list the folder again.
std::mutex g_tempsMutex;
std::map<std::string, std::vector<std::string>> g_tempsSeen;

void RemoveStaleTempsOnce(const std::string& dir, const std::string& name) {
    std::lock_guard<std::mutex> lock(g_tempsMutex);
    auto it = g_tempsSeen.find(dir);
    if (it == g_tempsSeen.end()) {
        std::vector<std::string> seen;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] == '.' && IsTempOf(e->d_name, "*")) seen.emplace_back(e->d_name);
            ::closedir(d);
        }
        it = g_tempsSeen.emplace(dir, std::move(seen)).first;
    }
    std::vector<std::string>& seen = it->second;
    for (std::size_t i = 0; i < seen.size();) {
        const std::string path = dir + "/" + seen[i];
        if (IsTempOf(seen[i], name) && (RemoveIfStale(path) || !EntryExists(path)))
            seen.erase(seen.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

}  // namespace

void SetFsStepHook(FsStepHook hook, void* context) {
    g_stepContext = context;
    g_stepHook = hook;
}

void ForgetFolderTemps() {
    std::lock_guard<std::mutex> lock(g_tempsMutex);
    g_tempsSeen.clear();
}

const char* FsStepName(FsStep step) {
    switch (step) {
        case FsStep::Read:
            return "read";
        case FsStep::Create:
            return "create";
        case FsStep::Write:
            return "write";
        case FsStep::Rename:
            return "rename";
        case FsStep::Remove:
            return "remove";
        case FsStep::MakeDir:
            return "mkdir";
        case FsStep::RemoveDir:
            return "rmdir";
    }
    return "?";
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, std::uint64_t maxSize,
                   FileStamp* stamp) {
    out.clear();
    if (!StepAllowed(FsStep::Read, path)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // A file larger than its kind can be is refused unread, however large
    // (or sparse) it is.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    bool ok = false;
    try {
        out.reserve(static_cast<std::size_t>(st.st_size));
        ok = ReadRest(fd, out, maxSize);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    } catch (const std::length_error&) {
        errno = ENOMEM;
    }
    ::close(fd);
    if (!ok) {
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    if (stamp) *stamp = StampOf(st);
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool GetFileStamp(const std::string& path, FileStamp& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = StampOf(st);
    return true;
}

bool MakeDir(const std::string& path) {
    if (DirExists(path)) return true;
    if (!StepAllowed(FsStep::MakeDir, path)) return false;
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    return errno == EEXIST && DirExists(path);
}

bool MakeDirs(const std::string& path) {
    if (path.empty() || DirExists(path)) return !path.empty();
    std::string parent = DirOf(path);
    if (parent != path && !DirExists(parent) && !MakeDirs(parent)) return false;
    return MakeDir(path);
}

bool RemoveFile(const std::string& path) {
    return StepAllowed(FsStep::Remove, path) && ::unlink(path.c_str()) == 0;
}

bool RemoveDir(const std::string& path) {
    return StepAllowed(FsStep::RemoveDir, path) && ::rmdir(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return StepAllowed(FsStep::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
    AtomicFile f;
    return f.Begin(path) && f.Write(data, size) && f.Commit();
}

bool CopyFile(const std::string& from, const std::string& to, std::uint64_t maxSize) {
    std::vector<unsigned char> bytes;
    return ReadWholeFile(from, bytes, maxSize) && WriteWholeFile(to, bytes.data(), bytes.size());
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> ListDir(const std::string& dir, const std::string& pattern, bool wantDirs) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!MatchesPattern(name, pattern)) continue;
        std::string full = dir + "/" + name;
        if (wantDirs ? DirExists(full) : FileExists(full)) names.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary names below are those mkostemp makes from ".<name>.XXXXXX".
bool IsTempOf(const std::string& entry, const std::string& namePattern) {
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
    if (entry.size() < 1 + 1 + kSuffix || entry[0] != '.') return false;
    const std::size_t dot = entry.size() - kSuffix;
    if (entry[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return MatchesPattern(entry.substr(1, dot - 1), namePattern);
}

int RemoveStaleTemps(const std::string& dir, const std::string& namePattern) {
    std::vector<std::string> stale;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] == '.' && IsTempOf(e->d_name, namePattern)) stale.emplace_back(e->d_name);
        ::closedir(d);
    }
    int removed = 0;
    for (const std::string& name : stale) removed += RemoveIfStale(dir + "/" + name) ? 1 : 0;
    return removed;
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return DirOf(std::string(buf, static_cast<std::size_t>(n)));
}

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Begin(const std::string& path) {
    Abort();
    m_path = path;
    m_failed = false;
    if (!StepAllowed(FsStep::Create, path)) return false;
    // A hidden sibling, so a listing of the folder never sees a half-written file.
    m_tmpPath = DirOf(path) + "/." + NameOf(path) + ".XXXXXX";
    std::vector<char> tmpl(m_tmpPath.begin(), m_tmpPath.end());
    tmpl.push_back('\0');
    m_fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_tmpPath.clear();
        return false;
    }
    m_tmpPath.assign(tmpl.data());
    // Held until the file is in place or dropped; it dies with the process.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // mkstemp makes the file 0600; data files are ordinary files of the user.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    return true;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (m_fd < 0 || m_failed) return false;
    if (!StepAllowed(FsStep::Write, m_path) || !WriteAll(m_fd, static_cast<const unsigned char*>(data), size))
        m_failed = true;
    return !m_failed;
}

bool AtomicFile::Commit() {
    if (m_fd < 0) return false;
    // Renamed while still open, so the lock covers the file until it has its name.
    bool ok = !m_failed && ::fsync(m_fd) == 0 && RenameFile(m_tmpPath, m_path);
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    if (!ok) {
        ::unlink(m_tmpPath.c_str());
        m_tmpPath.clear();
        return false;
    }
    m_tmpPath.clear();
    // Make the rename itself durable.
    const std::string dir = DirOf(m_path);
    SyncDir(dir);
    // Replacements of this file that a killed process began are over for good.
    RemoveStaleTempsOnce(dir, NameOf(m_path));
    return true;
}

void AtomicFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tmpPath.empty()) {
        ::unlink(m_tmpPath.c_str());
        m_tmpPath.clear();
    }
}

}  // namespace lexorin::os
