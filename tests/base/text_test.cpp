/*
 * Feeds hand-built byte strings through an in-memory CFile into the text class and the two list
 * classes, and checks what is kept after good and bad input. Entry, U32 and Block assemble the
 * file form, whose stored lengths count the closing zero, and OpenPlain opens it unscrambled. A
 * read that fails leaves the text without a value, or the list empty, even if it held something
 * before. The remaining tests cover buffer growth, assignment and word search.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/File.h"
#include "base/Text.h"
#include "base/TextList.h"

namespace {

// The file form of a text list: block size, count, then the entries.
std::string Entry(const std::string& s) {
    std::string e(4, '\0');
    auto len = static_cast<std::uint32_t>(s.size() + 1);
    std::memcpy(e.data(), &len, 4);
    return e + s + '\0';
}

std::string U32(std::uint32_t v) {
    std::string e(4, '\0');
    std::memcpy(e.data(), &v, 4);
    return e;
}

// The size field covers the entries only, not itself or the count: for OK, an empty text and
// Cancel it is 7 + 5 + 11 = 23.
std::string Block(std::initializer_list<std::string> texts) {
    std::string body;
    for (const auto& t : texts) body += Entry(t);
    return U32(static_cast<std::uint32_t>(body.size())) + U32(static_cast<std::uint32_t>(texts.size())) +
           body;
}

bool OpenPlain(CFile& f, const std::string& bytes) {
    return f.OpenBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false) == 1;
}

TEST(Text, KeepsNoValueApartFromEmpty) {
    CText none, empty("");
    EXPECT_EQ(none.GetText(), nullptr);
    ASSERT_NE(empty.GetText(), nullptr);
    EXPECT_STREQ(empty.GetText(), "");
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(none == "");
    EXPECT_TRUE(empty == "");
}

TEST(Text, ReusesItsBufferWithin32Bytes) {
    CText t;
    t.Set("abc");
    EXPECT_EQ(t.GetCapacity(), 16);
    t.Set(std::string(40, 'x').c_str());
    EXPECT_EQ(t.GetCapacity(), 48);
    t.Set("abc");
    // Capacities go in steps of 16, and a larger buffer is kept while it exceeds the need by at
    // most 32: 48 - 16 = 32 stays here, but 64 - 16 = 48 is too much, so the last Set drops back
    // to 16.
    EXPECT_EQ(t.GetCapacity(), 48);
    t.Set(std::string(60, 'y').c_str());
    EXPECT_EQ(t.GetCapacity(), 64);
    t.Set("abc");
    EXPECT_EQ(t.GetCapacity(), 16);
    EXPECT_EQ(t.Reserve(0), 0);
}

TEST(Text, AssigningNothingLeavesTheTarget) {
    CText t("keep"), none;
    t = static_cast<const char*>(nullptr);
    EXPECT_STREQ(t.GetText(), "keep");
    t = none;
    EXPECT_STREQ(t.GetText(), "keep");
}

TEST(Text, SetFromInsideItsOwnBufferIsSafe) {
    CText t(std::string(60, 'a').append("tail").c_str());
    // The source lies in the buffer being replaced, so the characters have to be copied out before
    // that buffer is freed.
    t.Set(t.GetText() + 60);  // the tail needs a much smaller buffer
    EXPECT_STREQ(t.GetText(), "tail");
}

TEST(Text, CopiesAreDeep) {
    CText a("one");
    CText b(a);
    a.Set("two");
    EXPECT_STREQ(b.GetText(), "one");
}

TEST(Text, ReadsItsFileForm) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expect;  // null: the read fails
    };
    const Case cases[] = {
        {"plain", Entry("Hund"), "Hund"},
        {"empty", Entry(""), ""},
        {"length zero", U32(0), nullptr},
        {"negative length", U32(0xFFFFFFFF), nullptr},
        {"length beyond the file", U32(1000) + "abc", nullptr},
        {"short", U32(5) + "ab", nullptr},
        {"not terminated", U32(3) + "abc", nullptr},
    };
    for (const auto& c : cases) {
        CFile f;
        ASSERT_TRUE(OpenPlain(f, c.bytes));
        // The earlier value shows that a failed read clears the text instead of leaving the old
        // one.
        CText t("old");
        int ok = t.Read(f);
        if (c.expect) {
            EXPECT_EQ(ok, 1) << c.name;
            EXPECT_STREQ(t.GetText(), c.expect) << c.name;
        } else {
            EXPECT_EQ(ok, 0) << c.name;
            EXPECT_EQ(t.GetText(), nullptr) << c.name;
        }
    }
}

TEST(Text, FindsWords) {
    struct Case {
        const char* text;
        const char* word;
        bool whole;
        int at;  // -1: not found
    };
    // With whole set, an underscore after the match belongs to the word, while an apostrophe after
    // it or a digit before it does not. The first hit in "concat cat" is at 3, behind an n, so the
    // separate word at 7 is not reported.
    const Case cases[] = {
        {"Cat food", "cAT", false, 0},
        {"Cat food", "", false, -1},
        {"cat", "cats", false, -1},
        {"concat cat", "cat", false, 3},
        {"concat cat", "cat", true, -1},  // only the first occurrence is examined
        {"cat's toy", "cat", true, 0},
        {"cat_s toy", "cat", true, -1},
        {"the cat", "CAT", true, 4},
        {"\xE4pfel", "\xC4PFEL", false, -1},  // bytes above 0x7F match only themselves
        {"2cat", "cat", true, 1},
    };
    for (const auto& c : cases) {
        const char* p = CText::FindWord(c.text, c.word, c.whole);
        int at = p ? static_cast<int>(p - c.text) : -1;
        EXPECT_EQ(at, c.at) << c.text << " / " << c.word;
    }
    EXPECT_EQ(CText::FindNoCase(nullptr, "a"), nullptr);
}

TEST(TextListRO, ReadsBlockAndIndex) {
    CFile f;
    ASSERT_TRUE(OpenPlain(f, Block({"OK", "", "Cancel"})));
    CTextListRO list;
    ASSERT_EQ(list.Read(f), 1);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.GetAt(0), "OK");
    EXPECT_STREQ(list.GetAt(1), "");
    EXPECT_STREQ(list.GetAt(2), "Cancel");
    EXPECT_EQ(list.GetAt(3), nullptr);
    // The cast gives 0xFFFFFFFF, so a -1 handed on as an index is refused as past the end.
    EXPECT_EQ(list.GetAt(static_cast<std::uint32_t>(-1)), nullptr);
}

TEST(TextListRO, RejectsBadBlocksWhole) {
    std::string good = Entry("a") + Entry("b");
    // The length claims 50 bytes and one follows; the next block ends in an entry of length 1
    // whose single byte is not zero.
    std::string tooLong = Entry("a") + U32(50) + "b";
    std::string unterminated = Entry("a") + U32(1) + "b";
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    const Case cases[] = {
        {"empty list", U32(0) + U32(0), true},
        {"extra bytes after the entries",
         U32(static_cast<std::uint32_t>(good.size()) + 3) + U32(2) + good + "xyz", true},
        {"count beyond the block", U32(static_cast<std::uint32_t>(good.size())) + U32(3) + good, false},
        {"entry running past the block", U32(static_cast<std::uint32_t>(tooLong.size())) + U32(2) + tooLong,
         false},
        {"entry without its zero",
         U32(static_cast<std::uint32_t>(unterminated.size())) + U32(2) + unterminated, false},
        {"negative block size", U32(0xFFFFFFF0) + U32(0), false},
        {"block larger than the file", U32(1 << 30) + U32(1) + good, false},
        {"huge count", U32(static_cast<std::uint32_t>(good.size())) + U32(0xFFFFFFFF) + good, false},
        {"short", U32(20) + U32(2) + good.substr(0, 5), false},
    };
    for (const auto& c : cases) {
        CFile f;
        ASSERT_TRUE(OpenPlain(f, c.bytes));
        CTextListRO list;
        EXPECT_EQ(list.Read(f), c.ok ? 1 : 0) << c.name;
        // One bad entry empties the list: the valid entry before it is not kept either.
        if (!c.ok) {
            EXPECT_EQ(list.GetCount(), 0u) << c.name;
            EXPECT_EQ(list.GetAt(0), nullptr) << c.name;
        }
    }
}

TEST(TextListRW, ReadReusesAndTrims) {
    CTextListRW list;
    EXPECT_EQ(list.Add("x"), 0);
    EXPECT_EQ(list.Add("y"), 1);
    EXPECT_EQ(list.Add("z"), 2);
    CFile f;
    // Two texts replace three, so the entry left over from z has to go and index 2 answers null.
    ASSERT_TRUE(OpenPlain(f, Block({"first", "second"})));
    ASSERT_EQ(list.Read(f), 1);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.GetAt(1), "second");
    EXPECT_EQ(list.GetAt(2), nullptr);

    CFile bad;
    // The count promises two entries and one is there. The list ends empty rather than with the
    // one that could be read.
    ASSERT_TRUE(OpenPlain(bad, U32(0) + U32(2) + Entry("only one")));
    EXPECT_EQ(list.Read(bad), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
