/*
 * Keeps a line edit and a mask model in step: the model holds the text as bytes, one per cell, and
 * the widget displays it. Typing, pasting, input-method text and deletions copy the model, change
 * it and hand the copy to Commit, which keeps the change or puts the copy back. The widget's caret
 * and selection positions serve directly as cell indexes of the model, which works because Show
 * displays one character per byte.
 */
#include "workspace/MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/CodePage.h"

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    // Everything that changes the text goes through the model: no drops, no
    // menu of the line edit's own edits.
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TMaskEdit::SetEditMask(const std::string& mask) {
    m_maskText = mask;
    m_model.SetMask(mask);
    // The caret goes where PlaceAt(0) points, or to 0 when it gives a negative result.
    Show(m_model.PlaceAt(0) >= 0 ? m_model.PlaceAt(0) : 0);
}

void TMaskEdit::SetCharset(std::uint8_t charset) {
    m_charset = charset;
    Show(cursorPosition());
}

// A change by the program: it bypasses Commit, so the validator is not asked and EditChanged is
// not emitted. On false the display and the caret stay untouched.
bool TMaskEdit::SetEditText(const std::string& text) {
    if (!m_model.SetEditText(text)) return false;
    Show(0);
    return true;
}

// Positions out of range, negative ones included, go to the end: with 5 cells, -1 and 9 both give
// 5.
void TMaskEdit::SetCaret(int position) {
    const int size = static_cast<int>(m_model.Size());
    setCursorPosition(position < 0 || position > size ? size : position);
}

void TMaskEdit::Show(int caret) {
    const std::string bytes = m_model.EditText();
    // One character per cell: a code page of several bytes per character
    // would otherwise shift the caret against the cells.
    QString shown = lexorin::Decode(bytes, m_charset);
    // Three bytes that decode to two characters come here and are decoded singly, which gives
    // three characters again. A byte that does not decode to exactly one character shows as the
    // replacement character.
    if (shown.size() != static_cast<qsizetype>(bytes.size())) {
        shown.clear();
        for (char c : bytes) {
            const QString one = lexorin::Decode(std::string(1, c), m_charset);
            shown += one.size() == 1 ? one.at(0) : QChar(QChar::ReplacementCharacter);
        }
    }
    setText(shown);
    // setText moves the cursor to the end and drops the selection, so the caret is placed
    // afterwards.
    SetCaret(caret);
}

// The range is half-open: to is the cell after the last selected one. Without a selection both
// stay unchanged.
bool TMaskEdit::Selection(int& from, int& to) const {
    if (!hasSelectedText()) return false;
    from = selectionStart();
    to = from + static_cast<int>(selectedText().size());
    return true;
}

// Only a character that encodes to exactly one byte fits a cell; for others ok is false and the
// result must not be used. Both case forms are encoded here as well, so the model gets them as
// bytes of the same code page.
CEditMask::CTyped TMaskEdit::Classify(QChar c, bool& ok) const {
    CEditMask::CTyped t;
    std::string b;
    ok = lexorin::Encode(QString(c), m_charset, b) && b.size() == 1;
    if (!ok) return t;
    t.byte = b[0];
    t.cls = c.isLetter()               ? CEditMask::EClass::Letter
            : (c >= u'0' && c <= u'9') ? CEditMask::EClass::Digit
                                       : CEditMask::EClass::Other;
    // A form without a byte of its own in the code page keeps the typed byte.
    t.upper = lexorin::Encode(QString(c.toUpper()), m_charset, b) && b.size() == 1 ? b[0] : t.byte;
    t.lower = lexorin::Encode(QString(c.toLower()), m_charset, b) && b.size() == 1 ? b[0] : t.byte;
    return t;
}

// Expects m_model to be changed already and before to be its copy from ahead of the change. When
// the text is the same, only the caret moves: no validator, no signal.
void TMaskEdit::Commit(const CEditMask& before, int caretBefore, int caretAfter) {
    if (m_model.EditText() == before.EditText()) {
        Show(caretAfter);
        return;
    }
    if (m_accept && !m_accept(m_model.EditText())) {
        // Refused: back to the text before the change, as an undo would.
        m_model = before;
        Show(caretBefore);
        return;
    }
    Show(caretAfter);
    emit EditChanged();
}

// The whole text is one change: the validator sees only the final result, and a refusal takes back
// all of it, the cleared selection included. Characters that cannot be encoded or that the model
// turns down are skipped, and the next one is tried at the same caret.
int TMaskEdit::TypeText(const QString& text) {
    if (isReadOnly() || m_model.IsEmpty()) return 0;
    const CEditMask before = m_model;
    const int caretBefore = cursorPosition();
    int caret = caretBefore;
    int from = 0, to = 0;
    if (Selection(from, to)) {
        m_model.ClearRange(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        caret = from;
    }
    int taken = 0;
    for (QChar c : text) {
        bool ok = false;
        const CEditMask::CTyped t = Classify(c, ok);
        if (!ok) continue;
        const std::int32_t next = m_model.Type(static_cast<std::size_t>(caret), t);
        if (next < 0) continue;
        caret = next;
        ++taken;
    }
    // Needed even when no character was taken, since clearing the selection may already have
    // changed the model.
    Commit(before, caretBefore, caret);
    return taken;
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
    emit KeyDown(e->key(), e->modifiers());
    const int key = e->key();
    // Keys the dialog or the frame answers.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_F1 ||
        key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    // Moving the caret, selecting and copying change nothing.
    static const QKeySequence::StandardKey kKept[] = {QKeySequence::MoveToNextChar,
                                                      QKeySequence::MoveToPreviousChar,
                                                      QKeySequence::MoveToNextWord,
                                                      QKeySequence::MoveToPreviousWord,
                                                      QKeySequence::MoveToStartOfLine,
                                                      QKeySequence::MoveToEndOfLine,
                                                      QKeySequence::SelectNextChar,
                                                      QKeySequence::SelectPreviousChar,
                                                      QKeySequence::SelectNextWord,
                                                      QKeySequence::SelectPreviousWord,
                                                      QKeySequence::SelectStartOfLine,
                                                      QKeySequence::SelectEndOfLine,
                                                      QKeySequence::SelectAll,
                                                      QKeySequence::Copy,
                                                      QKeySequence::MoveToStartOfDocument,
                                                      QKeySequence::MoveToEndOfDocument};
    // This comes before the read-only test, so a read-only field can still be navigated and copied
    // from.
    for (QKeySequence::StandardKey k : kKept) {
        if (e->matches(k)) {
            QLineEdit::keyPressEvent(e);
            return;
        }
    }
    e->accept();
    if (isReadOnly() || m_model.IsEmpty()) return;
    if (e->matches(QKeySequence::Paste)) {
        TypeText(QApplication::clipboard()->text());
        return;
    }
    const CEditMask before = m_model;
    const int caretBefore = cursorPosition();
    int from = 0, to = 0;
    const bool selected = Selection(from, to);
    if (e->matches(QKeySequence::Cut)) {
        if (!selected) return;
        QApplication::clipboard()->setText(selectedText());
        m_model.ClearRange(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        Commit(before, caretBefore, from);
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        int caret = caretBefore;
        if (selected) {
            m_model.ClearRange(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
            caret = from;
        } else if (key == Qt::Key_Backspace) {
            caret = static_cast<int>(m_model.Backspace(static_cast<std::size_t>(caretBefore)));
        } else {
            caret = static_cast<int>(m_model.Delete(static_cast<std::size_t>(caretBefore)));
        }
        Commit(before, caretBefore, caret);
        return;
    }
    // Typed characters; other keys (and shortcuts of the line edit's own
    // edits) do nothing here.
    const QString text = e->text();
    if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        text.at(0).isPrint()) {
        TypeText(text);
        return;
    }
    // An ignored shortcut can still reach the parent widget; other keys without effect stay
    // accepted.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) e->ignore();
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Only what the input method commits, character by character.
    if (!e->commitString().isEmpty()) TypeText(e->commitString());
    e->accept();
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The selection's paste with the middle button, through the mask.
    if (e->button() == Qt::MiddleButton) {
        // Without a selection clipboard the click is still consumed, so QLineEdit does not insert
        // text past the model.
        if (QApplication::clipboard()->supportsSelection())
            TypeText(QApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}
