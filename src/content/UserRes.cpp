/*
 * Keeps each user's best result per key and ranks those bests across users. A result comes in
 * through IsBetter and then Store, two separate calls, and both find the stored record by the same
 * key match. Build asks each user's list for its match, borrows pointers to the records and sorts
 * them; the two getters then only look up what Build left. The ranking is therefore a snapshot: a
 * later Store changes records or adds new ones without moving any place until Build runs again.
 */
#include "content/UserRes.h"

#include <algorithm>
#include <new>

#include "base/File.h"
#include "content/EduSettings.h"
#include "content/UserDsc.h"

// ---- CUserResDsc ----------------------------------------------------------

int CUserResDsc::Read(CFile& file) {
    // Filled aside and copied only when all five words have arrived, so a failed read never leaves
    // a half-filled record.
    CUserResDsc r;
    if (file.Remaining() < kStoredSize || !file.ReadI32(r.langId) || !file.ReadU32(r.themeId) ||
        !file.ReadU32(r.flags) || !file.ReadU32(r.mistakes) || !file.ReadU32(r.seconds)) {
        Init();
        return 0;
    }
    *this = r;
    return 1;
}

// The word order is the file format and must stay the same as in Read.
int CUserResDsc::Write(CFile& file) const {
    return file.WriteI32(langId) && file.WriteU32(themeId) && file.WriteU32(flags) &&
                   file.WriteU32(mistakes) && file.WriteU32(seconds)
               ? 1
               : 0;
}

void CUserResDsc::Assign(const CUserResDsc& other) {
    *this = other;
    // Session bits outside the mask are dropped here: 0x30000182 is stored as 0x30000082.
    flags &= kStoredBits;
}

std::uint32_t CUserResDsc::GetDifficulty() const {
    return flags & kDifficultyMask;
}

bool CUserResDsc::Matches(std::int32_t lang, std::uint32_t theme, std::uint32_t keyFlags) const {
    std::uint32_t key = keyFlags & kKeyBits;
    // A subset test, not equality: stored flags 0x82 match the keys 0x80, 0x02 and 0x82 but not
    // 0x42, and a key with none of these bits matches every kind and variant. Difficulty is masked
    // out, so a user has one best across all levels.
    return langId == lang && themeId == theme && (flags & key) == key;
}

int CUserResDsc::Compare(const CUserResDsc& a, const CUserResDsc& b) {
    // Compared rather than subtracted, as unsigned differences would wrap. 2 mistakes in 90
    // seconds beat 3 mistakes in 10.
    if (a.mistakes != b.mistakes) return a.mistakes < b.mistakes ? -1 : 1;
    if (a.seconds != b.seconds) return a.seconds < b.seconds ? -1 : 1;
    // The smaller difficulty word is the harder level.
    std::uint32_t da = a.GetDifficulty(), db = b.GetDifficulty();
    if (da != db) return da < db ? -1 : 1;
    return 0;
}

std::uint32_t SuccessPercent(std::uint32_t mistakes, std::uint32_t count) {
    // Also keeps a count of 0 away from the division below. The quotient is what gets truncated,
    // so the rate rounds up: 1 mistake in 3 gives 100 - 33 = 67, and 1 in 200 still gives 100.
    if (mistakes >= count) return 0;
    // 64 bits, so mistakes * 100 cannot wrap either.
    return static_cast<std::uint32_t>(100 - std::uint64_t(mistakes) * 100 / count);
}

// ---- CUserResDscList ------------------------------------------------------

void CUserResDscList::Clear() {
    m_items.clear();
}

int CUserResDscList::Read(CFile& file) {
    Clear();
    // The count is checked in 64 bits because a 32-bit product could wrap: 214748365 records of 20
    // bytes would come out as 4.
    std::uint32_t n = 0;
    // The count must fit the bytes that are left before anything is allocated.
    if (!file.ReadU32(n) || std::uint64_t(n) * CUserResDsc::kStoredSize > file.Remaining()) return 0;
    try {
        m_items.reserve(n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        auto r = std::unique_ptr<CUserResDsc>(new (std::nothrow) CUserResDsc());
        if (!r || !r->Read(file)) {
            Clear();
            return 0;
        }
        m_items.push_back(std::move(r));  // within the reserved room: no allocation
    }
    return 1;
}

int CUserResDscList::Write(CFile& file) const {
    if (!file.WriteU32(GetCount())) return 0;
    for (const auto& r : m_items)
        if (!r->Write(file)) return 0;
    return 1;
}

const CUserResDsc* CUserResDscList::Find(std::int32_t lang, std::uint32_t theme, std::uint32_t flags) const {
    // The first match in list order wins. The list keeps ownership; the pointer survives growth of
    // the vector, since records are held singly, but not the removal of its record.
    for (const auto& r : m_items)
        if (r->Matches(lang, theme, flags)) return r.get();
    return nullptr;
}

const CUserResDsc* CUserResDscList::GetAt(std::uint32_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

int CUserResDscList::Store(const CUserResDsc& result) {
    for (auto& r : m_items) {
        if (r->Matches(result.langId, result.themeId, result.flags)) {
            // Overwritten in place, so the record keeps its position and its address.
            r->Assign(result);
            return 1;
        }
    }
    auto r = std::unique_ptr<CUserResDsc>(new (std::nothrow) CUserResDsc());
    if (!r) return 0;
    r->Assign(result);
    try {
        m_items.push_back(std::move(r));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void CUserResDscList::RemoveTheme(std::int32_t lang, std::uint32_t theme) {
    std::erase_if(m_items, [&](const std::unique_ptr<CUserResDsc>& r) {
        return r->langId == lang && r->themeId == theme;
    });
}

bool CUserResDscList::IsBetter(const CUserResDsc& result) const {
    const CUserResDsc* stored = Find(result.langId, result.themeId, result.flags);
    // Strictly better only: a result that ties on all three criteria does not replace the stored
    // one.
    return !stored || CUserResDsc::Compare(result, *stored) < 0;
}

// ---- CUserResList ---------------------------------------------------------

int CUserResList::Build(std::int32_t lang, std::uint32_t theme, std::uint32_t flags) {
    // Emptied first, so every early return leaves an empty ranking.
    m_count = 0;
    std::uint32_t users = m_users.GetCount();
    // Counted in a first pass so that the arrays can be sized before the second pass fills them.
    std::uint32_t n = 0;
    for (std::uint32_t u = 0; u < users; ++u)
        if (m_users.GetUser(static_cast<std::int32_t>(u))->GetResults().Find(lang, theme, flags)) ++n;
    if (n == 0) return 1;

    // The arrays only grow and are reused for smaller rankings. Capacity drops to 0 before
    // allocating, so after a failure the next Build allocates again instead of writing through
    // null.
    if (m_capacity < n) {
        m_entries.reset();
        m_byPlace.reset();
        m_capacity = 0;
        m_entries.reset(new (std::nothrow) Entry[n]);
        m_byPlace.reset(new (std::nothrow) std::uint32_t[n]);
        if (!m_entries || !m_byPlace) {
            m_entries.reset();
            m_byPlace.reset();
            return 0;
        }
        m_capacity = n;
    }

    for (std::uint32_t u = 0; u < users; ++u) {
        const CUserResDsc* r =
            m_users.GetUser(static_cast<std::int32_t>(u))->GetResults().Find(lang, theme, flags);
        if (r) {
            // Starts as the identity order; the sort moves these indexes only, and the entries
            // stay in user order.
            m_byPlace[m_count] = m_count;
            m_entries[m_count++] = {r, static_cast<std::int32_t>(u), 0};
        }
    }
    // A stable order keeps equal results in user order, so each place is the
    // number of better results plus the equal ones of earlier users.
    Entry* entries = m_entries.get();
    std::stable_sort(m_byPlace.get(), m_byPlace.get() + m_count, [entries](std::uint32_t a, std::uint32_t b) {
        return CUserResDsc::Compare(*entries[a].pResult, *entries[b].pResult) < 0;
    });
    // Inverts the sorted order. With mistakes 3, 1, 3 for three users, m_byPlace is 1, 0, 2 and
    // the entries get places 1, 0, 2.
    for (std::uint32_t p = 0; p < m_count; ++p) m_entries[m_byPlace[p]].place = p;
    return 1;
}

int CUserResList::GetByPosition(CUserResEntry& entry) const {
    // Position 0 must be refused before the subtraction below, which would wrap. On failure the
    // caller's entry is left untouched.
    if (entry.position == 0 || entry.position > m_count) return 0;
    const Entry& e = m_entries[m_byPlace[entry.position - 1]];
    entry.pResult = e.pResult;
    entry.user = e.user;
    return 1;
}

int CUserResList::GetByUser(CUserResEntry& entry) const {
    for (std::uint32_t i = 0; i < m_count; ++i) {
        if (m_entries[i].user == entry.user) {
            entry.pResult = m_entries[i].pResult;
            // Places count from 0, positions from 1.
            entry.position = m_entries[i].place + 1;
            return 1;
        }
    }
    return 0;
}
