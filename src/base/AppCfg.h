// CAppCfg: the 32-byte configuration block, stored raw (scrambled) in
// Data/AppCfg.dat. Held exactly as stored; fields are read and set in place.
#pragma once

#include <cstdint>

class CFile;

class CAppCfg {
public:
    static constexpr int kSize = 32;
    static constexpr int kLastUserOffset = 13;
    static constexpr int kLastUserField = 19;  // bytes, the zero included
    static constexpr int kLastUserMax = 18;    // characters that fit
    // The largest Data/AppCfg.dat read: the block, and room for bytes after
    // it that are ignored.
    static constexpr std::uint32_t kMaxFileSize = 4096;

    CAppCfg();

    // 1, 64 (cannot open, or larger than kMaxFileSize) or 65 (fewer than 32 bytes).
    int Load(CFile& file);
    // The block from an opened file: 1, or 65 with the block unchanged.
    int Read(CFile& file);
    // 1, 64 (cannot create) or 66 (cannot write).
    int Save(CFile& file) const;

    std::int32_t GetTextSetId() const;
    void SetTextSetId(std::int32_t id);
    std::int32_t GetLearnedLngId() const;
    void SetLearnedLngId(std::int32_t id);
    std::int32_t GetThemeType() const;
    void SetThemeType(std::int32_t type);
    std::uint8_t GetSortFlag() const { return m_block[12]; }
    void SetSortFlag(std::uint8_t flag) { m_block[12] = flag; }

    // The last user's name, bounded by its field: at most 18 characters, even
    // when a foreign file left the field without its zero.
    int GetLastUserName(char* out, int outSize) const;
    // Stores at most 18 bytes of the name and terminates it.
    void SetLastUserName(const char* name);

    const unsigned char* GetBlock() const { return m_block; }
    unsigned char* GetBlock() { return m_block; }

private:
    std::int32_t GetI32(int offset) const;
    void SetI32(int offset, std::int32_t v);

    unsigned char m_block[kSize];
};
