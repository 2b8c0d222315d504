// CFontDsc: a font as the data files describe it: face name, the platform's
// character-set number and the size in points. The same form is stored in
// the language descriptors and in the UI font file.
#pragma once

#include <cstdint>

#include "base/Text.h"

class CFile;

class CFontDsc {
public:
    CFontDsc();

    // Face name "", character set 0, size 0.
    void Reset();
    // Reads the stored form: face name, character set byte, size. 1, or 0 with
    // the descriptor reset.
    int Read(CFile& file);
    // Writes the stored form: 1 when everything was written.
    int Write(CFile& file) const;

    const char* GetFaceName() const { return m_faceName.GetText(); }
    std::uint8_t GetCharset() const { return m_charset; }
    std::int32_t GetSize() const { return m_size; }
    void Set(const char* faceName, std::uint8_t charset, std::int32_t size);

private:
    CText m_faceName;
    std::uint8_t m_charset = 0;
    std::int32_t m_size = 0;
};
