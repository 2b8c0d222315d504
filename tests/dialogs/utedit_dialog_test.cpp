// The editor of one's own themes through its widgets: loading, the enabling
// rules, Add, Delete, Set and Enter, the pairs it refuses, the characters and
// lengths its fields refuse as the user types, and saving both languages, or
// nothing when the disk is full.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolTip>
#include <cstdlib>

#include "ThemeDialogsFixture.h"
#include "content/UTEditSession.h"
#include "dialogs/DlgUTEdit.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"

namespace {

namespace os = lexorin::os;
using testsupport::ReadRaw;
using testsupport::UserTheme;
using themedlg::App;
using themedlg::Click;
using Strings = std::vector<std::string>;

// The editor made and laid out as the list makes it, loaded with theme `index`.
TFrmUTEdit& OpenEditor(App& app, std::uint32_t index = 0) {
    // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void. A
    // failed Load is recorded and the test runs on with the editor as it is.
    auto& d = app.Open<TFrmUTEdit>();
    d.InitLayout();
    EXPECT_EQ(d.Load(index), 1);
    return d;
}

// The rows carry the first language's text alone. Two pairs that differ in the second language
// look alike here, so such tests look at the fields as well.
Strings Rows(const TFrmUTEdit& d) {
    Strings out;
    for (int i = 0; i < d.m_pLsbUTItems->count(); ++i)
        out.push_back(d.m_pLsbUTItems->item(i)->text().toStdString());
    return out;
}

// Add, Delete, Set, OK.
std::string Buttons(const TFrmUTEdit& d) {
    // One digit per button, in the order of the array below. "0101" reads: Add off, Delete on, Set
    // off, OK on. Cancel is left out.
    std::string s;
    for (const TButtonEx* b : {d.m_pBtnExAdd, d.m_pBtnExDel, d.m_pBtnExSet, d.m_pBtnExOk})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

// Replaces the field's text key by key, as typing does (any letter, not
// only those of the keyboard's ASCII keys).
void Type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    // The old text goes before the first letter is sent. Otherwise a first letter that the field
    // refuses would leave the old text standing, and the byte limits would not be counted from an
    // empty field.
    if (!text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        // The key code says nothing here; the field inserts the text that the event carries. A
        // QChar is one UTF-16 unit, so a character beyond the basic plane would arrive as two
        // halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent returns once the field has handled the key, so every letter is judged against
        // what was accepted before it. A refused letter is dropped and the next one is still
        // offered.
        QApplication::sendEvent(e, &press);
        QApplication::sendEvent(e, &release);
    }
}

void ClickRow(TFrmUTEdit& d, int row) {
    QListWidget* list = d.m_pLsbUTItems;
    // visualItemRect answers in the viewport's coordinates, and the viewport is what receives the
    // mouse, so the click goes there and not to the list itself. The row must exist and be
    // scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Reads the sentences back from disk through a descriptor of its own, so the result shows what was
// saved and not what the editor still holds. The texts are the stored bytes, not decoded.
std::vector<std::pair<std::uint32_t, std::string>> Sentences(std::uint32_t theme, std::int32_t lng) {
    CEduItemsDsc dsc;
    std::vector<std::pair<std::uint32_t, std::string>> out;
    // A failed load gives an empty result, the same as a theme without pairs. Callers therefore
    // compare with entries or a count that is not zero.
    if (dsc.Load(theme, static_cast<std::uint32_t>(lng), 1) != 1) return out;
    for (std::uint32_t i = 0; i < dsc.GetItems().GetCount(); ++i)
        out.emplace_back(dsc.GetItems().GetEntry(i)->m_id, dsc.GetItems().GetEntry(i)->m_pText);
    return out;
}

TEST(UTEditDialog, LoadsTheNamesAndPairsTheFirstSelected) {
    // The fixture's texts name their pair and language: "s2-1" is pair 2 in language 1, and "s1-2"
    // is pair 1 in language 2.
    App app({.userThemes = {UserTheme(2200, 1, 2, 3)}});
    TFrmUTEdit& d = OpenEditor(app);
    EXPECT_EQ(d.m_pTxtUTName1->text(), "Own 2200");
    EXPECT_EQ(d.m_pTxtUTName2->text(), "Mine 2200");
    EXPECT_EQ(Rows(d), (Strings{"s1-1", "s2-1", "s3-1"}));
    EXPECT_EQ(d.GetSelectedRow(), 0);
    EXPECT_EQ(d.m_pTxtUTItem1->text(), "s1-1");
    EXPECT_EQ(d.m_pTxtUTItem2->text(), "s1-2");
    // Add is on although the fields repeat the selected pair. Whether a pair is there already is
    // found out on the click, not by the enabling rule.
    EXPECT_EQ(Buttons(d), "1111");
    EXPECT_EQ(d.GetFlags(), 0u) << "filling the names is no change";
    EXPECT_EQ(d.m_pSttUTName1->text(), "English:");
    EXPECT_EQ(d.m_pSttUTName2->text(), "German:");
    EXPECT_EQ(d.m_pSttUTItem2->text(), "German:");
    EXPECT_EQ(d.m_pSttUTName->text(), "Name of the theme");
    EXPECT_EQ(d.m_pBtnExSet->text(), "Change");
    EXPECT_EQ(d.m_pSttUTItems->font(), app.Host().GetUiFont(1));
}

TEST(UTEditDialog, LaysItselfOutFromTheTextHeight) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 1)}});
    TFrmUTEdit& d = OpenEditor(app);
    // QRect::bottom() is the last pixel inside, so a neighbour below starts at bottom + 1 + gap. A
    // widget at y 10 with height 20 has bottom 29, and with a gap of 8 the next one starts at 38.
    // Where two bottoms are compared, both are last pixels and the 1 falls away.
    const int h = QFontMetrics(d.font()).height();
    const auto g = [](const QWidget* w) { return w->geometry(); };
    EXPECT_EQ(d.width(), 505);
    EXPECT_EQ(g(d.m_pSttUTName).width(), g(d.m_pShpUTName).width());
    for (const QLabel* band : {d.m_pSttUTName1, d.m_pSttUTName2, d.m_pSttUTItem1, d.m_pSttUTItem2})
        EXPECT_EQ(band->width(), 249);
    const std::pair<QLabel*, QLineEdit*> pairs[] = {{d.m_pSttUTName1, d.m_pTxtUTName1},
                                                    {d.m_pSttUTName2, d.m_pTxtUTName2},
                                                    {d.m_pSttUTItem1, d.m_pTxtUTItem1},
                                                    {d.m_pSttUTItem2, d.m_pTxtUTItem2}};
    // The field overlaps the lower third of its band. The division comes first and drops the
    // remainder: a band 32 high gives 32 / 3 * 2 = 20, while 32 * 2 / 3 would be 21.
    for (const auto& [band, edit] : pairs) EXPECT_EQ(edit->y(), band->y() + band->height() / 3 * 2);
    EXPECT_EQ(d.m_pSttUTName1->y(), g(d.m_pSttUTName).bottom() + 1 + 16);
    EXPECT_EQ(d.m_pSttUTName2->y(), g(d.m_pTxtUTName1).bottom() + 1 + 6);
    EXPECT_EQ(g(d.m_pShpUTName).bottom(), g(d.m_pTxtUTName2).bottom() + 16);
    EXPECT_EQ(d.m_pSttUTItems->y(), g(d.m_pShpUTName).bottom() + 1 + 16);
    EXPECT_EQ(d.m_pShpUTItems->y(), d.m_pSttUTItems->y());
    EXPECT_EQ(d.m_pSttUTItems->width(), d.m_pShpUTName->width());
    EXPECT_EQ(d.m_pLsbUTItems->y(), g(d.m_pSttUTItems).bottom() + 1 + 16);
    EXPECT_EQ(d.m_pSttUTItem1->y(), d.m_pLsbUTItems->y());
    EXPECT_EQ(d.m_pSttUTItem2->y(), g(d.m_pTxtUTItem1).bottom() + 1 + 6);
    EXPECT_GT(d.m_pSttUTItem1->x(), g(d.m_pLsbUTItems).right()) << "the fields stand right of the list";
    EXPECT_EQ(d.m_pBtnExAdd->y(), g(d.m_pTxtUTItem2).bottom() + 1 + 8);
    EXPECT_EQ(d.m_pBtnExDel->y(), g(d.m_pBtnExAdd).bottom() + 1 + 8);
    EXPECT_EQ(d.m_pBtnExSet->y(), g(d.m_pBtnExDel).bottom() + 1 + 8);
    EXPECT_EQ(d.m_pBtnExAdd->height(), h + 8);
    // Set has a fixed height, whereas Add and OK grow with the text. The list ends level with Set,
    // so a change here moves the list's bottom, the frame and the buttons under it.
    EXPECT_EQ(d.m_pBtnExSet->height(), 25);
    EXPECT_EQ(g(d.m_pLsbUTItems).bottom(), g(d.m_pBtnExSet).bottom());
    EXPECT_EQ(g(d.m_pShpUTItems).bottom(), g(d.m_pLsbUTItems).bottom() + 16);
    EXPECT_EQ(d.m_pBtnExOk->y(), g(d.m_pShpUTItems).bottom() + 1 + 8);
    EXPECT_EQ(d.m_pBtnExCancel->y(), d.m_pBtnExOk->y());
    EXPECT_EQ(d.m_pBtnExOk->height(), h + 8);
    // Compares the space left of OK with the space right of Cancel. The last column of a width of
    // 505 is 504, so with Cancel ending at 404 the right margin is 100 and OK may start at 99 to
    // 101; the one pixel allows for an odd remainder.
    EXPECT_LE(std::abs(d.m_pBtnExOk->x() - (d.width() - 1 - d.m_pBtnExCancel->geometry().right())), 1)
        << "centred";
    EXPECT_EQ(d.height(), g(d.m_pBtnExOk).bottom() + 1 + 8);
    for (const QLineEdit* e : {d.m_pTxtUTName2, d.m_pTxtUTItem2, d.m_pTxtUTItem1})
        EXPECT_LE(g(e).right(), g(d.m_pShpUTItems).right());
}

TEST(UTEditDialog, TheButtonsFollowTheFieldsAndTheSelection) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}});
    TFrmUTEdit& d = OpenEditor(app);
    // clear() changes the text from code, without a key press, and the buttons have to follow that
    // too. Add and Set need both texts of the pair; Delete needs just a selected row and OK just
    // the names.
    d.m_pTxtUTItem2->clear();
    EXPECT_EQ(Buttons(d), "0101");
    Type(d.m_pTxtUTItem2, "x");
    EXPECT_EQ(Buttons(d), "1111");
    d.m_pTxtUTName2->clear();
    EXPECT_EQ(Buttons(d), "1110") << "no theme without a name";
    // The pair's field was emptied and typed in as well, yet the names' flag stands alone: text in
    // the pair fields is no change until Add or Set takes it over.
    EXPECT_EQ(d.GetFlags(), CUTEditSession::FLAG_NAMES);
    Type(d.m_pTxtUTName2, "N");
    EXPECT_TRUE(d.m_pBtnExOk->isEnabled());
    // Deleting both rows leaves nothing selected and the fields empty.
    Click(d.m_pBtnExDel);
    EXPECT_EQ(Rows(d), (Strings{"s2-1"}));
    // The row after the deleted one moves up to index 0 and is selected, so a second Delete needs
    // no click on the list.
    EXPECT_EQ(d.GetSelectedRow(), 0);
    Click(d.m_pBtnExDel);
    EXPECT_EQ(d.GetSelectedRow(), -1);
    EXPECT_TRUE(d.m_pTxtUTItem1->text().isEmpty());
    // With no row there is nothing to delete, and the empty fields turn Add and Set off. OK stays
    // on, since a theme may have no pairs as long as it has its names.
    EXPECT_EQ(Buttons(d), "0001");
}

TEST(UTEditDialog, AddAppendsAndSelectsAndRefusesAPairThatIsThere) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 1)}});
    TFrmUTEdit& d = OpenEditor(app);
    Click(d.m_pBtnExAdd);  // the first pair's own texts
    EXPECT_EQ(app.Host().messages, (Strings{"This pair is there already."}));
    EXPECT_EQ(Rows(d), (Strings{"s1-1"}));
    // The refused Add left the fields as they were, so changing the second text is enough to make
    // the new pair "s1-1" / "other".
    Type(d.m_pTxtUTItem2, "other");
    Click(d.m_pBtnExAdd);
    EXPECT_EQ(Rows(d), (Strings{"s1-1", "s1-1"})) << "one side alike is another pair";
    EXPECT_EQ(d.GetSelectedRow(), 1);
    EXPECT_EQ(d.m_pTxtUTItem2->text(), "other");
    EXPECT_EQ(d.GetFlags(), CUTEditSession::FLAG_ITEMS);
}

TEST(UTEditDialog, EnterSetsTheSelectedPairAndNeverAdds) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}});
    TFrmUTEdit& d = OpenEditor(app);
    ClickRow(d, 1);
    Type(d.m_pTxtUTItem1, "changed");
    // Return is the main key and Enter, further down, the one on the keypad. Both must act as Set.
    QTest::keyClick(d.m_pTxtUTItem1, Qt::Key_Return);
    EXPECT_EQ(Rows(d), (Strings{"s1-1", "changed"}));
    // Changing a pair in place has a flag of its own, apart from the one that Add and Delete
    // raise, because the number of pairs stays the same.
    EXPECT_EQ(d.GetFlags(), CUTEditSession::FLAG_TEXTS);
    EXPECT_TRUE(d.isVisible()) << "Enter does not close the editor";

    // Set with the pair's own texts is accepted, and against another pair's refused.
    Click(d.m_pBtnExSet);
    EXPECT_TRUE(app.Host().messages.empty());
    // The fields now equal row 0 while row 1 is selected, so this is a real double and the list
    // must stay as it is.
    Type(d.m_pTxtUTItem1, "s1-1");
    Type(d.m_pTxtUTItem2, "s1-2");
    QTest::keyClick(d.m_pTxtUTItem2, Qt::Key_Enter);
    EXPECT_EQ(app.Host().messages, (Strings{"This pair is there already."}));
    EXPECT_EQ(Rows(d), (Strings{"s1-1", "changed"}));

    // With nothing selected, Enter does nothing at all.
    Click(d.m_pBtnExDel);
    Click(d.m_pBtnExDel);
    // Both fields are filled, so Add could take this pair. That the list stays empty shows that
    // Enter does not fall back on Add when there is no row to set.
    Type(d.m_pTxtUTItem1, "a");
    Type(d.m_pTxtUTItem2, "b");
    QTest::keyClick(d.m_pTxtUTItem2, Qt::Key_Return);
    EXPECT_TRUE(Rows(d).empty());
}

TEST(UTEditDialog, NinetyNinePairsTurnAddOff) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 98)}});
    TFrmUTEdit& d = OpenEditor(app);
    // A new first text is enough for a new pair; the second field still holds "s1-2" from the
    // selected row. 98 pairs and this one make 99.
    Type(d.m_pTxtUTItem1, "the 99th");
    Click(d.m_pBtnExAdd);
    EXPECT_EQ(d.m_pLsbUTItems->count(), 99);
    Type(d.m_pTxtUTItem1, "the 100th");
    EXPECT_FALSE(d.m_pBtnExAdd->isEnabled());
    // A disabled button ignores clicks, so the handler is called directly to show that it checks
    // the limit itself and does not rely on the button's state.
    d.m_pBtnExAddClick();
    EXPECT_EQ(d.m_pLsbUTItems->count(), 99);
}

// Each field holds its language's code page within its bytes: a letter the
// page lacks and a keystroke past the limit are refused, with a tip saying why.
TEST(UTEditDialog, TheFieldsRefuseWhatTheirCodePageCannotHold) {
    App app({.userThemes = {UserTheme(2400, 1, 3, 0)}, .learnedId = 3, .learnedCharset = 204});
    TFrmUTEdit& d = OpenEditor(app);
    EXPECT_EQ(d.m_pSttUTItem2->text(), "Russian:");
    // The accented letter is in the page and stays, as does the space; only the last letter is
    // refused.
    Type(d.m_pTxtUTItem1, QString::fromUtf8("caf\u00e9 \u0436"));
    EXPECT_EQ(d.m_pTxtUTItem1->text(), QString::fromUtf8("caf\u00e9 ")) << "no Cyrillic in windows-1252";
    // The tip's text is shared by the whole application, so it has to be read before another field
    // is typed in.
    EXPECT_EQ(QToolTip::text(), "Not in this language.");
    Type(d.m_pTxtUTItem2, QString::fromUtf8("\u0436\u0443\u043a \u00e9"));
    EXPECT_EQ(d.m_pTxtUTItem2->text(), QString::fromUtf8("\u0436\u0443\u043a "))
        << "no accents in windows-1251";

    // A sentence holds 48 bytes: of the 60 keys the last 12 are refused.
    Type(d.m_pTxtUTItem1, QString(60, 'a'));
    EXPECT_EQ(d.m_pTxtUTItem1->text(), QString(48, 'a'));
    EXPECT_EQ(QToolTip::text(), "Too long.");
    // A name holds 32 bytes, counted in the code page, where this letter takes one. Counted in
    // UTF-8 it would take two, and the field would stop at 16 letters.
    Type(d.m_pTxtUTName2, QString(40, QChar(0x0436)));
    EXPECT_EQ(d.m_pTxtUTName2->text(), QString(32, QChar(0x0436)));

    // A text that came too long from its file can be shortened, not lengthened.
    d.m_pTxtUTItem1->setText(QString(60, 'a'));
    d.m_pTxtUTItem1->setFocus();
    d.m_pTxtUTItem1->end(false);
    QTest::keyClick(d.m_pTxtUTItem1, Qt::Key_Backspace);
    EXPECT_EQ(d.m_pTxtUTItem1->text(), QString(59, 'a'));
    QTest::keyClick(d.m_pTxtUTItem1, Qt::Key_B);
    EXPECT_EQ(d.m_pTxtUTItem1->text(), QString(59, 'a'));
    // Nor is it stored so.
    Click(d.m_pBtnExAdd);
    EXPECT_EQ(app.Host().messages, (Strings{"A text does not fit."}));
    EXPECT_EQ(d.m_pLsbUTItems->count(), 0);
}

TEST(UTEditDialog, ADoubleByteCodePageCountsBytesNotLetters) {
    App app({.userThemes = {UserTheme(2400, 1, 3, 0)}, .learnedId = 3, .learnedCharset = 128});
    TFrmUTEdit& d = OpenEditor(app);
    const QString word = QString::fromUtf8("\u65e5");  // two bytes in Shift_JIS
    // With one byte left, a letter of two bytes is refused and one of one byte taken.
    Type(d.m_pTxtUTItem2, "a" + word.repeated(23) + word + "b");
    EXPECT_EQ(d.m_pTxtUTItem2->text(), "a" + word.repeated(23) + "b");
    EXPECT_EQ(QToolTip::text(), "Too long.");
    Type(d.m_pTxtUTName2, word.repeated(20));
    EXPECT_EQ(d.m_pTxtUTName2->text(), word.repeated(16)) << "a name holds 32 bytes";
    Type(d.m_pTxtUTItem2, word.repeated(30));
    EXPECT_EQ(d.m_pTxtUTItem2->text(), word.repeated(24));
    Type(d.m_pTxtUTItem1, "sun");
    Click(d.m_pBtnExAdd);
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    const auto learned = Sentences(2400, 3);
    ASSERT_EQ(learned.size(), 1u);
    // 24 letters at two bytes each. In UTF-8 they would take 72, so the size also shows that the
    // file holds the language's own code page.
    EXPECT_EQ(learned[0].second.size(), 48u);
}

TEST(UTEditDialog, OkSavesBothLanguagesAtOnce) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2, {2})}});
    TFrmUTEdit& d = OpenEditor(app);
    ClickRow(d, 1);
    Click(d.m_pBtnExDel);
    // Deleting row 1 selected row 0 and filled the fields with its texts. Both are replaced here,
    // or Add would refuse the pair as a double.
    Type(d.m_pTxtUTItem1, "Good night");
    Type(d.m_pTxtUTItem2, "Gute Nacht");
    Click(d.m_pBtnExAdd);
    Type(d.m_pTxtUTName1, "Evening");
    Click(d.m_pBtnExOk);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    // The flags outlive the closing, so whoever opened the editor can read them afterwards. Set
    // was not used, hence no flag for changed texts.
    EXPECT_EQ(d.GetFlags(), CUTEditSession::FLAG_NAMES | CUTEditSession::FLAG_ITEMS);
    using Entries = std::vector<std::pair<std::uint32_t, std::string>>;
    // The new pair takes over id 2, which the deleted one had set free. Anything stored under that
    // id has to go with the deleted pair, or it would belong to the new one.
    EXPECT_EQ(Sentences(2200, 1), (Entries{{1, "s1-1"}, {2, "Good night"}}));
    EXPECT_EQ(Sentences(2200, 2), (Entries{{1, "s1-2"}, {2, "Gute Nacht"}}));
    EXPECT_FALSE(os::FileExists(treepaths::ItemSoundPath(2200, 2, true, 1, 2)))
        << "the deleted pair's recording is not inherited";
    CThemeDsc back;
    ASSERT_EQ(back.Load(2200, 1, 2), 1);
    EXPECT_STREQ(back.GetName(0), "Evening");
    EXPECT_EQ(back.GetSentenceCount(), 2u);
}

TEST(UTEditDialog, OkWithoutChangesWritesNothingAndCancelDropsThem) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}});
    const std::string file = treepaths::ItemFilePath(2200, 2, 1);
    const std::string before = ReadRaw(file);
    TFrmUTEdit& d = OpenEditor(app);
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(ReadRaw(file), before);

    // The same editor is shown and loaded again after its OK, so Load must start afresh from the
    // stored theme.
    d.show();
    ASSERT_EQ(d.Load(0), 1);
    Click(d.m_pBtnExDel);
    Type(d.m_pTxtUTName1, "Other");
    // Escape counts as Cancel, with result 2. The changes lived in the editor alone, so neither
    // the file nor the theme list in memory has them.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), 2);
    EXPECT_EQ(ReadRaw(file), before);
    EXPECT_STREQ(app.Themes().GetAtOfType(0, 2)->GetName(0), "Own 2200");
}

// A save that cannot write every file says so, writes none, and keeps the
// editor open with the changes, to be saved again.
TEST(UTEditDialog, AFullDiskKeepsTheOldFilesAndTheEditorOpen) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}});
    TFrmUTEdit& d = OpenEditor(app);
    std::vector<std::string> before;
    // Four files make up the save: the descriptor and the sentences, in both languages. They are
    // read in the same order before and after, so the two vectors compare file by file.
    for (int lng : {1, 2})
        for (const std::string& f :
             {treepaths::ThemeDscPath(2200, lng), treepaths::ItemFilePath(2200, lng, 1)})
            before.push_back(ReadRaw(f));
    Type(d.m_pTxtUTItem1, "new");
    // The long text is on one side only, which makes the two sentence files differ in size. If one
    // fits under the limit and the other does not, the one that fits must not be replaced either.
    Type(d.m_pTxtUTItem2, QString(48, 'L'));
    Click(d.m_pBtnExAdd);
    Type(d.m_pTxtUTName1, "Renamed");
    {
        // The limit lasts as long as this object. The block ends before the second OK, which has
        // to succeed.
        testsupport::FileSizeLimit full(60);
        Click(d.m_pBtnExOk);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(app.Host().messages, (Strings{"Not saved."}));
    std::vector<std::string> after;
    for (int lng : {1, 2})
        for (const std::string& f :
             {treepaths::ThemeDscPath(2200, lng), treepaths::ItemFilePath(2200, lng, 1)})
            after.push_back(ReadRaw(f));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Rows(d), (Strings{"s1-1", "s2-1", "new"}));

    // Nothing is typed again before this OK. As an OK without changes writes nothing, the third
    // sentence on disk shows that the failed save kept the changes marked as unsaved.
    Click(d.m_pBtnExOk);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Sentences(2200, 2).size(), 3u);
}

TEST(UTEditDialog, Pictures) {
    // Runs on request only; an empty variable counts as not set. OK is not pressed, so the pairs
    // typed below are for the picture alone.
    if (qgetenv("LEXORIN_SHOTS").isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    App app({.userThemes = {UserTheme(2200, 1, 2, 0)}});
    TFrmUTEdit& d = OpenEditor(app);
    for (const auto& [n, l] :
         std::vector<std::pair<const char*, const char*>>{{"Good morning", "Guten Morgen"},
                                                          {"Good night", "Gute Nacht"},
                                                          {"How are you?", "Wie geht es dir?"}}) {
        Type(d.m_pTxtUTItem1, n);
        Type(d.m_pTxtUTItem2, l);
        Click(d.m_pBtnExAdd);
    }
    Type(d.m_pTxtUTName1, "Greetings");
    Type(d.m_pTxtUTName2, QString::fromUtf8("Gr\u00fc\u00dfe"));
    ClickRow(d, 1);
    themedlg::Shot(&d, "utedit_dialog");
}

}  // namespace
