// A learner's sessions on the sample tree through the program's own widgets:
// a teach run answered right to its results table, then a test with two
// mistakes whose result is stored, ranked the next time and written at exit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "JourneyFixture.h"
#include "base/TreePaths.h"
#include "platform/CodePage.h"
#include "platform/Messages.h"
#include "workspace/EduPane.h"
#include "workspace/PaneMng.h"
#include "workspace/dialogs/DlgEduRes.h"
#include "workspace/dialogs/DlgEduSet.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/items/EduItemMng.h"

namespace {

using journey::Program;

constexpr std::uint32_t kTeach = kSessionSentences | kSessionTeach | kSessionChoose;
constexpr std::uint32_t kTest = kSessionSentences | kSessionTest | kSessionChoose;
// The sample theme "Animals" with its ten sentences.
constexpr std::uint32_t kThemeId = 1;
constexpr std::int32_t kGerman = 2;

void Shot(QWidget* w, const char* name);

class Learner {
public:
    explicit Learner(Program& program) : m_program(program), m_dsc(program.App().GetDscMng()) {}

    // German as the learned language, the theme selected, a new current user.
    void Prepare() {
        CLngDscMng* lngs = m_dsc.GetLngDscMng();
        for (std::uint32_t i = 0; i < lngs->GetCount(); ++i)
            if (lngs->GetAt(i)->GetId() == kGerman) lngs->SetCurrent(static_cast<std::int32_t>(i));
        ASSERT_EQ(m_dsc.GetThemeDscMng()->LoadThemes(), 1);
        CThemeDscMng* themes = m_dsc.GetThemeDscMng();
        themes->SetThemeType(CThemeDscMng::kTypeAll);
        for (std::uint32_t i = 0; i < themes->GetCount(); ++i)
            if (themes->GetAt(i)->GetId() == kThemeId) m_theme = static_cast<std::int32_t>(i);
        ASSERT_GE(m_theme, 0);
        themes->SetSelected(static_cast<std::uint32_t>(m_theme));
        CUserDscMng* users = m_dsc.GetUserDscMng();
        const std::int32_t u = users->Add();
        users->GetUser(u)->SetName("Lena");
        users->SetCurrent(u);
    }

    // What the theme pane does once a session is set up.
    void Open(std::uint32_t flags) {
        m_dsc.GetThemeDscMng()->SetSessionFlags(flags);
        ASSERT_EQ(m_dsc.GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(m_theme), flags), 1);
        lexorin::PostMessage(m_program.Wnd(), lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_LEARNING, 1);
    }

    CEduPane* Pane() { return static_cast<CEduPane*>(m_program.App().GetPaneMng().GetPane(3)); }
    bool OnThemes() { return m_program.App().GetPaneMng().GetActive() == CAppPaneMng::PANE_THEME; }

    // Answers by clicking tiles until `done`: wrong for the first `wrong`
    // answers, right afterwards. The number of answers given.
    int Answer(int wrong, const bool& done) {
        EXPECT_TRUE(Program::WaitFor(
            [&] { return Pane() && Pane()->GetEduFrame() && Pane()->GetEduFrame()->m_pTmrEdu->isActive(); }));
        // Whole seconds between the items add nothing to what is tried here.
        Pane()->GetEduFrame()->m_pTmrEdu->setInterval(50);
        int answers = 0;
        while (!done && answers < 60) {
            QLabel* text = Pane()->GetEduFrame()->m_pLblText;
            if (!Program::WaitFor(
                    [&] { return done || (!text->text().isEmpty() && !Pane()->GetActive()->IsBusy()); }))
                break;
            if (done) break;
            const std::uint32_t asked = ItemOfLearned(text->text());
            EXPECT_NE(asked, CItemMng::kNone) << text->text().toStdString();
            const QString native = Native(answers < wrong ? (asked + 1) % Count() : asked);
            QLabel* tile = nullptr;
            for (QLabel* l : Pane()->GetEduFrame()->findChildren<QLabel*>())
                if (l->isVisible() && l->text() == native) tile = l;
            EXPECT_NE(tile, nullptr) << native.toStdString();
            if (!tile) break;
            ++answers;
            if (answers == 2) Shot(m_program.Wnd(), "journey_choose_sentences");
            QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        }
        return answers;
    }

private:
    std::uint32_t Count() { return m_dsc.GetEduItemsDscMng()->GetNative().GetItems().GetViewCount(); }
    QString Native(std::uint32_t i) {
        return lexorin::Decode(m_dsc.GetEduItemsDscMng()->GetNative().GetItems().GetViewItem(i)->m_pText, 0);
    }
    // The item whose learned text the answer line shows (nothing is hidden at level 1).
    std::uint32_t ItemOfLearned(const QString& shown) {
        const CEduItemListRO& learned = m_dsc.GetEduItemsDscMng()->GetLearned().GetItems();
        for (std::uint32_t i = 0; i < learned.GetViewCount(); ++i)
            if (lexorin::Decode(learned.GetViewItem(i)->m_pText, 0) == shown) return i;
        return CItemMng::kNone;
    }

    Program& m_program;
    CAppDscMng& m_dsc;
    std::int32_t m_theme = -1;
};

TEST(Journey, TeachThenTestWithTwoMistakesRankedTheNextTime) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(program.Start());
    Learner learner(program);
    learner.Prepare();

    // Teach: every answer right, up to the results table.
    bool table = false;
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmEduSet*>(w), nullptr);
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmEduRes*>(w);
        ASSERT_NE(res, nullptr);
        table = true;
        EXPECT_EQ(res->m_pLsvRes->topLevelItemCount(), 10);
        EXPECT_EQ(res->m_pSttRes->text(), "Average success (100%)");
        for (int i = 0; i < res->m_pLsvRes->topLevelItemCount(); ++i)
            EXPECT_EQ(res->m_pLsvRes->topLevelItem(i)->text(1), "100%");
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    learner.Open(kTeach);
    const int taught = learner.Answer(0, table);
    EXPECT_TRUE(table);
    EXPECT_GE(taught, 10);
    ASSERT_TRUE(program.ModalsMet());
    // The end of the session leads back to the themes.
    ASSERT_TRUE(program.WaitFor([&] { return learner.OnThemes(); }));

    // A test: the first two answers wrong.
    bool result = false;
    program.OnModal([](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(0), "?");
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmTestRes*>(w);
        ASSERT_NE(res, nullptr);
        result = true;
        EXPECT_EQ(res->m_pSttTRMistake2->text(), "2");
        EXPECT_EQ(res->m_pSttTRSuccess2->text(), "80%");
        EXPECT_EQ(res->m_pSttBRMistake2->text(), "?");
        EXPECT_FALSE(res->m_pLblInfo->text().isEmpty());
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    learner.Open(kTest);
    EXPECT_EQ(learner.Answer(2, result), 10);
    EXPECT_TRUE(result);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(program.WaitFor([&] { return learner.OnThemes(); }));
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    const CUserResDsc* stored =
        users->GetUser(users->GetCurrent())->GetResults().Find(kGerman, kThemeId, kTest);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mistakes, 2u);

    // The next time the test's settings rank her first.
    program.OnModal([](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        QTreeWidgetItem* row = set->m_pLsvRes->topLevelItem(0);
        EXPECT_EQ(row->text(0), "1");
        EXPECT_EQ(row->text(1), "Lena");
        EXPECT_EQ(row->text(2), "2");
        EXPECT_EQ(row->text(3), "80%");
        EXPECT_TRUE(row->isSelected());
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    learner.Open(kTest);
    ASSERT_TRUE(program.ModalsMet());

    // Exit writes her file with the result.
    program.Exit();
    CUserDsc saved;
    ASSERT_EQ(saved.Load(treepaths::UserFilePath(0).c_str()), 1);
    EXPECT_STREQ(saved.GetName(), "Lena");
    const CUserResDsc* kept = saved.GetResults().Find(kGerman, kThemeId, kTest);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mistakes, 2u);
}

// Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
void Shot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

TEST(Journey, ATypedWordTestAtLevelTwoHidesLettersAndRunsItsClock) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(program.Start());
    Learner learner(program);
    learner.Prepare();
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmTestSet*>(w), nullptr);
        ASSERT_TRUE(Program::Click("m_pIRdbDiff2"));
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    learner.Open(kSessionWords | kSessionTest | kSessionType);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return learner.Pane()->GetEduFrame() != nullptr; }));
    TFrameEdu* frame = learner.Pane()->GetEduFrame();
    // The first item comes with the first tick: every fourth character given.
    ASSERT_TRUE(Program::WaitFor([&] { return frame->m_pMskTxtText->text().contains('*'); }));
    const QString shown = frame->m_pMskTxtText->text();
    EXPECT_FALSE(frame->m_pMskTxtText->isReadOnly());
    for (int i = 0; i < shown.size(); i += 4) EXPECT_NE(shown[i], QChar('*')) << shown.toStdString();
    // The clock counts down from the test's time.
    const QString first = frame->m_pLblTime2->text();
    ASSERT_TRUE(Program::WaitFor([&] { return frame->m_pLblTime2->text() != first; }, 3000));
    Shot(program.Wnd(), "journey_type_words");
    // Back: Yes stops the test.
    program.OnModal(Program::AnswerMessage(1));
    QTest::mouseClick(program.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(program.messages.at(0), "Do you want to stop the test?");
    EXPECT_FALSE(learner.Pane()->GetActive()->GetEngine().IsRunning());
}

}  // namespace
