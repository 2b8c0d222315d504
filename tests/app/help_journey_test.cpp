// Help as a learner asks for it: F1 on a pane and in a dialog, and About,
// each opening the help window at its own page.
#include <gtest/gtest.h>

#include <QTest>

#include "JourneyFixture.h"
#include "base/AppCfg.h"
#include "dialogs/DlgUsers.h"
#include "lib/Writers.h"
#include "platform/HelpViewer.h"

namespace {

using journey::Program;

TEST(Journey, F1AndAboutOpenTheHelpAtTheirPages) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    if (!std::filesystem::exists(program / "Lexorin.chm")) GTEST_SKIP() << "the build made no help file";
    // German learned: the themes at start.
    CAppCfg cfg;
    cfg.SetTextSetId(1);
    cfg.SetLearnedLngId(2);
    cfg.SetThemeType(3);
    ASSERT_TRUE(datatree::WriteAppCfg(program / "Data/AppCfg.dat", cfg));
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_NE(Program::Find("TFrameTheme"), nullptr);
    TFrmMain* w = program.Wnd();

    // F1 on the theme pane: the page of the themes.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
    lexorin::CHelpViewer* viewer = lexorin::HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(Program::WaitFor([&] { return viewer->isVisible(); }));
    EXPECT_EQ(viewer->CurrentContext(), 1005);
    EXPECT_FALSE(viewer->CurrentTopic().isEmpty());
    const QString themesTopic = viewer->CurrentTopic();

    // F1 in the users dialog: the page of the users.
    program.OnModal([&](QWidget* d) {
        ASSERT_NE(qobject_cast<TFrmUsers*>(d), nullptr);
        QTest::keyClick(d, Qt::Key_F1);
        EXPECT_EQ(viewer->CurrentContext(), 1011);
        EXPECT_NE(viewer->CurrentTopic(), themesTopic);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(w->m_pTlbBtnUser, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());

    // About on the theme pane opens its help too.
    QTest::mouseClick(w->m_pTlbBtnAbout, Qt::LeftButton);
    EXPECT_EQ(viewer->CurrentContext(), 1005);
    viewer->close();
    program.Exit();
}

}  // namespace
