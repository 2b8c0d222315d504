// The list of one's own themes: its rows, new and deleted themes with their
// files, the editor it opens and refuses to open on unreadable sentences,
// its change flags, and what the theme pane hears when it closes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "ThemeDialogsFixture.h"
#include "content/UTEditSession.h"
#include "dialogs/DlgUTEdit.h"
#include "dialogs/DlgUTList.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"

namespace {

namespace os = lexorin::os;
using testsupport::UserTheme;
using themedlg::App;
using themedlg::Click;
using themedlg::Column;
using Strings = std::vector<std::string>;

std::string Buttons(const TFrmUTList& d) {
    // The third digit is Edit here, where the editor's tests have Set. "1001" means that no theme
    // is selected: Delete and Edit are off, Add and OK on.
    std::string s;
    for (const TButtonEx* b : {d.m_pBtnExAdd, d.m_pBtnExDel, d.m_pBtnExEdit, d.m_pBtnExOk})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

TEST(UTListRules, WhatThePaneHearsOfTheChanges) {
    struct Case {
        std::uint32_t flags;
        std::int32_t type;
        int update;
    };
    // 0x2 gives 0 and outranks 0x1, which gives 1: 0x3 with type 3 gives 0. The bits 0x4 and 0x8
    // add nothing, so 0x9 gives the same as 0x1. For types 0 and 1 the answer is -1, no update,
    // even with 0x3 set.
    for (const Case& c : {Case{0, 2, -1}, Case{0x1, 2, 1}, Case{0x1, 3, 1}, Case{0x2, 2, 0}, Case{0x3, 3, 0},
                          Case{0x4 | 0x8, 2, -1}, Case{0x3, 0, -1}, Case{0x2, 1, -1}, Case{0x9, 3, 1}}) {
        EXPECT_EQ(TFrmUTList::PaneUpdateFor(c.flags, c.type), c.update) << c.flags << " " << c.type;
    }
}

TEST(UTListDialog, WithoutThemesTheListIsEmptyAndOkCloses) {
    // Type 2 is one for which the pane is told of changes, so the empty update list at the end
    // comes from there being no change, not from the type.
    App app({.themeType = 2});
    auto& d = app.Open<TFrmUTList>();
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 0);
    EXPECT_EQ(Buttons(d), "1001");
    EXPECT_EQ(d.m_pSttUsrThemes->text(), "My themes");
    EXPECT_EQ(d.m_pLsvUsrThemes->headerItem()->text(0), "Theme");
    EXPECT_EQ(d.m_pLsvUsrThemes->headerItem()->text(1), "Sentences");
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(app.updates.empty());
}

TEST(UTListDialog, ShowsTheThemesWithTheirCountsTheFirstSelected) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 3), UserTheme(2201, 1, 2, 0)}});
    auto& d = app.Open<TFrmUTList>();
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 0), (Strings{"Own 2200", "Own 2201"}));
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 1), (Strings{"3", "0"}));
    // Opening selects the first row by itself, which is why Delete and Edit are on without a
    // click.
    EXPECT_EQ(d.GetSelectedRow(), 0);
    EXPECT_EQ(Buttons(d), "1111");
}

TEST(UTListDialog, LaysItselfOutWithTheButtonsBesideTheList) {
    // No themes are needed: the places are the same for an empty list.
    App app;
    auto& d = app.Open<TFrmUTList>();
    const int h = QFontMetrics(d.font()).height();
    const QRect band = d.m_pSttUsrThemes->geometry(), list = d.m_pLsvUsrThemes->geometry();
    const QRect frame = d.m_pShpFrame->geometry();
    EXPECT_EQ(d.width(), 481);
    EXPECT_EQ(band.width(), frame.width());
    EXPECT_EQ(list.top(), band.bottom() + 1 + 16);
    EXPECT_EQ(frame.bottom(), list.bottom() + 16);
    EXPECT_EQ(d.m_pBtnExAdd->y(), list.top());
    // Moves down the column with the loop, so each button is measured against the one just above
    // it and a wrong gap shows at the button where it starts.
    const TButtonEx* above = d.m_pBtnExAdd;
    for (const TButtonEx* b : {d.m_pBtnExDel, d.m_pBtnExEdit, d.m_pBtnExOk}) {
        EXPECT_EQ(b->y(), above->geometry().bottom() + 1 + 8);
        EXPECT_EQ(b->height(), h + 8);
        EXPECT_EQ(b->x(), above->x());
        above = b;
    }
    EXPECT_GT(d.m_pBtnExAdd->x(), frame.right());
    EXPECT_LE(d.m_pBtnExAdd->geometry().right(), d.width() - 8);
    // The frame sets the dialog's height, not the column of buttons beside it.
    EXPECT_EQ(d.height(), frame.bottom() + 1 + 8);
}

TEST(UTListDialog, NewThemesAreMadeSelectedAndThePaneRebuildsOnce) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 3)}, .themeType = 3});
    auto& d = app.Open<TFrmUTList>();
    Click(d.m_pBtnExAdd);
    // The new theme goes to the end of the list with no pairs, and gets the id after 2200.
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 0), (Strings{"Own 2200", "My theme 2"}));
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 1), (Strings{"3", "0"}));
    EXPECT_EQ(d.GetSelectedRow(), 1);
    EXPECT_EQ(d.GetFlags(), TFrmUTList::FLAG_THEMES);
    EXPECT_EQ(app.OwnIds(), (std::vector<std::uint32_t>{2200, 2201}));
    // The theme is written as soon as Add is clicked; OK is not what creates it.
    EXPECT_TRUE(os::FileExists(treepaths::ThemeDscPath(2201, 2)));
    EXPECT_TRUE(app.updates.empty()) << "the pane hears of it when the list closes";
    Click(d.m_pBtnExOk);
    // The 0 in the text is what PaneUpdateFor gives for a change in the set of themes; a change of
    // names alone gives 1.
    EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"}));
}

TEST(UTListDialog, AThemeThatCannotBeWrittenLeavesNoRowAndNoMessage) {
    App app({.themeType = 2});
    auto& d = app.Open<TFrmUTList>();
    {
        // The limit holds for the click alone and is lifted before the checks.
        testsupport::FileSizeLimit full(16);  // no descriptor fits
        Click(d.m_pBtnExAdd);
    }
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 0);
    // Neither kind of report is made. The unchanged list, the flags at 0 and the missing id
    // together show that the failed attempt left nothing behind that a later click could work on.
    EXPECT_TRUE(app.Host().messages.empty());
    EXPECT_TRUE(app.Host().errors.empty());
    EXPECT_EQ(d.GetFlags(), 0u);
    EXPECT_TRUE(app.OwnIds().empty());
}

TEST(UTListDialog, AddingAndDeletingInOneVisitStillRebuildsThePane) {
    App app({.themeType = 2});
    auto& d = app.Open<TFrmUTList>();
    Click(d.m_pBtnExAdd);
    // The answer is queued before the click, because the question is asked and answered within it.
    // With nothing queued the box answers No.
    app.Host().answers.push_back(IDYES);
    Click(d.m_pBtnExDel);
    EXPECT_EQ(app.Host().messages, (Strings{"Delete this theme?"}));
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 0);
    EXPECT_EQ(Buttons(d), "1001");
    EXPECT_FALSE(os::DirExists(treepaths::ThemeDir(2200))) << "its folders are gone";
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1) << "there is no Cancel";
    // The list is as empty as at the start, but the flag raised by Add and Delete is not taken
    // back by their cancelling out, so the pane is told all the same.
    EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"}));
}

TEST(UTListDialog, DeleteAsksAndMovesTheSelection) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 1), UserTheme(2201, 1, 2, 1), UserTheme(2202, 1, 2, 1)},
             .themeType = 0});
    auto& d = app.Open<TFrmUTList>();
    // Starts with the last row, the case in which the index of the deleted row no longer exists
    // afterwards.
    themedlg::ClickRow(d.m_pLsvUsrThemes, 2);
    Click(d.m_pBtnExDel);  // the box answers No
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 3);
    EXPECT_EQ(d.GetFlags(), 0u);
    EXPECT_TRUE(os::DirExists(treepaths::ThemeDir(2202)));

    // One Yes for each of the three deletions below. The selection goes from row 2 of three to row
    // 1 of two, then stays at 0 when row 0 goes, and is -1 once the list is empty.
    app.Host().answers = {IDYES, IDYES, IDYES};
    Click(d.m_pBtnExDel);
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 0), (Strings{"Own 2200", "Own 2201"}));
    EXPECT_EQ(d.GetSelectedRow(), 1) << "the new last row";
    EXPECT_FALSE(os::DirExists(treepaths::ThemeDir(2202)));
    themedlg::ClickRow(d.m_pLsvUsrThemes, 0);
    Click(d.m_pBtnExDel);
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 0), (Strings{"Own 2201"}));
    EXPECT_EQ(d.GetSelectedRow(), 0) << "the row at the same index";
    Click(d.m_pBtnExDel);
    EXPECT_EQ(d.GetSelectedRow(), -1);
    EXPECT_EQ(Buttons(d), "1001");
    EXPECT_TRUE(app.OwnIds().empty());
    Click(d.m_pBtnExOk);
    // The deletions did raise the flag; it is the type that keeps the pane from being told.
    EXPECT_TRUE(app.updates.empty()) << "type 0 is shown";
}

TEST(UTListDialog, AtAHundredThemesAddIsOffUntilOneGoes) {
    std::vector<datatree::UserThemeRecord> themes;
    // The ids 2200 to 2299, without a gap.
    for (std::uint32_t k = 0; k < 100; ++k) themes.push_back(UserTheme(2200 + k, 1, 2, 0));
    App app({.userThemes = themes});
    auto& d = app.Open<TFrmUTList>();
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 100);
    EXPECT_FALSE(d.m_pBtnExAdd->isEnabled());
    // Called directly, as a click on the disabled button would not arrive: the handler has to keep
    // the limit by itself.
    d.m_pBtnExAddClick();
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 100);
    app.Host().answers.push_back(IDYES);
    // The first row is still selected, so this deletes theme 2200 and leaves 99.
    Click(d.m_pBtnExDel);
    EXPECT_TRUE(d.m_pBtnExAdd->isEnabled());
    Click(d.m_pBtnExAdd);
    EXPECT_EQ(d.m_pLsvUsrThemes->topLevelItemCount(), 100);
    // The ids come in the order of the list, not sorted: the new theme stands last although its id
    // is the lowest.
    EXPECT_EQ(app.OwnIds().back(), 2200u) << "the freed id is taken again";
}

TEST(UTListDialog, EditedNamesShowInTheRowAndRedrawThePage) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}, .themeType = 2});
    auto& d = app.Open<TFrmUTList>();
    // The steps are handed over before the double click, because the editor opens and closes
    // within it and the row is checked right afterwards.
    themedlg::OnNext<TFrmUTEdit>([](TFrmUTEdit& e) {
        EXPECT_EQ(e.m_pTxtUTName1->text(), "Own 2200");
        e.m_pTxtUTName1->selectAll();
        // The whole name is selected, so the first key replaces it. Plain letters need no
        // hand-made key events.
        QTest::keyClicks(e.m_pTxtUTName1, "Travel");
        Click(e.m_pBtnExOk);
    });
    themedlg::DoubleClickRow(d.m_pLsvUsrThemes, 0);
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 0), (Strings{"Travel"}));
    // The list has its own flags, apart from the editor's, and keeps them until it closes.
    EXPECT_EQ(d.GetFlags(), TFrmUTList::FLAG_NAMES);
    CThemeDsc back;
    ASSERT_EQ(back.Load(2200, 1, 2), 1);
    EXPECT_STREQ(back.GetName(0), "Travel");
    Click(d.m_pBtnExOk);
    EXPECT_EQ(app.updates, (Strings{"U1(1000,1)"})) << "names only: the page is shown again";
}

TEST(UTListDialog, EditedPairsUpdateTheCountButTellThePaneNothing) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}, .themeType = 2});
    auto& d = app.Open<TFrmUTList>();
    // Keeps the address of the editor from the first visit, to compare it with the one that the
    // second visit gets.
    TFrmUTEdit* first = nullptr;
    themedlg::OnNext<TFrmUTEdit>([&first](TFrmUTEdit& e) {
        first = &e;
        Click(e.m_pBtnExDel);
        Click(e.m_pBtnExOk);
    });
    Click(d.m_pBtnExEdit);
    // The count in the row follows the saved pairs: 2 less the deleted one.
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 1), (Strings{"1"}));
    EXPECT_EQ(d.GetFlags(), TFrmUTList::FLAG_ITEMS);

    // A Cancel in the editor changes nothing; the editor is the same one.
    themedlg::OnNext<TFrmUTEdit>([&first](TFrmUTEdit& e) {
        EXPECT_EQ(&e, first);
        Click(e.m_pBtnExDel);
        Click(e.m_pBtnExCancel);
    });
    Click(d.m_pBtnExEdit);
    // Had the cancelled deletion got through, the count would be 0. The flag still set is the one
    // from the first visit.
    EXPECT_EQ(Column(d.m_pLsvUsrThemes, 1), (Strings{"1"}));
    EXPECT_EQ(d.GetFlags(), TFrmUTList::FLAG_ITEMS);
    Click(d.m_pBtnExOk);
    // Type 2 is shown, so the silence is due to the flag: a change of pairs alone calls for no
    // update.
    EXPECT_TRUE(app.updates.empty());
}

TEST(UTListDialog, AThemeWithUnreadableSentencesIsNotOpened) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}});
    const std::string file = treepaths::ItemFilePath(2200, 1, 1);
    // One language is enough: the other file stays readable, and the theme is refused all the
    // same.
    testsupport::WriteRaw(file, "broken");
    auto& d = app.Open<TFrmUTList>();
    Click(d.m_pBtnExEdit);
    EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{126, 100}}));
    EXPECT_TRUE(d.isVisible());
    // The list itself is still the topmost modal window, so the editor was not left open behind
    // the error.
    EXPECT_EQ(QApplication::activeModalWidget(), &d) << "no editor opened";
    // The file must stay untouched. An editor opened without its sentences could save an empty
    // list over it.
    EXPECT_EQ(testsupport::ReadRaw(file), "broken");
}

TEST(UTListDialog, Pictures) {
    if (qgetenv("LEXORIN_SHOTS").isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    // Different counts, among them a two-digit one and 0, so the picture shows how the second
    // column lines up.
    App app({.userThemes = {UserTheme(2200, 1, 2, 12), UserTheme(2201, 1, 2, 3), UserTheme(2202, 1, 2, 0)}});
    auto& d = app.Open<TFrmUTList>();
    themedlg::ClickRow(d.m_pLsvUsrThemes, 1);
    themedlg::Shot(&d, "utlist_dialog");
}

}  // namespace
