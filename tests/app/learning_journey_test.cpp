// A learner's sessions on the sample tree through the program's own widgets,
// each opened as a learner opens it: the theme's tile, the users dialog when
// nobody is current, the session setup and the session's settings. A new
// learner picks German, teaches himself the animals' words with two wrong
// answers and their popups up to the results table, then takes a typed test
// at level two whose result is stored and whose mistakes are listed; a teach
// run of sentences answered right, a test with two mistakes ranked the next
// time and written at exit; and Back during a typed test, No and Yes.
//
// Every answer pauses for its sound and half a second more; the journeys cut
// those pauses short and play the sounds fast, and the clock ticks every few
// milliseconds, so each item comes as soon as the last one's feedback ended.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTreeWidget>

#include "JourneyFixture.h"
#include "base/TreePaths.h"
#include "lib/Writers.h"
#include "platform/CodePage.h"
#include "workspace/EduPane.h"
#include "workspace/MaskEdit.h"
#include "workspace/PaneMng.h"
#include "workspace/dialogs/DlgEduItem.h"
#include "workspace/dialogs/DlgEduRes.h"
#include "workspace/dialogs/DlgEduSet.h"
#include "workspace/dialogs/DlgMistakeList.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/items/EduItemMng.h"

namespace {

using journey::AnswerSetup;
using journey::ClickTheme;
using journey::Program;
using journey::SaveShot;
using journey::Session;

// The sample theme "Animals": 22 words and 10 sentences.
constexpr std::uint32_t kAnimals = 1;
constexpr std::int32_t kGerman = 2;
constexpr std::uint32_t kNone = CItemMng::kNone;

const QRegularExpression kWrongSound("^Data/Sound/000[345]\\.wav$");
const char* const kRightSound = "Data/Sound/0006.wav";

// The sample tree's configuration with German learned before.
void LearnedGermanBefore(Program& program) {
    CAppCfg cfg;
    cfg.SetTextSetId(1);
    cfg.SetLearnedLngId(kGerman);
    cfg.SetThemeType(3);
    ASSERT_TRUE(datatree::WriteAppCfg(program / "Data/AppCfg.dat", cfg));
}

// The current user's results as the program holds them.
CUserResDscList& CurrentResults(Program& program) {
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    return users->GetUser(users->GetCurrent())->GetResults();
}

TEST(Journey, ANewLearnerTeachesHimselfTheAnimalsThenTakesATypedTest) {
    journey::QuickSound sound;
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    program.QuickPauses();
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(journey::PickLanguage(program, "German"));
    Session session(program);

    // The animals' tile: it says its name and asks for a user first; then
    // words, teach, choose, and the teach settings' Start.
    program.OnModal(journey::AddUser("Lena"));
    program.OnModal(AnswerSetup({"m_pIRdbItem1", "m_pIRdbWork2", "m_pIRdbEdu1"}));
    program.OnModal([](QWidget* w) {
        auto* set = qobject_cast<TFrmEduSet*>(w);
        ASSERT_NE(set, nullptr) << "the teach settings were expected";
        EXPECT_TRUE(set->m_pIRdbDiff1->isChecked()) << "a new user starts at level 1";
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    // The first two answers are wrong: each brings the popup with the word asked.
    std::uint32_t asked = kNone;
    std::vector<std::uint32_t> missed;
    for (int i = 0; i < 2; ++i) {
        program.OnModal([&](QWidget* w) {
            auto* popup = qobject_cast<TFrmEduItem*>(w);
            ASSERT_NE(popup, nullptr) << "the popup was expected";
            auto* tile = dynamic_cast<CGfxItemTPT*>(popup->GetTile());
            ASSERT_NE(tile, nullptr) << "a word's tile";
            EXPECT_EQ(tile->GetLabel1()->text(), session.Native(asked));
            EXPECT_EQ(tile->GetLabel2()->text(), session.Learned(asked));
            EXPECT_FALSE(tile->GetImage()->GetPicture().isNull());
            if (missed.size() == 1) SaveShot(popup, "journey_teach_popup");
            // A click on the tile says the word again.
            QTest::mouseClick(tile->GetShape(), Qt::LeftButton);
            EXPECT_EQ(program.Played().back(), session.SoundOf(asked));
            QTest::mouseClick(popup->m_pBtnExContinue, Qt::LeftButton);
        });
    }
    bool table = false;
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmEduRes*>(w);
        ASSERT_NE(res, nullptr) << "the teach results were expected";
        table = true;
        SaveShot(res, "journey_teach_results");
        ASSERT_EQ(res->m_pLsvRes->topLevelItemCount(), 22);
        EXPECT_NE(res->m_pSttRes->text(), "Average success (100%)");
        EXPECT_TRUE(res->m_pSttRes->text().startsWith("Average success ("))
            << res->m_pSttRes->text().toStdString();
        int wrongAnswers = 0;
        for (int i = 0; i < res->m_pLsvRes->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = res->m_pLsvRes->topLevelItem(i);
            wrongAnswers += row->text(2).toInt();
            const bool wasMissed = std::any_of(missed.begin(), missed.end(), [&](std::uint32_t m) {
                return session.Native(m) == row->text(0);
            });
            EXPECT_EQ(row->text(1) == "100%", !wasMissed) << row->text(0).toStdString();
        }
        EXPECT_EQ(wrongAnswers, 2);
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(session.Started()) << "the teach run did not start";
    const std::vector<std::string>& started = program.Played();
    EXPECT_NE(std::find(started.begin(), started.end(), "Themes/0001/Languages/0002/Sound/0000.wav"),
              started.end())
        << "the theme's name";
    EXPECT_EQ(program.App().GetDscMng().GetUserDscMng()->GetCount(), 1u);

    // The pictures come up: every tile shows its word's (the tile classes
    // have no meta-object of their own).
    const std::size_t tiles = session.Tiles().size();
    EXPECT_GE(tiles, 10u);
    EXPECT_LE(tiles, 20u) << "at most 20 words to choose from";
    std::size_t pictures = 0;
    for (QWidget* w : session.Frame()->findChildren<QWidget*>()) {
        auto* image = dynamic_cast<TTileImage*>(w);
        if (image && image->isVisible() && !image->GetPicture().isNull()) ++pictures;
    }
    EXPECT_EQ(pictures, tiles);

    int answers = 0;
    while (session.Asked(table) && answers < 300) {
        asked = session.AskedItem();
        ASSERT_NE(asked, kNone) << session.Frame()->m_pLblText->text().toStdString();
        // The word is spoken as it is asked.
        ASSERT_FALSE(program.Played().empty());
        EXPECT_EQ(program.Played().back(), session.SoundOf(asked));
        if (answers == 2) SaveShot(program.Wnd(), "journey_teach_words");
        const bool right = answers >= 2;
        if (!right) missed.push_back(asked);
        const std::size_t played = program.Played().size();
        ASSERT_FALSE(session.ClickTile(asked, right).isEmpty());
        ++answers;
        // Its sound, right or wrong.
        ASSERT_GT(program.Played().size(), played);
        if (right) {
            EXPECT_EQ(program.Played()[played], kRightSound);
        } else {
            EXPECT_TRUE(kWrongSound.match(QString::fromStdString(program.Played()[played])).hasMatch())
                << program.Played()[played];
        }
    }
    EXPECT_TRUE(table);
    EXPECT_GE(answers, 22) << "every word is asked";
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); })) << "the table leads back to the themes";

    // A test of the words in the type variant at level 2.
    program.OnModal(AnswerSetup({"m_pIRdbWork3", "m_pIRdbEdu2"}));
    program.OnModal([](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr) << "the test settings were expected";
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(1), "Lena");
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(0), "?") << "no result yet";
        journey::ClickRadio(set->m_pIRdbDiff2);
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    std::vector<std::pair<std::uint32_t, QString>> mistakes;  // the item and what was typed
    bool result = false;
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmTestRes*>(w);
        ASSERT_NE(res, nullptr) << "the test results were expected";
        result = true;
        SaveShot(res, "journey_test_results");
        EXPECT_EQ(res->m_pSttTRMistake2->text(), "2");
        EXPECT_EQ(res->m_pSttTRSuccess2->text(), "91%") << "100 - 2 * 100 / 22";
        EXPECT_EQ(res->m_pSttBRMistake2->text(), "?");
        EXPECT_EQ(res->m_pSttBRSuccess2->text(), "?");
        EXPECT_FALSE(res->m_pLblInfo->text().isEmpty()) << "a new best";
        EXPECT_EQ(program.Played().back(), "Data/Sound/0008.wav") << "the sound of a new best";
        ASSERT_TRUE(res->m_pBtnExMistake->isEnabled());
        // The mistakes, from the loop: the list is a dialog of its own.
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExMistake"); });
    });
    program.OnModal([&](QWidget* w) {
        auto* list = qobject_cast<TFrmMistakeList*>(w);
        ASSERT_NE(list, nullptr) << "the mistakes were expected";
        SaveShot(list, "journey_mistakes");
        ASSERT_EQ(list->m_pLsbMistakes->count(), 2);
        EXPECT_TRUE(list->m_pLsbMistakes->item(0)->text().startsWith("1. "));
        EXPECT_TRUE(list->m_pLsbMistakes->item(1)->text().startsWith("2. "));
        EXPECT_TRUE(list->m_pLsbMistakes->item(0)->isSelected());
        ASSERT_EQ(mistakes.size(), 2u);
        for (int row = 0; row < 2; ++row) {
            if (row == 1) {
                QListWidget* rows = list->m_pLsbMistakes;
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                  rows->visualItemRect(rows->item(1)).center());
            }
            EXPECT_EQ(list->m_pTxtLng1->text(), session.Native(mistakes[row].first));
            EXPECT_EQ(list->m_pTxtLng2->text(), session.Learned(mistakes[row].first));
            EXPECT_EQ(list->m_pTxtMistake->text(), mistakes[row].second);
        }
        QTest::mouseClick(list->m_pBtnExOk, Qt::LeftButton);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExEnd"); });
    });
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(session.Started()) << "the test did not start";

    // The first word: every fourth letter given, the others hidden, the
    // field ready for them.
    TFrameEdu* frame = session.Frame();
    ASSERT_TRUE(session.Asked(result));
    const QString shown = frame->m_pMskTxtText->text();
    const QString word = session.Learned(session.AskedItem());
    ASSERT_EQ(shown.size(), word.size());
    for (int i = 0; i < shown.size(); ++i) {
        const bool letter = word[i].unicode() < 128 && word[i].isLetter();
        EXPECT_EQ(shown[i], i % 4 == 0 || !letter ? word[i] : QChar('*')) << shown.toStdString();
    }
    EXPECT_FALSE(frame->m_pMskTxtText->isReadOnly());
    // The clock counts down from the test's time.
    const QString start = frame->m_pLblTime2->text();
    ASSERT_TRUE(Program::WaitFor([&] { return frame->m_pLblTime2->text() != start; }, 3000));
    EXPECT_LT(frame->m_pLblTime2->text(), start);
    SaveShot(program.Wnd(), "journey_type_words");

    int typed = 0;
    while (session.Asked(result) && typed < 50) {
        const std::uint32_t item = session.AskedItem();
        ASSERT_NE(item, kNone);
        const bool right = typed >= 2;
        const std::size_t played = program.Played().size();
        const QString text = session.Type(item, right);
        if (!right) mistakes.emplace_back(item, text);
        ++typed;
        // A right word is spoken, a wrong one gets the wrong sound.
        ASSERT_GT(program.Played().size(), played);
        if (right) {
            EXPECT_EQ(program.Played()[played], session.SoundOf(item));
        } else {
            EXPECT_TRUE(kWrongSound.match(QString::fromStdString(program.Played()[played])).hasMatch());
        }
    }
    EXPECT_EQ(typed, 22);
    EXPECT_TRUE(result);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));

    // The result is hers, stored with its level.
    const CUserResDsc* stored = CurrentResults(program).Find(kGerman, kAnimals, kSessionWords | kSessionType);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mistakes, 2u);
    EXPECT_EQ(stored->flags & 0xF0000000u, 0x40000000u) << "level 2";
    EXPECT_TRUE(program.messages.empty());
    program.Exit();
}

TEST(Journey, TeachThenTestWithTwoMistakesRankedTheNextTime) {
    journey::QuickSound sound;
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    LearnedGermanBefore(program);
    program.QuickPauses();
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());
    Session session(program);

    // Teach the sentences: every answer right, up to the results table.
    bool table = false;
    program.OnModal(journey::AddUser("Lena"));
    program.OnModal(AnswerSetup({"m_pIRdbItem2", "m_pIRdbWork2", "m_pIRdbEdu1"}));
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
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(session.Started());
    int taught = 0;
    while (session.Asked(table) && taught < 100) {
        const std::uint32_t asked = session.AskedItem();
        ASSERT_NE(asked, kNone);
        if (taught == 1) SaveShot(program.Wnd(), "journey_choose_sentences");
        ASSERT_FALSE(session.ClickTile(asked, true).isEmpty());
        ++taught;
    }
    EXPECT_TRUE(table);
    EXPECT_GE(taught, 10);
    ASSERT_TRUE(program.ModalsMet());
    // The end of the session leads back to the themes.
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));

    // A test: the first two answers wrong.
    bool result = false;
    program.OnModal(AnswerSetup({"m_pIRdbWork3"}));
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
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(session.Started());
    int tested = 0;
    while (session.Asked(result) && tested < 20) {
        const std::uint32_t asked = session.AskedItem();
        ASSERT_NE(asked, kNone);
        ASSERT_FALSE(session.ClickTile(asked, tested >= 2).isEmpty());
        ++tested;
    }
    EXPECT_EQ(tested, 10);
    EXPECT_TRUE(result);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));
    const CUserResDsc* stored =
        CurrentResults(program).Find(kGerman, kAnimals, kSessionSentences | kSessionChoose);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mistakes, 2u);

    // The next time the test's settings rank her first.
    program.OnModal(AnswerSetup({}));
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
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); })) << "End goes back to the themes";

    // Exit writes her file with the result.
    program.Exit();
    CUserDsc saved;
    ASSERT_EQ(saved.Load(treepaths::UserFilePath(0).c_str()), 1);
    EXPECT_STREQ(saved.GetName(), "Lena");
    const CUserResDsc* kept = saved.GetResults().Find(kGerman, kAnimals, kSessionSentences | kSessionChoose);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mistakes, 2u);
}

TEST(Journey, BackDuringATypedTestAsksThenNoGoesOnAndYesStops) {
    journey::QuickSound sound;
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    LearnedGermanBefore(program);
    program.QuickPauses();
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());
    Session session(program);
    program.OnModal(journey::AddUser("Lena"));
    program.OnModal(AnswerSetup({"m_pIRdbItem1", "m_pIRdbWork3", "m_pIRdbEdu2"}));
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmTestSet*>(w), nullptr);
        ASSERT_TRUE(Program::Click("m_pIRdbDiff2"));
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    ASSERT_TRUE(ClickTheme(program, kAnimals));
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(session.Started());
    const bool never = false;
    ASSERT_TRUE(session.Asked(never));
    TFrameEdu* frame = session.Frame();
    EXPECT_TRUE(frame->m_pMskTxtText->text().contains('*'));
    const QString shown = frame->m_pMskTxtText->text();

    // Back, No: the test goes on with the same word and its clock.
    program.OnModal(Program::AnswerMessage(2));
    QTest::mouseClick(program.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(program.messages.at(0), "Do you want to stop the test?");
    EXPECT_TRUE(session.Mng()->GetEngine().IsRunning());
    EXPECT_TRUE(frame->m_pTmrEdu->isActive());
    EXPECT_EQ(frame->m_pMskTxtText->text(), shown);
    // Back, Yes: it stops and the themes come back.
    program.OnModal(Program::AnswerMessage(1));
    QTest::mouseClick(program.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(program.messages.size(), 2u);
    EXPECT_FALSE(session.Mng()->GetEngine().IsRunning());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));
    EXPECT_EQ(CurrentResults(program).GetCount(), 0u) << "a stopped test stores nothing";
    program.Exit();
}

}  // namespace
