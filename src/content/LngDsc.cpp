/*
 * Loads the native language first, then keeps the other languages that share a theme id with it,
 * and writes back changed lists of user-created themes. A language's load reads LngDsc.dat, which
 * clears the theme list and fills its built-in part, and then appends the ids of UTList.dat; the
 * order matters because the second step does not clear. Both steps use the application's file
 * object, so one file is closed before the next is opened. Adding or removing a theme sets a
 * modified mark that SaveModified or a language's destructor acts on.
 */
#include "content/LngDsc.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "base/UiTextIds.h"
#include "platform/os/FileSystem.h"

// ---- CLngSuppThemesDsc ----

CLngSuppThemesDsc::~CLngSuppThemesDsc() {
    delete[] m_pBuiltIn;
}

void CLngSuppThemesDsc::Clear() {
    m_user.clear();
    m_modified = false;
    delete[] m_pBuiltIn;
    m_pBuiltIn = nullptr;
    m_builtInCount = 0;
}

int CLngSuppThemesDsc::Read(CFile& file) {
    Clear();
    std::uint32_t count = 0;
    // Every id takes four bytes of the file, so a count the file cannot hold
    // is refused before anything is allocated.
    if (!file.ReadU32(count) || count > file.Remaining() / 4) return 0;
    if (count > 0) {
        m_pBuiltIn = new (std::nothrow) std::uint32_t[count];
        if (!m_pBuiltIn) return 0;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!file.ReadU32(m_pBuiltIn[i])) {
            Clear();
            return 0;
        }
    }
    // Set only after every id is read, so the count never covers unfilled entries.
    m_builtInCount = count;
    return 1;
}

int CLngSuppThemesDsc::ReadUserThemes(CFile& file, std::int32_t lngId) {
    std::uint32_t storedId = 0, count = 0;
    // The stored id must match the language asked for. Dividing the remaining bytes avoids the
    // wrap of count * 4: 0x40000001 * 4 would come out as 4 in 32 bits.
    if (!file.ReadU32(storedId) || storedId != static_cast<std::uint32_t>(lngId) || !file.ReadU32(count) ||
        count > file.Remaining() / 4)
        return 0;
    // The ids go to a local list first, so a read that breaks off leaves m_user as it was.
    std::vector<std::uint32_t> ids;
    try {
        ids.resize(count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        if (!file.ReadU32(ids[i])) return 0;
    try {
        m_user.insert(m_user.end(), ids.begin(), ids.end());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int CLngSuppThemesDsc::LoadUserThemes(std::int32_t lngId) {
    m_modified = false;
    CFile& file = AppServices().GetAppFile();
    // Only a list that is not there is empty. One that is there but cannot be
    // read (too large to be a list, unreadable) fails like a damaged one: taken
    // as empty, it would be written over with the next theme made.
    const std::string path = treepaths::UTListPath(lngId);
    if (!file.Open(path.c_str(), CFile::ModeReadExclusive, true, kMaxListFileSize))
        return lexorin::os::EntryExists(path) ? 0 : 1;
    int ok = ReadUserThemes(file, lngId);
    file.Close();
    return ok;
}

int CLngSuppThemesDsc::SaveUserThemes(std::int32_t lngId) {
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(treepaths::UTListPath(lngId).c_str(), CFile::ModeWrite, true)) return 0;
    // Same layout as ReadUserThemes expects: language id, count, ids. Two themes make 4 + 4 + 8 =
    // 16 bytes. Built-in ids are not written.
    bool ok = file.WriteU32(static_cast<std::uint32_t>(lngId)) &&
              file.WriteU32(static_cast<std::uint32_t>(m_user.size()));
    for (std::size_t i = 0; ok && i < m_user.size(); ++i) ok = file.WriteU32(m_user[i]);
    if (!ok) {
        file.Abort();
        return 0;
    }
    if (file.Close() != 1) return 0;
    m_modified = false;
    return 1;
}

// An id already in either part keeps its index and leaves the mark alone. With 3 built-in and 1
// user-created id, a new one gets index 4. Returns -1 when memory runs out.
std::int32_t CLngSuppThemesDsc::AddUserTheme(std::uint32_t themeId) {
    std::int32_t index = IndexOf(themeId);
    if (index >= 0) return index;
    try {
        m_user.push_back(themeId);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    m_modified = true;
    return static_cast<std::int32_t>(GetCount()) - 1;
}

void CLngSuppThemesDsc::RemoveUserTheme(std::uint32_t themeId) {
    // std::remove moves the kept ids forward in their order and returns the new end; the erase
    // then cuts the tail. Combined indexes behind a removed id shift down.
    auto it = std::remove(m_user.begin(), m_user.end(), themeId);
    if (it == m_user.end()) return;
    m_user.erase(it, m_user.end());
    m_modified = true;
}

std::uint32_t CLngSuppThemesDsc::GetAt(std::uint32_t index) const {
    if (index < m_builtInCount) return m_pBuiltIn[index];
    // With 3 built-in and 2 user-created ids, index 4 becomes 1, the second user-created id, and
    // index 5 becomes 2, which is past the end.
    index -= m_builtInCount;
    return index < m_user.size() ? m_user[index] : 0xFFFFFFFFu;
}

std::uint32_t CLngSuppThemesDsc::GetCount() const {
    return m_builtInCount + static_cast<std::uint32_t>(m_user.size());
}

std::int32_t CLngSuppThemesDsc::IndexOf(std::uint32_t themeId) const {
    for (std::uint32_t i = 0; i < m_builtInCount; ++i)
        if (m_pBuiltIn[i] == themeId) return static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < m_user.size(); ++i)
        if (m_user[i] == themeId) return static_cast<std::int32_t>(m_builtInCount + i);
    return -1;
}

// ---- CLngDsc ----

CLngDsc::CLngDsc() {
    Reset();
}

CLngDsc::~CLngDsc() {
    // The member list is destroyed after this body, so it can still be written here. Id 0 marks a
    // reset descriptor, which has no file to write to.
    if (m_id != 0 && m_suppThemes.IsModified()) m_suppThemes.SaveUserThemes(m_id);
}

void CLngDsc::Reset() {
    m_id = 0;
    m_pName = "";
    m_fonts[0].Reset();
    m_fonts[1].Reset();
    m_firstText = "";
    m_secondText = "";
    // Clearing also drops the modified mark, so user themes not yet saved are discarded and the
    // destructor writes nothing for them.
    m_suppThemes.Clear();
}

int CLngDsc::Read(CFile& file, std::int32_t lngId) {
    std::uint32_t version = 0;
    // The checks run left to right and stop at the first failure, so the version and the language
    // id are verified before any font or text is read.
    bool ok = file.ReadU32(version) && version == kLngDscVersion && file.ReadI32(m_id) && m_id == lngId &&
              m_fonts[0].Read(file) && m_fonts[1].Read(file) && m_firstText.Read(file) &&
              m_secondText.Read(file) && m_suppThemes.Read(file);
    if (!ok) {
        Reset();
        return 0;
    }
    return 1;
}

int CLngDsc::Load(std::int32_t lngId) {
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(treepaths::LngDscPath(lngId).c_str(), CFile::ModeRead, true, kMaxFileSize)) {
        Reset();
        return 0;
    }
    int ok = Read(file, lngId);
    file.Close();
    if (!ok) return 0;
    CAppTextList* texts = AppServices().GetTextList();
    // The pointer is kept as it comes and is not freed by this class.
    m_pName = texts ? texts->GetText(txt::LanguageName(lngId)) : nullptr;
    // Writes of the list that a kill cut short left their temporary files.
    lexorin::os::RemoveStaleTemps(treepaths::LngDir(lngId), "UTList.dat");
    if (!m_suppThemes.LoadUserThemes(lngId)) {
        Reset();
        return 0;
    }
    return 1;
}

int CLngDsc::GetPicturePath(std::int32_t number, CText& path) const {
    if (m_id == 0) return 0;
    return path.Set(treepaths::LngPicturePath(m_id, number).c_str());
}

int CLngDsc::GetSoundPath(std::int32_t number, CText& path) const {
    if (m_id == 0) return 0;
    return path.Set(treepaths::LngSoundPath(m_id, number).c_str());
}

// ---- CLngDscMng ----

CLngDscMng::~CLngDscMng() {
    // Each delete may write that language's list. m_native is a member, so its own destructor runs
    // after this body.
    for (CLngDsc* lng : m_lngs) delete lng;
    m_lngs.clear();
}

void CLngDscMng::Clear() {
    m_current = -1;
    m_native.Reset();
    for (CLngDsc* lng : m_lngs) delete lng;
    m_lngs.clear();
}

int CLngDscMng::Load() {
    Clear();
    CAppCfg* cfg = AppServices().GetCfg();
    // The native language comes first because its id and theme list decide below which folders are
    // kept.
    if (!cfg || !m_native.Load(cfg->GetTextSetId())) return 0;

    // Files and folders alike: an entry that is no language folder fails its load.
    const std::string dir = treepaths::LanguagesDir();
    std::vector<std::string> names = lexorin::os::ListDir(dir, "????", true);
    std::vector<std::string> files = lexorin::os::ListDir(dir, "????", false);
    names.insert(names.end(), files.begin(), files.end());
    // Sorting makes the order of m_lngs, and so the indexes, independent of the order in which the
    // folders were listed.
    std::sort(names.begin(), names.end());
    if (names.empty()) return 0;

    const CLngSuppThemesDsc& nativeThemes = m_native.GetSuppThemes();
    CLngDsc* spare = nullptr;
    for (const std::string& name : names) {
        // strtoul stops at the first non-digit: "0012" gives 12 and "abcd" gives 0, which is
        // skipped.
        auto id = static_cast<std::int32_t>(std::strtoul(name.c_str(), nullptr, 10));
        if (id == 0 || id == m_native.GetId()) continue;
        // "0002" and "2abc" name the same language; it is taken once.
        bool loaded = false;
        for (const CLngDsc* lng : m_lngs) loaded = loaded || lng->GetId() == id;
        if (loaded) continue;
        // One descriptor is reused until a language is kept; a failed load or a language without a
        // shared theme leaves it for the next name.
        if (!spare) spare = new (std::nothrow) CLngDsc();
        if (!spare) break;
        if (!spare->Load(id)) continue;
        const CLngSuppThemesDsc& themes = spare->GetSuppThemes();
        bool shared = false;
        for (std::uint32_t i = 0; i < themes.GetCount() && !shared; ++i)
            shared = nativeThemes.IndexOf(themes.GetAt(i)) >= 0;
        if (!shared) continue;
        try {
            m_lngs.push_back(spare);
        } catch (const std::bad_alloc&) {
            break;
        }
        // Taken after the push, so size - 1 is the index of the language just added.
        if (id == cfg->GetLearnedLngId()) m_current = static_cast<std::int32_t>(m_lngs.size()) - 1;
        // The list owns the descriptor now; clearing the pointer keeps the delete below from
        // freeing it.
        spare = nullptr;
    }
    // The spare never held a list of its own to write back.
    if (spare) spare->Reset();
    delete spare;

    if (m_lngs.empty()) return 0;
    // A sole language becomes current whatever the configuration says, and the configuration is
    // not changed here. With several and no match, m_current stays -1.
    if (m_lngs.size() == 1) m_current = 0;
    return 1;
}

int CLngDscMng::SaveModified() {
    int ok = 1;
    // The save stands before "&& ok" so that it runs even after an earlier failure; the other
    // order would skip the remaining lists.
    if (m_native.GetId() != 0 && m_native.GetSuppThemes().IsModified())
        ok = m_native.GetSuppThemes().SaveUserThemes(m_native.GetId()) && ok;
    for (CLngDsc* lng : m_lngs)
        if (lng->GetSuppThemes().IsModified()) ok = lng->GetSuppThemes().SaveUserThemes(lng->GetId()) && ok;
    return ok;
}

CLngDsc* CLngDscMng::GetAt(std::uint32_t index) const {
    return index < m_lngs.size() ? m_lngs[index] : nullptr;
}

void CLngDscMng::SetCurrent(std::int32_t index) {
    m_current = index;
    // As an unsigned number -1 becomes 0xFFFFFFFF, so this one comparison rejects negative indexes
    // as well as those past the end.
    if (static_cast<std::uint32_t>(index) < m_lngs.size()) {
        CAppCfg* cfg = AppServices().GetCfg();
        if (cfg) cfg->SetLearnedLngId(m_lngs[static_cast<std::uint32_t>(index)]->GetId());
    }
}
