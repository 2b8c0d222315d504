// The themes of the current language pair: one descriptor per theme shared by
// the native and the learned language, grouped by theme type, with the
// selection of each type, the theme type in force and the session flags.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Text.h"
#include "content/MixedTheme.h"

class CFile;
class CLngDscMng;
class CEduItemsDscMng;
class CMixedSelection;
class CUserDscMng;

// Theme flags.
inline constexpr std::uint32_t kThemeSorted = 0x1;     // the list shows the items sorted
inline constexpr std::uint32_t kThemeListWork = 0x2;   // the list work is offered
inline constexpr std::uint32_t kThemeTeachTest = 0x4;  // teach and test are offered
inline constexpr std::uint32_t kThemeGrammar = 0x8;    // a grammar description exists

// Session flags: one item kind, one work, one variant, and the mixed theme.
inline constexpr std::uint32_t kSessionWords = 0x001;
inline constexpr std::uint32_t kSessionSentences = 0x002;
inline constexpr std::uint32_t kSessionGrammar = 0x004;
inline constexpr std::uint32_t kSessionList = 0x008;
inline constexpr std::uint32_t kSessionTeach = 0x010;
inline constexpr std::uint32_t kSessionTest = 0x020;
inline constexpr std::uint32_t kSessionChoose = 0x040;
inline constexpr std::uint32_t kSessionType = 0x080;
inline constexpr std::uint32_t kSessionMixed = 0x100;
inline constexpr std::uint32_t kSessionDefault = kSessionWords | kSessionList | kSessionChoose;  // 0x49

// The theme type of a theme id: 0 below 1000, 1 up to 1999, 2 from 2000 on.
std::int32_t ThemeTypeOfId(std::uint32_t themeId);

class CThemeDsc {
public:
    static constexpr std::uint32_t kWrittenVersion = 3;
    // The largest ThemeDsc.dat read: the fields and a name of any sensible length.
    static constexpr std::uint32_t kMaxFileSize = 1u << 20;
    // The largest grammar description read.
    static constexpr std::uint32_t kMaxGrammarFileSize = 16u << 20;

    // The language-dependent part: the language and the theme's name in it.
    class CLngDependData {
    public:
        std::int32_t m_lngId = 0;
        CText m_name;
    };

    CThemeDsc();

    // Everything to its empty value, the ticked mark included.
    void Reset();
    // Reads the native and the learned language's ThemeDsc.dat: 1, or 0 with
    // the descriptor reset. A reused descriptor starts from empty values; it
    // keeps its ticked mark only when it is loaded with the theme it held.
    int Load(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId);
    // One language's file from an opened file (part 0 stores the counts, part
    // 1 keeps the smaller ones): 1 or 0. The descriptor is not reset here.
    int ReadPart(CFile& file, int part, std::uint32_t themeId);
    // Writes both ThemeDsc.dat files (version 3): 1 only when both were written.
    int Save() const;
    int WritePart(CFile& file, int part) const;

    // The grammar description of the language pair, always zero-terminated;
    // null when the theme has none or its file is missing, damaged or of
    // another theme or pair. The length without the added zero goes to *length.
    std::unique_ptr<char[]> LoadGrammar(std::uint32_t* length = nullptr) const;
    static std::unique_ptr<char[]> ReadGrammar(CFile& file, std::uint32_t themeId, std::int32_t nativeId,
                                               std::int32_t learnedId, std::uint32_t* length = nullptr);

    // Themes/NNNN/Pictures/<number>.bmp; 0 for id 0.
    int GetPicturePath(std::int32_t number, CText& path) const;
    // Themes/NNNN/Languages/<part's language>/Sound/0000.wav; only number 0.
    int GetSoundPath(int part, std::int32_t number, CText& path) const;

    std::uint32_t GetId() const { return m_id; }
    void SetId(std::uint32_t id) { m_id = id; }
    std::uint32_t GetWordCount() const { return m_wordCount; }
    void SetWordCount(std::uint32_t n) { m_wordCount = n; }
    std::uint32_t GetSentenceCount() const { return m_sentenceCount; }
    void SetSentenceCount(std::uint32_t n) { m_sentenceCount = n; }
    std::uint32_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    std::uint32_t GetReserved() const { return m_reserved; }
    void SetReserved(std::uint32_t v) { m_reserved = v; }
    // Part 0 is the native language, part 1 the learned one.
    std::int32_t GetLngId(int part) const { return m_lngData[part == 1 ? 1 : 0].m_lngId; }
    void SetLngId(int part, std::int32_t id) { m_lngData[part == 1 ? 1 : 0].m_lngId = id; }
    const char* GetName(int part) const { return m_lngData[part == 1 ? 1 : 0].m_name.GetText(); }
    void SetName(int part, const char* name) { m_lngData[part == 1 ? 1 : 0].m_name = name ? name : ""; }
    bool IsTicked() const { return m_ticked != 0; }
    void SetTicked(bool ticked) { m_ticked = ticked ? 1 : 0; }

private:
    std::uint32_t m_id = 0;
    std::uint32_t m_wordCount = 0;
    std::uint32_t m_sentenceCount = 0;
    std::uint32_t m_flags = 0;
    std::uint32_t m_reserved = 0;
    CLngDependData m_lngData[2];
    std::uint8_t m_ticked = 0;
};

class CThemeDscMng {
public:
    static constexpr std::int32_t kTypeAll = 3;

    CThemeDscMng(CLngDscMng& lngs, CEduItemsDscMng& items);
    ~CThemeDscMng();
    CThemeDscMng(const CThemeDscMng&) = delete;
    CThemeDscMng& operator=(const CThemeDscMng&) = delete;

    // Loads the descriptors of every theme the native and the learned language
    // share, and counts the items of the themes of type 0: 1, or 0 without a
    // learned language. A theme whose descriptor or items cannot be read is
    // left out.
    int LoadThemes();
    // The learned language whose themes the last load loaded whole; -1 after
    // a load that failed, and before the first.
    std::int32_t GetLoadedLngId() const { return m_loadedLngId; }

    std::uint32_t GetCount() const;
    CThemeDsc* GetAt(std::uint32_t index) const;
    std::uint32_t GetCountOfType(std::int32_t type);
    CThemeDsc* GetAtOfType(std::uint32_t index, std::int32_t type);
    std::int32_t GetSelected() const { return m_selected[m_themeType]; }
    void SetSelected(std::uint32_t index);
    // Sets a type of 0 to 3 (others are ignored) and returns the previous one.
    std::int32_t SetThemeType(std::int32_t type);
    std::int32_t GetThemeType() const { return m_themeType; }
    void ClearAll();

    // For type 3, turns an index across all types into (type, index within
    // it); false past the total. Other types pass through.
    bool MapIndex(std::int32_t& type, std::uint32_t& index) const;
    // Appends a reset descriptor to the current type: its index, or -1 for type 3.
    std::int32_t AddNew();
    void RemoveAt(std::uint32_t index);

    // The index among all themes (type 3) of the theme with this id; -1 when
    // it is not loaded. Lets a holder of a theme id find it again after the
    // themes changed.
    std::int32_t IndexOfId(std::uint32_t themeId) const;

    std::uint32_t GetSessionFlags() const { return m_sessionFlags; }
    void SetSessionFlags(std::uint32_t flags) { m_sessionFlags = flags; }

    // The mixed-theme selection the item loader draws from: the themes' own
    // one unless another was set. Null: the mixed theme cannot be assembled.
    CMixedSelection* GetMixedSelection() const { return m_pMixed; }
    void SetMixedSelection(CMixedSelection* mixed) { m_pMixed = mixed; }
    // The ticked themes of the current type and the number of items asked for.
    CUserThemeMng& GetUserThemeMng() { return m_userThemes; }

    CLngDscMng& GetLngDscMng() { return m_lngs; }

    // User-created themes: theme type 2, made by the user for the current
    // language pair, sentences only, at most this many per pair.
    static constexpr std::uint32_t kMaxUserThemes = 100;
    // Whose results go with a deleted theme; none are touched without them.
    void SetUserDscMng(CUserDscMng* users) { m_pUsers = users; }
    // Makes a new user-created theme with its folders and files and lists it
    // in both languages: its index within type 2, or -1 at the limit, without
    // a learned language, or when its files or lists could not be written
    // (what was made of it is then gone again).
    std::int32_t CreateUserTheme();
    // Deletes the user-created theme at the index within type 2 with its own
    // recordings, the users' results, its ids and its files. Leaves no theme
    // selected in types 2 and 3 and nothing loaded. Other indexes do nothing.
    void DeleteUserTheme(std::uint32_t index);
    // A creation or deletion notes the theme and its language pair under
    // Themes/ before it begins and drops the note when it is done. At start,
    // before the languages are read, this finishes what a note names for
    // every pair: an interrupted deletion goes to its end, an interrupted
    // creation is undone, so every theme is whole or gone and its id free
    // again. Only the theme's own files, its id in the two languages' lists
    // and folders left empty are touched. The number of notes dealt with.
    static int RecoverUserThemes();
    // The folders, the theme's default sound and picture, and both
    // ThemeDsc.dat files: 1 only when both descriptors were written.
    int CreateUserThemeFiles(const CThemeDsc& dsc);
    // Removes the files a user-created theme is made of and every folder left
    // empty: 1 when the theme folder itself went.
    int DeleteUserThemeFiles(const CThemeDsc& dsc);

private:
    CLngDscMng& m_lngs;
    CEduItemsDscMng& m_items;
    std::vector<CThemeDsc*> m_dscs[3];
    std::int32_t m_selected[4] = {-1, -1, -1, -1};
    std::int32_t m_themeType = kTypeAll;
    std::uint32_t m_sessionFlags = kSessionDefault;
    std::int32_t m_loadedLngId = -1;
    CUserDscMng* m_pUsers = nullptr;
    CUserThemeMng m_userThemes{*this};
    CMixedSelection* m_pMixed = &m_userThemes;
};
