// The mixed-theme dialog: which themes it lists and ticks, the sum and the
// number of items it keeps in range, the sum line's text made safely from a
// text of the data files, and what OK and Cancel leave in the themes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "ThemeDialogsFixture.h"
#include "workspace/dialogs/DlgUserThemeSet.h"

namespace {

using themedlg::App;
using themedlg::Click;
using Strings = std::vector<std::string>;

// Word themes of 25, 5 and 30 words, a list-only one of 1, a sentence theme.
themedlg::Tree MixTree() {
    // Tests name these themes by index, 0 to 4, while the numbers here run from 1, so index 1 is
    // "Theme 2". Kind 1 lists indexes 0 to 2 and kind 2 only index 4; the list-only theme at index
    // 3 appears in neither. Themes 0 and 1 together make 30, as theme 2 does alone.
    return {.builtIn = {{1, 25, 0}, {2, 5, 0}, {3, 30, 0}, {4, 1, 0, 0x2}, {5, 0, 8}}, .themeType = 0};
}

// Ticks the themes (indexes of type 0), selects one and sets the request.
void Prepare(App& app, const std::vector<std::uint32_t>& ticked, std::int32_t selected,
             std::uint32_t requested) {
    // All old ticks go first, so one App can serve many cases in a row. Call this before Fill,
    // which takes the ticks, the selection and the request from the themes.
    for (std::uint32_t i = 0; i < app.Themes().GetCount(); ++i) app.Themes().GetAt(i)->SetTicked(false);
    for (std::uint32_t i : ticked) app.Themes().GetAt(i)->SetTicked(true);
    app.Themes().SetSelected(static_cast<std::uint32_t>(selected));
    app.Themes().GetUserThemeMng().SetRequested(requested);
}

TEST(MixedThemeChoice, FillListsTicksAndGivesTheNumber) {
    App app(MixTree());
    struct Case {
        std::vector<std::uint32_t> ticked;
        std::int32_t selected;
        std::uint32_t requested;
        std::uint32_t kind;
        std::vector<std::uint32_t> rows;  // theme indexes listed
        std::vector<bool> ticks;
        std::uint32_t sum;
        std::uint32_t number;
    };
    const std::vector<Case> cases = {
        // Nothing ticked: the theme chosen is, with its count.
        {{}, 1, 40, 1, {0, 1, 2}, {false, true, false}, 5, 5},
        {{0}, 1, 40, 1, {0, 1, 2}, {true, false, false}, 25, 25},
        {{2}, 0, 3, 1, {0, 1, 2}, {false, false, true}, 30, 3},
        {{0, 1}, 2, 12, 1, {0, 1, 2}, {true, true, false}, 30, 12},
        // A theme that is not listed is not ticked, and counts nothing.
        {{}, 3, 40, 1, {0, 1, 2}, {false, false, false}, 0, 0},
        {{3}, 3, 40, 1, {0, 1, 2}, {false, false, false}, 0, 0},
        {{}, 4, 40, 2, {4}, {true}, 8, 8},
    };
    for (const Case& c : cases) {
        Prepare(app, c.ticked, c.selected, c.requested);
        CMixedThemeChoice choice;
        // Fill gives the smaller of the request and the sum: 40 asked of 5 items gives 5, and 12
        // of 30 stays 12. It does not raise small numbers: 3 of 30 stays 3, where Clamp would make
        // it 10.
        EXPECT_EQ(choice.Fill(app.Themes(), c.kind), c.number) << c.selected;
        std::vector<std::uint32_t> rows;
        std::vector<bool> ticks;
        for (const auto& r : choice.GetRows()) {
            rows.push_back(r.themeIndex);
            ticks.push_back(r.ticked);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ticks, c.ticks) << c.selected;
        EXPECT_EQ(choice.GetSum(), c.sum);
    }
}

TEST(MixedThemeChoice, TheNumberStaysBetweenTenOrTheSumAndTheSum) {
    App app(MixTree());
    // The lower bound is ten, or the sum where that is smaller. With a sum of 5 both bounds are 5,
    // so 2 and 9 both become 5; with 30, 3 becomes 10 and 31 becomes 30; with 0 only 0 is left.
    struct Case {
        std::vector<std::uint32_t> ticked;
        std::int32_t selected;
        std::uint32_t typed;
        std::uint32_t kept;
    };
    // Sum 5 below ten, sum 30, and sum 0 with nothing listed ticked.
    for (const Case& c : {Case{{1}, 0, 2, 5}, Case{{1}, 0, 9, 5}, Case{{1}, 0, 5, 5}, Case{{2}, 0, 3, 10},
                          Case{{2}, 0, 31, 30}, Case{{2}, 0, 17, 17}, Case{{2}, 0, 0, 10},
                          Case{{2}, 0, 9999, 30}, Case{{3}, 3, 4, 0}}) {
        Prepare(app, c.ticked, c.selected, 1);
        CMixedThemeChoice choice;
        // Needed before Clamp, which measures against the sum of the rows ticked here.
        choice.Fill(app.Themes(), 1);
        EXPECT_EQ(choice.Clamp(c.typed), c.kept) << "sum " << choice.GetSum() << " typed " << c.typed;
    }
}

TEST(MixedThemeChoice, TheLastTickStaysAndOkWritesOnlyTheListedMarks) {
    App app(MixTree());
    // Theme 3 is ticked but not listed, so among the listed rows only row 0 is ticked. That makes
    // it the last tick, which cannot be taken away.
    Prepare(app, {0, 3}, 0, 20);
    CMixedThemeChoice choice;
    ASSERT_EQ(choice.Fill(app.Themes(), 1), 20u);
    EXPECT_FALSE(choice.Toggle(0, false)) << "the only ticked row";
    EXPECT_TRUE(choice.GetRows()[0].ticked);
    EXPECT_EQ(choice.GetSum(), 25u);
    // With a second row ticked the sum is 25 + 30 = 55, and now row 0 may be unticked, leaving 30.
    EXPECT_TRUE(choice.Toggle(2, true));
    EXPECT_EQ(choice.GetSum(), 55u);
    EXPECT_TRUE(choice.Toggle(0, false));
    EXPECT_EQ(choice.GetSum(), 30u);
    choice.Commit(app.Themes(), 30);
    EXPECT_FALSE(app.Themes().GetAt(0)->IsTicked());
    EXPECT_TRUE(app.Themes().GetAt(2)->IsTicked());
    EXPECT_TRUE(app.Themes().GetAt(3)->IsTicked()) << "a theme not listed keeps its mark";
    EXPECT_EQ(app.Themes().GetUserThemeMng().GetRequested(), 30u);
}

TEST(MixedThemeChoice, TheSumLineIsFilledNeverFormatted) {
    struct Case {
        const char* format;
        const char* shown;
    };
    // Only the first %d, %i or %u is replaced, with its flags and a width of up to two digits; %%
    // becomes one percent sign, and everything else is copied as it stands. In a printf call %s
    // and %n would use arguments that are not there, so a text from the data files must not serve
    // as a format.
    const Case cases[] = {{"Items: %d", "Items: 25"},
                          {"%u items", "25 items"},
                          {"%i", "25"},
                          {"%5d|", "   25|"},
                          {"%-5d|", "25   |"},
                          {"%05d", "00025"},
                          {"%+d", "+25"},
                          {"%d of %d", "25 of %d"},
                          {"%s and %d", "%s and 25"},
                          {"100%% of %d", "100% of 25"},
                          {"%n%p%x %d", "%n%p%x 25"},
                          {"%123d", "%123d"},
                          {"%", "%"},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(FormatCount(c.format, 25), c.shown) << c.format;
    EXPECT_EQ(FormatCount(nullptr, 25), "");
    // The result holds at most 63 characters, whether the length comes from the text itself or, as
    // below, from a width of 99.
    EXPECT_EQ(FormatCount(std::string(70, 'x').c_str(), 25), std::string(63, 'x'));
    EXPECT_EQ(FormatCount("%99d", 25).size(), 63u);
}

TEST(MixedThemeDialog, FillsTheRowsTheSumAndTheNumber) {
    App app(MixTree());
    Prepare(app, {0, 2}, 0, 40);
    auto& d = app.Open<TFrmUserThemeSet>();
    ASSERT_EQ(d.Fill(1), 1);
    ASSERT_EQ(d.m_pChbLsbThemes->count(), 3);
    EXPECT_EQ(d.m_pChbLsbThemes->item(1)->text(), "Theme 2");
    EXPECT_EQ(d.m_pChbLsbThemes->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d.m_pChbLsbThemes->item(1)->checkState(), Qt::Unchecked);
    // 25 + 30 from rows 0 and 2. The request of 40 fits within 55 and is shown unchanged.
    EXPECT_EQ(d.m_pSttItemCnt->text(), "Items in the ticked themes: 55");
    EXPECT_EQ(d.m_pTxtItemCnt->text(), "40");
    EXPECT_EQ(d.m_pSttThemes->text(), "Themes");

    // Unticking lowers the sum and the number with it; the last tick stays.
    d.m_pChbLsbThemes->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.m_pSttItemCnt->text(), "Items in the ticked themes: 30");
    EXPECT_EQ(d.m_pTxtItemCnt->text(), "30");
    // Row 2 is the last tick, so the dialog sets the check mark again and the sum does not move.
    d.m_pChbLsbThemes->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.m_pChbLsbThemes->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(d.m_pSttItemCnt->text(), "Items in the ticked themes: 30");
    // The sum grows to 35, but the number only ever follows it downwards.
    d.m_pChbLsbThemes->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.m_pTxtItemCnt->text(), "30") << "a larger sum leaves the number";
}

TEST(MixedThemeDialog, TheNumberIsBroughtIntoRangeWhenTheEditIsLeft) {
    App app(MixTree());
    Prepare(app, {2}, 2, 3);
    auto& d = app.Open<TFrmUserThemeSet>();
    ASSERT_EQ(d.Fill(1), 1);
    EXPECT_EQ(d.m_pTxtItemCnt->text(), "3") << "shown as stored until the edit is left";
    // Focus events reach a widget only in the active window, and the number is corrected when the
    // edit loses the focus.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"31", "30"}, Case{"17", "17"}, Case{"", "10"}, Case{"abc12", "12"}}) {
        d.m_pTxtItemCnt->setFocus();
        d.m_pTxtItemCnt->selectAll();
        // The selection is deleted explicitly, because the empty case types nothing and would
        // otherwise leave the previous number in place.
        QTest::keyClick(d.m_pTxtItemCnt, Qt::Key_Backspace);
        QTest::keyClicks(d.m_pTxtItemCnt, c.typed);
        // Moving the focus to the list is what triggers the correction. An empty edit is raised to
        // 10, and of "abc12" only the digits are taken.
        d.m_pChbLsbThemes->setFocus();
        EXPECT_EQ(d.m_pTxtItemCnt->text(), c.kept) << c.typed;
    }
    d.m_pTxtItemCnt->setFocus();
    d.m_pTxtItemCnt->selectAll();
    QTest::keyClicks(d.m_pTxtItemCnt, "123456");
    EXPECT_EQ(d.m_pTxtItemCnt->text(), "1234") << "four digits at most";
    // The edit still shows 1234 when OK is clicked; what is stored must nevertheless be within the
    // sum of 30.
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(app.Themes().GetUserThemeMng().GetRequested(), 30u);
}

TEST(MixedThemeDialog, OkStoresTheTicksAndCancelNothing) {
    {
        App app(MixTree());
        Prepare(app, {}, 1, 40);
        auto& d = app.Open<TFrmUserThemeSet>();
        ASSERT_EQ(d.Fill(1), 1);
        // Nothing was ticked, so the dialog ticks the selected theme. That tick is only in the
        // dialog so far, which is why the theme itself is still unticked after Cancel.
        EXPECT_EQ(d.m_pChbLsbThemes->item(1)->checkState(), Qt::Checked) << "the theme chosen";
        EXPECT_EQ(d.m_pChbLsbThemes->currentRow(), 1);
        d.m_pChbLsbThemes->item(0)->setCheckState(Qt::Checked);
        Click(d.m_pBtnExCancel);
        EXPECT_EQ(d.result(), 2);
        for (std::uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(app.Themes().GetAt(i)->IsTicked());
        EXPECT_EQ(app.Themes().GetUserThemeMng().GetRequested(), 40u);
    }
    {
        App app(MixTree());
        Prepare(app, {}, 1, 40);
        auto& d = app.Open<TFrmUserThemeSet>();
        ASSERT_EQ(d.Fill(1), 1);
        d.m_pChbLsbThemes->item(0)->setCheckState(Qt::Checked);
        // Fill lowered the request of 40 to the 5 items of theme 1. Ticking theme 0 makes the sum
        // 30 but leaves the 5, so it is OK that brings the number into the range 10 to 30.
        Click(d.m_pBtnExOk);
        EXPECT_EQ(d.result(), 1);
        EXPECT_TRUE(app.Themes().GetAt(0)->IsTicked());
        EXPECT_TRUE(app.Themes().GetAt(1)->IsTicked());
        EXPECT_EQ(app.Themes().GetUserThemeMng().GetRequested(), 10u) << "5 of 30 is raised to ten";
        std::uint32_t themes = 0, items = 0;
        // Counts anew from the stored marks: themes 0 and 1, with 25 + 5 items.
        app.Themes().GetUserThemeMng().CountChecked(1, &themes, &items);
        EXPECT_EQ(themes, 2u);
        EXPECT_EQ(items, 30u);
    }
}

TEST(MixedThemeDialog, LaysItselfOutAsDesigned) {
    App app(MixTree());
    auto& d = app.Open<TFrmUserThemeSet>();
    ASSERT_EQ(d.Fill(1), 1);
    const int h = QFontMetrics(d.font()).height();
    const auto g = [](const QWidget* w) { return w->geometry(); };
    EXPECT_EQ(d.width(), 305);
    EXPECT_EQ(g(d.m_pShpFrame).topLeft(), QPoint(8, 8));
    // 8 + 289 + 8 makes the dialog's width of 305, so the frame has the same margin on both sides.
    EXPECT_EQ(d.m_pShpFrame->width(), 289);
    EXPECT_EQ(d.m_pSttThemes->width(), d.m_pChbLsbThemes->width());
    EXPECT_EQ(d.m_pChbLsbThemes->x(), 24);
    // The list ends at 24 + 257 = 281 and the frame at 297, which leaves 16 inside the frame on
    // the right as on the left.
    EXPECT_EQ(d.m_pChbLsbThemes->width(), 257);
    EXPECT_EQ(d.m_pChbLsbThemes->y(), g(d.m_pSttThemes).bottom());
    EXPECT_LE(d.m_pChbLsbThemes->height(), 145);
    EXPECT_EQ(d.m_pSttItemCnt->y(), g(d.m_pChbLsbThemes).bottom() + 1 + 16);
    EXPECT_EQ(d.m_pSttItemCnt->width(), 249);
    // The division comes first and drops the remainder: a label 32 high puts the edit 20 below its
    // top, not 21.
    EXPECT_EQ(d.m_pTxtItemCnt->y(), d.m_pSttItemCnt->y() + d.m_pSttItemCnt->height() / 3 * 2);
    // 216 + 65 = 281, so the edit ends flush with the list above it.
    EXPECT_EQ(g(d.m_pTxtItemCnt), QRect(216, d.m_pTxtItemCnt->y(), 65, d.m_pTxtItemCnt->height()));
    EXPECT_EQ(g(d.m_pShpFrame).bottom(), g(d.m_pTxtItemCnt).bottom() + 8);
    EXPECT_EQ(g(d.m_pBtnExOk), QRect(36, g(d.m_pShpFrame).bottom() + 1 + 8, 113, h + 8));
    // OK covers 36 up to 149, which leaves a gap of 7 before Cancel.
    EXPECT_EQ(d.m_pBtnExCancel->x(), 156);
    EXPECT_EQ(d.height(), g(d.m_pBtnExOk).bottom() + 1 + 8);
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(app.Host().helpContexts, (std::vector<int>{1009}));
}

TEST(MixedThemeDialog, Pictures) {
    if (qgetenv("LEXORIN_SHOTS").isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    App app(MixTree());
    Prepare(app, {0, 2}, 0, 40);
    auto& d = app.Open<TFrmUserThemeSet>();
    // The dialog lists nothing until Fill has run, so it comes before the picture is taken.
    d.Fill(1);
    themedlg::Shot(&d, "userthemeset_dialog");
}

}  // namespace
