/*
 * Keeps the settings in one block laid out exactly as its file, so loading and saving are plain
 * copies and no field is converted until asked for. Load opens the file and leaves the parsing to
 * Read, which also serves a file that is already open; Save writes the same bytes back. The
 * numeric accessors all go through GetI32 and SetI32 with fixed offsets.
 */
#include "base/AppCfg.h"

#include <cstring>
#include <string>

#include "base/File.h"
#include "base/TreePaths.h"

CAppCfg::CAppCfg() {
    std::memset(m_block, 0, sizeof m_block);
    SetTextSetId(-1);
    SetLearnedLngId(-1);
    SetThemeType(3);
}

int CAppCfg::Load(CFile& file) {
    if (!file.Open(treepaths::AppCfgPath().c_str(), CFile::ModeRead, true, kMaxFileSize)) return 64;
    int rc = Read(file);
    file.Close();
    return rc;
}

int CAppCfg::Read(CFile& file) {
    // Reading into a local block first keeps the current settings whole when the file is too
    // short.
    unsigned char block[kSize];
    if (!file.Read(block, kSize)) return 65;
    std::memcpy(m_block, block, kSize);
    return 1;
}

int CAppCfg::Save(CFile& file) const {
    if (!file.Open(treepaths::AppCfgPath().c_str(), CFile::ModeWrite, true)) return 64;
    if (!file.Write(m_block, kSize)) {
        file.Abort();
        return 66;
    }
    // The old file is replaced only in Close, so its result decides whether the save worked.
    return file.Close() ? 1 : 66;
}

std::int32_t CAppCfg::GetI32(int offset) const {
    std::uint32_t v = std::uint32_t(m_block[offset]) | std::uint32_t(m_block[offset + 1]) << 8 |
                      std::uint32_t(m_block[offset + 2]) << 16 | std::uint32_t(m_block[offset + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

void CAppCfg::SetI32(int offset, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) m_block[offset + i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t CAppCfg::GetTextSetId() const {
    return GetI32(0);
}
void CAppCfg::SetTextSetId(std::int32_t id) {
    SetI32(0, id);
}
std::int32_t CAppCfg::GetLearnedLngId() const {
    return GetI32(4);
}
void CAppCfg::SetLearnedLngId(std::int32_t id) {
    SetI32(4, id);
}
std::int32_t CAppCfg::GetThemeType() const {
    return GetI32(8);
}
void CAppCfg::SetThemeType(std::int32_t type) {
    SetI32(8, type);
}

int CAppCfg::GetLastUserName(char* out, int outSize) const {
    if (!out || outSize < 1) return 0;
    const char* field = reinterpret_cast<const char*>(m_block + kLastUserOffset);
    // The smaller of field and buffer wins: with outSize 5, a ten-character name gives four
    // characters and the zero.
    std::size_t n = strnlen(field, kLastUserMax);
    if (n >= static_cast<std::size_t>(outSize)) n = static_cast<std::size_t>(outSize) - 1;
    std::memcpy(out, field, n);
    out[n] = '\0';
    return 1;
}

void CAppCfg::SetLastUserName(const char* name) {
    char* field = reinterpret_cast<char*>(m_block + kLastUserOffset);
    std::size_t n = name ? strnlen(name, kLastUserMax) : 0;
    std::memcpy(field, name ? name : "", n);
    // Clearing the rest ends the name and removes the tail of a longer earlier one.
    std::memset(field + n, 0, kLastUserField - n);
}
