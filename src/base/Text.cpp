/*
 * Holds one zero-terminated string in a buffer the object owns, where a null pointer means no
 * value. Set, the copying operations and Read all get their space from Reserve, which may discard
 * the old contents, so whatever they copy from must survive that call. Moves hand the buffer over
 * and leave the source without a value. The two searches are static and work on plain strings,
 * FindWord building on FindNoCase.
 */
#include "base/Text.h"

#include <cstring>
#include <new>
#include <utility>

#include "base/File.h"

CText::CText() = default;

CText::CText(const char* s) {
    Set(s);
}

CText::CText(const CText& other) {
    Set(other.m_pBuffer);
}

CText::CText(CText&& other) noexcept
    : m_pBuffer(std::exchange(other.m_pBuffer, nullptr)), m_capacity(std::exchange(other.m_capacity, 0)) {}

CText::~CText() {
    Release();
}

void CText::Release() {
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_capacity = 0;
}

int CText::Reserve(std::int32_t n) {
    if (n < 1 || n > 0x7FFFFFFF - 16) return 0;
    // Rounds up to a multiple of 16 that is always above n: 5 gives 16, and 16 gives 32. The upper
    // limit on n keeps this sum from overflowing.
    std::int32_t rounded = n + 16 - (n % 16);
    // A buffer that is large enough is kept unless it exceeds the need by more than 32 bytes, so a
    // short text does not hold on to a huge block.
    if (m_capacity >= rounded && m_capacity <= rounded + 32) return 1;
    Release();
    m_pBuffer = new (std::nothrow) char[static_cast<std::size_t>(rounded)];
    if (!m_pBuffer) return 0;
    m_capacity = rounded;
    return 1;
}

int CText::Set(const char* s) {
    if (!s) return 0;
    if (s == m_pBuffer) return 1;
    std::size_t len = std::strlen(s);
    if (len >= 0x7FFFFFF0u) return 0;
    // A source inside our own buffer would be freed by Reserve; copy it first.
    if (m_pBuffer && s > m_pBuffer && s < m_pBuffer + m_capacity) {
        CText copy(s);
        // The swap gives the old buffer to the local copy, which frees it at the end of this
        // block, after the text has been duplicated.
        std::swap(m_pBuffer, copy.m_pBuffer);
        std::swap(m_capacity, copy.m_capacity);
        return m_pBuffer != nullptr;
    }
    if (!Reserve(static_cast<std::int32_t>(len + 1))) return 0;
    std::memmove(m_pBuffer, s, len + 1);
    return 1;
}

CText& CText::operator=(const char* s) {
    if (s != m_pBuffer) Set(s);
    return *this;
}

CText& CText::operator=(const CText& other) {
    if (this != &other) Set(other.m_pBuffer);
    return *this;
}

CText& CText::operator=(CText&& other) noexcept {
    if (this != &other) {
        Release();
        m_pBuffer = std::exchange(other.m_pBuffer, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool CText::operator==(const char* s) const {
    // Comparing the pointers first makes two missing texts equal; past the next line both strings
    // exist and strcmp may be called.
    if (s == m_pBuffer) return true;
    if (!s || !m_pBuffer) return false;
    return std::strcmp(s, m_pBuffer) == 0;
}

int CText::Read(CFile& file) {
    std::int32_t len = 0;
    // The length is checked against what the file still holds before anything
    // is allocated, and the text must end with its zero inside those bytes.
    if (!file.ReadI32(len) || len < 1 || static_cast<std::uint32_t>(len) > file.Remaining() ||
        !Reserve(len) || !file.Read(m_pBuffer, static_cast<std::uint32_t>(len)) ||
        m_pBuffer[len - 1] != '\0') {
        Release();
        return 0;
    }
    return 1;
}

int CText::Write(CFile& file) const {
    // A text without a value is written as the empty text, so the file stays well formed.
    const char* s = m_pBuffer ? m_pBuffer : "";
    auto len = static_cast<std::uint32_t>(std::strlen(s) + 1);
    return file.WriteU32(len) && file.Write(s, len);
}

const char* CText::FindNoCase(const char* text, const char* word) {
    if (!text || !word) return nullptr;
    std::size_t tl = std::strlen(text), wl = std::strlen(word);
    if (wl == 0 || wl > tl) return nullptr;
    for (std::size_t i = 0; i + wl <= tl; ++i) {
        std::size_t j = 0;
        for (; j < wl; ++j) {
            auto t = static_cast<unsigned char>(text[i + j]);
            auto w = static_cast<unsigned char>(word[j]);
            // ASCII cases differ by 32, so 't' (0x74) matches 'T' (0x54). Bytes above 0x7A match
            // only themselves.
            bool match =
                t == w || (t >= 0x61 && t <= 0x7A && t - 32 == w) || (t >= 0x41 && t <= 0x5A && t + 32 == w);
            if (!match) break;
        }
        if (j == wl) return text + i;
    }
    return nullptr;
}

const char* CText::FindWord(const char* text, const char* word, bool whole) {
    const char* p = FindNoCase(text, word);
    if (!p || !whole) return p;
    // Only this first occurrence counts: bytes below 'A' separate words.
    bool startOk = p == text || static_cast<unsigned char>(p[-1]) < 0x41;
    // The closing zero counts as a separator too, so a word at the very end passes. Searching
    // "concat cat" for "cat" gives null, because the first hit follows an 'n'.
    bool endOk = static_cast<unsigned char>(p[std::strlen(word)]) < 0x41;
    return startOk && endOk ? p : nullptr;
}
