#include "content/UserDsc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "platform/os/FileSystem.h"

namespace {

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

// Makes renames in the folder durable.
void SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Written users wait under this name, which the users' pattern never finds.
std::string TempPath(const std::string& finalPath) {
    return finalPath + ".tmp";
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

int CUserDsc::Load(const char* path) {
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(path, CFile::ModeRead, true)) {
        Reset();
        return 0;
    }
    int ok = Read(file, InstalledTextSet());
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
    std::string dir = treepaths::UsersDir();
    std::vector<std::string> names = lexorin::os::ListDir(dir, "??.dat", false);
    if (names.empty()) return 1;

    char lastUser[CAppCfg::kLastUserField];
    AppServices().GetCfg()->GetLastUserName(lastUser, sizeof lastUser);

    std::unique_ptr<CUserDsc> spare;
    // A user of exactly the remembered name goes before one whose longer name
    // only starts with it.
    bool exact = false;
    for (const std::string& name : names) {
        // The files are numbered 00 to 99; more users than that cannot be saved.
        if (m_users.size() >= kMaxUsers) break;
        if (!spare) spare.reset(new (std::nothrow) CUserDsc());
        if (!spare) break;
        if (!spare->Load((dir + "/" + name).c_str())) continue;
        try {
            m_users.push_back(std::move(spare));
        } catch (const std::bad_alloc&) {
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
    std::string dir = treepaths::UsersDir();
    if (!lexorin::os::MakeDir(dir)) return 0;
    // Temporaries a broken save may have left.
    for (const std::string& name : lexorin::os::ListDir(dir, "??.dat.tmp", false))
        lexorin::os::RemoveFile(dir + "/" + name);

    // Every user goes to a temporary file first; the old files are touched
    // only once all of them are written, so a full disk loses nobody.
    std::uint32_t count = GetCount();
    std::vector<std::string> finals;
    finals.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        finals.push_back(treepaths::UserFilePath(i));
        if (!m_users[i]->Save(TempPath(finals.back()).c_str())) {
            for (std::uint32_t k = 0; k < i; ++k) lexorin::os::RemoveFile(TempPath(finals[k]));
            return 0;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (std::rename(TempPath(finals[i]).c_str(), finals[i].c_str()) != 0) {
            // Users from here on still have their old files (a user only ever
            // moves to a lower number), so nobody is lost.
            for (std::uint32_t k = i; k < count; ++k) lexorin::os::RemoveFile(TempPath(finals[k]));
            SyncDir(dir);
            return 0;
        }
    }
    SyncDir(dir);

    if (m_current >= 0)
        AppServices().GetCfg()->SetLastUserName(m_users[static_cast<std::size_t>(m_current)]->GetName());

    // Files of deleted users, and files that did not load, go last.
    bool ok = true;
    for (const std::string& name : lexorin::os::ListDir(dir, "??.dat", false)) {
        std::string path = dir + "/" + name;
        bool written = false;
        for (const std::string& f : finals) written = written || f == path;
        if (!written && !lexorin::os::RemoveFile(path)) ok = false;
    }
    return ok ? 1 : 0;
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
