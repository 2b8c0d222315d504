// The program on a tree built for German speakers, as a German learner
// first meets it: the toolbar, the panes and the dialogs speak German, and
// English, French and Spanish are offered to learn.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdio>
#include <string>

#include "JourneyFixture.h"
#include "controls/ButtonEx.h"
#include "support/TempTree.h"
#include "workspace/LngPane.h"
#include "workspace/ThemePane.h"
#include "workspace/dialogs/DlgLngCnfr.h"

namespace {

using journey::Program;
using journey::TileNames;
using journey::TileOf;

// The builder's tree of that native language, in the folder.
bool BuildTree(const std::string& native, const std::string& tree, std::string& out) {
    const std::string cmd = std::string("'") + DATATREE_EXE + "' build --native " + native + " '" +
                            LEXORIN_DATA_SOURCES + "' '" + tree + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    return pclose(p) == 0;
}

TEST(NativeLanguageJourney, TheProgramStartedForGermanSpeaksGermanAndOffersTheOtherThree) {
    testsupport::TempDir tree;
    std::string built;
    ASSERT_TRUE(BuildTree("de", tree.Path(), built)) << built;
    Program program(tree.Path());
    ASSERT_TRUE(program.HasTree());
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(program.messages.empty());

    TFrmMain* w = program.Wnd();
    QStringList captions;
    for (QAbstractButton* b :
         {w->m_pTlbBtnPrev, w->m_pTlbBtnNext, w->m_pTlbBtnBack, w->m_pTlbBtnSearch, w->m_pTlbBtnPrint,
          w->m_pTlbBtnTType, w->m_pTlbBtnUser, w->m_pTlbBtnLng, w->m_pTlbBtnAbout, w->m_pTlbBtnExit})
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Vorige", "Nächste", "Zurück", "Suchen", "Drucken", "Themenart",
                                     "Benutzer", "Sprache", "Hilfe", "Beenden"}));

    // The languages to learn, by their German names, in German order.
    auto* lngFrame = Program::Find<TFrameLng>("TFrameLng");
    ASSERT_NE(lngFrame, nullptr) << "no language pane";
    EXPECT_EQ(lngFrame->m_pLblInfo->text(), "Wählen Sie die Sprache, die Sie lernen möchten");
    EXPECT_EQ(lngFrame->m_pLblUser1->text(), "Benutzer");
    EXPECT_EQ(TileNames(lngFrame), (std::vector<std::string>{"Englisch", "Französisch", "Spanisch"}));

    // English asks in German, and is then learned: the themes show their
    // German names, the greeting box its German lines.
    TTileLabel* english = TileOf(lngFrame, "Englisch");
    ASSERT_NE(english, nullptr);
    program.OnModal([](QWidget* d) {
        auto* dialog = qobject_cast<TFrmLngCnfr*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_pSttLbl1->text(), "Diese Sprache lernen?");
        EXPECT_EQ(dialog->m_pLblLngName->text(), "Englisch");
        EXPECT_EQ(dialog->m_pBtnExCancel->text(), "Abbrechen");
        QTest::mouseClick(dialog->m_pBtnExOk, Qt::LeftButton);
    });
    program.OnModal(Program::CloseGreeting());
    QTest::mouseClick(english, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    auto* themeFrame = Program::Find<TFrameTheme>("TFrameTheme");
    ASSERT_NE(themeFrame, nullptr) << "no theme pane";
    EXPECT_EQ(themeFrame->m_pLblInfo->text(), "Wählen Sie ein Thema");
    EXPECT_EQ(themeFrame->m_pLblLng2->text(), "Englisch");
    EXPECT_EQ(themeFrame->m_pLblTType2->text(), "Alle Themen");
    EXPECT_NE(TileOf(themeFrame, "Tiere"), nullptr);
    EXPECT_NE(TileOf(themeFrame, "Animals"), nullptr);
    program.Exit();
}

}  // namespace
