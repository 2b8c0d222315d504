/*
 * Reads numbered texts from a data file into one of two stores. The read-only list takes the whole
 * block in one read and points an index into it, so its texts need no allocation of their own; the
 * editable list owns a separate CText for each entry. Both check the count against the available
 * bytes before using it, and both end up empty when a read fails.
 */
#include "base/TextList.h"

#include <cstring>
#include <new>

#include "base/File.h"

namespace {

std::int32_t ReadLength(const char* p) {
    std::uint32_t v;
    // Entries follow each other without padding, so a length may sit at an unaligned address;
    // memcpy reads it from any.
    std::memcpy(&v, p, 4);  // data files are little-endian, as is every target we build for
    return static_cast<std::int32_t>(v);
}

}  // namespace

CTextListRO::~CTextListRO() {
    Clear();
}

void CTextListRO::Clear() {
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_blockCapacity = 0;
    m_blockSize = 0;
    delete[] m_pIndex;
    m_pIndex = nullptr;
    m_count = 0;
}

int CTextListRO::ReserveBlock(std::int32_t n) {
    if (n < 0 || n > 0x7FFFFFFF - 8) return 0;
    std::int32_t rounded = n + 8 - (n % 8);
    if (m_blockCapacity >= rounded && m_blockCapacity <= rounded + 1024) return 1;
    delete[] m_pBlock;
    // Zeroed before the allocation, so that a failure leaves a null block with capacity 0.
    m_blockCapacity = 0;
    m_pBlock = new (std::nothrow) char[static_cast<std::size_t>(rounded)];
    if (!m_pBlock) return 0;
    m_blockCapacity = rounded;
    return 1;
}

int CTextListRO::BuildIndex(std::uint32_t count) {
    // An index of the same size is reused, and its entries are overwritten below.
    if (count != m_count) {
        delete[] m_pIndex;
        m_pIndex = nullptr;
        m_count = 0;
        if (count > 0) {
            m_pIndex = new (std::nothrow) const char*[count];
            if (!m_pIndex) return 0;
        }
        m_count = count;
    }
    // Every entry must lie wholly inside the block and end with its zero.
    std::int64_t pos = 0;
    // For a 12-byte block with "Hi" and an empty text, the first length is 3 and moves pos to 7;
    // the second is 1 and moves it to 12. The 64-bit pos keeps these sums from overflowing.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (pos + 4 > m_blockSize) return 0;
        std::int32_t len = ReadLength(m_pBlock + pos);
        if (len < 1 || len > m_blockSize - pos - 4) return 0;
        const char* text = m_pBlock + pos + 4;
        if (text[len - 1] != '\0') return 0;
        m_pIndex[i] = text;
        pos += 4 + static_cast<std::int64_t>(len);
    }
    return 1;
}

int CTextListRO::Read(CFile& file) {
    std::int32_t size = 0;
    std::uint32_t count = 0;
    // Sizes are checked against the bytes the file still holds before any
    // allocation; each entry takes at least five bytes.
    bool ok = file.ReadI32(size) && size >= 0 && static_cast<std::uint32_t>(size) <= file.Remaining() &&
              ReserveBlock(size) && file.ReadU32(count) && count <= static_cast<std::uint32_t>(size) / 5 &&
              file.Read(m_pBlock, static_cast<std::uint32_t>(size));
    if (ok) {
        // BuildIndex checks against this size, so it must be set first. The capacity would not do,
        // being rounded up beyond the bytes read.
        m_blockSize = size;
        ok = BuildIndex(count);
    }
    if (!ok) {
        Clear();
        return 0;
    }
    return 1;
}

// The pointer leads into the block and is good only until the next Read or Clear.
const char* CTextListRO::GetAt(std::uint32_t index) const {
    return index < m_count ? m_pIndex[index] : nullptr;
}

CTextListRW::~CTextListRW() {
    Clear();
}

void CTextListRW::Clear() {
    for (CText* t : m_items) delete t;
    m_items.clear();
}

int CTextListRW::Add(const char* s) {
    auto* t = new (std::nothrow) CText();
    if (!t) return -1;
    // A null text is refused here, since Set fails on it.
    if (!t->Set(s)) {
        delete t;
        return -1;
    }
    try {
        m_items.push_back(t);
    } catch (const std::bad_alloc&) {
        delete t;
        return -1;
    }
    return static_cast<int>(m_items.size()) - 1;
}

const char* CTextListRW::GetAt(std::uint32_t index) const {
    return index < m_items.size() ? m_items[index]->GetText() : nullptr;
}

int CTextListRW::Read(CFile& file) {
    std::int32_t size = 0;
    std::uint32_t count = 0;
    // The size only has to be passed to reach the count, as each text carries its own length. Five
    // bytes, a length and a zero, are the least a text can take.
    bool ok = file.ReadI32(size) && file.ReadU32(count) && count <= file.Remaining() / 5;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        if (i < m_items.size()) {
            // Existing objects are refilled in place, which lets them reuse their buffers.
            ok = m_items[i]->Read(file);
        } else {
            auto* t = new (std::nothrow) CText();
            ok = t && t->Read(file);
            if (ok) {
                m_items.push_back(t);
            } else {
                delete t;
            }
        }
    }
    if (!ok) {
        Clear();
        return 0;
    }
    // Drops what a longer earlier list left over: five old texts and a count of 3 remove the last
    // two.
    while (m_items.size() > count) {
        delete m_items.back();
        m_items.pop_back();
    }
    return 1;
}
