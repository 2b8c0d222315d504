// The theme pane: its tiles, pages and side panel, and the click that leads
// into a session (the user, the session setup, the load decision and the
// pane it goes on in).
#include <gtest/gtest.h>

#include <filesystem>

#include <QLineEdit>
#include "ThemeFixture.h"

#include "dialogs/DlgUsers.h"

namespace {

using themetest::AnswerSetup;
using themetest::ModalScript;
using themetest::ThemeApp;
using themetest::ThemeSpec;

// Word themes 1..n, each with 4 words and 2 sentences, list, teach and test.
std::vector<ThemeSpec> WordThemes(std::uint32_t n) {
    // Ids count from 1 while list positions count from 0, so position p holds theme p + 1:
    // WordThemes(3) puts T3 at position 2. The tile labels add the place of the language to the
    // name, as in T2 1 and T2 2.
    std::vector<ThemeSpec> v;
    for (std::uint32_t id = 1; id <= n; ++id) v.push_back({id, 4, 2, 0x6, "T" + std::to_string(id)});
    return v;
}

// The tiles a page holds on the test screen.
std::uint32_t TilesPerPage() {
    // Measured once on a throwaway app and kept for the run. The probe needs more themes than fit
    // on a page, because a short list makes a short grid: three themes give three tiles. Call this
    // before building the test's own app, or the first call would have two apps alive at once.
    // Zero means that the pane was not made.
    static const std::uint32_t g = [] {
        ThemeApp probe(WordThemes(40));
        probe.Init();
        return probe.Mng() ? probe.Mng()->GetTilesPerPage() : 0u;
    }();
    return g;
}

// The result has one entry for each tile of the grid, not for each theme. Tiles that a short last
// page leaves over stay in the grid and are only hidden, so that page still gives a full set of
// entries, with false at the end.
std::vector<bool> VisibleTiles(CThemeItemMng* mng) {
    std::vector<bool> v;
    for (std::uint32_t i = 0; i < mng->GetGrid().GetCount(); ++i)
        v.push_back(mng->GetGrid().GetAt(i)->GetShape()->isVisible());
    return v;
}

TEST(ThemePane, ShowsTheThemesOfThePairAsPagesWithTheSidePanel) {
    const std::uint32_t g = TilesPerPage();
    ASSERT_GT(g, 1u);

    // One page and a bit.
    const std::uint32_t n = g + 2;
    ThemeApp app(WordThemes(n));
    app.Init();
    CThemeItemMng* mng = app.Mng();
    TFrameTheme* frame = app.Frame();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), app.Wnd()->GetPaneArea());
    EXPECT_EQ(mng->GetPageCount(), 2u);
    EXPECT_EQ(app.Wnd()->GetHelpContext(), HELP_THEME);

    EXPECT_EQ(frame->m_pLblInfo->text(), "Choose a theme");
    EXPECT_EQ(frame->m_pLblUser1->text(), "User");
    // The dash stands for no user yet. The count further down is that of all themes, not of the
    // tiles on this page.
    EXPECT_EQ(frame->m_pLblUser2->text(), "-");
    EXPECT_EQ(frame->m_pLblLng2->text(), "German");
    EXPECT_EQ(frame->m_pLblTType2->text(), "All themes");
    EXPECT_EQ(frame->m_pLblCount2->text(), QString::number(n));
    EXPECT_EQ(frame->m_pLblPage2->text(), "1 / 2");

    // The boxes stack down the side panel, each caption over its value.
    const QLabel* captions[] = {frame->m_pLblUser1, frame->m_pLblLng1, frame->m_pLblTType1,
                                frame->m_pLblCount1, frame->m_pLblPage1};
    const QWidget* boxes[] = {frame->m_pShpUser, frame->m_pShpLng, frame->m_pShpTType, frame->m_pShpCount,
                              frame->m_pShpPage};
    const int h = frame->m_pLblUser1->height();
    for (int i = 0; i < 5; ++i) {
        // A box holds two label lines and 8 pixels of padding, and 6 pixels separate it from the
        // next. With h = 15 the first box starts at 16 and is 38 high, and the second starts at 16
        // + 44 = 60. Captions sit 4 pixels below the top of their box.
        EXPECT_EQ(boxes[i]->geometry(), QRect(8, 16 + i * (2 * h + 14), 153, 2 * h + 8)) << i;
        EXPECT_EQ(captions[i]->geometry(), QRect(10, boxes[i]->y() + 4, 149, h)) << i;
    }
    // The info bar starts at x 140 although the side panel is 169 wide, so the two overlap by 29
    // pixels. Tiles have to keep 8 pixels away from both, hence the lower limits for x and y
    // checked further down.
    EXPECT_EQ(frame->m_pShpInfo->geometry(),
              QRect(140, 0, frame->width() - 140, frame->m_pLblInfo->height() + 16));
    EXPECT_EQ(frame->m_pShpPanel->geometry(), QRect(0, 0, 169, frame->height()));

    // Tile p shows theme p with its names in both languages and its picture.
    auto* tile = static_cast<CGfxItemTPT*>(mng->GetGrid().GetAt(1));
    EXPECT_TRUE(tile->GetShape()->isVisible());
    EXPECT_EQ(tile->GetLabel1()->text(), "T2 1");
    EXPECT_EQ(tile->GetLabel2()->text(), "T2 2");
    EXPECT_FALSE(tile->GetImage()->GetPicture().isNull());
    EXPECT_GE(tile->GetShape()->x(), 169 + 8);
    EXPECT_GE(tile->GetShape()->y(), frame->m_pShpInfo->height() + 8);

    // Next, with the toolbar, to the second page and back.
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnPrev->isEnabled());
    // Prev and Next are on only where a page lies in that direction: on page 1 of 2 Next is on and
    // Prev is off, and on page 2 it is the other way round.
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnNext->isEnabled());
    for (TToolButton* b : {app.Wnd()->m_pTlbBtnSearch, app.Wnd()->m_pTlbBtnPrint, app.Wnd()->m_pTlbBtnUser,
                           app.Wnd()->m_pTlbBtnExit, app.Wnd()->m_pTlbBtnTType})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnBack->isEnabled());
    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    EXPECT_EQ(mng->GetCurrentPage(), 1u);
    EXPECT_EQ(frame->m_pLblPage2->text(), "2 / 2");
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnPrev->isEnabled());
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnNext->isEnabled());
    // Of g + 2 themes two are left for the second page, so its first two tiles show and the rest
    // are hidden.
    std::vector<bool> expected(g, false);
    expected[0] = expected[1] = true;
    EXPECT_EQ(VisibleTiles(mng), expected);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnPrev, Qt::LeftButton);
    EXPECT_EQ(frame->m_pLblPage2->text(), "1 / 2");
    EXPECT_EQ(VisibleTiles(mng), std::vector<bool>(g, true));

    // The first show greets the user in the learned language.
    EXPECT_EQ(app.Host().audio.calls,
              std::vector<std::string>{"play " + app.Host().Services() / "Languages/0002/Sound/0000.wav"});
    EXPECT_TRUE(app.Host().errors.empty());
}

// Whether the frame shows ink of the dark red values at the label's left or
// right edge: a text cut off by its label.
bool ValueCutOff(QWidget* frame, QLabel* value) {
    // The label's coordinates are used on a picture of the frame, so the frame must be the label's
    // parent. A pixel counts as ink when its red leads both green and blue by more than 40: (128,
    // 0, 0) does, a grey (90, 90, 90) does not. Ink in the label's outermost columns is taken as
    // text that runs over the edge.
    const QImage shot = frame->grab().toImage();
    for (int x : {value->x(), value->x() + value->width() - 1}) {
        for (int y = value->y(); y < value->y() + value->height(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) return true;
        }
    }
    return false;
}

TEST(ThemePane, AValueTooWideForItsBoxIsDrawnWholeInASmallerFont) {
    ThemeApp app(WordThemes(3));
    app.Init();
    app.AddUser("WWWWWWWWWWWWWWW");
    // The test changes the data directly and not through the toolbar, so it has to send the pane
    // its updates as well.
    app.Themes()->SetThemeType(0);
    app.Pane()->Update(UPD_THEMES, 0);
    app.Pane()->Update(UPD_USER, 0);
    TFrameTheme* f = app.Frame();
    ASSERT_EQ(f->m_pLblTType2->text(), "Words and sentences");
    // In the frame's font the text must really be wider than the label, or the test would pass
    // without any shrinking.
    ASSERT_GT(f->fontMetrics().horizontalAdvance(f->m_pLblTType2->text()), f->m_pLblTType2->width());
    for (QLabel* value : {f->m_pLblUser2, f->m_pLblTType2}) {
        EXPECT_FALSE(ValueCutOff(f, value)) << value->objectName().toStdString();
        // DrawnFont gives the font the label really paints with. The frame's own font keeps its
        // size, so it can serve as the measure in the comparison below.
        const QFont drawn = static_cast<TBoxLabel*>(value)->DrawnFont();
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(value->text()), value->width());
        EXPECT_LT(drawn.pixelSize(), f->font().pixelSize());
    }
    // A value that fits keeps the frame's font.
    EXPECT_EQ(static_cast<TBoxLabel*>(f->m_pLblLng2)->DrawnFont().pixelSize(), f->font().pixelSize());
}

TEST(ThemePane, AThemeTypeWithoutThemesShowsNoTilesAndNoPages) {
    ThemeApp app(WordThemes(3));
    app.Init();
    app.Themes()->SetThemeType(1);  // phrases: none here
    app.Pane()->Update(UPD_THEMES, 0);
    TFrameTheme* frame = app.Frame();
    // With no themes the grid is emptied, not just hidden, and the page reads 0 / 0 rather than 1
    // / 0. Prev and Next go off while Exit stays on, so the learner can still leave.
    EXPECT_EQ(app.Mng()->GetGrid().GetCount(), 0u);
    EXPECT_EQ(frame->m_pLblCount2->text(), "0");
    EXPECT_EQ(frame->m_pLblTType2->text(), "Phrases");
    EXPECT_EQ(frame->m_pLblPage2->text(), "0 / 0");
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnPrev->isEnabled());
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnNext->isEnabled());
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnExit->isEnabled());
    // Back to all themes: the tiles come back on the first page.
    app.Themes()->SetThemeType(3);
    app.Pane()->Update(UPD_THEMES, 0);
    EXPECT_EQ(frame->m_pLblPage2->text(), "1 / 1");
    // The grid is built again with exactly as many tiles as there are themes, all of them visible.
    EXPECT_EQ(VisibleTiles(app.Mng()), std::vector<bool>(3, true));
}

TEST(ThemePane, MissingOrDamagedPicturesLeaveTheirTilesWithoutPicture) {
    ThemeApp app(WordThemes(3));
    // Theme 2 has no picture, theme 3 a file that is no picture at all.
    std::filesystem::remove(treepaths::ThemePicturePath(2, 0));
    // The content starts with the letters BM, as a bitmap does, but no valid header follows, so
    // the file opens and then fails to decode. Both this and the missing file are set up before
    // Init, and both must end in an empty picture with the labels in place and no error message.
    testsupport::WriteRaw(treepaths::ThemePicturePath(3, 0), "BM this is not a bitmap");
    app.Init();
    CThemeItemMng* mng = app.Mng();
    std::vector<bool> expected(mng->GetTilesPerPage(), false);
    expected[0] = expected[1] = expected[2] = true;
    EXPECT_EQ(VisibleTiles(mng), expected);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* tile = static_cast<CGfxItemTPT*>(mng->GetGrid().GetAt(i));
        EXPECT_EQ(tile->GetImage()->GetPicture().isNull(), i != 0) << i;
        EXPECT_EQ(tile->GetLabel1()->text(), QString("T%1 1").arg(i + 1)) << i;
    }
    EXPECT_EQ(app.Frame()->m_pLblPage2->text(), "1 / 1");
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(ThemePane, UnderTheSortFlagEqualNamesKeepTheirListOrder) {
    std::vector<ThemeSpec> themes = {{1, 4, 2, 0x6, "Zoo"},
                                     {2, 4, 2, 0x6, "apple"},
                                     {3, 4, 2, 0x6, "Same"},
                                     {4, 4, 2, 0x6, "Same"},
                                     {5, 4, 2, 0x6, "Bread"}};
    for (bool sort : {false, true}) {
        ThemeApp app(themes, true, sort);
        app.Init();
        // Sorted, the positions name apple, Bread, Same, Same, Zoo. The case of letters does not
        // count, or apple would come last, and the two equal names keep 2 before 3. The order is a
        // list of positions of its own, so the first tile shows the theme at position 1.
        std::vector<std::int32_t> expected =
            sort ? std::vector<std::int32_t>{1, 4, 2, 3, 0} : std::vector<std::int32_t>{0, 1, 2, 3, 4};
        EXPECT_EQ(app.Mng()->GetOrder(), expected) << sort;
        auto* first = static_cast<CGfxItemTPT*>(app.Mng()->GetGrid().GetAt(0));
        EXPECT_EQ(first->GetLabel1()->text(), sort ? "apple 1" : "Zoo 1");
    }
}

TEST(ThemePane, TheThemeChosenLastShowsSelectedWhenItsPageIsDrawn) {
    const std::uint32_t g = TilesPerPage();
    ThemeApp app(WordThemes(g + 3));
    app.Init(false);
    // The choice is set before the switch, so it is there when the pane first appears. Position g
    // + 1 is the second tile of the second page, as g + 1 - g = 1. The item manager takes the
    // selection over only when it draws that page.
    app.Themes()->SetSelected(g + 1);
    ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 1), 1);
    EXPECT_EQ(app.Mng()->GetSelected(), CItemMng::kNone) << "not before its page is drawn";
    EXPECT_EQ(app.Frame()->m_pLblPage2->text(), "1 / 2");
    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    EXPECT_EQ(app.Mng()->GetSelected(), g + 1);
    EXPECT_EQ(app.Mng()->GetGrid().GetAt(1)->GetShape()->GetBrushColor(), CGfxItem::kSelectedColor);
    EXPECT_EQ(app.Mng()->GetGrid().GetAt(0)->GetShape()->GetBrushColor(), CGfxItem::kPlainColor);
}

TEST(ThemePane, APaneMadeByAReturnStartsAtItsFirstPage) {
    // A switch with 0 to a pane that was never shown (as after a start whose
    // themes failed): the pane is made then and shows its first page.
    ThemeApp app(WordThemes(3));
    app.Init(false);
    app.AddUser();
    // The argument 0 marks a return and 1 a new entry. A return usually finds the pane already
    // made and keeps its page; here it has to make the pane first.
    ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1);
    EXPECT_EQ(app.Mng()->GetCurrentPage(), 0u);
    EXPECT_TRUE(app.Mng()->GetGrid().GetAt(0)->GetShape()->isVisible());
    EXPECT_EQ(app.Frame()->m_pLblPage2->text(), "1 / 1");
    EXPECT_EQ(app.Frame()->m_pLblUser2->text(), "Anna");
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnExit->isEnabled());
    // A greeting that was only posted would play now, so the queue is run before the check.
    ThemeApp::Pump();
    EXPECT_TRUE(app.Host().audio.calls.empty()) << "no greeting on a return";
}

TEST(ThemePane, ReturningKeepsThePageAndTheSelectedTileAndRefreshesTheUser) {
    const std::uint32_t g = TilesPerPage();
    ThemeApp app(WordThemes(g + 2));
    app.Init();
    app.AddUser();
    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    {
        ModalScript modals;
        // The answer is scripted before the click, because the setup dialog opens as part of it.
        // Click takes a position in the whole list, not a tile of the page: g + 1 is tile 1 of the
        // second page.
        modals.Then(AnswerSetup({"m_pIRdbWork1"}));
        app.Click(g + 1);
        EXPECT_TRUE(modals.AllMet());
    }
    ASSERT_EQ(app.Panes()->GetActive(), 2);
    // The name changes while the theme pane is hidden, so Bert can appear only if the return reads
    // the user again. Page and selection must survive that same return.
    app.Host().GetDscMng().GetUserDscMng()->GetUser(0)->SetName("Bert");
    ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1);
    EXPECT_EQ(app.Mng()->GetCurrentPage(), 1u);
    EXPECT_EQ(app.Frame()->m_pLblPage2->text(), "2 / 2");
    EXPECT_EQ(app.Frame()->m_pLblUser2->text(), "Bert");
    EXPECT_EQ(app.Mng()->GetSelected(), g + 1);
    EXPECT_EQ(app.Mng()->GetGrid().GetAt(1)->GetShape()->GetBrushColor(), CGfxItem::kSelectedColor);
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnPrev->isEnabled());
}

// Both failures report the same single error; what differs is how far the switch got. A failed
// preparation leaves the themes on screen with Print enabled. A failed show comes after the themes
// were hidden, so no pane is active and Print is off. Exit, User and Theme type stay on either
// way, and a return brings the themes back.
TEST(ThemePane, AFailedSwitchFromTheThemesLeavesTheThemePaneWithItsCommands) {
    struct Case {
        const char* name;
        int prepare, show;
        bool themesShown;
    };
    const Case cases[] = {
        {"the new pane cannot be prepared: the themes stay", 0, 1, true},
        {"the new pane cannot be shown: nothing is, and the commands that lead on stay", 1, 0, false},
    };
    for (const Case& c : cases) {
        ThemeApp app({{1500, 0, 3, 0xE}});
        app.Init();
        app.AddUser();
        app.panes[CAppPaneMng::PANE_DESCRIPTION]->prepareResult = c.prepare;
        app.panes[CAppPaneMng::PANE_DESCRIPTION]->showResult = c.show;
        app.panes[CAppPaneMng::PANE_DESCRIPTION]->showMask = 0x4;
        ModalScript modals;
        // The third item choice is the theme's grammar, which leads to the description pane
        // prepared above to fail.
        modals.Then(AnswerSetup({"m_pIRdbItem3"}));
        app.Click(0);
        EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{127, 131}})) << c.name;
        EXPECT_EQ(app.Frame()->isVisible(), c.themesShown) << c.name;
        EXPECT_EQ(app.Panes()->GetActive(), c.themesShown ? 1 : -1) << c.name;
        for (TToolButton* b : {app.Wnd()->m_pTlbBtnExit, app.Wnd()->m_pTlbBtnUser, app.Wnd()->m_pTlbBtnTType})
            EXPECT_TRUE(b->isEnabled()) << c.name;
        EXPECT_EQ(app.Wnd()->m_pTlbBtnPrint->isEnabled(), c.themesShown) << c.name;
        // The themes come back and work.
        ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1) << c.name;
        EXPECT_TRUE(app.Frame()->isVisible()) << c.name;
        EXPECT_TRUE(app.Wnd()->m_pTlbBtnPrint->isEnabled()) << c.name;
    }
}

// ---- the click ----

TEST(ThemeClick, TheLoadDecision) {
    // The clicked theme has id 7 and the language pair 1 and 2. The fields themeId, learnedId and
    // kind of each case describe the other side of the comparison: what is loaded at that moment.
    CThemeDsc theme;
    theme.SetId(7);
    theme.SetLngId(0, 1);
    theme.SetLngId(1, 2);
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint32_t themeId, learnedId;
        std::int32_t kind;
        bool load;
    };
    // Loading is skipped when theme, learned language and kind all match, with kind 0 for words
    // and 1 for sentences. 0x49 asks for words, so theme 7 with language 2 and kind 0 will do;
    // 0x4A asks for sentences and needs a load. Two choices go before this comparison: the grammar
    // description needs no load, even with the mixed box's 0x100 set, and the mixed theme is
    // loaded even when everything matches.
    const Case cases[] = {
        {"nothing loaded", 0x49, 0, 0, -1, true},
        {"the same theme, pair and kind", 0x49, 7, 2, 0, false},
        {"the same theme as sentences", 0x4A, 7, 2, 1, false},
        {"another kind", 0x4A, 7, 2, 0, true},
        {"another theme", 0x49, 8, 2, 0, true},
        {"another learned language", 0x49, 7, 3, 0, true},
        {"the grammar description", 0x4C, 0, 0, -1, false},
        {"the grammar description, mixed box left ticked", 0x154, 0, 0, -1, false},
        {"the mixed theme, the same theme loaded", 0x151, 7, 2, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CThemeItemMng::NeedsLoad(c.flags, theme, c.themeId, c.learnedId, c.kind), c.load) << c.name;
    }
    // The pane follows from the flags alone. 0x4C shares the bits 0x48 with the list choice 0x49,
    // so the grammar has to win over the list. Teaching and testing both go on in the learning
    // pane.
    EXPECT_EQ(CThemeItemMng::TargetPane(0x4C), CAppPaneMng::PANE_DESCRIPTION);
    EXPECT_EQ(CThemeItemMng::TargetPane(0x49), CAppPaneMng::PANE_LIST);
    EXPECT_EQ(CThemeItemMng::TargetPane(0x51), CAppPaneMng::PANE_LEARNING);
    EXPECT_EQ(CThemeItemMng::TargetPane(0xA2), CAppPaneMng::PANE_LEARNING);
}

// One click runs the whole chain: the theme's name plays, the setup dialog asks, its radio buttons
// become the session flags, the items are loaded if they are needed, and the pane that fits the
// flags is opened with argument 1. Phrases are loaded as kind 1, the same as sentences.
TEST(ThemeClick, LoadsWhatTheSessionNeedsAndGoesOnInItsPane) {
    struct Case {
        const char* name;
        std::uint32_t themeId;
        std::vector<const char*> radios;
        std::uint32_t flags;
        std::int32_t kind;  // loaded afterwards, -1: what was loaded stays
        std::uint32_t pane;
    };
    const Case cases[] = {
        {"words, list", 10, {"m_pIRdbItem1", "m_pIRdbWork1"}, 0x49, 0, 2},
        {"sentences, teach, type", 10, {"m_pIRdbItem2", "m_pIRdbWork2", "m_pIRdbEdu2"}, 0x92, 1, 3},
        {"words, test, choose", 10, {"m_pIRdbItem1", "m_pIRdbWork3", "m_pIRdbEdu1"}, 0x61, 0, 3},
        {"phrases, list", 1500, {"m_pIRdbItem2", "m_pIRdbWork1"}, 0x4A, 1, 2},
        {"the grammar description: nothing loaded", 1500, {"m_pIRdbItem3"}, 0x4C, -1, 4},
    };
    for (const Case& c : cases) {
        ThemeApp app({{10, 4, 2}, {1500, 0, 3, 0xE}});
        app.Init();
        app.AddUser();
        // This drops the greeting played at the start, so that only the theme's name is left to
        // compare.
        app.Host().audio.calls.clear();
        ModalScript modals;
        modals.Then(AnswerSetup(c.radios));
        app.log.calls.clear();
        // The start left theme 10's sentences loaded.
        const std::pair<std::uint32_t, std::int32_t> before{app.Items()->GetNative().m_themeId,
                                                            app.Items()->GetNative().m_kind};
        app.Click(app.PositionOf(c.themeId));
        EXPECT_TRUE(modals.AllMet()) << c.name;
        EXPECT_EQ(app.Themes()->GetSessionFlags(), c.flags) << c.name;
        if (c.kind < 0) {
            EXPECT_EQ(std::make_pair(app.Items()->GetNative().m_themeId, app.Items()->GetNative().m_kind),
                      before)
                << c.name;
        } else {
            EXPECT_EQ(app.Items()->GetNative().m_kind, c.kind) << c.name;
            EXPECT_EQ(app.Items()->GetNative().m_themeId, c.themeId) << c.name;
            EXPECT_EQ(app.Items()->GetLearned().m_lngId, 2u) << c.name;
        }
        EXPECT_EQ(app.Panes()->GetActive(), static_cast<std::int32_t>(c.pane)) << c.name;
        const std::string p = std::to_string(c.pane);
        // Only the fake panes write to this log, so hiding the real theme pane leaves no H1 in it.
        EXPECT_EQ(app.log.Joined(), "P" + p + "(1) S" + p + "(1)") << c.name;
        EXPECT_EQ(app.Themes()->GetAt(static_cast<std::uint32_t>(app.Themes()->GetSelected()))->GetId(),
                  c.themeId)
            << c.name;
        // The theme said its name first.
        EXPECT_EQ(app.Host().audio.calls,
                  std::vector<std::string>{"play " + treepaths::ThemeSoundPath(c.themeId, 2, 0)})
            << c.name;
        EXPECT_TRUE(app.Host().errors.empty()) << c.name;
    }
}

TEST(ThemeClick, TheLoadedThemeIsNotLoadedAgainButTheMixedThemeIsDrawnAnew) {
    ThemeApp app({{10, 4, 2}, {11, 6, 2}});
    app.Init();
    app.AddUser();
    ModalScript modals;

    // Words of theme 10 for the list, then its files go: the same choice
    // again needs no load, so nothing fails.
    modals.Then(AnswerSetup({"m_pIRdbItem1", "m_pIRdbWork1"}));
    app.Click(0);
    ASSERT_EQ(app.Items()->GetNative().m_themeId, 10u);
    std::filesystem::remove(treepaths::ItemFilePath(10, 1, 0));
    ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1);
    app.log.calls.clear();
    // No radio buttons are named: the dialog keeps the choices of the last time, so accepting it
    // asks for the same words and the same list again.
    modals.Then(AnswerSetup({}));
    app.Click(0);
    EXPECT_TRUE(app.Host().errors.empty());
    EXPECT_EQ(app.log.Joined(), "P2(1) S2(1)");

    // The mixed theme of both themes: every click draws the requested
    // number anew, even for the same theme.
    for (std::uint32_t i = 0; i < 2; ++i) app.Themes()->GetAt(i)->SetTicked(true);
    std::filesystem::remove(treepaths::ItemFilePath(10, 1, 0));
    // The mixed theme draws on both ticked themes, so theme 10 needs its word file back. Together
    // they hold 4 + 6 = 10 words, enough for the 3 and the 5 requested.
    testsupport::TreeBuilder(app.Host().Services())
        .ItemFile(10, 1, 0, testsupport::TreeBuilder::MakeItems(0, 4, 1));
    for (std::uint32_t requested : {3u, 5u}) {
        app.Themes()->GetUserThemeMng().SetRequested(requested);
        ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1);
        app.log.calls.clear();
        // The mixed box is toggled in the first round only. The dialog remembers it, so a second
        // toggle would untick it and the flags would lose their 0x100.
        modals.Then(AnswerSetup({"m_pIRdbWork2"}, true, /*toggleBox=*/requested == 3));
        app.Click(1);
        EXPECT_EQ(app.Themes()->GetSessionFlags(), 0x151u) << requested;
        EXPECT_EQ(app.Items()->GetNative().m_themeId, 0u) << "the mixed theme";
        // If the mixed theme of the first round were used again, the second round would still show
        // 3 items and not 5.
        EXPECT_EQ(app.Items()->GetNative().GetItems().GetViewCount(), requested);
        EXPECT_EQ(app.log.Joined(), "P3(1) S3(1)") << requested;
    }
    EXPECT_TRUE(app.Host().errors.empty());
    EXPECT_TRUE(modals.AllMet());
}

TEST(ThemeClick, CancelLeavesOnlyTheSelectedTileAndTheSound) {
    ThemeApp app({{10, 4, 2}, {11, 4, 2}});
    app.Init();
    app.AddUser();
    ModalScript modals;
    // The radio buttons are set and the dialog is then cancelled, so the choices must stay in the
    // dialog without reaching the session flags.
    modals.Then(AnswerSetup({"m_pIRdbItem2", "m_pIRdbWork2"}, /*ok=*/false));
    app.Host().audio.calls.clear();
    app.log.calls.clear();
    // The start left theme 11's sentences loaded.
    ASSERT_EQ(app.Items()->GetNative().m_themeId, 11u);
    app.Click(0);
    EXPECT_TRUE(modals.AllMet());
    // Flags, loaded items and active pane are changed only after the setup is accepted. The
    // selected tile and the sound come before the question, so cancelling does not take them back.
    EXPECT_EQ(app.Themes()->GetSessionFlags(), kSessionDefault);
    EXPECT_EQ(app.Items()->GetNative().m_themeId, 11u);
    EXPECT_TRUE(app.log.calls.empty());
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    EXPECT_EQ(app.Mng()->GetSelected(), 0u);
    EXPECT_EQ(app.Mng()->GetGrid().GetAt(0)->GetShape()->GetBrushColor(), CGfxItem::kSelectedColor);
    EXPECT_EQ(app.Host().audio.calls,
              std::vector<std::string>{"play " + treepaths::ThemeSoundPath(10, 2, 0)});
    // The setup is kept with the choices the user left.
    TFrmThemeSet* dlg = app.Mng()->GetSetupDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->m_pIRdbItem2->isChecked());
    EXPECT_TRUE(dlg->m_pIRdbWork2->isChecked());
}

TEST(ThemeClick, WithoutAUserTheUserCommandRunsFirst) {
    for (bool userChosen : {false, true}) {
        ThemeApp app({{10, 4, 2}});
        app.Init();
        // The User command opens the users dialog: the learner adds a user
        // and chooses him, or leaves without one.
        int userCommands = 0;
        // Counting clicks on the toolbar button shows that the pane goes through the User command
        // and does not open the users dialog by itself.
        QObject::connect(app.Wnd()->m_pTlbBtnUser, &QAbstractButton::clicked, [&] { ++userCommands; });
        ModalScript modals;
        // ASSERT_NE can stand here because the lambda returns nothing. When it fails it leaves
        // only the lambda, and the test goes on.
        modals.Then([userChosen](QWidget* w) {
            auto* users = qobject_cast<TFrmUsers*>(w);
            ASSERT_NE(users, nullptr) << "the users dialog was expected";
            if (userChosen) {
                QTest::keyClicks(users->m_pTxtUser, "Chosen");
                QTest::mouseClick(users->m_pBtnExAdd, Qt::LeftButton);
                QTest::mouseClick(users->m_pBtnExOk, Qt::LeftButton);
            } else {
                QTest::mouseClick(users->m_pBtnExCancel, Qt::LeftButton);
            }
        });
        // Without a user the click ends at the users dialog, so a setup answer is scripted only
        // when one is chosen; otherwise AllMet would wait for a dialog that does not come.
        if (userChosen) modals.Then(AnswerSetup({"m_pIRdbWork1"}));
        app.Host().audio.calls.clear();
        app.Click(0);
        EXPECT_EQ(userCommands, 1) << userChosen;
        EXPECT_TRUE(modals.AllMet()) << userChosen;
        EXPECT_EQ(app.Host().audio.calls.size(), 1u) << "the name plays first";
        EXPECT_EQ(app.Panes()->GetActive(), userChosen ? 2 : 1) << userChosen;
        // The theme list records the choice only once there is a user: position 0 then, and -1
        // without one. The setup dialog is made when first needed, so it is still null if the
        // learner leaves the users dialog.
        EXPECT_EQ(app.Themes()->GetSelected(), userChosen ? 0 : -1) << userChosen;
        EXPECT_EQ(app.Mng()->GetSetupDialog() != nullptr, userChosen) << userChosen;
        // With a user current, the next click asks for none.
        if (userChosen) {
            ASSERT_EQ(app.Panes()->Switch(CAppPaneMng::PANE_THEME, 0), 1);
            EXPECT_EQ(app.Frame()->m_pLblUser2->text(), "Chosen");
            // The setup opens again and is cancelled; only the users dialog is skipped, so the
            // count stays at 1.
            modals.Then(AnswerSetup({}, false));
            app.Click(0);
            EXPECT_EQ(userCommands, 1);
        }
    }
}

TEST(ThemeClick, AThemeWhoseItemsCannotBeReadSaysSoAndThePaneWorksOn) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        int code;
    };
    const Case cases[] = {
        {"a missing item file", [] { std::filesystem::remove(treepaths::ItemFilePath(10, 2, 0)); }, 100},
        {"a damaged item file",
         [] { testsupport::WriteRaw(treepaths::ItemFilePath(10, 1, 0), std::string(40, '\x7F')); }, 100},
        {"no item in both languages",
         [] {
             // The file itself is valid, but its ids 90 and 91 have no partner in the other
             // language, so pairing the two files leaves nothing. That has a code of its own, 102,
             // while a missing and a damaged file both give 100.
             datatree::WriteItemFile(treepaths::ItemFilePath(10, 2, 0), 10, 2, {{90, "x"}, {91, "y"}});
         },
         102},
    };
    for (const Case& c : cases) {
        ThemeApp app({{10, 4, 2}, {11, 4, 2}});
        app.Init();
        app.AddUser();
        // The damage is done after the start, so it meets the load that the click causes and not
        // the one made by Init.
        c.damage();
        ModalScript modals;
        modals.Then(AnswerSetup({"m_pIRdbItem1", "m_pIRdbWork1"}));
        app.log.calls.clear();
        app.Click(0);
        EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{126, c.code}})) << c.name;
        // The failed load ends the chain before the switch: no fake pane is even prepared, and the
        // theme pane stays active.
        EXPECT_TRUE(app.log.calls.empty()) << c.name;
        EXPECT_EQ(app.Panes()->GetActive(), 1) << c.name;
        // The next theme works.
        modals.Then(AnswerSetup({}));
        app.Click(1);
        EXPECT_EQ(app.Panes()->GetActive(), 2) << c.name;
        EXPECT_EQ(app.Items()->GetNative().m_themeId, 11u) << c.name;
        EXPECT_TRUE(modals.AllMet()) << c.name;
    }
}

TEST(ThemeClick, AThemeThatOffersNoItemKindOpensNoSetup) {
    // A phrase theme without sentences and without its grammar.
    ThemeApp app({{1500, 0, 0, 0x6}, {10, 4, 2}});
    app.Init();
    app.AddUser();
    ModalScript modals;
    app.log.calls.clear();
    app.Click(app.PositionOf(1500));
    // The script is empty and met counts the dialogs that came up, so 0 means that the click ended
    // before the setup. A theme with nothing to offer is no error either, as the last check shows.
    EXPECT_EQ(modals.met, 0);
    EXPECT_TRUE(app.log.calls.empty());
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(ThemeClick, OnlyTheLeftButtonChoosesAndAMoveMarksTheTile) {
    ThemeApp app({{10, 4, 2}, {11, 4, 2}});
    app.Init();
    app.AddUser();
    ModalScript modals;
    TTileShape* shape = app.Mng()->GetGrid().GetAt(1)->GetShape();
    // The event goes straight to the tile's shape, the widget that takes the mouse. The queue is
    // run before the checks, so a choice that was only posted would be seen too.
    QTest::mouseClick(shape, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    ThemeApp::Pump();
    EXPECT_EQ(modals.met, 0);
    EXPECT_EQ(app.Mng()->GetSelected(), CItemMng::kNone);
    QTest::mouseMove(shape, QPoint(20, 20));
    // The second move ends at another point, so the pointer really travels within the tile.
    QTest::mouseMove(shape, QPoint(22, 22));
    // Hovering is kept apart from selecting: the tile under the mouse is marked by its pen width,
    // whereas a chosen tile is marked by its brush colour.
    EXPECT_EQ(app.Mng()->GetHover(), 1u);
    EXPECT_EQ(shape->GetPenWidth(), 4);
}

}  // namespace
