// CUTEditSession: the editing of one user-created theme: its two names and
// its pairs of a native and a learned sentence, read from and written to the
// item files through the loaded-theme manager. The editor dialog is a face
// over it.
//
// A save changes every file it has to change or none: each new file is
// written whole beside the old one first, and only when all of them are on
// disk do they take the old ones' places. A save that fails leaves the
// theme's files, the theme and the loaded lists as they were.
#pragma once

#include <cstdint>
#include <string>

#include "content/EduItemList.h"

class CEduItemsDscMng;
class CThemeDsc;
class CThemeDscMng;

class CUTEditSession {
public:
    static constexpr std::uint32_t kMaxPairs = CEduItemListRW::kMaxItems;
    // Limits in bytes of the language's code page.
    static constexpr std::size_t kNameMaxBytes = 32;
    static constexpr std::size_t kTextMaxBytes = 48;

    // Change flags.
    static constexpr std::uint32_t FLAG_NAMES = 0x1;  // a name was changed
    static constexpr std::uint32_t FLAG_TEXTS = 0x4;  // a pair's texts were replaced
    static constexpr std::uint32_t FLAG_ITEMS = 0x8;  // pairs were added or deleted

    // What Save gives.
    enum : int {
        SAVE_FAILED = 0,  // a file could not be written: nothing was changed
        SAVE_OK = 1,      // saved, or nothing to save
        SAVE_UNFIT = 2,   // a name or a text is empty or too long: nothing was written
    };

    explicit CUTEditSession(CEduItemsDscMng& items);
    CUTEditSession(const CUTEditSession&) = delete;
    CUTEditSession& operator=(const CUTEditSession&) = delete;

    // Whether the bytes may be kept in a field of that many bytes: not too
    // long and without a zero byte. The empty text fits.
    static bool Fits(const std::string& bytes, std::size_t maxBytes);
    // A name or a text as a save takes it: not empty, and fitting.
    static bool IsValidName(const std::string& bytes) { return !bytes.empty() && Fits(bytes, kNameMaxBytes); }
    static bool IsValidText(const std::string& bytes) { return !bytes.empty() && Fits(bytes, kTextMaxBytes); }

    // Loads the user-created theme at the index of theme type 2 and its
    // sentences; the flags are cleared. 1, also for a theme that has no
    // sentences yet (no item files, or files without a single item); 100 or
    // 102 when its item files exist but cannot be read or do not match: the
    // theme is then not open, so nothing can overwrite those files.
    int Load(std::uint32_t index);
    // The theme loaded, or null.
    CThemeDsc* GetTheme() const { return m_pTheme; }

    std::uint32_t GetCount() const { return m_native.GetCount(); }
    // The texts of pair i; null past the end.
    const char* GetNativeText(std::uint32_t i) const;
    const char* GetLearnedText(std::uint32_t i) const;
    // True when no pair but the skipped one (-1: none) has exactly these two
    // texts, byte for byte.
    bool IsUnique(const char* native, const char* learned, std::int32_t skip) const;

    // Appends a pair: its index, or -1 at the limit or without memory.
    std::int32_t Add(const char* native, const char* learned);
    void Remove(std::uint32_t i);
    // Replaces the texts of pair i: 1 or 0.
    int Set(std::uint32_t i, const char* native, const char* learned);

    std::uint32_t GetFlags() const { return m_flags; }
    void AddFlags(std::uint32_t flags) { m_flags |= flags; }
    void ClearFlags() { m_flags = 0; }

    // Writes what the flags say changed: the descriptors with these names and
    // the number of pairs for names or added and deleted pairs, the sentence
    // files of both languages for replaced, added or deleted pairs. The own
    // recordings of deleted pairs go before a new pair can take their ids.
    int Save(const std::string& nativeName, const std::string& learnedName);

private:
    CEduItemsDscMng& m_items;
    CThemeDscMng& m_themes;
    CThemeDsc* m_pTheme = nullptr;
    CEduItemListRW m_native;
    CEduItemListRW m_learned;
    std::uint32_t m_flags = 0;
    // The loaded lists as the theme was loaded or last saved.
    std::uint64_t m_nativeGeneration = 0;
    std::uint64_t m_learnedGeneration = 0;
};
