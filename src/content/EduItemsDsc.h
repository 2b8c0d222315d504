// The items of the one loaded theme: one kind (words or sentences) in both
// languages of the pair, matched by id into parallel views, with the marks of
// the items and the hits of the last search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Text.h"
#include "content/EduItemList.h"
#include "content/EduItemsCaps.h"
#include "content/EduItemsPrint.h"

class CFile;
class CThemeDscMng;

// One language's items of a theme, and the paths of their pictures and sounds.
class CEduItemsDsc {
public:
    static constexpr std::uint32_t kItemFileVersion = 1;
    // The largest item file read: far more items, with long texts, than a
    // theme is ever given.
    static constexpr std::uint32_t kMaxFileSize = 64u << 20;

    CEduItemsDsc() = default;
    CEduItemsDsc(const CEduItemsDsc&) = delete;
    CEduItemsDsc& operator=(const CEduItemsDsc&) = delete;

    void Clear();
    // Reads the item file of the theme, language and kind: 1 or 0.
    int Load(std::uint32_t themeId, std::uint32_t lngId, std::int32_t kind);
    // The same over an opened file.
    int Read(CFile& file, std::uint32_t themeId, std::uint32_t lngId, std::int32_t kind);
    // Writes the item file of the descriptor's theme, language and kind.
    int Save();
    // The item file's bytes (version, theme, language, items) into an opened file.
    int Write(CFile& file) const;

    // Themes/NNNN/Pictures/Words/<item>.bmp, for words only.
    int GetPicturePath(std::uint32_t index, CText& path) const;
    // The item's pronunciation, or with own set the user's recording of it; a
    // user-created theme keeps all its sounds with the recordings.
    int GetSoundPath(std::uint32_t index, CText& path, bool own) const;
    // The theme an item of the mixed theme was taken from; 0 when none.
    std::uint32_t ThemeOfIndex(std::uint32_t index) const;

    CEduItemListRO& GetItems() { return m_items; }
    const CEduItemListRO& GetItems() const { return m_items; }
    // The theme of every item of the mixed theme, in view order.
    void SetMixedThemes(std::vector<std::uint32_t> themeIds) { m_mixedThemes = std::move(themeIds); }

    // The header, public: the user-theme editor sets it before saving a new theme.
    std::uint32_t m_themeId = 0;  // 0 when nothing is loaded, and for the mixed theme
    std::uint32_t m_lngId = 0;
    std::int32_t m_kind = -1;  // 0 words, 1 sentences, -1 none

private:
    std::uint32_t ThemeOf(std::uint32_t index) const;

    CEduItemListRO m_items;
    std::vector<std::uint32_t> m_mixedThemes;
};

class CEduItemsDscMng {
public:
    // A search stops once it holds this many hits.
    static constexpr std::uint32_t kMaxFindItems = 100;

    // One search hit: the theme (its index among all themes and its id, which
    // still names it when user-created themes come and go), the item and both
    // texts; kind -1 and item id 0 for a hit in a theme's name.
    class CFindItem {
    public:
        std::int32_t m_themeIndex = -1;
        std::uint32_t m_themeId = 0;
        std::uint32_t m_itemId = 0;
        std::int32_t m_kind = -1;
        CText m_nativeText;
        CText m_learnedText;
    };

    explicit CEduItemsDscMng(CThemeDscMng& themes);
    ~CEduItemsDscMng();
    CEduItemsDscMng(const CEduItemsDscMng&) = delete;
    CEduItemsDscMng& operator=(const CEduItemsDscMng&) = delete;

    // Loads a theme of the current theme type in both languages: 1, 100 (no
    // such theme or an item file that cannot be read), 102 (no common item)
    // or 0 (the mixed theme cannot be assembled). Only flags 0x1 (words, else
    // sentences) and 0x100 (the mixed theme) are read.
    int LoadTheme(std::uint32_t themeIndex, std::uint32_t flags);
    int LoadMixed(std::int32_t nativeId, std::int32_t learnedId, std::int32_t kind);
    void Unload();

    // Searches the item texts of every theme and then the theme names, in the
    // native or the learned language: 1, 100, 102, 103 (stopped at 100 hits)
    // or 0 (no text).
    int Find(const char* text, bool wholeWord, bool native);
    std::uint32_t GetFindCount() const { return m_findCount; }
    const CFindItem* GetFindItem(std::uint32_t i) const {
        return i < m_findCount ? m_findItems[i].get() : nullptr;
    }
    void DeleteFindItems();

    CEduItemsDsc& GetNative() { return m_native; }
    CEduItemsDsc& GetLearned() { return m_learned; }
    CEduItemsCaps& GetCaps() { return m_caps; }
    CEduItemsPrintMng& GetPrintMng() { return m_print; }
    CThemeDscMng& GetThemeDscMng() { return m_themes; }

private:
    // Loads and matches both languages of one theme and kind: 1, 100 or 102.
    int LoadPair(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId, std::int32_t kind);
    // Stores a hit; false when the hit cannot be stored.
    bool AddFindItem(std::int32_t themeIndex, std::uint32_t themeId, std::uint32_t itemId, std::int32_t kind,
                     const char* nativeText, const char* learnedText);
    void TrimFindItems();

    CThemeDscMng& m_themes;
    std::vector<std::unique_ptr<CFindItem>> m_findItems;
    std::uint32_t m_findCount = 0;
    CEduItemsDsc m_native;
    CEduItemsDsc m_learned;
    CEduItemsCaps m_caps;
    CEduItemsPrintMng m_print{*this};
};
