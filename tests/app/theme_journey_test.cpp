// The themes of the sample tree as a learner of German meets them: the theme
// pane at start, its pages, and the session setup of a word and of a phrase
// theme. With LEXORIN_SHOTS naming a folder the screens are saved there.
#include <gtest/gtest.h>

#include <QLabel>

#include "JourneyFixture.h"
#include "base/AppCfg.h"
#include "lib/Writers.h"
#include "workspace/PaneMng.h"
#include "workspace/ThemePane.h"
#include "workspace/dialogs/DlgThemeSet.h"
#include "workspace/items/ThemeItemMng.h"

namespace {

using journey::Program;

using journey::ClickTheme;
using journey::SaveShot;

TEST(Journey, GermanThemesLeadToTheSessionSetup) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    // German was learned before.
    CAppCfg cfg;
    cfg.SetTextSetId(1);
    cfg.SetLearnedLngId(2);
    cfg.SetThemeType(3);
    ASSERT_TRUE(datatree::WriteAppCfg(program / "Data/AppCfg.dat", cfg));
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());

    auto* frame = Program::Find<TFrameTheme>("TFrameTheme");
    ASSERT_NE(frame, nullptr) << "the theme pane at start";
    EXPECT_EQ(frame->m_pLblInfo->text(), "Choose a theme");
    EXPECT_EQ(frame->m_pLblLng2->text(), "German");
    EXPECT_EQ(frame->m_pLblTType2->text(), "All themes");
    EXPECT_EQ(frame->m_pLblCount2->text().toStdString(),
              std::to_string(program.App().GetDscMng().GetThemeDscMng()->GetCount()));
    EXPECT_GE(program.App().GetDscMng().GetThemeDscMng()->GetCount(), 32u);
    EXPECT_EQ(frame->m_pLblUser2->text(), "-");
    Program::Pump(100);
    SaveShot(program.Wnd(), "theme-pane");

    // The sample tree has no user yet; the one a learner adds is current.
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    const std::int32_t u = users->Add();
    ASSERT_GE(u, 0);
    users->GetUser(u)->SetName("Anna");
    users->SetCurrent(u);

    // A word theme: words and sentences, list, teach and test.
    program.OnModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFrmThemeSet*>(w);
        ASSERT_NE(dlg, nullptr);
        Program::Pump(50);
        EXPECT_TRUE(dlg->m_pIRdbItem1->isVisible());
        EXPECT_FALSE(dlg->m_pIRdbItem3->isVisible());
        EXPECT_TRUE(dlg->m_pIRdbItem1->isChecked());
        EXPECT_TRUE(dlg->m_pIRdbWork1->isChecked());
        SaveShot(dlg, "setup-words");
        QTest::mouseClick(dlg->m_pBtnExCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickTheme(program, 1));
    ASSERT_TRUE(program.ModalsMet());

    // A phrase theme with its grammar: the description instead of words.
    program.OnModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFrmThemeSet*>(w);
        ASSERT_NE(dlg, nullptr);
        Program::Pump(50);
        EXPECT_FALSE(dlg->m_pIRdbItem1->isVisible());
        EXPECT_TRUE(dlg->m_pIRdbItem3->isChecked());
        EXPECT_FALSE(dlg->m_pIRdbWork1->isEnabled());
        SaveShot(dlg, "setup-phrases");
        QTest::mouseClick(dlg->m_pBtnExCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickTheme(program, 1000));
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_TRUE(program.messages.empty());
    program.Exit();
}

}  // namespace
