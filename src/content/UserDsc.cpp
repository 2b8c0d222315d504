#include "content/UserDsc.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "platform/os/FileSystem.h"

namespace {

namespace os = lexorin::os;

std::uint32_t InstalledTextSet() {
    return static_cast<std::uint32_t>(AppServices().GetCfg()->GetTextSetId());
}

// A user whose name does not fit the configuration's field was remembered by
// its first characters; he is found again by them.
bool IsTruncatedLastUser(const char* name, const char* lastUser) {
    std::size_t n = std::strlen(lastUser);
    return n == static_cast<std::size_t>(CAppCfg::kLastUserMax) && std::strlen(name) > n &&
           std::strncmp(name, lastUser, n) == 0;
}

// A name a save may give or take: one a listing of user files finds, and no path.
bool IsUserFileName(const std::string& name) {
    return os::MatchesPattern(name, treepaths::kUserFilePattern) && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name != "." && name != "..";
}

// The list that switches a save: the names its staged files take and the
// names of the old files that go.
struct SaveList {
    std::vector<std::string> written;
    std::vector<std::string> dropped;
};

constexpr char kSaveListHeader[] = "users save 1";
constexpr std::uint32_t kMaxSaveListSize = 64u << 10;

std::string FormatSaveList(const SaveList& list) {
    std::string text = std::string(kSaveListHeader) + "\n";
    for (const std::string& name : list.written) text += "new " + name + "\n";
    for (const std::string& name : list.dropped) text += "old " + name + "\n";
    return text + "end\n";
}

bool ParseSaveList(const std::vector<unsigned char>& bytes, SaveList& list) {
    const std::string text(bytes.begin(), bytes.end());
    std::size_t pos = 0;
    bool header = false;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) return false;
        const std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!header) {
            if (line != kSaveListHeader) return false;
            header = true;
        } else if (line == "end") {
            return pos == text.size();
        } else if (line.size() > 4 && IsUserFileName(line.substr(4)) &&
                   (line.compare(0, 4, "new ") == 0 || line.compare(0, 4, "old ") == 0)) {
            (line[0] == 'n' ? list.written : list.dropped).push_back(line.substr(4));
        } else {
            return false;
        }
    }
    return false;
}

enum class Pending {
    None,        // no save was interrupted
    Finished,    // an interrupted save was finished now
    Unfinished,  // an interrupted save is known but could not be finished
    Unreadable,  // a list is there that cannot be read: nothing may be touched
};

// Finishes a save that was switched to: the staged files take their names,
// then the old files go, then the list.
Pending FinishSave(SaveList& list) {
    list = SaveList();
    const std::string listPath = treepaths::UsersSaveListPath();
    if (!os::EntryExists(listPath)) return Pending::None;
    std::vector<unsigned char> bytes;
    if (!os::ReadWholeFile(listPath, bytes, kMaxSaveListSize) || !ParseSaveList(bytes, list))
        return Pending::Unreadable;
    bool ok = true;
    for (const std::string& name : list.written) {
        const std::string staged = treepaths::UserStagedPath(name);
        if (os::FileExists(staged) && !os::RenameFile(staged, treepaths::UsersEntryPath(name))) ok = false;
    }
    // Only once every new file has its name may an old one go.
    for (std::size_t i = 0; ok && i < list.dropped.size(); ++i) {
        const std::string path = treepaths::UsersEntryPath(list.dropped[i]);
        if (os::FileExists(path) && !os::RemoveFile(path)) ok = false;
    }
    const std::string dir = treepaths::UsersDir();
    if (ok) {
        os::SyncDir(dir);
        ok = os::RemoveFile(listPath);
        os::SyncDir(dir);
    }
    return ok ? Pending::Finished : Pending::Unfinished;
}

// Removes what saves that never switched left: their staged files, the
// temporary files of their writes, and the temporaries older versions named
// NN.dat.tmp.
void RemoveLeftovers() {
    const std::string dir = treepaths::UsersDir();
    const char* const tempsOf[] = {treepaths::kUserFilePattern, treepaths::kUserStagedPattern, ".save"};
    bool temps[3] = {false, false, false};
    for (const std::string& name : os::ListDir(dir, "*", false)) {
        if (os::MatchesPattern(name, treepaths::kUserStagedPattern) || os::MatchesPattern(name, "??.dat.tmp"))
            os::RemoveFile(treepaths::UsersEntryPath(name));
        for (int i = 0; i < 3; ++i) temps[i] = temps[i] || os::IsTempOf(name, tempsOf[i]);
    }
    for (int i = 0; i < 3; ++i)
        if (temps[i]) os::RemoveStaleTemps(dir, tempsOf[i]);
}

}  // namespace

// ---- CUserDsc ------------------------------------------------------------

CUserDsc::CUserDsc() {
    Reset();
}

void CUserDsc::Reset() {
    m_name.Set("");
    for (int i = 0; i < CEduSettings::kRecordCount; ++i) m_settings[i] = CEduSettings::Default(i);
    m_results.Reset();
}

int CUserDsc::Read(CFile& file, std::uint32_t textSetId) {
    std::uint32_t version = 0, textSet = 0;
    CEduSettings settings[CEduSettings::kRecordCount];
    bool ok = file.ReadU32(version) && version == kFileVersion && file.ReadU32(textSet) &&
              textSet == textSetId && m_name.Read(file);
    for (int i = 0; ok && i < CEduSettings::kRecordCount; ++i) ok = settings[i].Read(file);
    ok = ok && m_results.Read(file);
    if (!ok) {
        Reset();
        return 0;
    }
    for (int i = 0; i < CEduSettings::kRecordCount; ++i) m_settings[i] = settings[i];
    return 1;
}

int CUserDsc::Write(CFile& file, std::uint32_t textSetId) const {
    bool ok = file.WriteU32(kFileVersion) && file.WriteU32(textSetId) && m_name.Write(file);
    for (int i = 0; ok && i < CEduSettings::kRecordCount; ++i) ok = m_settings[i].Write(file);
    return ok && m_results.Write(file) ? 1 : 0;
}

int CUserDsc::Load(const char* path, lexorin::os::FileStamp* stamp) {
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(path, CFile::ModeRead, true, kMaxFileSize)) {
        Reset();
        return 0;
    }
    int ok = Read(file, InstalledTextSet());
    if (stamp) *stamp = file.GetStamp();
    file.Close();
    return ok;
}

int CUserDsc::Save(const char* path) const {
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(path, CFile::ModeWrite, true)) return 0;
    if (!Write(file, InstalledTextSet())) {
        file.Abort();
        return 0;
    }
    return file.Close();
}

CEduSettings& CUserDsc::GetSettings(std::uint32_t sessionFlags) {
    int index = ((sessionFlags & 0x2) ? 2 : 0) + ((sessionFlags & 0x80) ? 1 : 0);
    return m_settings[index];
}

// ---- CUserDscMng ---------------------------------------------------------

CUserDscMng::CUserDscMng() : m_ranking(*this) {}

int CUserDscMng::Load() {
    Clear();
    m_files.clear();
    const std::string dir = treepaths::UsersDir();
    if (!os::DirExists(dir)) return 1;

    // A save that was switched to is finished first; what one that never
    // switched left goes.
    SaveList pending;
    const Pending state = FinishSave(pending);
    if (state == Pending::None || state == Pending::Finished) RemoveLeftovers();

    // The files to read by name. A save that could not be finished is read as
    // it will be once it is: its staged files in place of the old ones.
    std::map<std::string, std::string> files;
    for (std::string& name : os::ListDir(dir, treepaths::kUserFilePattern, false))
        files.emplace(name, treepaths::UsersEntryPath(name));
    if (state == Pending::Unfinished) {
        for (const std::string& name : pending.dropped) files.erase(name);
        for (const std::string& name : pending.written) {
            const std::string staged = treepaths::UserStagedPath(name);
            if (os::FileExists(staged))
                files[name] = staged;
            else if (!os::FileExists(treepaths::UsersEntryPath(name)))
                files.erase(name);
        }
    }
    if (files.empty()) return 1;

    char lastUser[CAppCfg::kLastUserField];
    AppServices().GetCfg()->GetLastUserName(lastUser, sizeof lastUser);

    std::unique_ptr<CUserDsc> spare;
    // A user of exactly the remembered name goes before one whose longer name
    // only starts with it.
    bool exact = false;
    for (const auto& [name, path] : files) {
        // The files are numbered 00 to 99; more users than that cannot be saved.
        if (m_users.size() >= kMaxUsers) break;
        if (!spare) spare.reset(new (std::nothrow) CUserDsc());
        if (!spare) break;
        os::FileStamp stamp;
        if (!spare->Load(path.c_str(), &stamp)) continue;
        try {
            m_files[name] = stamp;
            m_users.push_back(std::move(spare));
        } catch (const std::bad_alloc&) {
            // A file not known as this run's is kept by the save: nobody is lost.
            m_files.erase(name);
            break;
        }
        // With several users of that name, the last one loaded is current.
        const char* userName = m_users.back()->GetName();
        if (std::strcmp(userName, lastUser) == 0) {
            exact = true;
            m_current = static_cast<std::int32_t>(m_users.size() - 1);
        } else if (!exact && IsTruncatedLastUser(userName, lastUser)) {
            m_current = static_cast<std::int32_t>(m_users.size() - 1);
        }
    }
    return 1;
}

int CUserDscMng::Save() {
    const std::string dir = treepaths::UsersDir();
    if (!os::MakeDir(dir)) return 0;
    // The last save must be over before this one can begin.
    SaveList pending;
    const Pending state = FinishSave(pending);
    if (state == Pending::Unfinished || state == Pending::Unreadable) return 0;
    RemoveLeftovers();

    try {
        // A name is this run's when the file there is the one it loaded or
        // wrote; anything else of a user file's name stays as it is.
        auto ours = [&](const std::string& name) {
            auto it = m_files.find(name);
            os::FileStamp now;
            return it != m_files.end() && os::GetFileStamp(treepaths::UsersEntryPath(name), now) &&
                   now == it->second;
        };
        std::vector<std::string> mine;  // this run's files still on disk
        for (const auto& entry : m_files)
            if (ours(entry.first)) mine.push_back(entry.first);

        // The users take the numbered names in order, skipping those that are
        // not free; when those run out, the other names of this run's files.
        const std::uint32_t count = GetCount();
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < kMaxUsers && names.size() < count; ++i) {
            const std::string name = treepaths::UserFileName(i);
            if (!os::EntryExists(treepaths::UsersEntryPath(name)) ||
                std::find(mine.begin(), mine.end(), name) != mine.end())
                names.push_back(name);
        }
        for (std::size_t i = 0; i < mine.size() && names.size() < count; ++i)
            if (std::find(names.begin(), names.end(), mine[i]) == names.end()) names.push_back(mine[i]);
        if (names.size() < count) return 0;

        // Every user goes to a staged file first; nothing the last save left
        // is touched until all of them are written.
        std::map<std::string, os::FileStamp> written;
        auto dropStaged = [&] {
            for (const auto& entry : written) os::RemoveFile(treepaths::UserStagedPath(entry.first));
        };
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string staged = treepaths::UserStagedPath(names[i]);
            os::FileStamp stamp;
            bool ok = m_users[i]->Save(staged.c_str()) == 1;
            // The stamp stays with the file when it takes its name.
            ok = os::GetFileStamp(staged, stamp) && ok;
            if (ok) written[names[i]] = stamp;
            if (!ok) {
                os::RemoveFile(staged);
                dropStaged();
                return 0;
            }
        }

        SaveList list;
        list.written = names;
        for (const std::string& name : mine)
            if (!written.count(name)) list.dropped.push_back(name);
        if (!list.written.empty() || !list.dropped.empty()) {
            const std::string text = FormatSaveList(list);
            if (!os::WriteWholeFile(treepaths::UsersSaveListPath(), text.data(), text.size())) {
                dropStaged();
                return 0;
            }
            // The save has happened: what is not finished now, the next load
            // or save finishes.
            FinishSave(list);
        }
        m_files = std::move(written);
    } catch (const std::bad_alloc&) {
        return 0;
    }

    if (m_current >= 0)
        AppServices().GetCfg()->SetLastUserName(m_users[static_cast<std::size_t>(m_current)]->GetName());
    return 1;
}

std::int32_t CUserDscMng::Add() {
    std::unique_ptr<CUserDsc> user(new (std::nothrow) CUserDsc());
    if (!user) return -1;
    try {
        m_users.push_back(std::move(user));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<std::int32_t>(m_users.size() - 1);
}

void CUserDscMng::Delete(std::int32_t index) {
    auto i = static_cast<std::uint32_t>(index);
    if (i >= GetCount()) return;
    m_ranking.Invalidate();
    m_users.erase(m_users.begin() + i);
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
}

CUserDsc* CUserDscMng::GetUser(std::int32_t index) {
    auto i = static_cast<std::uint32_t>(index);
    return i < GetCount() ? m_users[i].get() : nullptr;
}

const CUserDsc* CUserDscMng::GetUser(std::int32_t index) const {
    auto i = static_cast<std::uint32_t>(index);
    return i < GetCount() ? m_users[i].get() : nullptr;
}

void CUserDscMng::SetCurrent(std::int32_t index) {
    if (static_cast<std::uint32_t>(index) < GetCount()) m_current = index;
}

std::int32_t CUserDscMng::FindByName(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (std::strcmp(m_users[i]->GetName(), name) == 0) return static_cast<std::int32_t>(i);
    return -1;
}

void CUserDscMng::Clear() {
    m_ranking.Invalidate();
    m_users.clear();
    m_current = -1;
}

void CUserDscMng::RemoveThemeResults(std::int32_t lang, std::uint32_t theme) {
    m_ranking.Invalidate();
    for (auto& user : m_users) user->GetResults().RemoveTheme(lang, theme);
}
