// A learner's way through the users dialog on the sample tree, which has no
// users yet: the toolbar's User button, a new user, a name already taken, and
// the user kept at exit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTimer>

#include "JourneyFixture.h"
#include "base/AppCfg.h"
#include "content/UserDsc.h"
#include "dialogs/DlgUsers.h"

namespace {

using journey::Program;

// Writes a picture of the screen when LEXORIN_SHOTS names a folder.
void ShotOfScreen(const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (dir.isEmpty()) return;
    if (QScreen* s = QGuiApplication::primaryScreen())
        s->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

TEST(UsersJourney, ANewUserIsAddedChosenAndKeptAtExit) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    namespace fs = std::filesystem;
    ASSERT_FALSE(fs::exists(program / "Users")) << "the sample tree starts without users";
    // A new learner starts on the language pane.
    ASSERT_TRUE(program.Start());

    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmUsers*>(w), nullptr);
        auto* name = Program::Find<QLineEdit>("m_pTxtUser");
        ASSERT_NE(name, nullptr);
        // Once the window system has made the dialog the active window.
        Program::WaitFor([name] { return name->hasFocus(); }, 1000);
        EXPECT_TRUE(name->hasFocus()) << "no users: the name has the focus";
        QTest::keyClicks(name, "Anna");
        ASSERT_TRUE(Program::Click("m_pBtnExAdd"));
        // The same name once more, from the loop: the message box opens.
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExAdd"); });
    });
    program.OnModal([](QWidget* box) {
        ShotOfScreen("users_dialog_refusal");
        QTest::mouseClick(qobject_cast<TFrmMsgBox*>(box)->m_pBtnEx1, Qt::LeftButton);
        QTimer::singleShot(50, [] { Program::Click("m_pBtnExOk"); });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnUser, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(program.messages.back(), "Anna is already taken. Please choose another name.");
    EXPECT_EQ(Program::FindNow<TFrmUsers>("TFrmUsers"), nullptr) << "closed";
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    ASSERT_EQ(users->GetCount(), 1u);
    EXPECT_EQ(users->GetCurrent(), 0);

    program.Exit();
    // The exit made the folder, the user's file and the remembered name.
    CUserDsc anna;
    ASSERT_EQ(anna.Load((program / "Users/00.dat").c_str()), 1);
    EXPECT_STREQ(anna.GetName(), "Anna");
    CAppCfg cfg;
    ASSERT_EQ(cfg.Load(*g_AppFile), 1);
    char last[CAppCfg::kLastUserField];
    cfg.GetLastUserName(last, sizeof last);
    EXPECT_STREQ(last, "Anna");
}

}  // namespace
