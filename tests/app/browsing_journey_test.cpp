// A new learner's first way through the program on the sample tree, through
// its real widgets: the languages, German chosen and confirmed, the themes, a
// theme that asks for a user, the new user, the list of a word theme with its
// pronunciations and an own recording made, played and deleted, the grammar
// of a phrase theme, and back to the themes; the user is still there after a
// restart.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "JourneyFixture.h"
#include "base/TreePaths.h"
#include "content/UserDsc.h"
#include "controls/ImgButton.h"
#include "dialogs/DlgUsers.h"
#include "platform/os/FileSystem.h"
#include "sound/SoundFixture.h"
#include "workspace/DscPane.h"
#include "workspace/ListPane.h"
#include "workspace/LngPane.h"
#include "workspace/dialogs/DlgDelUsrSnd.h"
#include "workspace/dialogs/DlgLngCnfr.h"
#include "workspace/dialogs/DlgThemeSet.h"
#include "workspace/items/ListItemMng.h"

namespace {

using journey::AnswerSetup;
using journey::ClickRadio;
using journey::ClickTheme;
using journey::Program;
using journey::SaveShot;

constexpr std::uint32_t kAnimals = 1;
constexpr std::uint32_t kGreetings = 1000;
constexpr std::int32_t kGerman = 2;

TEST(Journey, ANewLearnerBrowsesRecordsAndReadsTheGrammar) {
    journey::SoundEnvironment restore;
    testsupport::TempDir sound;
    // What the learner says into the microphone, in real time: a tone.
    soundkit::UseDiskDriver(sound, nullptr);
    testsupport::WriteRaw(sound / "in.raw", soundkit::Bytes(soundkit::Sine(22050, 1, 22050 * 6, 440)));

    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(program.Start());
    TFrmMain* w = program.Wnd();

    // The languages to learn; German, confirmed.
    auto* lngFrame = Program::Find<TFrameLng>("TFrameLng");
    ASSERT_NE(lngFrame, nullptr);
    TTileLabel* german = journey::TileOf(lngFrame, "German");
    ASSERT_NE(german, nullptr);
    program.OnModal([](QWidget* d) {
        auto* dialog = qobject_cast<TFrmLngCnfr*>(d);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->m_pBtnExOk, Qt::LeftButton);
    });
    program.OnModal(Program::CloseGreeting());
    QTest::mouseClick(german, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());

    // The themes of English and German, after the greeting.
    auto* themeFrame = Program::Find<TFrameTheme>("TFrameTheme");
    ASSERT_NE(themeFrame, nullptr);
    EXPECT_EQ(themeFrame->m_pLblLng2->text(), "German");
    EXPECT_EQ(themeFrame->m_pLblUser2->text(), "-");
    EXPECT_TRUE(w->m_pTlbBtnSearch->isEnabled());
    SaveShot(w, "browse_themes");

    // The animals ask for a user first: Anna is added and chosen; then the
    // list of their words.
    program.OnModal([](QWidget* d) {
        auto* users = qobject_cast<TFrmUsers*>(d);
        ASSERT_NE(users, nullptr) << "the users dialog was expected";
        QTest::keyClicks(users->m_pTxtUser, "Anna");
        QTest::mouseClick(users->m_pBtnExAdd, Qt::LeftButton);
        QTest::mouseClick(users->m_pBtnExOk, Qt::LeftButton);
    });
    program.OnModal(AnswerSetup({"m_pIRdbItem1", "m_pIRdbWork1"}));
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(program.ModalsMet());
    auto* listFrame = Program::Find<TFrameList>("TFrameList");
    ASSERT_NE(listFrame, nullptr) << "the list of the animals";
    EXPECT_TRUE(program.messages.empty());
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    ASSERT_EQ(users->GetCount(), 1u);
    EXPECT_STREQ(users->GetUser(0)->GetName(), "Anna");
    EXPECT_EQ(users->GetCurrent(), 0);

    // Each tile shows its picture and both texts, and plays its word.
    auto* pane = static_cast<CListPane*>(program.App().GetPaneMng().GetPane(CAppPaneMng::PANE_LIST));
    CListItemMng* mng = pane->GetListItemMng();
    ASSERT_GT(mng->GetTilesPerPage(), 0u);
    auto* first = dynamic_cast<CGfxItemTPT*>(mng->GetGrid().GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetImage()->GetPicture().isNull());
    EXPECT_FALSE(first->GetLabel1()->text().isEmpty());
    EXPECT_FALSE(first->GetLabel2()->text().isEmpty());
    SaveShot(w, "browse_list");
    QTest::mouseClick(first->GetShape(), Qt::LeftButton);
    EXPECT_TRUE(program.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING);
    ASSERT_TRUE(Program::WaitFor(
        [&] { return !(program.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING); }, 5000));

    // An own pronunciation of the first word: recorded, stopped after a
    // moment, played with a right click, then deleted.
    CText ownPath;
    ASSERT_EQ(program.App().GetDscMng().GetEduItemsDscMng()->GetLearned().GetSoundPath(
                  static_cast<std::uint32_t>(mng->GetOrder()[0]), ownPath, true),
              1);
    const std::string own = ownPath.GetText();
    EXPECT_EQ(own.rfind(treepaths::UserSoundDir(kAnimals, kGerman, treepaths::kKindWords), 0), 0u) << own;
    ASSERT_TRUE(listFrame->m_pIBtnRecord->isEnabled());
    QTimer::singleShot(400, [listFrame] {
        EXPECT_TRUE(listFrame->m_pIBtnStop->isEnabled());
        QTest::mouseClick(listFrame->m_pIBtnStop, Qt::LeftButton);
    });
    QTest::mouseClick(listFrame->m_pIBtnRecord, Qt::LeftButton);
    ASSERT_TRUE(Program::WaitFor([&] { return !program.App().IsWaiting(); }));
    EXPECT_TRUE(lexorin::os::FileExists(own)) << own;
    EXPECT_TRUE(listFrame->m_pIBtnDelete->isEnabled());
    QTest::mouseClick(first->GetShape(), Qt::RightButton);
    EXPECT_TRUE(program.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING) << "the own recording";
    ASSERT_TRUE(Program::WaitFor(
        [&] { return !(program.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING); }, 5000));
    program.OnModal([](QWidget* d) {
        auto* dialog = qobject_cast<TFrmDelUsrSnd*>(d);
        ASSERT_NE(dialog, nullptr);
        ClickRadio(dialog->m_pIRdbSelected);
        QTest::mouseClick(dialog->m_pBtnExOk, Qt::LeftButton);
    });
    QTest::mouseClick(listFrame->m_pIBtnDelete, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_FALSE(lexorin::os::FileExists(own));
    EXPECT_FALSE(listFrame->m_pIBtnDelete->isEnabled());

    // Back to the themes; the greetings' grammar; back again.
    QTest::mouseClick(w->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(Program::WaitFor([&] { return themeFrame->isVisible(); }));
    EXPECT_EQ(themeFrame->m_pLblUser2->text(), "Anna");
    program.OnModal(AnswerSetup({"m_pIRdbItem3"}));
    ASSERT_TRUE(ClickTheme(program, kGreetings));
    ASSERT_TRUE(program.ModalsMet());
    auto* dscFrame = Program::Find<TFrameDsc>("TFrameDsc");
    ASSERT_NE(dscFrame, nullptr) << "the greetings' grammar";
    EXPECT_NE(dscFrame->m_pRchTxtDsc->toPlainText().indexOf("Guten Tag"), -1);
    SaveShot(w, "browse_grammar");
    QTest::mouseClick(w->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(Program::WaitFor([&] { return themeFrame->isVisible(); }));
    EXPECT_TRUE(program.messages.empty());
    program.Exit();

    // At the next start Anna is current and German is learned.
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Restart());
    ASSERT_TRUE(program.ModalsMet());
    auto* themesAgain = Program::Find<TFrameTheme>("TFrameTheme");
    ASSERT_NE(themesAgain, nullptr) << "German is learned: the themes at start";
    EXPECT_EQ(themesAgain->m_pLblUser2->text(), "Anna");
    program.Exit();
}

}  // namespace
