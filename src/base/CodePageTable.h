// The code page of each font character set. The data-tree builder encodes a
// language's texts with it and the program decodes them with it, so both
// must read the one table.
#pragma once

#include <cstdint>

struct CCodePageDsc {
    std::uint8_t charset;
    int codePage;      // the Windows code page number
    const char* name;  // the converter's name of it ("windows-1251", "Shift_JIS", ...)
};

// The code page of a character set; 0 ANSI, 1 DEFAULT and every set without
// a code page of its own give windows-1252.
const CCodePageDsc& FindCodePage(std::uint8_t charset);
