#include "base/File.h"

#include <algorithm>
#include <cstring>
#include <new>

CFile::CFile() = default;

CFile::~CFile() {
    Close();
}

void CFile::SetKey(const unsigned char* key, std::uint32_t keyLength) {
    m_keyLength = key ? keyLength : 0;
    // The key repeated to a length that is a multiple of both its own and a
    // word's, so the bytes can be XORed a word at a time from any position.
    m_keyWide.resize(std::size_t(m_keyLength) * kWideRepeats);
    for (std::size_t i = 0; i < m_keyWide.size(); ++i) m_keyWide[i] = key[i % m_keyLength];
}

int CFile::Open(const char* path, Mode mode, bool scramble, std::uint32_t maxSize) {
    Close();
    if (!path) return 0;
    if (mode == ModeWrite) {
        if (!m_out.Begin(path)) return 0;
        m_writing = true;
    } else {
        // Positions are 32-bit, so no bound lies beyond them.
        if (!lexorin::os::ReadWholeFile(path, m_data, maxSize, &m_stamp)) return 0;
        m_writing = false;
    }
    m_open = true;
    m_failed = false;
    m_scramble = scramble;
    m_position = 0;
    return 1;
}

int CFile::OpenBuffer(const void* data, std::uint32_t size, bool scramble) {
    Close();
    const auto* p = static_cast<const unsigned char*>(data);
    try {
        m_data.assign(p, p + size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_open = true;
    m_writing = false;
    m_failed = false;
    m_scramble = scramble;
    m_position = 0;
    return 1;
}

int CFile::Close() {
    int result = 1;
    if (m_open && m_writing) {
        result = (!m_failed && m_out.Write(m_data.data(), m_data.size()) && m_out.Commit()) ? 1 : 0;
        m_out.Abort();
    }
    m_open = false;
    m_writing = false;
    m_failed = false;
    m_data.clear();
    m_data.shrink_to_fit();
    return result;
}

void CFile::Abort() {
    m_out.Abort();
    m_open = false;
    m_writing = false;
    m_data.clear();
}

std::uint32_t CFile::Remaining() const {
    if (!m_open || m_writing) return 0;
    return static_cast<std::uint32_t>(m_data.size()) - m_position;
}

namespace {

// p[i] ^= k[i] for i < n, eight bytes at a time where it can.
void XorRun(unsigned char* p, const unsigned char* k, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, k + i, 8);
        a ^= b;
        std::memcpy(p + i, &a, 8);
    }
    for (; i < n; ++i) p[i] ^= k[i];
}

}  // namespace

void CFile::Scramble(unsigned char* p, std::uint32_t n) {
    if (!m_scramble || m_keyLength == 0) {
        m_position += n;
        return;
    }
    // Byte k of the file meets key[k mod L], which is wide[k mod W] for the
    // wide key of W = L * kWideRepeats bytes: runs of up to W bytes XOR with
    // one stretch of it, a word at a time.
    const std::size_t wide = m_keyWide.size();
    std::size_t j = m_position % wide;
    std::uint32_t left = n;
    while (left > 0) {
        const std::size_t run = std::min<std::size_t>(left, wide - j);
        XorRun(p, m_keyWide.data() + j, run);
        p += run;
        left -= static_cast<std::uint32_t>(run);
        j = 0;
    }
    m_position += n;
}

int CFile::Read(void* buffer, std::uint32_t n, std::uint32_t* read) {
    if (read) *read = 0;
    if (!m_open || m_writing) return 0;
    if (n > Remaining()) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    if (n > 0) std::memcpy(out, m_data.data() + m_position, n);
    Scramble(out, n);
    if (read) *read = n;
    return 1;
}

int CFile::Write(const void* data, std::uint32_t n, std::uint32_t* written) {
    if (written) *written = 0;
    if (!m_open || !m_writing || m_failed) return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t start = m_data.size();
    try {
        m_data.insert(m_data.end(), in, in + n);
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return 0;
    }
    Scramble(m_data.data() + start, n);
    if (written) *written = n;
    return 1;
}

int CFile::ReadU32(std::uint32_t& v) {
    unsigned char b[4];
    if (!Read(b, 4)) return 0;
    v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
        std::uint32_t(b[3]) << 24;
    return 1;
}

int CFile::ReadI32(std::int32_t& v) {
    std::uint32_t u;
    if (!ReadU32(u)) return 0;
    v = static_cast<std::int32_t>(u);
    return 1;
}

int CFile::ReadU8(std::uint8_t& v) {
    return Read(&v, 1);
}

int CFile::WriteU32(std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return Write(b, 4);
}

int CFile::WriteI32(std::int32_t v) {
    return WriteU32(static_cast<std::uint32_t>(v));
}

int CFile::WriteU8(std::uint8_t v) {
    return Write(&v, 1);
}
