// The 8-bit texts of the data files are bytes in the code page of the font
// they are shown in; the font's character set byte names that code page.
// Texts become Unicode only here, where they meet Qt.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace lexorin {

// The Windows code page number of a font character set (0 ANSI and 1 DEFAULT
// give 1252, and so does every set without a code page of its own).
int CodePageOfCharset(std::uint8_t charset);

// The converter name of that code page ("windows-1251", "Shift_JIS", ...).
const char* CodePageName(std::uint8_t charset);

// Zero-terminated bytes in the charset's code page to Unicode; null gives an
// empty text.
QString Decode(const char* bytes, std::uint8_t charset);
QString Decode(const std::string& bytes, std::uint8_t charset);

// Unicode to the charset's code page. False, with `out` cleared, when a
// character has no place in the code page.
bool Encode(const QString& text, std::uint8_t charset, std::string& out);

}  // namespace lexorin
