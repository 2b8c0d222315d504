// The answer line of a learning session and the edit masks of the masked
// fields. Everything works on the 8-bit texts as they are stored, bytes in
// the code page of the learned language's font; the widgets decode them only
// to show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The answer line for a learned text at a difficulty word. The type variant
// gets an edit mask: every character given away, and every one that is no
// ASCII letter, is a literal ("\c"); the other letters are places ("l"), with
// ">" before an uppercase and "<" before a lowercase letter where the case
// changes; then ";1;*". The given characters are every second one from the
// first at level 1 (0x80000000), every fourth at level 2 (0x40000000), none
// otherwise. The choose variant gets the text with its hidden letters as "*":
// none at level 1, the ASCII letters at odd indexes at level 2, every ASCII
// letter otherwise. Returns the index of the first hidden character in the
// type variant, -1 when none is hidden and always in the choose variant.
std::int32_t BuildAnswerMask(std::string_view learned, std::uint32_t difficulty, bool typeVariant,
                             std::string& out);

// The model of a masked edit field: a row of cells, each a literal shown as
// it is, or a place for a letter or a digit that shows the blank character
// until something is typed into it. Masks are written as the field's masks
// have always been: "\c" a literal c, "l" (or "L") a letter place, "9" (or
// "0") a digit place, ">" upper case for the letters that follow, "<" lower
// case, "<>" no conversion, any other character a literal; then, after the
// first ";" that is not a literal, whether the literals are part of the text
// and, after a second one, the blank character.
class CEditMask {
public:
    enum class ECell : std::uint8_t { Literal, Letter, Digit };
    enum class ECase : std::uint8_t { Keep, Upper, Lower };
    enum class EClass : std::uint8_t { Other, Letter, Digit };

    struct CCell {
        ECell kind = ECell::Literal;
        ECase caseRule = ECase::Keep;
        char value = 0;  // the literal, or what was typed
        bool filled = false;
    };

    // A character as the keyboard gave it: its byte in the field's code page,
    // what kind of character it is, and the bytes of its upper- and lowercase
    // forms (the byte itself where a form has no byte of its own).
    struct CTyped {
        char byte = 0;
        EClass cls = EClass::Other;
        char upper = 0;
        char lower = 0;
    };

    // Replaces the mask; the places start empty. An empty mask makes a field
    // without cells, which takes nothing.
    void SetMask(std::string_view mask);
    void Clear() { SetMask({}); }

    bool IsEmpty() const { return m_cells.empty(); }
    std::size_t Size() const { return m_cells.size(); }
    const CCell& Cell(std::size_t i) const { return m_cells[i]; }
    char Blank() const { return m_blank; }
    bool SavesLiterals() const { return m_saveLiterals; }

    // Every cell as the field shows it: the literal, the typed character or
    // the blank character.
    std::string EditText() const;
    // Takes an edit text of the field's length: literals must stand where
    // the mask has them, a place takes a character it accepts and is empty
    // for the blank character. False, with the field unchanged, otherwise.
    bool SetEditText(std::string_view text);

    // The first place at or after pos; -1 when there is none.
    std::int32_t PlaceAt(std::size_t pos) const;
    // The last place before pos; -1 when there is none.
    std::int32_t PlaceBefore(std::size_t pos) const;

    // Types one character at the caret position: a literal typed where it
    // stands is passed over; otherwise the character goes into the next
    // place, in the place's case, when the place takes that kind of
    // character. Returns the caret position after it (before the next place),
    // or -1 when the character was refused.
    std::int32_t Type(std::size_t pos, const CTyped& c);
    // Empties the last place before pos: the caret position after it (that
    // place), or pos when there is none.
    std::size_t Backspace(std::size_t pos);
    // Empties the first place at or after pos; the caret stays.
    std::size_t Delete(std::size_t pos);
    // Empties every place in [from, to).
    void ClearRange(std::size_t from, std::size_t to);
    // Whether the cell at pos would accept the character class.
    static bool Accepts(ECell kind, EClass cls);

private:
    // The caret position after a filled place: the next place, or the end.
    std::size_t CaretAfter(std::size_t place) const;

    std::vector<CCell> m_cells;
    bool m_saveLiterals = true;
    char m_blank = '_';
};
