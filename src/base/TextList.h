// The text lists: an abstract list of 8-bit texts indexed from 0, a read-only
// one over a single block with an index (the UI texts), and an editable one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Text.h"

class CFile;

class CTextList {
public:
    virtual ~CTextList() = default;
    virtual void Clear() = 0;
    virtual int Read(CFile& file) = 0;
    // The text with the given index, or null when the index is not below the count.
    virtual const char* GetAt(std::uint32_t index) const = 0;
    virtual std::uint32_t GetCount() const = 0;
};

// Stored form: signed 32-bit block size S, unsigned 32-bit count C, then the
// block of C texts in their file form.
class CTextListRO : public CTextList {
public:
    CTextListRO() = default;
    ~CTextListRO() override;
    CTextListRO(const CTextListRO&) = delete;
    CTextListRO& operator=(const CTextListRO&) = delete;

    void Clear() override;
    int Read(CFile& file) override;
    const char* GetAt(std::uint32_t index) const override;
    std::uint32_t GetCount() const override { return m_count; }

    int ReserveBlock(std::int32_t n);
    int BuildIndex(std::uint32_t count);

private:
    char* m_pBlock = nullptr;
    std::int32_t m_blockCapacity = 0;
    std::int32_t m_blockSize = 0;  // bytes of the block as read
    const char** m_pIndex = nullptr;
    std::uint32_t m_count = 0;
};

class CTextListRW : public CTextList {
public:
    CTextListRW() = default;
    ~CTextListRW() override;
    CTextListRW(const CTextListRW&) = delete;
    CTextListRW& operator=(const CTextListRW&) = delete;

    void Clear() override;
    int Read(CFile& file) override;
    const char* GetAt(std::uint32_t index) const override;
    std::uint32_t GetCount() const override { return static_cast<std::uint32_t>(m_items.size()); }

    // Appends a copy; the index of the new text, or -1 when it cannot be stored.
    int Add(const char* s);

private:
    std::vector<CText*> m_items;
};
