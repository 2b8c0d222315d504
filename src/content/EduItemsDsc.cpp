/*
 * Loads a theme's items in two languages into a pair of descriptors, derives their picture and
 * sound paths, and searches the themes for a text. Single themes, mixed themes and searches all go
 * through LoadPair, which reads both item files and matches them into parallel views, so one view
 * index names the same item in both languages. They share the two descriptors, so each load
 * replaces the one before, and a search that loads items leaves other contents behind. A mixed
 * theme has theme id 0 and keeps a theme id per entry instead.
 */
#include "content/EduItemsDsc.h"

#include <new>

#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "content/MixedSelection.h"
#include "content/ThemeDsc.h"

// ---- CEduItemsDsc ----

void CEduItemsDsc::Clear() {
    m_themeId = 0;
    m_lngId = 0;
    m_kind = -1;
    m_items.Clear();
    m_mixedThemes.clear();
}

int CEduItemsDsc::Read(CFile& file, std::uint32_t themeId, std::uint32_t lngId, std::int32_t kind) {
    std::uint32_t version = 0;
    // The header must agree with the request, field by field in the order Write puts them. The ids
    // are overwritten while they are read, so a failed read can leave the descriptor partly
    // filled; LoadTheme and Find call Unload after such a failure.
    if (!file.ReadU32(version) || version != kItemFileVersion || !file.ReadU32(m_themeId) ||
        m_themeId != themeId || !file.ReadU32(m_lngId) || m_lngId != lngId || !m_items.Read(file))
        return 0;
    m_kind = kind;
    return 1;
}

int CEduItemsDsc::Load(std::uint32_t themeId, std::uint32_t lngId, std::int32_t kind) {
    // Without this, ThemeOfIndex would go on answering from an earlier mixed theme.
    m_mixedThemes.clear();
    // The cast rejects negative kinds with the same test: -1 becomes 4294967295, which is above 1.
    if (themeId == 0 || lngId == 0 || static_cast<std::uint32_t>(kind) > 1) return 0;
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(treepaths::ItemFilePath(themeId, static_cast<std::int32_t>(lngId), kind).c_str(),
                   CFile::ModeRead, true, kMaxFileSize))
        return 0;
    int ok = Read(file, themeId, lngId, kind);
    // Closed after a failed read too, since the next Load or Save takes its file from the same
    // GetAppFile call.
    file.Close();
    return ok;
}

int CEduItemsDsc::Save() {
    // This also refuses a mixed theme, whose id is 0 and whose items belong to several files.
    if (m_themeId == 0 || m_lngId == 0) return 0;
    CFile& file = AppServices().GetAppFile();
    // Any kind other than words selects the sentence file, so m_kind has to be set before saving.
    std::int32_t kind = m_kind == treepaths::kKindWords ? treepaths::kKindWords : treepaths::kKindSentences;
    if (!file.Open(treepaths::ItemFilePath(m_themeId, static_cast<std::int32_t>(m_lngId), kind).c_str(),
                   CFile::ModeWrite, true))
        return 0;
    if (!Write(file)) {
        file.Abort();
        return 0;
    }
    // The save counts as done only if closing succeeds as well.
    return file.Close();
}

int CEduItemsDsc::Write(CFile& file) const {
    return file.WriteU32(kItemFileVersion) && file.WriteU32(m_themeId) && file.WriteU32(m_lngId) &&
           m_items.Write(file);
}

std::uint32_t CEduItemsDsc::ThemeOfIndex(std::uint32_t index) const {
    return index < m_mixedThemes.size() ? m_mixedThemes[index] : 0;
}

std::uint32_t CEduItemsDsc::ThemeOf(std::uint32_t index) const {
    // A loaded theme's id holds for every index. With id 0 the per-entry list decides: for themes
    // {7, 7, 12}, index 2 gives 12 and index 3 gives 0, which the path methods treat as no path.
    return m_themeId != 0 ? m_themeId : ThemeOfIndex(index);
}

int CEduItemsDsc::GetPicturePath(std::uint32_t index, CText& path) const {
    if (m_kind != treepaths::kKindWords || index >= m_items.GetViewCount()) return 0;
    std::uint32_t theme = ThemeOf(index);
    if (theme == 0) return 0;
    return path.Set(treepaths::WordPicturePath(theme, m_items.GetViewItem(index)->m_id).c_str());
}

int CEduItemsDsc::GetSoundPath(std::uint32_t index, CText& path, bool own) const {
    if (m_lngId == 0 || static_cast<std::uint32_t>(m_kind) > 1 || index >= m_items.GetViewCount()) return 0;
    std::uint32_t theme = ThemeOf(index);
    if (theme == 0) return 0;
    // Theme 1999 uses the user's folder only when own is set; theme 2000 uses it either way.
    bool user = own || theme >= 2000;
    return path.Set(treepaths::ItemSoundPath(theme, static_cast<std::int32_t>(m_lngId), user, m_kind,
                                             m_items.GetViewItem(index)->m_id)
                        .c_str());
}

// ---- CEduItemsDscMng ----

CEduItemsDscMng::CEduItemsDscMng(CThemeDscMng& themes) : m_themes(themes) {}

CEduItemsDscMng::~CEduItemsDscMng() {
    DeleteFindItems();
}

void CEduItemsDscMng::Unload() {
    m_native.Clear();
    m_learned.Clear();
    m_caps.Reset();
}

int CEduItemsDscMng::LoadPair(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId,
                              std::int32_t kind) {
    // The learned file is not read when the native one fails, so after 100 the two descriptors may
    // hold different themes.
    if (!m_native.Load(themeId, static_cast<std::uint32_t>(nativeId), kind) ||
        !m_learned.Load(themeId, static_cast<std::uint32_t>(learnedId), kind))
        return 100;
    // The native list goes first, so its order wins when both are as long.
    return m_native.GetItems().Match(m_learned.GetItems()) ? 1 : 102;
}

int CEduItemsDscMng::LoadTheme(std::uint32_t themeIndex, std::uint32_t flags) {
    const CThemeDsc* theme = m_themes.GetAt(themeIndex);
    int result = 100;
    if (theme) {
        std::int32_t kind = (flags & kSessionWords) ? treepaths::kKindWords : treepaths::kKindSentences;
        if (flags & kSessionMixed) {
            result = LoadMixed(theme->GetLngId(0), theme->GetLngId(1), kind);
        } else {
            result = LoadPair(theme->GetId(), theme->GetLngId(0), theme->GetLngId(1), kind);
            // The marks were indexed by the previous view and mean nothing for the new one.
            if (result == 1) m_caps.Reset();
        }
    }
    if (result != 1) Unload();
    return result;
}

int CEduItemsDscMng::LoadMixed(std::int32_t nativeId, std::int32_t learnedId, std::int32_t kind) {
    CMixedSelection* mixed = m_themes.GetMixedSelection();
    if (!mixed || mixed->Prepare() != 1) return 0;
    CEduItemStack nativeStack, learnedStack;
    std::uint32_t requested = mixed->GetRequested();
    if (!nativeStack.Init(requested) || !learnedStack.Init(requested)) return 0;
    // The theme of each item taken, so a pick that finds no item does not
    // shift the pictures and sounds of the items after it.
    std::vector<std::uint32_t> themes;
    for (std::uint32_t i = 0; i < mixed->GetCount(); ++i) {
        std::uint32_t themeId = mixed->GetThemeId(i);
        // Each round overwrites both descriptors, so the picked items have to go onto the stacks
        // before the next theme is loaded.
        if (LoadPair(themeId, nativeId, learnedId, kind) != 1) return 0;
        const CEduItemListRO& nativeItems = m_native.GetItems();
        const CEduItemListRO& learnedItems = m_learned.GetItems();
        for (std::uint32_t j = 0; j < mixed->GetTaken(i); ++j) {
            std::int32_t pick = mixed->GetPick(i, j);
            // A pick outside the matched view is passed over, so the mixed theme may end up with
            // fewer items than requested.
            if (pick < 0 || static_cast<std::uint32_t>(pick) >= nativeItems.GetViewCount()) continue;
            if (nativeStack.GetCount() >= nativeStack.GetCapacity()) continue;
            // Both stacks take the item or neither does, so the views stay parallel.
            if (!nativeStack.Push(nativeItems.GetViewItem(static_cast<std::uint32_t>(pick))) ||
                !learnedStack.Push(learnedItems.GetViewItem(static_cast<std::uint32_t>(pick))))
                return 0;
            try {
                // Pushed only after both stacks took the item, so entry i of this list belongs to
                // item i of both views.
                themes.push_back(themeId);
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
    }
    if (!m_native.GetItems().AssignFromStack(nativeStack) ||
        !m_learned.GetItems().AssignFromStack(learnedStack))
        return 0;
    // The descriptors still carry the id of the last theme loaded. Zero makes ThemeOf turn to the
    // per-entry list; otherwise every picture and sound would be looked up under that one theme.
    m_native.m_themeId = 0;
    m_learned.m_themeId = 0;
    // The copy has to come before the move below, which empties the local list. Both calls must
    // follow the last LoadPair, because Load clears the list.
    m_learned.SetMixedThemes(themes);
    m_native.SetMixedThemes(std::move(themes));
    return 1;
}

void CEduItemsDscMng::DeleteFindItems() {
    m_findItems.clear();
    m_findCount = 0;
}

void CEduItemsDscMng::TrimFindItems() {
    // Drops hit objects left from a longer earlier search: after 30 hits and then 12, the last 18
    // are freed. The count never exceeds the size, so this adds no null entries.
    m_findItems.resize(m_findCount);
}

bool CEduItemsDscMng::AddFindItem(std::int32_t themeIndex, std::uint32_t themeId, std::uint32_t itemId,
                                  std::int32_t kind, const char* nativeText, const char* learnedText) {
    // The hits of the last search are reused in order.
    if (m_findCount == m_findItems.size()) {
        try {
            m_findItems.push_back(std::make_unique<CFindItem>());
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    CFindItem* f = m_findItems[m_findCount].get();
    f->m_themeIndex = themeIndex;
    f->m_themeId = themeId;
    f->m_itemId = itemId;
    f->m_kind = kind;
    f->m_nativeText = nativeText ? nativeText : "";
    f->m_learnedText = learnedText ? learnedText : "";
    ++m_findCount;
    return true;
}

int CEduItemsDscMng::Find(const char* text, bool wholeWord, bool native) {
    if (!text) return 0;
    // Theme indexes in the hits count over all themes, so the type is switched before GetCount.
    // Each return below has to restore the previous type.
    const std::int32_t previousType = m_themes.SetThemeType(CThemeDscMng::kTypeAll);
    const std::uint32_t n = m_themes.GetCount();
    // Only the count is reset; AddFindItem overwrites the old objects, so a hit pointer obtained
    // earlier may show a new hit after this.
    m_findCount = 0;
    int result = 1;

    // The items: each theme's words, then its sentences.
    for (std::uint32_t t = 0; t < n && result == 1; ++t) {
        const CThemeDsc* d = m_themes.GetAt(t);
        for (std::int32_t k = 0; k < 2; ++k) {
            std::uint32_t count = k == 0 ? d->GetWordCount() : d->GetSentenceCount();
            if (count == 0) continue;
            int r = LoadPair(d->GetId(), d->GetLngId(0), d->GetLngId(1), k);
            if (r != 1) {
                Unload();
                // Ends the item search through the outer loop's condition, while the names are
                // still searched. The code is returned at the end unless the hit limit turns it
                // into 103.
                result = r;
                break;
            }
            // Only one language is searched, but its view index serves both lists because LoadPair
            // matched them.
            const CEduItemListRO& searched = native ? m_native.GetItems() : m_learned.GetItems();
            const CEduItemListRO& nativeItems = m_native.GetItems();
            const CEduItemListRO& learnedItems = m_learned.GetItems();
            // Resuming one past the last match gives at most one hit per item: matches at 3 and 7
            // lead to searches from 0, 4 and 8.
            for (std::int32_t j = searched.FindText(0, text, wholeWord); j >= 0;
                 j = searched.FindText(static_cast<std::uint32_t>(j) + 1, text, wholeWord)) {
                auto v = static_cast<std::uint32_t>(j);
                AddFindItem(static_cast<std::int32_t>(t), d->GetId(), nativeItems.GetViewItem(v)->m_id, k,
                            nativeItems.GetViewItem(v)->m_pText, learnedItems.GetViewItem(v)->m_pText);
                // Tested after each single addition, so the count cannot step over the limit.
                if (m_findCount == kMaxFindItems) {
                    TrimFindItems();
                    m_themes.SetThemeType(previousType);
                    return 103;
                }
            }
        }
    }

    // The theme names, whether or not the items were searched through.
    for (std::uint32_t t = 0; t < n; ++t) {
        const CThemeDsc* d = m_themes.GetAt(t);
        if (!CText::FindWord(d->GetName(native ? 0 : 1), text, wholeWord)) continue;
        AddFindItem(static_cast<std::int32_t>(t), d->GetId(), 0, -1, d->GetName(0), d->GetName(1));
        if (m_findCount == kMaxFindItems) {
            TrimFindItems();
            m_themes.SetThemeType(previousType);
            return 103;
        }
    }
    TrimFindItems();
    m_themes.SetThemeType(previousType);
    return result;
}
