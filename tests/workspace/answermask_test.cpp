// The answer line of a session and the editing model of the masked fields.
#include <gtest/gtest.h>

#include "content/EduSettings.h"
#include "workspace/items/AnswerMask.h"

namespace {

// Checks two halves of the answer line against each other's format. BuildAnswerMask turns a text
// and a difficulty into either an edit mask, whose hidden letters are typed, or a plain text with
// stars, and CEditMask parses such a mask and applies keystrokes to it. A mask is a picture, a
// flag for saving literals and a blank character, parted by semicolons. The long text test passes
// a built line on to CEditMask; the other editing tests write their masks by hand, and the
// keystroke test sends its keys through Key and TypeKeys.
constexpr std::uint32_t L1 = kDifficultyLevel1, L2 = kDifficultyLevel2, L3 = kDifficultyLevel3;

TEST(AnswerLine, HidesLettersByDifficulty) {
    struct Case {
        const char* text;
        std::uint32_t difficulty;
        bool type;
        const char* line;
        // Counted from 0 in the text, not in the mask: "Haus" at L1 gives 1 for its "a", though
        // the "l" stands at 2 in the mask. It is -1 when nothing is hidden, and in the choose
        // variant's cases even where the line has stars.
        std::int32_t firstHidden;
    };
    // An unknown difficulty hides as L3 does. The variants differ at the same level: L2 hides all
    // but a word's first letter when typing, but every second letter when choosing.
    const Case cases[] = {
        // The type variant's masks.
        {"Haus", L1, true, "\\Hl\\ul;1;*", 1},
        {"New York", L2, true, "\\Nll\\ \\Ylll;1;*", 1},
        {"USA today", L3, true, ">lll\\ <lllll;1;*", 0},
        {"Nr. 5", L3, true, ">l<l\\.\\ \\5;1;*", 0},
        {"Guten Tag", L1, true, "\\Gl\\tl\\n\\ \\Tl\\g;1;*", 1},
        // A lowercase word gets no case switch: its letters keep the case typed.
        {"haus", L3, true, "llll;1;*", 0},
        // Nothing hidden; an empty text.
        {"1, 2", L3, true, "\\1\\,\\ \\2;1;*", -1},
        {"", L3, true, ";1;*", -1},
        // The mask's own characters in a text stay literals.
        {"a;b\\c", L3, true, "l\\;l\\\\l;1;*", 0},
        // Letters of the code page beyond ASCII are literals (windows-1252: "Straße", "été").
        {"Stra\xDF"
         "e",
         L3, true, ">l<lll\\\xDFl;1;*", 0},
        {"\xE9t\xE9", L3, true, "\\\xE9l\\\xE9;1;*", 1},
        {"any", 0x12345678, true, "lll;1;*", 0},
        // The choose variant's shown texts.
        {"Haus", L1, false, "Haus", -1},
        {"Haus", L2, false, "H*u*", -1},
        {"Haus", L3, false, "****", -1},
        {"Guten Tag", L2, false, "G*t*n T*g", -1},
        {"\xE9t\xE9 1!", L3, false, "\xE9*\xE9 1!", -1},
    };
    for (const Case& c : cases) {
        std::string line;
        EXPECT_EQ(BuildAnswerMask(c.text, c.difficulty, c.type, line), c.firstHidden) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

TEST(AnswerLine, ALongTextIsNotCut) {
    const std::string text(300, 'a');
    std::string line;
    EXPECT_EQ(BuildAnswerMask(text, L3, true, line), 0);
    EXPECT_EQ(line, std::string(300, 'l') + ";1;*");
    CEditMask mask;
    mask.SetMask(line);
    // Size counts the places of the picture only, so the four characters of ";1;*" are left out.
    EXPECT_EQ(mask.Size(), 300u);
}

// A character typed on the keyboard, in windows-1252.
CEditMask::CTyped Key(char c) {
    CEditMask::CTyped t;
    t.byte = c;
    // Plain char may be signed, which would make 0xE4 negative and fail the range checks below.
    const unsigned char u = static_cast<unsigned char>(c);
    const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // In windows-1252 the accented letters start at 0xC0; 0xD7 and 0xF7 are the multiplication and
    // division signs among them.
    t.cls = ascii || (u >= 0xC0 && u != 0xD7 && u != 0xF7) ? CEditMask::EClass::Letter
            : (c >= '0' && c <= '9')                       ? CEditMask::EClass::Digit
                                                           : CEditMask::EClass::Other;
    // Case pairs lie 32 apart, so 0xE4 becomes 0xC4. 0xDF falls below the range, and 0xFF is left
    // out because its capital is not 32 below it.
    t.upper = (c >= 'a' && c <= 'z')                  ? static_cast<char>(c - 32)
              : (u >= 0xE0 && u != 0xF7 && u != 0xFF) ? static_cast<char>(u - 32)
                                                      : c;
    // The range stops at 0xDE because 0xDF is already a small letter.
    t.lower = (c >= 'A' && c <= 'Z')                  ? static_cast<char>(c + 32)
              : (u >= 0xC0 && u <= 0xDE && u != 0xD7) ? static_cast<char>(u + 32)
                                                      : c;
    return t;
}

// Types the keys from the caret position on; '<' stands for Backspace and
// '~' for Delete. The edit text and the caret after it.
std::pair<std::string, std::int32_t> TypeKeys(const char* mask, std::int32_t caret, const std::string& keys) {
    CEditMask m;
    m.SetMask(mask);
    std::int32_t pos = caret;
    for (char k : keys) {
        if (k == '<') {
            pos = static_cast<std::int32_t>(m.Backspace(static_cast<std::size_t>(pos)));
        } else if (k == '~') {
            pos = static_cast<std::int32_t>(m.Delete(static_cast<std::size_t>(pos)));
        } else {
            const std::int32_t next = m.Type(static_cast<std::size_t>(pos), Key(k));
            // A negative result means the key was refused: the caret stays and the next key is
            // tried at the same place. In the time field "a1" gives "10:00" with the caret at 1.
            if (next >= 0) pos = next;
        }
    }
    return {m.EditText(), pos};
}

TEST(EditMask, KeystrokesFollowTheMask) {
    struct Case {
        const char* name;
        const char* mask;
        std::int32_t caret;
        std::string keys;
        // The edit text holds literals and blanks too, so its positions match those of the caret.
        std::string text;
        std::int32_t caretAfter;
    };
    const Case cases[] = {
        {"untouched places show the blank", "\\Hl\\ul;1;*", 1, "", "H*u*", 1},
        {"a letter fills the place and the caret skips the literal", "\\Hl\\ul;1;*", 1, "a", "Hau*", 3},
        {"the whole word", "\\Hl\\ul;1;*", 1, "as", "Haus", 4},
        {"a letter on a literal goes to the next place", "\\Hl\\ul;1;*", 0, "a", "Hau*", 3},
        {"digits and signs are refused in a letter place", "\\Hl\\ul;1;*", 1, "7-", "H*u*", 1},
        {"no place left: refused", "\\Hl\\ul;1;*", 4, "x", "H*u*", 4},
        {"after > a letter is made upper case", ">lll\\ <lllll;1;*", 0, "usa", "USA *****", 4},
        {"after < lower case", ">lll\\ <lllll;1;*", 4, "TODAY", "*** today", 9},
        {"before any switch the typed case stays", "llll;1;*", 0, "HaUs", "HaUs", 4},
        {"the literal typed where it stands is stepped over", ">l<l\\.\\ \\5;1;*", 0, "Nr.", "Nr. 5", 3},
        {"backspace empties the place before the caret", "\\Hl\\ul;1;*", 1, "as<", "Hau*", 3},
        {"backspace passes over literals", "\\Hl\\ul;1;*", 3, "<", "H*u*", 1},
        {"backspace at the start does nothing", "\\Hl\\ul;1;*", 1, "<", "H*u*", 1},
        {"delete empties the place at the caret", "ll;1;*", 0, "ab~", "ab", 2},
        {"delete at a place", "ll;1;*", 0, "ab<<~", "**", 0},
        {"letters of the code page: \xE4 made upper case", ">ll;1;*", 0, "\xE4x", "\xC4X", 2},
        {"\xDF has no capital of its own and stays", ">l;1;*", 0, "\xDF", "\xDF", 1},
        {"a field without a mask takes nothing", "", 0, "abc", "", 0},
        {"time field: digits, the colon passed over", "99:99;1;0", 0, "12:34", "12:34", 5},
        {"time field: typing over the minutes", "99:99;1;0", 0, "5", "50:00", 1},
        {"time field: letters are refused", "99:99;1;0", 0, "a1", "10:00", 1},
        {"time field: backspace leaves the blank 0", "99:99;1;0", 5, "<<", "00:00", 3},
    };
    for (const Case& c : cases) {
        const auto [text, caret] = TypeKeys(c.mask, c.caret, c.keys);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(caret, c.caretAfter) << c.name;
    }
}

TEST(EditMask, ReadsItsOptionsAndTakesEditTexts) {
    CEditMask m;
    m.SetMask("99:99;1;0");
    EXPECT_EQ(m.Size(), 5u);
    EXPECT_EQ(m.Blank(), '0');
    EXPECT_TRUE(m.SavesLiterals());
    EXPECT_EQ(m.EditText(), "00:00");
    // An edit text is taken only whole, with its literals in their places.
    EXPECT_TRUE(m.SetEditText("01:30"));
    EXPECT_EQ(m.EditText(), "01:30");
    // Wrong literals, wrong length or a letter in a digit place: unchanged.
    EXPECT_FALSE(m.SetEditText("01.30"));
    EXPECT_FALSE(m.SetEditText("1:30"));
    EXPECT_FALSE(m.SetEditText("0a:30"));
    EXPECT_EQ(m.EditText(), "01:30");
    m.SetMask("ll;0;_");
    // The second field is 0 here, and the third makes "_" the blank. Setting a mask also replaces
    // the text held before.
    EXPECT_FALSE(m.SavesLiterals());
    EXPECT_EQ(m.EditText(), "__");
    // "<>" ends a case conversion.
    m.SetMask(">l<>l");
    // The switches take up no cell, so the two letters are cells 0 and 1.
    EXPECT_EQ(m.Cell(0).caseRule, CEditMask::ECase::Upper);
    EXPECT_EQ(m.Cell(1).caseRule, CEditMask::ECase::Keep);
    // A text's ";" inside a literal is no separator.
    m.SetMask("l\\;l;1;*");
    // The escaped semicolon is the middle cell, and the options begin only at the next one.
    EXPECT_EQ(m.EditText(), "*;*");
    EXPECT_EQ(m.Blank(), '*');
}

}  // namespace
