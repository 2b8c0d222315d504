/*
 * Writes the answer line for a learned text and models the masked field that takes typed answers.
 * BuildAnswerMask produces the mask syntax that CEditMask::SetMask parses into a row of cells.
 * From then on editing changes only the value and filled flag of places, so the row keeps its
 * length and its literals until the next SetMask. The field stores no caret: the editing methods
 * take a position, and those that move the caret return the new one.
 */
#include "workspace/items/AnswerMask.h"

#include "content/EduSettings.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

std::int32_t BuildAnswerMask(std::string_view learned, std::uint32_t difficulty, bool typeVariant,
                             std::string& out) {
    // Cleared before learned is read, so learned must not be a view into out.
    out.clear();
    if (!typeVariant) {
        out.assign(learned);
        if (difficulty == kDifficultyLevel1) return -1;
        const bool everyOther = difficulty == kDifficultyLevel2;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The index counts spaces and signs too: at level 2 "a bc" becomes "a b*", since index
            // 1 is the space.
            if (IsAsciiLetter(out[i]) && (!everyOther || i % 2 == 1)) out[i] = '*';
        }
        return -1;
    }

    // Every character takes at most two mask characters.
    out.reserve(2 * learned.size() + 4);
    const std::size_t step = difficulty == kDifficultyLevel1 ? 2 : difficulty == kDifficultyLevel2 ? 4 : 0;
    bool upper = false;
    std::int32_t first = -1;
    for (std::size_t i = 0; i < learned.size(); ++i) {
        const char c = learned[i];
        // Step 0 means nothing is given away; testing it first keeps the modulo from dividing by
        // zero. At level 2 "Hallo" gives "\Hlll\o;1;*" and returns 1.
        const bool given = step != 0 && i % step == 0;
        if (given || !IsAsciiLetter(c)) {
            // Escaped without exception, because characters such as "l", "9", ">" or ";" would
            // otherwise be read as mask syntax.
            out += '\\';
            out += c;
            continue;
        }
        // Each character of learned becomes exactly one cell, so this text index is also a cell
        // position in the field.
        if (first < 0) first = static_cast<std::int32_t>(i);
        // The case state changes only at hidden letters.
        if (IsAsciiUpper(c)) {
            if (!upper) out += '>';
            upper = true;
        } else if (upper) {
            out += '<';
            upper = false;
        }
        out += 'l';
    }
    out += ";1;*";
    return first;
}

// ---- CEditMask ----

void CEditMask::SetMask(std::string_view mask) {
    m_cells.clear();
    m_saveLiterals = true;
    m_blank = '_';
    ECase caseRule = ECase::Keep;
    std::size_t i = 0;
    for (; i < mask.size(); ++i) {
        const char c = mask[i];
        // Only an unescaped semicolon gets here; an escaped one is consumed with its backslash
        // below.
        if (c == ';') break;
        CCell cell;
        switch (c) {
            case '\\':
                // A lone backslash at the end stands for itself.
                cell.value = i + 1 < mask.size() ? mask[++i] : c;
                m_cells.push_back(cell);
                break;
            case '>':
                caseRule = ECase::Upper;
                break;
            case '<':
                // Looked at as a pair, or the ">" of "<>" would switch to upper case on the next
                // round.
                if (i + 1 < mask.size() && mask[i + 1] == '>') {
                    caseRule = ECase::Keep;
                    ++i;
                } else {
                    caseRule = ECase::Lower;
                }
                break;
            case 'l':
            case 'L':
                cell.kind = ECell::Letter;
                // Each place keeps its own copy of the rule, so later case marks do not affect it.
                cell.caseRule = caseRule;
                m_cells.push_back(cell);
                break;
            case '9':
            case '0':
                cell.kind = ECell::Digit;
                m_cells.push_back(cell);
                break;
            default:
                cell.value = c;
                m_cells.push_back(cell);
                break;
        }
    }
    // The fields after the mask: literals kept in the text, then the blank.
    if (i < mask.size()) {
        // For ";1;*" rest is "1;*": save is "1" and the blank "*". Without a second semicolon save
        // takes all of rest and the blank stays "_".
        const std::string_view rest = mask.substr(i + 1);
        const std::size_t sep = rest.find(';');
        const std::string_view save = rest.substr(0, sep);
        m_saveLiterals = save != "0";
        if (sep != std::string_view::npos && sep + 1 < rest.size()) m_blank = rest[sep + 1];
    }
}

std::string CEditMask::EditText() const {
    std::string text;
    text.reserve(m_cells.size());
    // The filled flag decides, not the value: an emptied place still holds its old character.
    for (const CCell& c : m_cells) text += c.kind == ECell::Literal || c.filled ? c.value : m_blank;
    return text;
}

bool CEditMask::Accepts(ECell kind, EClass cls) {
    switch (kind) {
        case ECell::Letter:
            return cls == EClass::Letter;
        case ECell::Digit:
            return cls == EClass::Digit;
        case ECell::Literal:
            break;
    }
    return false;
}

bool CEditMask::SetEditText(std::string_view text) {
    if (text.size() != m_cells.size()) return false;
    // Works on a copy, so a refusal halfway through leaves the field as it was.
    std::vector<CCell> cells = m_cells;
    for (std::size_t i = 0; i < text.size(); ++i) {
        CCell& cell = cells[i];
        const char c = text[i];
        if (cell.kind == ECell::Literal) {
            if (c != cell.value) return false;
            continue;
        }
        // Only ASCII can be told apart here; the blank character empties the place.
        const EClass cls = IsAsciiLetter(c)         ? EClass::Letter
                           : (c >= '0' && c <= '9') ? EClass::Digit
                                                    : EClass::Other;
        // Tested before the blank, so a blank character that the place accepts counts as typed.
        // The case rule is not applied here, only in Type.
        if (Accepts(cell.kind, cls)) {
            cell.value = c;
            cell.filled = true;
        } else if (c == m_blank) {
            cell.filled = false;
        } else {
            return false;
        }
    }
    m_cells = std::move(cells);
    return true;
}

std::int32_t CEditMask::PlaceAt(std::size_t pos) const {
    for (std::size_t i = pos; i < m_cells.size(); ++i)
        if (m_cells[i].kind != ECell::Literal) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CEditMask::PlaceBefore(std::size_t pos) const {
    // The decrement follows the test, so pos itself is excluded and the unsigned index never wraps
    // inside the loop.
    for (std::size_t i = std::min(pos, m_cells.size()); i-- > 0;)
        if (m_cells[i].kind != ECell::Literal) return static_cast<std::int32_t>(i);
    return -1;
}

std::size_t CEditMask::CaretAfter(std::size_t place) const {
    const std::int32_t next = PlaceAt(place + 1);
    // After the last place the caret stands right behind it, before any closing literals.
    return next >= 0 ? static_cast<std::size_t>(next) : place + 1;
}

std::int32_t CEditMask::Type(std::size_t pos, const CTyped& c) {
    if (pos < m_cells.size() && m_cells[pos].kind == ECell::Literal && m_cells[pos].value == c.byte) {
        // The literal typed where it stands: step over it to the next place.
        return static_cast<std::int32_t>(CaretAfter(pos));
    }
    const std::int32_t place = PlaceAt(pos);
    if (place < 0) return -1;
    CCell& cell = m_cells[static_cast<std::size_t>(place)];
    // A refused character changes nothing and is not tried on later places.
    if (!Accepts(cell.kind, c.cls)) return -1;
    char value = c.byte;
    if (cell.kind == ECell::Letter) {
        if (cell.caseRule == ECase::Upper) value = c.upper;
        if (cell.caseRule == ECase::Lower) value = c.lower;
    }
    // Overwrites what the place held; nothing shifts to the right.
    cell.value = value;
    cell.filled = true;
    return static_cast<std::int32_t>(CaretAfter(static_cast<std::size_t>(place)));
}

std::size_t CEditMask::Backspace(std::size_t pos) {
    const std::int32_t place = PlaceBefore(pos);
    if (place < 0) return pos;
    // Literals in between are skipped, and the characters after the place do not move up.
    m_cells[static_cast<std::size_t>(place)].filled = false;
    return static_cast<std::size_t>(place);
}

std::size_t CEditMask::Delete(std::size_t pos) {
    const std::int32_t place = PlaceAt(pos);
    if (place >= 0) m_cells[static_cast<std::size_t>(place)].filled = false;
    return pos;
}

void CEditMask::ClearRange(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < m_cells.size(); ++i)
        if (m_cells[i].kind != ECell::Literal) m_cells[i].filled = false;
}
