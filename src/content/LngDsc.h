// The languages of the data tree: the native language (the one of the
// installed UI texts) and every other language that shares a theme with it,
// one of which is the learned language.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "content/FontDsc.h"

class CFile;

// The theme ids of one language: the built-in ids of LngDsc.dat, then the ids
// of the user-created themes of UTList.dat. Indexes run over both, built-in first.
class CLngSuppThemesDsc {
public:
    // The largest UTList.dat read: tens of thousands of ids.
    static constexpr std::uint32_t kMaxListFileSize = 1u << 20;

    CLngSuppThemesDsc() = default;
    ~CLngSuppThemesDsc();
    CLngSuppThemesDsc(const CLngSuppThemesDsc&) = delete;
    CLngSuppThemesDsc& operator=(const CLngSuppThemesDsc&) = delete;

    // Empties both parts and clears the modified mark.
    void Clear();
    // Reads the built-in count and ids (the tail of LngDsc.dat): 1, or 0 with
    // the list cleared.
    int Read(CFile& file);
    // Appends the ids of the language's UTList.dat. A missing file is an empty
    // list (1); a file of another language or cut short gives 0 and adds nothing.
    int LoadUserThemes(std::int32_t lngId);
    // The same over an opened file.
    int ReadUserThemes(CFile& file, std::int32_t lngId);
    // Writes UTList.dat whole: 1 when it is safely on disk. The modified mark
    // goes only then, so a list that could not be written is tried again.
    int SaveUserThemes(std::int32_t lngId);

    // The combined index of the id; a new id is appended to the user-created
    // part and marks the list modified.
    std::int32_t AddUserTheme(std::uint32_t themeId);
    // Removes a user-created id (every occurrence); built-in ids stay.
    void RemoveUserTheme(std::uint32_t themeId);

    // The id at a combined index, 0xFFFFFFFF past the end.
    std::uint32_t GetAt(std::uint32_t index) const;
    std::uint32_t GetCount() const;
    // The combined index of the id, built-in part first; -1 when absent.
    std::int32_t IndexOf(std::uint32_t themeId) const;
    bool IsModified() const { return m_modified; }

    std::uint32_t GetBuiltInCount() const { return m_builtInCount; }
    std::uint32_t GetUserCount() const { return static_cast<std::uint32_t>(m_user.size()); }

private:
    std::uint32_t* m_pBuiltIn = nullptr;
    std::uint32_t m_builtInCount = 0;
    std::vector<std::uint32_t> m_user;
    bool m_modified = false;
};

// One language, read from Languages/NNNN/LngDsc.dat and UTList.dat.
class CLngDsc {
public:
    static constexpr std::uint32_t kLngDscVersion = 2;
    // The largest LngDsc.dat read: two fonts, two texts and tens of thousands of ids.
    static constexpr std::uint32_t kMaxFileSize = 1u << 20;

    CLngDsc();
    // A list of user-created themes still marked modified is written here, so
    // the services must still be in place while the languages are destroyed.
    ~CLngDsc();
    CLngDsc(const CLngDsc&) = delete;
    CLngDsc& operator=(const CLngDsc&) = delete;

    void Reset();
    // Reads LngDsc.dat and then UTList.dat of the language: 1, or 0 with the
    // descriptor reset.
    int Load(std::int32_t lngId);
    // The body of LngDsc.dat from an opened file, without the name and the
    // user-created themes: 1, or 0 with the descriptor reset.
    int Read(CFile& file, std::int32_t lngId);

    // Languages/NNNN/Pictures/<number>.bmp and Sound/<number>.wav; 0 for id 0.
    int GetPicturePath(std::int32_t number, CText& path) const;
    int GetSoundPath(std::int32_t number, CText& path) const;

    std::int32_t GetId() const { return m_id; }
    // The display name; null when the UI texts have none for the language.
    const char* GetName() const { return m_pName; }
    // Font 0 shows the language's texts on screen, font 1 prints them.
    const CFontDsc& GetFont(int i) const { return m_fonts[i == 1 ? 1 : 0]; }
    const char* GetFirstText() const { return m_firstText.GetText(); }
    const char* GetSecondText() const { return m_secondText.GetText(); }
    CLngSuppThemesDsc& GetSuppThemes() { return m_suppThemes; }
    const CLngSuppThemesDsc& GetSuppThemes() const { return m_suppThemes; }

private:
    std::int32_t m_id = 0;
    const char* m_pName = "";
    CFontDsc m_fonts[2];
    CText m_firstText;
    CText m_secondText;
    CLngSuppThemesDsc m_suppThemes;
};

// The native language and the learnable languages, with the current one.
class CLngDscMng {
public:
    CLngDscMng() = default;
    ~CLngDscMng();
    CLngDscMng(const CLngDscMng&) = delete;
    CLngDscMng& operator=(const CLngDscMng&) = delete;

    // No current language, the native language reset, no learnable language.
    void Clear();
    // Loads the native language of the configuration and every language folder
    // that shares a theme with it. 1 when the native language and at least one
    // learnable language were found, else 0.
    int Load();
    // Writes every list of user-created themes still marked modified: 1 when
    // all of them were written.
    int SaveModified();

    CLngDsc* GetAt(std::uint32_t index) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_lngs.size()); }
    std::int32_t GetCurrent() const { return m_current; }
    // Stores the index as it is (-1 clears it); an index of a language also
    // becomes the configuration's learned language.
    void SetCurrent(std::int32_t index);
    // The learned language, or null when none is current.
    CLngDsc* GetCurrentLng() const { return GetAt(static_cast<std::uint32_t>(m_current)); }

    CLngDsc& GetNative() { return m_native; }
    const CLngDsc& GetNative() const { return m_native; }

private:
    std::vector<CLngDsc*> m_lngs;
    std::int32_t m_current = -1;
    CLngDsc m_native;
};
