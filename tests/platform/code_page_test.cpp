/*
 * Checks the conversion between QString and the bytes of a Windows code page, which is picked by a
 * charset number. A table of texts is sent both ways first, then come fixed byte values, charsets
 * that fall back to page 1252, text that its page cannot hold, and empty input. Encode answers
 * with its return value and fills an output string, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"

using lexorin::CodePageOfCharset;
using lexorin::Decode;
using lexorin::Encode;

namespace {

std::string Bytes(std::initializer_list<unsigned char> b) {
    return std::string(b.begin(), b.end());
}

struct RoundTrip {
    unsigned charset;
    int codePage;
    const char* utf8;
};

// One text per code page, using letters beyond ASCII that only that page has
// in this form.
const RoundTrip kRoundTrips[] = {
    {0, 1252, "Ærø € «ß»"},      {1, 1252, "Ærø € «ß»"},  {238, 1250, "Příliš žluťoučký kůň"},
    {204, 1251, "Съешь же ещё"}, {161, 1253, "Ελληνικά"}, {162, 1254, "Türkçe ğış"},
    {177, 1255, "שלום"},         {178, 1256, "مرحبا"},    {186, 1257, "Ąžuolas ėglė"},
    {222, 874, "สวัสดี"},          {163, 1258, "Đô ươ"},    {128, 932, "日本語のテキスト"},
    {129, 949, "한국어"},        {134, 936, "简体中文"},  {136, 950, "繁體中文"},
};

}  // namespace

TEST(CodePage, EveryCharsetRoundTripsItsOwnLetters) {
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.charset);
        const auto charset = static_cast<std::uint8_t>(c.charset);
        EXPECT_EQ(CodePageOfCharset(charset), c.codePage);
        const QString text = QString::fromUtf8(c.utf8);
        std::string bytes;
        // ASSERT ends the whole test here, since bytes from a failed Encode would make the checks
        // below meaningless.
        ASSERT_TRUE(Encode(text, charset, bytes));
        // Single-byte pages give one byte per letter, the others fewer bytes
        // than UTF-8 does.
        EXPECT_LT(bytes.size(), std::string(c.utf8).size());
        EXPECT_EQ(Decode(bytes, charset), text);
        EXPECT_EQ(Decode(bytes.c_str(), charset), text);
    }
}

TEST(CodePage, KnownBytes) {
    std::string out;
    ASSERT_TRUE(Encode(QString::fromUtf8("Příliš"), 238, out));
    EXPECT_EQ(out, Bytes({0x50, 0xF8, 0xED, 0x6C, 0x69, 0x9A}));
    ASSERT_TRUE(Encode(QString::fromUtf8("Съешь"), 204, out));
    EXPECT_EQ(out, Bytes({0xD1, 0xFA, 0xE5, 0xF8, 0xFC}));
    ASSERT_TRUE(Encode(QString::fromUtf8("Ærø €"), 0, out));
    EXPECT_EQ(out, Bytes({0xC6, 0x72, 0xF8, 0x20, 0x80}));

    // The same byte is a different letter in each page.
    const std::string c0 = Bytes({0xC0});
    EXPECT_EQ(Decode(c0, 0), QString::fromUtf8("À"));
    // The expected letter is the Cyrillic А (U+0410); a Latin A would look the same and fail.
    EXPECT_EQ(Decode(c0, 204), QString::fromUtf8("А"));
    EXPECT_EQ(Decode(c0, 238), QString::fromUtf8("Ŕ"));
    EXPECT_EQ(Decode(c0, 161), QString::fromUtf8("ΐ"));
}

TEST(CodePage, CharsetsWithoutAPageOfTheirOwnAreWestern) {
    for (unsigned charset : {2u, 77u, 255u}) {
        EXPECT_EQ(CodePageOfCharset(static_cast<std::uint8_t>(charset)), 1252);
        // Byte 0x80 is the euro sign in windows-1252 but a control character in ISO 8859-1, so it
        // tells the two apart.
        EXPECT_EQ(Decode(Bytes({0x80}), static_cast<std::uint8_t>(charset)), QString::fromUtf8("€"));
    }
}

TEST(CodePage, TextThatDoesNotFitFails) {
    struct Case {
        unsigned charset;
        const char* utf8;
    };
    // One letter outside the page is enough to fail the whole text: in the row for 238 that is the
    // Ω, and in the last row the emoji after a plain "a".
    const Case cases[] = {
        {0, "Жук"}, {204, "Ärger"}, {238, "€ and ß ok, but Ω"}, {128, "€"}, {177, "日本"}, {0, "a😀"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        // The old content shows that a failed Encode empties the output, keeping neither what was
        // there nor the part that fitted.
        std::string out = "stale";
        EXPECT_FALSE(Encode(QString::fromUtf8(c.utf8), static_cast<std::uint8_t>(c.charset), out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(CodePage, NothingDecodesToEmpty) {
    EXPECT_TRUE(Decode(static_cast<const char*>(nullptr), 0).isEmpty());
    EXPECT_TRUE(Decode("", 204).isEmpty());
    std::string out = "x";
    // A null QString is a success with no bytes, so an empty output alone does not mean failure.
    EXPECT_TRUE(Encode(QString(), 204, out));
    EXPECT_TRUE(out.empty());
}
