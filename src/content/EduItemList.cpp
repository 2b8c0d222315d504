/*
 * Holds items as (id, text) pairs in three forms and moves them between these. The read-only list
 * packs all texts into one block that its entries point into; Read fills it, and Match then builds
 * the views through which two languages are seen side by side. For editing, AssignFrom copies a
 * view into separately owned items whose ids are view indexes, AssignIds turns these back into
 * file ids, and AssignFromList packs the result again. The view must stay unchanged between
 * AssignFrom and AssignIds, or the indexes name other items. The stack collects entries from
 * several lists and is handed over by AssignFromStack.
 */
#include "content/EduItemList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/File.h"

namespace {

// The block size a reservation of n bytes asks for: the next multiple of 8
// strictly above n. 0 when it would not fit the signed capacity.
std::int64_t BlockNeed(std::uint32_t n) {
    // 13 gives 16, 16 gives 24 and 0 gives 8. The sum is made in 64 bits so that an n near the top
    // of the range cannot wrap to a small size.
    std::int64_t need = static_cast<std::int64_t>(n) + 8 - static_cast<std::int64_t>(n % 8);
    return need > 0x7FFFFFFF ? 0 : need;
}

}  // namespace

// ---- CEduItemListRO ----

CEduItemListRO::~CEduItemListRO() {
    Clear();
}

void CEduItemListRO::Touch() {
    // The counter only goes up and Clear does not reset it, so a holder's old number does not come
    // back.
    ++m_generation;
}

// Entries point into the block and the view points into the entries, so all three are dropped
// together.
void CEduItemListRO::Clear() {
    m_count = 0;
    m_viewCount = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_view.clear();
    m_view.shrink_to_fit();
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_blockCapacity = 0;
    Touch();
}

int CEduItemListRO::ReserveBlock(std::uint32_t n) {
    std::int64_t need = BlockNeed(n);
    // A block is reused when it is large enough and at most 1024 bytes too large: for n = 100 the
    // need is 104, and capacities from 104 to 1128 are kept. A larger one is given back.
    if (need > 0 && m_pBlock && m_blockCapacity >= need && m_blockCapacity <= need + 1024) return 1;
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_blockCapacity = 0;
    if (need == 0) return 0;
    m_pBlock = new (std::nothrow) char[static_cast<std::size_t>(need)];
    if (!m_pBlock) return 0;
    m_blockCapacity = static_cast<std::int32_t>(need);
    return 1;
}

bool CEduItemListRO::ResizeEntries(std::uint32_t count) {
    try {
        // Both vectors get their full size here and do not grow while being filled, since the view
        // holds addresses of entries. On failure the counts still have their old values, so the
        // callers must call Clear.
        m_entries.assign(count, CEntry{0, nullptr});
        m_view.assign(count, nullptr);
    } catch (const std::bad_alloc&) {
        m_entries.clear();
        m_view.clear();
        return false;
    }
    return true;
}

int CEduItemListRO::Read(CFile& file) {
    Touch();
    // The old view goes first; after a successful read it stays empty until Match builds it.
    m_viewCount = 0;
    std::uint32_t pool = 0, count = 0;
    if (!file.ReadU32(pool)) {
        Clear();
        return 0;
    }
    // The texts come from the file, so a pool larger than the file cannot be
    // filled: the block is never made larger than what is left to read. The
    // room is measured against this reservation, not against a larger block
    // kept from an earlier file, so acceptance does not depend on history.
    std::uint32_t reserve = std::min(pool, file.Remaining());
    std::int64_t room = BlockNeed(reserve);
    // Each entry takes at least nine bytes: id, length and the zero.
    if (!ReserveBlock(reserve) || !file.ReadU32(count) || count > file.Remaining() / 9 ||
        !ResizeEntries(count)) {
        Clear();
        return 0;
    }
    std::int64_t pos = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0, len = 0;
        // The stored length includes the closing zero, so 0 is invalid and the last byte read must
        // be the zero. This lets the rest of the code treat each text as a C string inside the
        // block.
        if (!file.ReadU32(id) || !file.ReadU32(len) || len == 0 || len > file.Remaining() ||
            pos + len > room || !file.Read(m_pBlock + pos, len) || m_pBlock[pos + len - 1] != '\0') {
            Clear();
            return 0;
        }
        m_entries[i] = CEntry{id, m_pBlock + pos};
        pos += len;
    }
    // The count is set only once every entry is filled, so GetEntry cannot reach a half-read list.
    m_count = count;
    return 1;
}

int CEduItemListRO::Write(CFile& file) const {
    // The pool size written is the capacity of the block, an upper bound for the texts and not
    // their sum. All entries follow in their own order, whether or not the view shows them.
    if (!file.WriteU32(static_cast<std::uint32_t>(m_blockCapacity)) || !file.WriteU32(m_count)) return 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const char* text = m_entries[i].m_pText ? m_entries[i].m_pText : "";
        auto len = static_cast<std::uint32_t>(std::strlen(text) + 1);
        if (!file.WriteU32(m_entries[i].m_id) || !file.WriteU32(len) || !file.Write(text, len)) return 0;
    }
    return 1;
}

int CEduItemListRO::Match(CEduItemListRO& other) {
    // On equal counts this list is the outer one, so its order decides the order of the views.
    CEduItemListRO& outer = other.m_count > m_count ? other : *this;
    CEduItemListRO& inner = &outer == this ? other : *this;
    Touch();
    other.Touch();
    std::uint32_t slots = 0;
    // Outer ids 5, 2, 9, 4 and inner ids 4, 5 give the slots 5 and 4, and slot i names the same
    // item in both views. The test on slots also covers repeated ids: outer 3, 3, 3 with inner 3,
    // 7 stops after two slots, before the inner view would overflow.
    for (std::uint32_t o = 0; o < outer.m_count && slots < inner.m_count; ++o) {
        std::uint32_t id = outer.m_entries[o].m_id;
        for (std::uint32_t k = 0; k < inner.m_count; ++k) {
            if (inner.m_entries[k].m_id == id) {
                outer.m_view[slots] = &outer.m_entries[o];
                inner.m_view[slots] = &inner.m_entries[k];
                ++slots;
                break;
            }
        }
    }
    m_viewCount = slots;
    other.m_viewCount = slots;
    return slots > 0 ? 1 : 0;
}

std::int32_t CEduItemListRO::FindText(std::uint32_t start, const char* text, bool wholeWord) const {
    // The result is a view index, so a search goes on from the last hit plus one; a start past the
    // end simply finds nothing.
    if (!text || start >= m_viewCount) return -1;
    for (std::uint32_t i = start; i < m_viewCount; ++i)
        if (CText::FindWord(m_view[i]->m_pText, text, wholeWord)) return static_cast<std::int32_t>(i);
    return -1;
}

int CEduItemListRO::AssignFromList(const CEduItemListRW& rw) {
    Touch();
    std::uint32_t n = rw.GetCount();
    if (n == 0) {
        Clear();
        return 1;
    }
    // The texts are measured before any is copied, because the entries keep pointers into the
    // block and it must not move during the filling. A null text counts as an empty one, one byte
    // for its zero.
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const char* t = rw.GetAt(i)->m_text.GetText();
        total += (t ? std::strlen(t) : 0) + 1;
    }
    // A failed reservation has already dropped the old block, so the old
    // entries cannot stay: the list is left empty.
    if (total > 0x7FFFFFF0u || !ReserveBlock(static_cast<std::uint32_t>(total)) ||
        (n != m_count && !ResizeEntries(n))) {
        Clear();
        return 0;
    }
    std::size_t pos = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const CEduItemListRW::CEduItem* item = rw.GetAt(i);
        const char* t = item->m_text.GetText() ? item->m_text.GetText() : "";
        std::size_t len = std::strlen(t) + 1;
        std::memcpy(m_pBlock + pos, t, len);
        // The id is taken as it stands, so AssignIds has to run first; an item still at -1 would
        // get the id 0xFFFFFFFF.
        m_entries[i] = CEntry{static_cast<std::uint32_t>(item->m_id), m_pBlock + pos};
        m_view[i] = &m_entries[i];
        pos += len;
    }
    m_count = n;
    m_viewCount = n;
    return 1;
}

int CEduItemListRO::AssignFromStack(const CEduItemStack& stack) {
    Touch();
    std::uint32_t n = stack.GetCount();
    if (n == 0) {
        Clear();
        return 1;
    }
    auto used = static_cast<std::uint32_t>(stack.GetUsedBytes());
    if (!ReserveBlock(used) || (n != m_count && !ResizeEntries(n))) {
        Clear();
        return 0;
    }
    // The texts are copied in one piece with their layout unchanged, so each offset of the stack
    // becomes a pointer by adding the new block's start.
    std::memcpy(m_pBlock, stack.GetBlock(), used);
    for (std::uint32_t i = 0; i < n; ++i) {
        const CEduItemStack::CEntry* e = stack.GetAt(i);
        m_entries[i] = CEntry{e->m_id, m_pBlock + e->m_offset};
        m_view[i] = &m_entries[i];
    }
    m_count = n;
    m_viewCount = n;
    return 1;
}

// ---- CEduItemListRW ----

CEduItemListRW::CEduItem::CEduItem(const char* text) : m_text(text ? text : "") {}

CEduItemListRW::~CEduItemListRW() {
    Clear();
}

void CEduItemListRW::Clear() {
    for (CEduItem* item : m_items) delete item;
    m_items.clear();
    delete[] m_pDeleted;
    m_pDeleted = nullptr;
    m_deletedCapacity = 0;
    m_deletedCount = 0;
}

std::int32_t CEduItemListRW::Add(const char* text) {
    if (m_items.size() >= kMaxItems) return -1;
    auto* item = new (std::nothrow) CEduItem(text);
    // A null argument has become an empty text in the constructor, so a null GetText here is taken
    // as a failed copy and the item is refused.
    if (!item || !item->m_text.GetText()) {
        delete item;
        return -1;
    }
    try {
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
        delete item;
        return -1;
    }
    return static_cast<std::int32_t>(m_items.size()) - 1;
}

void CEduItemListRW::RemoveAt(std::uint32_t i) {
    if (i >= m_items.size()) return;
    CEduItem* item = m_items[i];
    // While editing, the recorded id is a view index, and AssignIds does not convert the recorded
    // ones. AssignFrom made the array as long as the view, so every kept item has room in it.
    if (item->m_id != -1 && m_deletedCount < m_deletedCapacity)
        m_pDeleted[m_deletedCount++] = static_cast<std::uint32_t>(item->m_id);
    delete item;
    m_items.erase(m_items.begin() + i);
}

int CEduItemListRW::AssignFrom(const CEduItemListRO& ro) {
    std::uint32_t n = ro.GetViewCount();
    m_deletedCount = 0;
    if (m_deletedCapacity != n) {
        delete[] m_pDeleted;
        m_pDeleted = nullptr;
        m_deletedCapacity = 0;
        if (n > 0) {
            m_pDeleted = new (std::nothrow) std::uint32_t[n];
            if (!m_pDeleted) {
                Clear();
                return 0;
            }
        }
        m_deletedCapacity = n;
    }
    std::uint32_t filled = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const char* text = ro.GetViewItem(i)->m_pText;
        if (i < m_items.size()) {
            // Items already held are reused with a new text, and only those beyond them are added.
            m_items[i]->m_text = text;
        } else if (Add(text) < 0) {
            break;
        }
        m_items[i]->m_id = static_cast<std::int32_t>(i);
        filled = i + 1;
    }
    // Drops what an earlier, longer fill left: five items held and a view of three leave three.
    while (m_items.size() > filled) {
        delete m_items.back();
        m_items.pop_back();
    }
    return 1;
}

// Runs once after each AssignFrom, with the same list and view; a second run would take file ids
// for view indexes. Kept items stand before the new ones, since Add appends and RemoveAt keeps the
// order, so the first -1 ends the kept part.
void CEduItemListRW::AssignIds(const CEduItemListRO& ro) {
    std::size_t kept = 0;
    for (; kept < m_items.size() && m_items[kept]->m_id != -1; ++kept) {
        const CEduItemListRO::CEntry* e = ro.GetViewItem(static_cast<std::uint32_t>(m_items[kept]->m_id));
        // An id that names no view entry cannot come from the editor; it is
        // treated as a new item rather than given a made-up file id.
        if (!e) break;
        m_items[kept]->m_id = static_cast<std::int32_t>(e->m_id);
    }
    std::int64_t candidate = 1;
    for (std::size_t i = kept; i < m_items.size(); ++i) {
        // The scan starts over after each step, because an id passed earlier may equal the new
        // candidate. With kept ids 1, 2, 5, three new items get 3, 4 and 6. New ids need no check
        // among themselves, as the candidate only rises.
        for (std::size_t k = 0; k < kept;) {
            if (static_cast<std::uint32_t>(m_items[k]->m_id) == static_cast<std::uint32_t>(candidate)) {
                ++candidate;
                k = 0;
            } else {
                ++k;
            }
        }
        m_items[i]->m_id = static_cast<std::int32_t>(candidate);
        ++candidate;
    }
}

// ---- CEduItemStack ----

CEduItemStack::~CEduItemStack() {
    delete[] m_pEntries;
    delete[] m_pBlock;
}

int CEduItemStack::Init(std::uint32_t n) {
    // Cleared first, so that every early return leaves a stack that refuses Push.
    m_valid = false;
    // Keeps n * 12 within 32 bits and within the signed capacity.
    if (n > 0x7FFFFFF0u / 12) return 0;
    delete[] m_pEntries;
    m_pEntries = nullptr;
    m_capacity = 0;
    m_count = 0;
    m_used = 0;
    if (n > 0) {
        m_pEntries = new (std::nothrow) CEntry[n];
        if (!m_pEntries) return 0;
    }
    m_capacity = n;
    if (!Reserve(n * 12)) return 0;
    m_valid = true;
    return 1;
}

int CEduItemStack::Reserve(std::uint32_t n) {
    // Unlike BlockNeed, an exact multiple of 8 stays as it is: 12 gives 16, and 16 gives 16. Zero
    // is handled below with a block of 8 bytes.
    std::int64_t need = (static_cast<std::int64_t>(n) + 7) / 8 * 8;
    if (need > 0x7FFFFFFF) return 0;
    if (m_pBlock && m_blockCapacity >= need && m_blockCapacity <= need + 1024) return 1;
    char* block = new (std::nothrow) char[static_cast<std::size_t>(need > 0 ? need : 8)];
    // The old block is given up only after the new one exists, so a failure here keeps the
    // collected texts.
    if (!block) return 0;
    if (m_pBlock)
        std::memcpy(block, m_pBlock, static_cast<std::size_t>(std::min<std::int64_t>(m_blockCapacity, need)));
    delete[] m_pBlock;
    m_pBlock = block;
    m_blockCapacity = static_cast<std::int32_t>(need > 0 ? need : 8);
    return 1;
}

int CEduItemStack::Push(const CEduItemListRO::CEntry* entry) {
    if (!m_valid || m_count >= m_capacity || !entry) return 0;
    const char* text = entry->m_pText ? entry->m_pText : "";
    std::int64_t len = static_cast<std::int64_t>(std::strlen(text)) + 1;
    std::int64_t end = m_used + len;
    // With 10 entries of capacity, 4 held, 100 bytes used and a text of 25, the end is 125, above
    // the first 120 bytes. The average is 25, six entries are still to come, so 125 + 150 = 275 is
    // asked for and 280 reserved.
    if (end > m_blockCapacity) {
        // Room for the rest at the average size so far.
        std::int64_t want = end + end / (m_count + 1) * (m_capacity - m_count);
        if (want > 0x7FFFFFF0 || !Reserve(static_cast<std::uint32_t>(want))) return 0;
    }
    std::memcpy(m_pBlock + m_used, text, static_cast<std::size_t>(len));
    // An offset is stored and not a pointer, because a later Push may move the block.
    m_pEntries[m_count] = CEntry{entry->m_id, static_cast<std::uint32_t>(m_used)};
    m_used = static_cast<std::int32_t>(end);
    ++m_count;
    return 1;
}
