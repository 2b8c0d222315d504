// A new learner's first start on the sample tree: the languages to learn,
// and the confirmation of one of them.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

#include "JourneyFixture.h"
#include "controls/ButtonEx.h"
#include "platform/Messages.h"
#include "workspace/DscPane.h"
#include "workspace/LngPane.h"
#include "workspace/PaneMng.h"
#include "workspace/dialogs/DlgLngCnfr.h"
#include "workspace/items/GfxItem.h"

namespace {

using journey::Program;

using journey::SaveShot;
using journey::TileNames;
using journey::TileOf;

TEST(Journey, AFirstStartOffersTheLanguagesToLearn) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(program.Start());
    auto* frame = Program::Find<TFrameLng>("TFrameLng");
    ASSERT_NE(frame, nullptr) << "no language pane";
    EXPECT_TRUE(program.messages.empty());
    EXPECT_EQ(program.App().GetAppUI()->GetPaneMng()->GetActive(), 0);
    EXPECT_EQ(TileNames(frame), (std::vector<std::string>{"French", "German", "Spanish"}));
    EXPECT_EQ(frame->m_pLblCount2->text(), "3");
    EXPECT_EQ(frame->m_pLblUser2->text(), "-");
    EXPECT_EQ(frame->m_pLblPage2->text(), "1 / 1");
    // No language was learned: no way back; Language leads nowhere new.
    TFrmMain* w = program.Wnd();
    EXPECT_FALSE(w->m_pTlbBtnBack->isEnabled());
    EXPECT_FALSE(w->m_pTlbBtnSearch->isEnabled());
    EXPECT_TRUE(w->m_pTlbBtnUser->isEnabled());
    EXPECT_TRUE(w->m_pTlbBtnExit->isEnabled());
    EXPECT_FALSE(w->m_pTlbBtnLng->isEnabled());
    SaveShot(w, "journey_language_pane");

    // German asks first, with its flag and name; Cancel keeps the pane and
    // the tile chosen.
    TTileLabel* german = TileOf(frame, "German");
    ASSERT_NE(german, nullptr);
    bool seen = false;
    program.OnModal([&](QWidget* d) {
        auto* dialog = qobject_cast<TFrmLngCnfr*>(d);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->m_pLblLngName->text(), "German");
        EXPECT_FALSE(dialog->m_pImgLngPic->pixmap().isNull());
        SaveShot(dialog, "journey_language_confirmation");
        QTest::mouseClick(dialog->m_pBtnExCancel, Qt::LeftButton);
    });
    QTest::mouseClick(german, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_TRUE(seen);
    EXPECT_EQ(program.App().GetDscMng().GetLngDscMng()->GetCurrent(), -1);
    EXPECT_EQ(Program::FindNow<TFrameLng>("TFrameLng"), frame);
    program.Exit();
}

TEST(Journey, APhraseThemeShowsItsGrammar) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(program.Start());
    ASSERT_NE(Program::Find<TFrameLng>("TFrameLng"), nullptr);
    // German learned and its themes loaded, as a choice leaves them; the
    // theme pane's click on the greetings asks for their description.
    CAppDscMng& dsc = program.App().GetDscMng();
    CLngDscMng* lngs = dsc.GetLngDscMng();
    for (std::uint32_t i = 0; i < lngs->GetCount(); ++i)
        if (lngs->GetAt(i)->GetId() == 2) lngs->SetCurrent(static_cast<std::int32_t>(i));
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    ASSERT_EQ(themes->LoadThemes(), 1);
    themes->SetThemeType(CThemeDscMng::kTypeAll);
    themes->SetSelected(static_cast<std::uint32_t>(themes->IndexOfId(1000)));
    lexorin::PostMessage(program.Wnd(), lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_DESCRIPTION, 1);
    auto* frame = Program::Find<TFrameDsc>("TFrameDsc");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(program.messages.empty());
    const std::string text = frame->m_pRchTxtDsc->toPlainText().toStdString();
    EXPECT_EQ(text.rfind("Greetings in German\n", 0), 0u) << text;
    EXPECT_NE(text.find("Wie hei\u00DFt du?"), std::string::npos);
    EXPECT_EQ(frame->m_pLblTheme2->text(), "Greetings");
    SaveShot(program.Wnd(), "journey_description_pane");
    program.Exit();
}

}  // namespace
