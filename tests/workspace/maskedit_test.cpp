// The masked answer field: what the keyboard, the clipboard and an input
// method can put into it, in the code page of its language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "workspace/MaskEdit.h"

namespace {

// Characters beyond ASCII, as a keyboard layout would send them.
void TypeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

TEST(MaskEdit, ShowsTheMaskAndTypesThroughIt) {
    TMaskEdit field;
    field.SetEditMask("\\Hl\\ul;1;*");
    EXPECT_EQ(field.text(), "H*u*");
    field.SetCaret(1);
    QTest::keyClicks(&field, "a7s");
    EXPECT_EQ(field.GetEditText(), "Haus");
    EXPECT_EQ(field.text(), "Haus");
    EXPECT_EQ(field.cursorPosition(), 4);
    // Backspace empties the place before the caret, over the literal.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "H*u*");
    EXPECT_EQ(field.cursorPosition(), 1);
    // A selection is emptied and typed over.
    QTest::keyClicks(&field, "ix");
    field.selectAll();
    QTest::keyClicks(&field, "o");
    EXPECT_EQ(field.GetEditText(), "Hou*");
    // Delete empties the place at the caret; the caret stays.
    field.SetCaret(1);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.GetEditText(), "H*u*");
    EXPECT_EQ(field.cursorPosition(), 1);
}

TEST(MaskEdit, TheCaseRuleAndTheCodePage) {
    TMaskEdit field;
    field.SetCharset(0);  // windows-1252
    field.SetEditMask(">ll<ll;1;*");
    TypeText(&field, QString::fromUtf8("üßÄE"));
    // ü upper, ß has no capital of its own, Ä and E lower.
    EXPECT_EQ(field.GetEditText(),
              "\xDC\xDF\xE4"
              "e");
    EXPECT_EQ(field.text(), QString::fromUtf8("Üßäe"));
    // A letter the code page does not have is refused.
    field.SetEditMask("ll;1;*");
    TypeText(&field, QString::fromUtf8("Ωa"));
    EXPECT_EQ(field.GetEditText(), "a*");
    // windows-1251: the Cyrillic letters are bytes of their own.
    field.SetCharset(204);
    field.SetEditMask(">l;1;*");
    TypeText(&field, QString::fromUtf8("д"));
    EXPECT_EQ(field.GetEditText(), "\xC4");
    EXPECT_EQ(field.text(), QString::fromUtf8("Д"));
}

TEST(MaskEdit, PasteAndInputMethodsGoThroughTheMask) {
    TMaskEdit field;
    field.SetEditMask("ll\\ ll;1;*");
    QApplication::clipboard()->setText("a b-cd");
    field.SetCaret(0);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.GetEditText(), "ab cd");
    field.SetEditMask("lll;1;*");
    QInputMethodEvent commit;
    commit.setCommitString("x1y");
    QApplication::sendEvent(&field, &commit);
    EXPECT_EQ(field.GetEditText(), "xy*");
    // The line edit's own edits do nothing: undo, cut without a selection.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.GetEditText(), "xy*");
    EXPECT_EQ(field.text(), "xy*");
}

TEST(MaskEdit, ReadOnlyTakesNothingAndEveryKeyIsReported) {
    TMaskEdit field;
    field.SetEditMask("ll;1;*");
    QSignalSpy keys(&field, &TMaskEdit::KeyDown);
    field.setReadOnly(true);
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.GetEditText(), "**");
    field.setReadOnly(false);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(keys.count(), 4);
    EXPECT_EQ(keys.last().at(0).toInt(), static_cast<int>(Qt::Key_Return));
    // Without a mask the field is empty and takes nothing.
    field.SetEditMask("");
    QTest::keyClicks(&field, "ab");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.GetEditText(), "");
}

TEST(MaskEdit, AValidatorUndoesWhatItRefuses) {
    TMaskEdit field;
    field.SetEditMask("99;1;0");
    field.SetValidator([](const std::string& t) { return t != "13"; });
    int changes = 0;
    QObject::connect(&field, &TMaskEdit::EditChanged, [&] { ++changes; });
    QTest::keyClicks(&field, "13");
    EXPECT_EQ(field.GetEditText(), "10");
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(&field, "2");
    EXPECT_EQ(field.GetEditText(), "12");
    EXPECT_EQ(changes, 2);
}

}  // namespace
