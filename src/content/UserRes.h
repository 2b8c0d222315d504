// Best test results: one record per result, each user's list of his bests with
// the rule that decides whether a new result beats the stored one, and the
// ranking of all users' bests for one result key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class CUserDscMng;

// One result: mistakes and seconds of a test at a difficulty, for one learned
// language, theme, item kind and variant. Stored as its five words in order.
struct CUserResDsc {
    static constexpr std::uint32_t kStoredSize = 20;
    // Item kind (0x1 words, 0x2 sentences) and variant (0x40 choose, 0x80 type).
    static constexpr std::uint32_t kKeyBits = 0x000000C3u;
    // What a stored result keeps of the session flags: difficulty, kind, variant.
    static constexpr std::uint32_t kStoredBits = 0xF00000C3u;

    std::int32_t langId = 0;
    std::uint32_t themeId = 0;  // 0 for the mixed theme
    std::uint32_t flags = 0;    // kind and variant bits, difficulty in the top four
    std::uint32_t mistakes = 0;
    std::uint32_t seconds = 0;

    void Init() { *this = CUserResDsc(); }
    // Reads the 20 bytes: 1, or 0 with the record zeroed when fewer are left.
    int Read(CFile& file);
    int Write(CFile& file) const;
    // Copies every field, keeping only the stored flag bits.
    void Assign(const CUserResDsc& other);

    std::uint32_t GetDifficulty() const;
    // Whether this result belongs to the key: same language and theme, and
    // every kind and variant bit of the key's flags.
    bool Matches(std::int32_t lang, std::uint32_t theme, std::uint32_t keyFlags) const;

    // The better-result rule as an order: below 0 when a is better than b, 0
    // when they are equal (mistakes, seconds and difficulty), above 0 when b
    // is better. Fewer mistakes win, then fewer seconds, then the harder level.
    static int Compare(const CUserResDsc& a, const CUserResDsc& b);
};
static_assert(sizeof(CUserResDsc) == CUserResDsc::kStoredSize, "a result is a plain 20-byte record");

// The success rate of a test in whole per cent: 100 - mistakes * 100 / count,
// truncated. More mistakes than items (a theme that lost items since) gives 0,
// and so does a count of 0, rather than a wrapped figure.
std::uint32_t SuccessPercent(std::uint32_t mistakes, std::uint32_t count);

// One user's best results, in the order they were read or first stored; at
// most one per key, since results enter only through Store.
class CUserResDscList {
public:
    CUserResDscList() = default;
    CUserResDscList(const CUserResDscList&) = delete;
    CUserResDscList& operator=(const CUserResDscList&) = delete;

    void Clear();
    void Reset() { Clear(); }
    // Replaces the list by the stored count and records: 1, or 0 with the
    // list emptied. Flags are taken as stored.
    int Read(CFile& file);
    int Write(CFile& file) const;

    const CUserResDsc* Find(std::int32_t lang, std::uint32_t theme, std::uint32_t flags) const;
    // Overwrites the result of the same key, or appends one: 1, or 0 when no
    // room can be made (the stored best is then unchanged). Callers ask
    // IsBetter first; Store itself replaces unconditionally.
    int Store(const CUserResDsc& result);
    // Removes every result of the language and theme, of every kind and variant.
    void RemoveTheme(std::int32_t lang, std::uint32_t theme);
    // Whether the result would be a new best for its key.
    bool IsBetter(const CUserResDsc& result) const;

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_items.size()); }
    // The result at the index, or null past the end.
    const CUserResDsc* GetAt(std::uint32_t index) const;

private:
    std::vector<std::unique_ptr<CUserResDsc>> m_items;
};

// What a caller exchanges with the ranking: a result, its user and its
// 1-based position.
struct CUserResEntry {
    const CUserResDsc* pResult = nullptr;
    std::int32_t user = -1;
    std::uint32_t position = 0;
};

// The ranking of all users' results for one key: one entry per user with a
// result, in user order, each with its place; better results first and equal
// ones in user order, every place from 0 to count - 1 held exactly once.
class CUserResList {
public:
    explicit CUserResList(const CUserDscMng& users) : m_users(users) {}
    CUserResList(const CUserResList&) = delete;
    CUserResList& operator=(const CUserResList&) = delete;

    // 1, or 0 when the entries cannot be held (the ranking is then empty).
    int Build(std::int32_t lang, std::uint32_t theme, std::uint32_t flags);
    // In: position (1 or more). Out: result and user. 1 when that position exists.
    int GetByPosition(CUserResEntry& entry) const;
    // In: user. Out: result and position. 1 when the user has an entry.
    int GetByUser(CUserResEntry& entry) const;
    std::uint32_t GetCount() const { return m_count; }
    // Forgets the entries; they point into the users' lists, so the manager
    // calls this whenever a user or a result goes.
    void Invalidate() { m_count = 0; }

private:
    struct Entry {
        const CUserResDsc* pResult;
        std::int32_t user;
        std::uint32_t place;
    };

    const CUserDscMng& m_users;
    std::unique_ptr<Entry[]> m_entries;          // user order
    std::unique_ptr<std::uint32_t[]> m_byPlace;  // entry index of each place
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
};
