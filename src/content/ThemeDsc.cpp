/*
 * Holds the themes of a native and learned language pair and reads and writes their descriptor
 * files. A descriptor is merged from two files, one per language, which ReadPart and WritePart
 * handle in the same field order. The manager owns the descriptors through raw pointers in three
 * vectors, one per theme type, and its index-based calls work on the type in force. LoadThemes
 * rebuilds those vectors from the ids both languages list, so pointers and indexes taken before it
 * may no longer be valid. File access goes through the application's shared file object, which is
 * closed before it is opened for the next part.
 */
#include "content/ThemeDsc.h"

#include <algorithm>
#include <new>

#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"

// The result indexes the manager's three vectors directly, so it has to stay within 0 to 2.
std::int32_t ThemeTypeOfId(std::uint32_t themeId) {
    if (themeId < 1000) return 0;
    if (themeId < 2000) return 1;
    return 2;
}

// ---- CThemeDsc ----

CThemeDsc::CThemeDsc() {
    Reset();
}

void CThemeDsc::Reset() {
    m_id = 0;
    m_wordCount = 0;
    m_sentenceCount = 0;
    m_flags = 0;
    m_reserved = 0;
    for (CLngDependData& d : m_lngData) {
        d.m_lngId = 0;
        d.m_name = "";
    }
    m_ticked = 0;
}

// The fields come in a fixed order: version, theme id, language id, two counts, flags, the
// reserved word from version 3 on, then the name. Values go straight into the members, so a
// failure leaves the descriptor half filled and Load resets it. Flags and the reserved word of
// part 1 replace those of part 0.
int CThemeDsc::ReadPart(CFile& file, int part, std::uint32_t themeId) {
    CLngDependData& data = m_lngData[part == 1 ? 1 : 0];
    std::uint32_t version = 0, words = 0, sentences = 0;
    if (!file.ReadU32(version) || !file.ReadU32(m_id) || m_id != themeId || !file.ReadI32(data.m_lngId) ||
        !file.ReadU32(words) || !file.ReadU32(sentences))
        return 0;
    if (part == 1) {
        // Part 0 must have been read first, because these are its counts: 40 native and 35 learned
        // words give 35, while a freshly reset descriptor would stay at 0.
        m_wordCount = std::min(m_wordCount, words);
        m_sentenceCount = std::min(m_sentenceCount, sentences);
    } else {
        m_wordCount = words;
        m_sentenceCount = sentences;
    }
    // Version 1 stores one byte instead of the flag word: nonzero becomes 0x7, zero becomes 0x6.
    // The grammar flag is therefore never set from such a file.
    if (version == 1) {
        std::uint8_t flag = 0;
        if (!file.ReadU8(flag)) return 0;
        m_flags =
            flag ? (kThemeSorted | kThemeListWork | kThemeTeachTest) : (kThemeListWork | kThemeTeachTest);
    } else if (!file.ReadU32(m_flags)) {
        return 0;
    }
    if (version >= 3 && !file.ReadU32(m_reserved)) return 0;
    return data.m_name.Read(file);
}

int CThemeDsc::Load(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId) {
    if (themeId == 0 || nativeId == 0 || learnedId == 0) {
        Reset();
        return 0;
    }
    // A reused descriptor must not carry the fields of the theme it held
    // (older files have no reserved word), nor its tick onto another theme.
    std::uint32_t previousId = m_id;
    std::uint8_t ticked = m_ticked;
    Reset();
    m_ticked = previousId == themeId ? ticked : 0;
    m_lngData[0].m_lngId = nativeId;
    m_lngData[1].m_lngId = learnedId;

    CFile& file = AppServices().GetAppFile();
    const std::int32_t ids[2] = {nativeId, learnedId};
    bool ok = true;
    for (int part = 0; part < 2 && ok; ++part) {
        ok = file.Open(treepaths::ThemeDscPath(themeId, ids[part]).c_str(), CFile::ModeRead, true,
                       kMaxFileSize) &&
             ReadPart(file, part, themeId);
        file.Close();
    }
    // ReadPart has overwritten both language ids with those found in the files, so this comparison
    // rejects a file that was stored for another language.
    if (!ok || m_lngData[0].m_lngId != nativeId || m_lngData[1].m_lngId != learnedId) {
        Reset();
        return 0;
    }
    return 1;
}

// Both files receive the same counts and flags; only the language id and the name differ. After a
// load that merged 40 and 35 words, saving puts 35 into the native file too.
int CThemeDsc::WritePart(CFile& file, int part) const {
    const CLngDependData& data = m_lngData[part == 1 ? 1 : 0];
    return file.WriteU32(kWrittenVersion) && file.WriteU32(m_id) && file.WriteI32(data.m_lngId) &&
           file.WriteU32(m_wordCount) && file.WriteU32(m_sentenceCount) && file.WriteU32(m_flags) &&
           file.WriteU32(m_reserved) && data.m_name.Write(file);
}

int CThemeDsc::Save() const {
    if (m_id == 0 || m_lngData[0].m_lngId == 0 || m_lngData[1].m_lngId == 0) return 0;
    CFile& file = AppServices().GetAppFile();
    int result = 1;
    // Both files are written even when the first fails; the theme is saved
    // only when both are.
    for (int part = 0; part < 2; ++part) {
        int ok =
            file.Open(treepaths::ThemeDscPath(m_id, m_lngData[part].m_lngId).c_str(), CFile::ModeWrite, true);
        if (ok && !WritePart(file, part)) {
            file.Abort();
            ok = 0;
        } else if (ok) {
            // The result of closing counts as well: a part is taken as written only when Close
            // reports success.
            ok = file.Close();
        }
        if (!ok) result = 0;
    }
    return result;
}

// The header is four 32-bit values: theme, native language, learned language and text length. The
// length is checked against what remains in the file before memory is requested, so a damaged
// value cannot cause a huge allocation. *length is set only on success.
std::unique_ptr<char[]> CThemeDsc::ReadGrammar(CFile& file, std::uint32_t themeId, std::int32_t nativeId,
                                               std::int32_t learnedId, std::uint32_t* length) {
    std::uint32_t theme = 0, native = 0, learned = 0, n = 0;
    if (!file.ReadU32(theme) || theme != themeId || !file.ReadU32(native) ||
        native != static_cast<std::uint32_t>(nativeId) || !file.ReadU32(learned) ||
        learned != static_cast<std::uint32_t>(learnedId) || !file.ReadU32(n) || n > file.Remaining())
        return nullptr;
    // One byte more than stored, so the text ends with a zero even when the
    // file's own zero is missing.
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(n) + 1]);
    if (!text || !file.Read(text.get(), n)) return nullptr;
    text[n] = '\0';
    if (length) *length = n;
    return text;
}

std::unique_ptr<char[]> CThemeDsc::LoadGrammar(std::uint32_t* length) const {
    // Cleared before the first check, so the caller sees 0 on each path that returns null.
    if (length) *length = 0;
    if (!(m_flags & kThemeGrammar)) return nullptr;
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(treepaths::GrammarPath(m_id, m_lngData[0].m_lngId, m_lngData[1].m_lngId).c_str(),
                   CFile::ModeRead, true, kMaxGrammarFileSize))
        return nullptr;
    std::unique_ptr<char[]> text =
        ReadGrammar(file, m_id, m_lngData[0].m_lngId, m_lngData[1].m_lngId, length);
    file.Close();
    return text;
}

int CThemeDsc::GetPicturePath(std::int32_t number, CText& path) const {
    if (m_id == 0) return 0;
    return path.Set(treepaths::ThemePicturePath(m_id, number).c_str());
}

int CThemeDsc::GetSoundPath(int part, std::int32_t number, CText& path) const {
    if (part < 0 || part > 1 || m_id == 0 || m_lngData[part].m_lngId == 0 || number != 0) return 0;
    return path.Set(treepaths::ThemeSoundPath(m_id, m_lngData[part].m_lngId, number).c_str());
}

// ---- CThemeDscMng ----

CThemeDscMng::CThemeDscMng(CLngDscMng& lngs, CEduItemsDscMng& items) : m_lngs(lngs), m_items(items) {}

CThemeDscMng::~CThemeDscMng() {
    ClearAll();
}

// Deletes the descriptors, so pointers obtained from GetAt are dangling afterwards. The theme type
// in force and the session flags stay as they are.
void CThemeDscMng::ClearAll() {
    for (auto& v : m_dscs) {
        for (CThemeDsc* d : v) delete d;
        v.clear();
    }
    for (std::int32_t& s : m_selected) s = -1;
    m_loadedLngId = -1;
}

std::uint32_t CThemeDscMng::GetCount() const {
    if (m_themeType == kTypeAll)
        return static_cast<std::uint32_t>(m_dscs[0].size() + m_dscs[1].size() + m_dscs[2].size());
    return static_cast<std::uint32_t>(m_dscs[m_themeType].size());
}

// With 5, 3 and 2 themes, index 6 becomes type 1, index 1, and index 10 fails with the index
// already reduced. For types 0 to 2 nothing is checked, so callers still compare the index with
// the vector's size.
bool CThemeDscMng::MapIndex(std::int32_t& type, std::uint32_t& index) const {
    if (type != kTypeAll) return true;
    for (std::int32_t t = 0; t < 3; ++t) {
        auto n = static_cast<std::uint32_t>(m_dscs[t].size());
        if (index < n) {
            type = t;
            return true;
        }
        index -= n;
    }
    return false;
}

CThemeDsc* CThemeDscMng::GetAt(std::uint32_t index) const {
    std::int32_t type = m_themeType;
    if (!MapIndex(type, index)) return nullptr;
    return index < m_dscs[type].size() ? m_dscs[type][index] : nullptr;
}

// Switches the type in force for the duration of the count, which is why it is not const. A type
// outside 0 to 3 is ignored, and the count is then that of the current type.
std::uint32_t CThemeDscMng::GetCountOfType(std::int32_t type) {
    std::int32_t previous = SetThemeType(type);
    std::uint32_t n = GetCount();
    SetThemeType(previous);
    return n;
}

CThemeDsc* CThemeDscMng::GetAtOfType(std::uint32_t index, std::int32_t type) {
    std::int32_t previous = SetThemeType(type);
    CThemeDsc* d = GetAt(index);
    SetThemeType(previous);
    return d;
}

// 0xFFFFFFFF turns into -1 and clears the selection; another index past the end leaves the old
// selection in place. Type 3 has a slot of its own, holding an index across all types.
void CThemeDscMng::SetSelected(std::uint32_t index) {
    if (index == 0xFFFFFFFFu || index < GetCount())
        m_selected[m_themeType] = static_cast<std::int32_t>(index);
}

std::int32_t CThemeDscMng::SetThemeType(std::int32_t type) {
    std::int32_t previous = m_themeType;
    if (type >= 0 && type <= kTypeAll) m_themeType = type;
    return previous;
}

std::int32_t CThemeDscMng::AddNew() {
    if (m_themeType == kTypeAll) return -1;
    auto* d = new (std::nothrow) CThemeDsc();
    if (!d) return -1;
    // The vector may have to grow and throw; the descriptor is not owned by it yet and would leak
    // without the delete.
    try {
        m_dscs[m_themeType].push_back(d);
    } catch (const std::bad_alloc&) {
        delete d;
        return -1;
    }
    return static_cast<std::int32_t>(m_dscs[m_themeType].size()) - 1;
}

// Later themes of the type move down by one, so a loop that removes must not advance past the
// index.
void CThemeDscMng::RemoveAt(std::uint32_t index) {
    std::int32_t type = m_themeType;
    if (!MapIndex(type, index) || index >= m_dscs[type].size()) return;
    delete m_dscs[type][index];
    m_dscs[type].erase(m_dscs[type].begin() + index);
}

// Walks the types in the same order as MapIndex, so the result can be passed to GetAt while type 3
// is in force. With 5 themes of type 0, the second theme of type 1 gives 6.
std::int32_t CThemeDscMng::IndexOfId(std::uint32_t themeId) const {
    std::int32_t base = 0;
    for (const auto& v : m_dscs) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i]->GetId() == themeId) return base + static_cast<std::int32_t>(i);
        base += static_cast<std::int32_t>(v.size());
    }
    return -1;
}

int CThemeDscMng::LoadThemes() {
    const std::int32_t previousType = m_themeType;
    // Stays -1 until the end, so an early return does not pass for a loaded language.
    m_loadedLngId = -1;
    const CLngDsc* learned = m_lngs.GetCurrentLng();
    if (!learned) return 0;
    const CLngDsc& native = m_lngs.GetNative();
    for (std::int32_t& s : m_selected) s = -1;

    // The common ids in the native language's order, each once.
    std::vector<std::uint32_t> common;
    const CLngSuppThemesDsc& nativeThemes = native.GetSuppThemes();
    const CLngSuppThemesDsc& learnedThemes = learned->GetSuppThemes();
    for (std::uint32_t i = 0; i < nativeThemes.GetCount(); ++i) {
        std::uint32_t id = nativeThemes.GetAt(i);
        if (learnedThemes.IndexOf(id) >= 0 && std::find(common.begin(), common.end(), id) == common.end())
            common.push_back(id);
    }

    // Descriptors already there are reused from the front of each type.
    std::uint32_t filled[3] = {0, 0, 0};
    for (std::uint32_t id : common) {
        std::int32_t type = ThemeTypeOfId(id);
        // AddNew and RemoveAt work on the type in force, so it is switched here and in the loops
        // below, then restored at the end.
        m_themeType = type;
        if (filled[type] == m_dscs[type].size() && AddNew() < 0) break;
        // A slot whose load failed is not counted and is tried again with the next id of that
        // type. The loaded descriptors thus form an unbroken run at the front, and whatever lies
        // behind it is removed below.
        if (m_dscs[type][filled[type]]->Load(id, native.GetId(), learned->GetId())) ++filled[type];
    }
    for (std::int32_t type = 0; type < 3; ++type) {
        m_themeType = type;
        while (m_dscs[type].size() > filled[type])
            RemoveAt(static_cast<std::uint32_t>(m_dscs[type].size()) - 1);
    }

    // Themes of type 0 count the items present in both languages' files. A
    // theme whose items cannot be read is left out, as one whose descriptor
    // cannot be read is; the others stay.
    m_themeType = 0;
    // The index advances only when a theme is kept, since RemoveAt moves the next one into its
    // place.
    for (std::uint32_t i = 0; i < m_dscs[0].size();) {
        CThemeDsc* d = m_dscs[0][i];
        bool ok = true;
        // A count of 0 skips loading that kind of item. Otherwise the smaller stored count gives
        // way to the number of items the loaded theme actually shows.
        if (d->GetWordCount() != 0) {
            ok = m_items.LoadTheme(i, kSessionWords) == 1;
            if (ok) d->SetWordCount(m_items.GetNative().GetItems().GetViewCount());
        }
        if (ok && d->GetSentenceCount() != 0) {
            ok = m_items.LoadTheme(i, kSessionSentences) == 1;
            if (ok) d->SetSentenceCount(m_items.GetNative().GetItems().GetViewCount());
        }
        if (ok)
            ++i;
        else
            RemoveAt(i);
    }
    m_sessionFlags = kSessionDefault;
    m_themeType = previousType;
    m_loadedLngId = learned->GetId();
    return 1;
}
