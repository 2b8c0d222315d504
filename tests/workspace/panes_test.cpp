// The pane switch, page stepping and the toolbar commands that act on the
// active pane.
#include <gtest/gtest.h>

#include <QTimer>

#include "WorkspaceFixture.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"

namespace {

using wstest::TestPane;
using wstest::WorkspaceApp;

// The panes are fakes that log their calls: P for prepare, S for show and H for hide, then the
// pane's index and, after P and S, the argument in brackets. The old pane is hidden only once the
// new one is prepared, so a refusal at that step changes nothing on screen. A refusal at show
// comes after the old pane is gone, and then no pane is active.
TEST(PaneSwitch, PreparesTheNewPaneBeforeHidingTheOld) {
    struct Case {
        const char* name;
        std::int32_t activeBefore;  // switched to first, -1: none
        std::uint32_t target;
        int prepare, show;
        int result;
        std::int32_t activeAfter;
        const char* calls;  // after the first switch
    };
    // The fourth row traced: the switch from pane 1 to 2 logs P2(7), hides pane 1 with H1, then
    // S2(7) returns 0, so pane 2 is hidden again with H2 and the active index becomes -1. A pane
    // switched to itself is not hidden first, so a failed show leaves it active. A bad index
    // returns 0 before any pane is called.
    const Case cases[] = {
        {"first pane", -1, 1, 1, 1, 1, 1, "P1(7) S1(7)"},
        {"another pane", 1, 2, 1, 1, 1, 2, "P2(7) H1 S2(7)"},
        {"preparation fails: the old pane stays", 1, 2, 0, 1, 0, 1, "P2(7)"},
        {"show fails after the old was hidden: none", 1, 2, 1, 0, 0, -1, "P2(7) H1 S2(7) H2"},
        {"the same pane again: no hide", 1, 1, 1, 1, 1, 1, "P1(7) S1(7)"},
        {"the same pane fails to show: it stays active", 1, 1, 1, 0, 0, 1, "P1(7) S1(7)"},
        {"index 5", 1, 5, 1, 1, 0, 1, ""},
        {"index -1", 1, 0xFFFFFFFFu, 1, 1, 0, 1, ""},
        {"a pane the program does not have", 1, 4, 1, 1, 0, 1, ""},
    };
    for (const Case& c : cases) {
        WorkspaceApp app;
        app.InitWithTestPanes();
        if (c.activeBefore >= 0) {
            ASSERT_EQ(app.Panes()->Switch(static_cast<std::uint32_t>(c.activeBefore), 0), 1);
        }
        // Without this the log would still hold the calls of the first switch.
        app.log.calls.clear();
        // Only panes 0 to 3 have a fake to set up; the rows with 4, 5 and 0xFFFFFFFF must not
        // index app.panes.
        if (c.target < 4) {
            app.panes[c.target]->prepareResult = c.prepare;
            app.panes[c.target]->showResult = c.show;
        }
        EXPECT_EQ(app.Panes()->Switch(c.target, 7), c.result) << c.name;
        EXPECT_EQ(app.Panes()->GetActive(), c.activeAfter) << c.name;
        EXPECT_EQ(app.log.Joined(), c.calls) << c.name;
        // What is on screen matches what is active.
        for (std::uint32_t i = 0; i < 4; ++i) {
            // isVisibleTo asks whether the frame would show if the window did, so the check does
            // not depend on the window itself being shown. A null frame counts as not visible.
            // With activeAfter -1 no index matches, so all four panes must be hidden.
            QWidget* frame = app.panes[i]->GetFrame();
            EXPECT_EQ(frame && frame->isVisibleTo(app.Wnd()), static_cast<std::int32_t>(i) == c.activeAfter)
                << c.name << ", pane " << i;
        }
        EXPECT_TRUE(app.Host().errors.empty()) << c.name;
    }
}

TEST(PaneSwitch, AFailedPreparationKeepsTheShownPanesToolbar) {
    WorkspaceApp app({.learnable = 2});
    app.InitWithTestPanes();
    // With two learnable languages none is chosen at the start, so the test picks one before it
    // switches to a pane.
    app.Host().GetDscMng().GetLngDscMng()->SetCurrent(0);
    ASSERT_EQ(app.Panes()->Switch(1, 0), 1);
    const std::uint16_t themeToolbar = app.Wnd()->GetToolbarState();
    EXPECT_TRUE(app.Wnd()->m_pTlbBtnExit->isEnabled());

    // The list pane sets Back only, then fails.
    app.panes[2]->prepareResult = 0;
    EXPECT_EQ(app.Panes()->Switch(2, 1), 0);
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    // The whole mask is compared, so any bit that pane 2 changed during its failed preparation
    // would show up here.
    EXPECT_EQ(app.Wnd()->GetToolbarState(), themeToolbar);
}

// Pane 3 fails only in show, when pane 1 is already hidden. With no active pane the toolbar must
// fall back to the commands that need none: Language, Exit, Search, User and Theme type. Back,
// Prev and Print act on the active pane and must be off.
TEST(PaneSwitch, AFailedShowLeavesTheCommandsThatLeadOn) {
    WorkspaceApp app({.learnable = 2});
    app.InitWithTestPanes();
    app.Host().GetDscMng().GetLngDscMng()->SetCurrent(0);
    ASSERT_EQ(app.Panes()->Switch(1, 0), 1);
    app.panes[3]->showMask = 0x4;
    app.panes[3]->showResult = 0;
    EXPECT_EQ(app.Panes()->Switch(3, 1), 0);
    EXPECT_EQ(app.Panes()->GetActive(), -1);
    TFrmMain* w = app.Wnd();
    for (auto [button, enabled] : {std::pair{w->m_pTlbBtnLng, true}, std::pair{w->m_pTlbBtnExit, true},
                                   std::pair{w->m_pTlbBtnSearch, true}, std::pair{w->m_pTlbBtnUser, true},
                                   std::pair{w->m_pTlbBtnTType, true}, std::pair{w->m_pTlbBtnBack, false},
                                   std::pair{w->m_pTlbBtnPrev, false}, std::pair{w->m_pTlbBtnPrint, false}}) {
        EXPECT_EQ(button->isEnabled(), enabled) << button->text().toStdString();
    }
}

// Index 4 and index 5 both give null, so a caller cannot tell a pane that was not created from an
// index out of range. Destroy hides the active pane first; afterwards lookups give null and a
// switch returns 0.
TEST(PaneSwitch, PanesExistOnlyBetweenCreateAndDestroy) {
    WorkspaceApp app;
    app.InitWithTestPanes();
    EXPECT_NE(app.Panes()->GetPane(0), nullptr);
    EXPECT_EQ(app.Panes()->GetPane(4), nullptr);
    EXPECT_EQ(app.Panes()->GetPane(5), nullptr);
    ASSERT_EQ(app.Panes()->Switch(2, 0), 1);
    app.log.calls.clear();
    app.Panes()->Destroy();
    EXPECT_EQ(app.log.Joined(), "H2");
    EXPECT_EQ(app.Panes()->GetActive(), -1);
    EXPECT_EQ(app.Panes()->GetPane(0), nullptr);
    EXPECT_EQ(app.Panes()->Switch(0, 0), 0);
}

TEST(PaneSwitch, APostedSwitchReachesThePane) {
    WorkspaceApp app;
    app.InitWithTestPanes();
    // The two message parameters are the pane index and the argument for prepare and show: 3 and 1
    // come back as P3(1) S3(1).
    lexorin::PostMessage(app.Wnd(), lexorin::WM_APP_PANE_SWITCH, 3, 1);
    EXPECT_EQ(app.Panes()->GetActive(), -1);  // not before it is dispatched
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Panes()->GetActive(), 3);
    EXPECT_EQ(app.log.Joined(), "P3(1) S3(1)");
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(PageStepping, PrevAndNextStepThroughThePages) {
    WorkspaceApp app;
    app.InitWithTestPanes(8);  // three tiles a page: pages 0, 1, 2
    ASSERT_EQ(app.Panes()->Switch(1, 0), 1);
    auto* mng = dynamic_cast<CItemMngPS*>(app.panes[1]->GetItemMng());
    ASSERT_NE(mng, nullptr);
    ASSERT_EQ(mng->GetPageCount(), 3u);
    TFrmMain* w = app.Wnd();
    // All ten buttons are enabled by hand, so that clicks at the first and last page test the
    // limits of the stepping itself and not just a disabled button.
    w->SetToolbarState(0x3FF);

    struct Step {
        TToolButton* button;
        std::uint32_t page;
    };
    // Eight items at three a page fill pages of 3, 3 and 2. Prev on page 0 and Next on page 2 stay
    // where they are instead of wrapping round.
    const Step steps[] = {{w->m_pTlbBtnPrev, 0}, {w->m_pTlbBtnNext, 1}, {w->m_pTlbBtnNext, 2},
                          {w->m_pTlbBtnNext, 2}, {w->m_pTlbBtnPrev, 1}, {w->m_pTlbBtnPrev, 0}};
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(mng->GetCurrentPage(), s.page);
    }
    // ShowPage jumps straight to an index. Index 3 is one past the last page: it gives 0 and the
    // page stays as it was.
    EXPECT_EQ(app.panes[1]->ShowPage(2), 1);
    EXPECT_EQ(app.panes[1]->ShowPage(0), 1);
    EXPECT_EQ(mng->GetCurrentPage(), 0u);
    EXPECT_EQ(app.panes[1]->ShowPage(3), 0);
    EXPECT_EQ(mng->GetCurrentPage(), 0u);
}

TEST(PageStepping, APaneWithoutPagesIgnoresThem) {
    WorkspaceApp app;
    // No items means no pages, so even page 0 is refused.
    app.InitWithTestPanes(0);
    ASSERT_EQ(app.Panes()->Switch(3, 0), 1);
    app.Wnd()->SetToolbarState(0x3FF);
    EXPECT_EQ(app.panes[3]->ShowPage(-2), 0);
    EXPECT_EQ(app.panes[3]->ShowPage(0), 0);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnPrev, Qt::LeftButton);
    EXPECT_EQ(app.Panes()->GetActive(), 3);
}

TEST(Toolbar, PrevNextAndBackWaitForAWaitToEnd) {
    WorkspaceApp app;
    app.InitWithTestPanes(8);
    ASSERT_EQ(app.Panes()->Switch(1, 0), 1);
    TFrmMain* w = app.Wnd();
    w->SetToolbarState(0x3FF);
    auto* mng = dynamic_cast<CItemMngPS*>(app.panes[1]->GetItemMng());
    app.log.calls.clear();

    // The timer fires inside Wait, so the clicks arrive while the program waits. If they were
    // obeyed, the page would go 0, 1, 2 and back to 1 and the log would hold a B1; page 0 and an
    // empty log show that they were dropped.
    QTimer::singleShot(10, [w] {
        for (TToolButton* b : {w->m_pTlbBtnNext, w->m_pTlbBtnNext, w->m_pTlbBtnBack, w->m_pTlbBtnPrev})
            QTest::mouseClick(b, Qt::LeftButton);
    });
    app.Host().Wait(60);
    EXPECT_EQ(mng->GetCurrentPage(), 0u);
    EXPECT_EQ(app.log.Joined(), "");

    // Page 1 after this single Next also shows that no earlier click was kept for later.
    QTest::mouseClick(w->m_pTlbBtnNext, Qt::LeftButton);
    QTest::mouseClick(w->m_pTlbBtnBack, Qt::LeftButton);
    EXPECT_EQ(mng->GetCurrentPage(), 1u);
    EXPECT_EQ(app.log.Joined(), "U1(3) B1");
}

TEST(Toolbar, CommandsWithoutAnActivePaneDoNothing) {
    WorkspaceApp app;
    app.InitWithTestPanes(8);
    TFrmMain* w = app.Wnd();
    for (TToolButton* b : {w->m_pTlbBtnPrev, w->m_pTlbBtnNext, w->m_pTlbBtnBack, w->m_pTlbBtnPrint})
        QTest::mouseClick(b, Qt::LeftButton);
    // User, Search and Theme type open their dialogs all the same; closed,
    // they have no pane to tell.
    std::vector<std::string> dialogs;
    for (TToolButton* b : {w->m_pTlbBtnUser, w->m_pTlbBtnSearch, w->m_pTlbBtnTType}) {
        // The handler must be in place before the click that opens the dialog, since its Escape is
        // what closes it.
        testsupport::OnNextModal([&dialogs](QWidget* d) {
            dialogs.push_back(d->objectName().toStdString());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(b, Qt::LeftButton);
    }
    WorkspaceApp::Pump();
    EXPECT_EQ(dialogs, (std::vector<std::string>{"TFrmUsers", "TFrmSearch", "TFrmTType"}));
    EXPECT_EQ(app.log.Joined(), "");
    EXPECT_TRUE(app.Host().errors.empty());
    EXPECT_EQ(app.Panes()->GetActive(), -1);
}

TEST(Toolbar, LanguageSwitchesToTheLanguagePaneEvenWhenItIsShown) {
    WorkspaceApp app({.learnable = 2});
    app.InitWithTestPanes();
    // The second click prepares and shows the pane again, with no H0 in between.
    QTest::mouseClick(app.Wnd()->m_pTlbBtnLng, Qt::LeftButton);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnLng, Qt::LeftButton);
    EXPECT_EQ(app.log.Joined(), "P0(0) S0(0) P0(0) S0(0)");
    EXPECT_EQ(app.Panes()->GetActive(), 0);
}

TEST(Toolbar, HelpGoesToTheShownPanesContext) {
    WorkspaceApp app;
    app.InitWithTestPanes();
    EXPECT_EQ(app.Wnd()->GetHelpContext(), 0);
    app.panes[2]->helpContext = 1004;
    ASSERT_EQ(app.Panes()->Switch(2, 0), 1);
    EXPECT_EQ(app.Wnd()->GetHelpContext(), 1004);
}

}  // namespace
