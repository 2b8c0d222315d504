// The item lists: the items (id, text) of one item file with the view of the
// ids present in both languages, the editable list of the user-theme editor,
// and the collector that assembles the mixed theme.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Text.h"

class CFile;
class CEduItemListRW;
class CEduItemStack;

class CEduItemListRO {
public:
    struct CEntry {
        std::uint32_t m_id;
        const char* m_pText;  // inside the list's own text block
    };

    CEduItemListRO() = default;
    ~CEduItemListRO();
    CEduItemListRO(const CEduItemListRO&) = delete;
    CEduItemListRO& operator=(const CEduItemListRO&) = delete;

    void Clear();
    // Room for n bytes of text: n rounded up to the next multiple of 8 above
    // it; the old contents are not kept. 1, or 0 with no block at all.
    int ReserveBlock(std::uint32_t n);
    // Reads from the pool size on: 1, or 0 with the list cleared.
    int Read(CFile& file);
    // Writes from the pool size on: 1 when everything was written.
    int Write(CFile& file) const;

    std::uint32_t GetCount() const { return m_count; }
    const CEntry* GetEntry(std::uint32_t i) const { return i < m_count ? &m_entries[i] : nullptr; }
    std::uint32_t GetViewCount() const { return m_viewCount; }
    const CEntry* GetViewItem(std::uint32_t i) const { return i < m_viewCount ? m_view[i] : nullptr; }

    // Builds the views of this list and the other one from the ids they share,
    // in the order of the longer list (this one on equal counts): 1 when at
    // least one id is common, else 0 with both views empty.
    int Match(CEduItemListRO& other);
    // The first view index from start on whose text holds the search text; -1 when none.
    std::int32_t FindText(std::uint32_t start, const char* text, bool wholeWord) const;

    // Replace the contents by the items of an editable list or of a stack; the
    // view is then every entry in order. Any failure leaves the list empty.
    int AssignFromList(const CEduItemListRW& rw);
    int AssignFromStack(const CEduItemStack& stack);

    std::int32_t GetBlockCapacity() const { return m_blockCapacity; }
    // Changes with every read, clear, match and assignment, so a holder of view
    // indexes can tell that they no longer name the same items.
    std::uint64_t GetGeneration() const { return m_generation; }

private:
    // Room for count entries and view slots; the old ones are dropped.
    bool ResizeEntries(std::uint32_t count);
    void Touch();

    std::uint32_t m_count = 0;
    std::uint32_t m_viewCount = 0;
    std::vector<CEntry> m_entries;
    std::vector<const CEntry*> m_view;
    char* m_pBlock = nullptr;
    std::int32_t m_blockCapacity = 0;
    std::uint64_t m_generation = 0;
};

// The editable copy of one language's items in the user-theme editor.
class CEduItemListRW {
public:
    static constexpr std::uint32_t kMaxItems = 99;

    class CEduItem {
    public:
        explicit CEduItem(const char* text);
        // -1 for an item added in the editor; while editing, otherwise the view
        // index the item had in the list it was copied from.
        std::int32_t m_id = -1;
        CText m_text;
    };

    CEduItemListRW() = default;
    ~CEduItemListRW();
    CEduItemListRW(const CEduItemListRW&) = delete;
    CEduItemListRW& operator=(const CEduItemListRW&) = delete;

    void Clear();
    // Appends an item with id -1: its index, or -1 when 99 items are held.
    std::int32_t Add(const char* text);
    // Removes an item; the id of a kept item is recorded as deleted.
    void RemoveAt(std::uint32_t i);
    CEduItem* GetAt(std::uint32_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_items.size()); }

    // Fills the list from the view of a read-only list; ids become view indexes.
    int AssignFrom(const CEduItemListRO& ro);
    // Turns the ids into file ids before saving: kept items take the id of
    // their view entry, new items the smallest free positive ids.
    void AssignIds(const CEduItemListRO& ro);

    const std::uint32_t* GetDeletedIds() const { return m_pDeleted; }
    std::uint32_t GetDeletedCount() const { return m_deletedCount; }

private:
    std::vector<CEduItem*> m_items;
    std::uint32_t* m_pDeleted = nullptr;
    std::uint32_t m_deletedCapacity = 0;
    std::uint32_t m_deletedCount = 0;
};

// A fixed-capacity collector of (id, text) pairs for the mixed theme.
class CEduItemStack {
public:
    struct CEntry {
        std::uint32_t m_id;
        std::uint32_t m_offset;  // of the text in the block
    };

    CEduItemStack() = default;
    ~CEduItemStack();
    CEduItemStack(const CEduItemStack&) = delete;
    CEduItemStack& operator=(const CEduItemStack&) = delete;

    // Room for n entries and 12 bytes of text each: 1, or 0 (not valid).
    int Init(std::uint32_t n);
    // Grows or keeps the block, carrying its contents over.
    int Reserve(std::uint32_t n);
    // Appends a copy of the entry: 1, or 0 when full, not valid or out of memory.
    int Push(const CEduItemListRO::CEntry* entry);

    const CEntry* GetAt(std::uint32_t i) const { return i < m_count ? &m_pEntries[i] : nullptr; }
    std::uint32_t GetCount() const { return m_count; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    std::int32_t GetUsedBytes() const { return m_used; }
    std::int32_t GetBlockCapacity() const { return m_blockCapacity; }
    const char* GetBlock() const { return m_pBlock; }
    bool IsValid() const { return m_valid; }

private:
    CEntry* m_pEntries = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_count = 0;
    char* m_pBlock = nullptr;
    std::int32_t m_blockCapacity = 0;
    std::int32_t m_used = 0;
    bool m_valid = false;
};
