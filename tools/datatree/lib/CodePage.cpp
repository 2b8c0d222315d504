/*
 * Converts UTF-8 text to single bytes of windows-1252, one character at a time. EncodeCodePage has
 * NextCodePoint decode a character and EncodeOne1252 find its byte, and stops at the first one
 * that fails either step. Other code pages are refused before any text is looked at.
 */
#include "lib/CodePage.h"

#include <cstdint>

#include "base/CodePageTable.h"

namespace datatree {

namespace {

// The printable characters of windows-1252 from 0x80 to 0x9F; 0 where the
// code page defines none.
constexpr char32_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte tells how many bytes follow and they must all be there. The euro sign E2 82 AC has
// two followers and gives 0x20AC. The index moves on only when the whole character was read.
bool NextCodePoint(const std::string& s, std::size_t& i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
    cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 2) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool EncodeOne1252(char32_t cp, char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<char>(cp);
        return true;
    }
    // The position in the table gives the byte: 0x20AC is at 0 and becomes 0x80, 0x0178 is at 31
    // and becomes 0x9F.
    for (int k = 0; k < 32; ++k) {
        if (kCp1252High[k] != 0 && kCp1252High[k] == cp) {
            out = static_cast<char>(0x80 + k);
            return true;
        }
    }
    return false;
}

}  // namespace

int CodePageOfCharset(int charset) {
    return FindCodePage(static_cast<std::uint8_t>(charset)).codePage;
}

bool EncodeCodePage(const std::string& utf8, int codePage, std::string& out, std::string* bad) {
    out.clear();
    if (codePage != 1252) {
        if (bad) *bad = "(code page " + std::to_string(codePage) + " is not supported by the builder)";
        return false;
    }
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        char32_t cp = 0;
        char c = 0;
        if (!NextCodePoint(utf8, i, cp)) {
            if (bad) *bad = "(invalid UTF-8)";
            return false;
        }
        if (cp == 0 || !EncodeOne1252(cp, c)) {
            // The index is already past the character, so this takes all of its bytes and the
            // message can show it whole.
            if (bad) *bad = utf8.substr(start, i - start);
            return false;
        }
        out.push_back(c);
    }
    return true;
}

}  // namespace datatree
