// CText: the program's 8-bit string. It tells "no value" (no buffer) apart
// from the empty text, and has one file form shared by every data file:
// a signed 32-bit length L counting the terminating zero, then L bytes.
#pragma once

#include <cstdint>

class CFile;

class CText {
public:
    CText();
    CText(const char* s);
    CText(const CText& other);
    CText(CText&& other) noexcept;
    ~CText();

    void Release();
    // Makes room for n bytes; the old contents are lost when the buffer changes.
    int Reserve(std::int32_t n);
    int Set(const char* s);
    const char* GetText() const { return m_pBuffer; }
    char* GetBuffer() { return m_pBuffer; }
    std::int32_t GetCapacity() const { return m_capacity; }

    CText& operator=(const char* s);
    CText& operator=(const CText& other);
    CText& operator=(CText&& other) noexcept;
    // Byte equality; true also when both have no text.
    bool operator==(const char* s) const;

    int Read(CFile& file);
    int Write(CFile& file) const;

    // First occurrence of word in text, ASCII letters compared without case.
    static const char* FindNoCase(const char* text, const char* word);
    // FindNoCase; with whole set, that first occurrence must stand as a word.
    static const char* FindWord(const char* text, const char* word, bool whole);

private:
    char* m_pBuffer = nullptr;
    std::int32_t m_capacity = 0;
};
