// The theme type dialog: its rows and counts, what OK applies and what the
// theme pane then hears, the list of one's own themes it opens, and the lock
// on Cancel that never keeps the dialog from being left.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>

#include "ThemeDialogsFixture.h"
#include "controls/ImgCheckBox.h"
#include "dialogs/DlgTType.h"
#include "dialogs/DlgUTList.h"
#include "workspace/UiText.h"

namespace {

using testsupport::UserTheme;
using themedlg::App;
using themedlg::Click;
using themedlg::Column;
using themedlg::Tree;
using Strings = std::vector<std::string>;

// The stored sort flag counts as on or off, not by its value: in the last case the box is ticked,
// the flag is 7, and nothing has changed. A comparison with 1 would report a change there.
TEST(ThemeTypeRules, ChangedMeansAnotherTypeOrAnotherOrder) {
    struct Case {
        int row;
        bool sorted;
        std::int32_t current;
        std::uint8_t sortFlag;
        bool changed;
    };
    // The third and fourth cases keep row 1 and flip the order, once each way; the fifth keeps the
    // order and moves from type 1 to row 2. Either difference is enough by itself.
    for (const Case& c :
         {Case{1, false, 1, 0, false}, Case{1, true, 1, 1, false}, Case{1, true, 1, 0, true},
          Case{1, false, 1, 1, true}, Case{2, false, 1, 0, true}, Case{3, true, 3, 7, false}}) {
        EXPECT_EQ(TFrmTType::IsChanged(c.row, c.sorted, c.current, c.sortFlag), c.changed)
            << c.row << " " << c.sorted << " " << c.current << " " << int(c.sortFlag);
    }
}

TEST(ThemeTypeRules, CancelLocksOnlyWhereAnotherTypeHasThemes) {
    struct Case {
        std::int32_t current;
        std::uint32_t counts[4];
        bool locked;
    };
    // The last count is the sum of the other three, as in 3 + 1 + 0 = 4. The lock needs a current
    // type with count 0 and a theme elsewhere. The second case has its one theme in row 1, so
    // looking at row 0 alone would miss it. With all counts 0 there is nothing to switch to, so no
    // lock. The last two cases have an empty row 2, but their own types hold 4 and 3 themes.
    const Case cases[] = {{2, {3, 1, 0, 4}, true},  {2, {0, 1, 0, 1}, true},  {2, {0, 0, 0, 0}, false},
                          {2, {3, 1, 2, 6}, false}, {3, {3, 1, 0, 4}, false}, {0, {3, 1, 0, 4}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TFrmTType::LocksCancel(c.current, c.counts), c.locked) << c.current << " " << c.counts[0];
}

TEST(ThemeTypeDialog, OpensOnTheCurrentTypeWithTheCountsAndTheStoredOrder) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}, .themeType = 1, .sortFlag = 1});
    auto& d = app.Open<TFrmTType>();
    EXPECT_EQ(Column(d.m_pLsvTType, 0),
              (Strings{"Words and sentences", "Phrases", "My themes", "All themes"}));
    // The one user theme makes the third count 1, and the last row adds up the others: 3 + 1 + 1 =
    // 5.
    EXPECT_EQ(Column(d.m_pLsvTType, 1), (Strings{"3", "1", "1", "5"}));
    EXPECT_EQ(d.GetSelectedRow(), 1);
    // Qt keeps the current item apart from the selection, so a selected row does not prove that
    // the keyboard focus is on it as well.
    EXPECT_EQ(d.m_pLsvTType->currentItem(), d.m_pLsvTType->topLevelItem(1)) << "the focus mark";
    EXPECT_TRUE(d.m_pIChbSort->isChecked());
    EXPECT_EQ(d.m_pSttTType->text(), "Theme type");
    EXPECT_EQ(d.m_pIChbSort->text(), "Sorted by name");
    EXPECT_EQ(d.m_pBtnExUTheme->text(), "My themes...");
    EXPECT_EQ(d.m_pLsvTType->headerItem()->text(1), "Number");
    // An alignment value can carry vertical bits too, so the horizontal one is masked out before
    // the comparison.
    EXPECT_EQ(d.m_pLsvTType->topLevelItem(0)->textAlignment(1) & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(d.m_pBtnExOk->isEnabled());
    EXPECT_TRUE(d.m_pBtnExCancel->isEnabled());
    EXPECT_EQ(d.m_pSttTType->font(), app.Host().GetUiFont(1));
}

TEST(ThemeTypeDialog, LaysItselfOutFromTheTextHeight) {
    App app;
    auto& d = app.Open<TFrmTType>();
    // Heights follow the font in use, so they are computed from its metrics here; the width and
    // the gaps of 8 and 16 are fixed pixels.
    const int h = QFontMetrics(d.font()).height();
    const QRect band = d.m_pSttTType->geometry(), list = d.m_pLsvTType->geometry();
    const QRect box = d.m_pIChbSort->geometry(), frame = d.m_pShpFrame->geometry();
    EXPECT_EQ(d.width(), 393);
    EXPECT_EQ(band.width(), frame.width());
    EXPECT_EQ(band.top(), frame.top());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. The 1 added steps to
    // the first row below it, and 16 is the gap proper.
    EXPECT_EQ(list.top(), band.bottom() + 1 + 16);
    EXPECT_EQ(box.top(), list.bottom() + 1 + 8);
    // Both sides are last rows inside their rectangles, so the 8 pixels of margin need no extra 1
    // here.
    EXPECT_EQ(frame.bottom(), box.bottom() + 8);
    EXPECT_EQ(d.m_pIChbSort->size(), d.m_pIChbSort->FittedSize());
    // Four rows and the header, no scrolling.
    EXPECT_GE(list.height(), d.m_pLsvTType->visualItemRect(d.m_pLsvTType->topLevelItem(3)).bottom());
    const QRect ut = d.m_pBtnExUTheme->geometry();
    EXPECT_EQ(ut.top(), frame.bottom() + 1 + 8);
    EXPECT_EQ(ut.height(), h + 8);
    for (const TButtonEx* b : {d.m_pBtnExOk, d.m_pBtnExCancel}) {
        EXPECT_EQ(b->y(), ut.y());
        EXPECT_EQ(b->height(), ut.height());
        EXPECT_GT(b->x(), ut.right());
    }
    EXPECT_EQ(d.height(), ut.bottom() + 1 + 8);
}

// The row and the order are left as they were opened, so OK closes with result 1, as it does after
// a change, but the update log stays empty.
TEST(ThemeTypeDialog, OkWithoutChangesClosesAndLeavesThePaneAlone) {
    App app({.themeType = 0});
    auto& d = app.Open<TFrmTType>();
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(app.updates.empty());
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
}

TEST(ThemeTypeDialog, OkAppliesTheTypeOrTheOrderAndRebuildsThePane) {
    {
        App app({.themeType = 0});
        auto& d = app.Open<TFrmTType>();
        // The order starts unsorted, so one click on the box turns it on. The type stays 0, which
        // shows that a new order is enough to cause the update.
        Click(d.m_pIChbSort);
        Click(d.m_pBtnExOk);
        EXPECT_EQ(d.result(), 1);
        EXPECT_EQ(app.Cfg().GetSortFlag(), 1);
        EXPECT_EQ(app.Themes().GetThemeType(), 0);
        EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"})) << "the order alone rebuilds the tiles";
    }
    {
        App app({.themeType = 0, .sortFlag = 1});
        auto& d = app.Open<TFrmTType>();
        themedlg::ClickRow(d.m_pLsvTType, 3);
        Click(d.m_pBtnExOk);
        EXPECT_EQ(app.Themes().GetThemeType(), 3);
        // A new type must not reset the order: the flag was 1 before and the box was not touched.
        EXPECT_EQ(app.Cfg().GetSortFlag(), 1);
        EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"}));
    }
    {
        // Cancel applies nothing.
        App app({.themeType = 0});
        auto& d = app.Open<TFrmTType>();
        // Both the type and the order are changed before Cancel, so a control that wrote its
        // setting at once, without waiting for OK, would show up in the checks below.
        themedlg::ClickRow(d.m_pLsvTType, 1);
        Click(d.m_pIChbSort);
        Click(d.m_pBtnExCancel);
        EXPECT_EQ(d.result(), 2);
        EXPECT_EQ(app.Themes().GetThemeType(), 0);
        EXPECT_EQ(app.Cfg().GetSortFlag(), 0);
        EXPECT_TRUE(app.updates.empty());
    }
}

// The themes changed are the theme pane's, whichever pane is in front.
TEST(ThemeTypeDialog, TheThemePaneHearsOfTheChangeWhicheverPaneIsActive) {
    App app({.themeType = 0});
    ASSERT_EQ(app.Host().GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0), 1);
    // The switch of panes may leave entries of its own in the log. Emptying it here means that
    // what is found at the end comes from the dialog.
    app.updates.clear();
    auto& d = app.Open<TFrmTType>();
    themedlg::ClickRow(d.m_pLsvTType, 3);
    Click(d.m_pBtnExOk);
    EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"}));
}

TEST(ThemeTypeDialog, ATypeWithoutThemesCannotBeApplied) {
    App app({.themeType = 0});
    auto& d = app.Open<TFrmTType>();
    // There are no user themes in this setup, so row 2 has count 0. It can be selected, but not
    // applied.
    themedlg::ClickRow(d.m_pLsvTType, 2);
    EXPECT_FALSE(d.m_pBtnExOk->isEnabled());
    themedlg::DoubleClickRow(d.m_pLsvTType, 2);
    // Calling the handler directly goes past the disabled button, so the handler has to refuse an
    // empty type itself. The double click above is another way in that the button's state does not
    // block.
    d.m_pBtnExOkClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
    themedlg::DoubleClickRow(d.m_pLsvTType, 1);
    EXPECT_FALSE(d.isVisible()) << "a double click on a row with themes applies it";
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(app.Themes().GetThemeType(), 1);
}

TEST(ThemeTypeDialog, AFirstOwnThemeRefreshesTheCountsAndEnablesItsRow) {
    App app({.themeType = 0});
    auto& d = app.Open<TFrmTType>();
    themedlg::ClickRow(d.m_pLsvTType, 2);
    ASSERT_FALSE(d.m_pBtnExOk->isEnabled());
    // The callback must be set before the click that opens the list: by the time Click returns,
    // the list has been shown, used and closed, and the counts can be checked at once.
    themedlg::OnNext<TFrmUTList>([](TFrmUTList& list) {
        Click(list.m_pBtnExAdd);
        Click(list.m_pBtnExOk);
    });
    Click(d.m_pBtnExUTheme);
    EXPECT_EQ(Column(d.m_pLsvTType, 1), (Strings{"3", "1", "1", "5"}));
    // Row 2 is still selected from before. Its count went from 0 to 1, so OK comes back without
    // another click on the row.
    EXPECT_TRUE(d.m_pBtnExOk->isEnabled());
    EXPECT_TRUE(d.m_pBtnExCancel->isEnabled());
    ASSERT_NE(d.GetUTList(), nullptr);
    TFrmUTList* kept = d.GetUTList();

    // The list is kept, and its flags start afresh at every showing.
    themedlg::OnNext<TFrmUTList>([](TFrmUTList& list) { Click(list.m_pBtnExOk); });
    Click(d.m_pBtnExUTheme);
    EXPECT_EQ(d.GetUTList(), kept);
    EXPECT_EQ(kept->GetFlags(), 0u);
    EXPECT_TRUE(app.updates.empty()) << "type 0 is shown: the list tells the pane nothing";
}

TEST(ThemeTypeDialog, DeletingEveryOwnThemeWhileTheyAreShownLocksCancel) {
    App app({.userThemes = {UserTheme(2200, 1, 2, 1)}, .themeType = 2});
    auto& d = app.Open<TFrmTType>();
    // The answer to the question about deleting has to be queued first, because the question comes
    // up while the callback below is still clicking.
    app.Host().answers.push_back(IDYES);
    themedlg::OnNext<TFrmUTList>([](TFrmUTList& list) {
        Click(list.m_pBtnExDel);
        Click(list.m_pBtnExOk);
    });
    Click(d.m_pBtnExUTheme);
    // These are the counts of the first locked case in the rules above: type 2 is current and
    // empty, while 3 + 1 themes remain elsewhere.
    EXPECT_EQ(Column(d.m_pLsvTType, 1), (Strings{"3", "1", "0", "4"}));
    // OK is off because the selected row 2 is empty, and Cancel is off because of the lock.
    // Choosing a row that has themes is what opens the way out.
    EXPECT_FALSE(d.m_pBtnExOk->isEnabled());
    EXPECT_FALSE(d.m_pBtnExCancel->isEnabled());
    EXPECT_EQ(app.updates, (Strings{"U1(1000,0)"})) << "the list told the pane of the deletion";

    // Neither Escape nor the window manager gets round the lock.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_TRUE(d.isVisible());
    Click(d.m_pBtnExCancel);
    EXPECT_TRUE(d.isVisible());

    // Adding a theme again does not unlock it; the way out is OK.
    themedlg::OnNext<TFrmUTList>([](TFrmUTList& list) {
        Click(list.m_pBtnExAdd);
        Click(list.m_pBtnExOk);
    });
    Click(d.m_pBtnExUTheme);
    // With one own theme back, the counts alone would no longer call for a lock. It stays all the
    // same, so the dialog must remember it and not work it out afresh from the counts.
    EXPECT_FALSE(d.m_pBtnExCancel->isEnabled());
    themedlg::ClickRow(d.m_pLsvTType, 0);
    Click(d.m_pBtnExOk);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
}

// A pair whose only common themes are one's own: with all of them gone no
// type has a theme, and Cancel stays the way out.
TEST(ThemeTypeDialog, WithNoThemeOfAnyTypeLeftCancelStays) {
    // The empty built-in list leaves the user theme as the single theme of the pair, so deleting
    // it brings all four counts to 0.
    App app({.builtIn = {}, .userThemes = {UserTheme(2200, 1, 2, 1)}, .themeType = 2});
    auto& d = app.Open<TFrmTType>();
    app.Host().answers.push_back(IDYES);
    themedlg::OnNext<TFrmUTList>([](TFrmUTList& list) {
        Click(list.m_pBtnExDel);
        Click(list.m_pBtnExOk);
    });
    Click(d.m_pBtnExUTheme);
    EXPECT_EQ(Column(d.m_pLsvTType, 1), (Strings{"0", "0", "0", "0"}));
    EXPECT_TRUE(d.m_pBtnExCancel->isEnabled());
    // Escape follows the state of Cancel: it was refused under the lock, and here it closes the
    // dialog with Cancel's result, 2.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
}

TEST(ThemeTypeDialog, TheToolbarButtonOpensItAndF1AsksForItsHelp) {
    App app;
    TFrmMain* wnd = app.Host().GetMainWnd();
    wnd->show();
    ASSERT_TRUE(wnd->m_pTlbBtnTType->isEnabled());
    // The checks inside the callback run only if the dialog appears. Without this flag the test
    // would pass them by in silence when the button opens nothing.
    bool seen = false;
    themedlg::OnNext<TFrmTType>([&seen, &app](TFrmTType& d) {
        seen = true;
        // No theme type is given to the fixture here, and the dialog then opens on row 3, all
        // themes.
        EXPECT_EQ(d.GetSelectedRow(), 3);
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_EQ(app.Host().helpContexts, (std::vector<int>{1008}));
        Click(d.m_pBtnExCancel);
    });
    Click(wnd->m_pTlbBtnTType);
    EXPECT_TRUE(seen);
    // A dialog merely marked for deletion later would still be found among the children, so it
    // must be gone by the time the click returns.
    EXPECT_TRUE(wnd->findChildren<TFrmTType*>().isEmpty()) << "freed once closed";
}

TEST(ThemeTypeDialog, Pictures) {
    // The picture is made on request only. Nothing is compared, so a skipped run loses no check.
    if (qgetenv("LEXORIN_SHOTS").isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    App app({.userThemes = {UserTheme(2200, 1, 2, 2)}, .themeType = 0, .sortFlag = 1});
    auto& d = app.Open<TFrmTType>();
    themedlg::Shot(&d, "ttype_dialog");
}

}  // namespace
