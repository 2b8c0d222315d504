// UTF-8 sources to the 8-bit code pages the data files keep their texts in.
#pragma once

#include <string>

namespace datatree {

// Encodes UTF-8 text to the Windows code page with the given number (1252 is
// the one the sample languages use). False, with the first character that
// does not fit in `bad`, when the code page cannot hold the text.
bool EncodeCodePage(const std::string& utf8, int codePage, std::string& out, std::string* bad = nullptr);

// The code page of a font character set byte, from the program's own table.
int CodePageOfCharset(int charset);

}  // namespace datatree
