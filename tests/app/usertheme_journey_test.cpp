// A learner's own theme on the sample tree, from the toolbar's Theme type
// button: he makes a theme, names it and fills it with three pairs, finds it
// listed with its sentences, takes a test of it, finds its result among his
// results, mixes it with two built-in themes in one session, and deletes it
// again, its folders and its result with it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <set>

#include "JourneyFixture.h"
#include "base/AppCfg.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "dialogs/DlgTType.h"
#include "dialogs/DlgUTEdit.h"
#include "dialogs/DlgUTList.h"
#include "dialogs/DlgUserRes.h"
#include "dialogs/DlgUsers.h"
#include "lib/Writers.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/dialogs/DlgThemeSet.h"
#include "workspace/dialogs/DlgUserThemeSet.h"

namespace {

namespace fs = std::filesystem;
using journey::Program;

// The sample tree's configuration with German as the learned language, as
// the language pane leaves it once a learner chose it.
void LearnGerman(Program& program) {
    // Changes one field of the configuration already in the tree and keeps the rest of it. It has
    // to run before the program starts, because the start reads this file.
    const std::string path = program / "Data/AppCfg.dat";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(datatree::ReadUnscrambled(path, bytes));
    // The copy below writes as many bytes as were read into the block of cfg without a bound of
    // its own, so the size has to match first. A failed ASSERT leaves only this helper: the
    // failure is recorded and the calling test goes on.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(CAppCfg::kSize));
    CAppCfg cfg;
    std::copy(bytes.begin(), bytes.end(), cfg.GetBlock());
    cfg.SetLearnedLngId(2);
    ASSERT_TRUE(datatree::WriteAppCfg(path, cfg));
}

// Replaces the whole text of the line edit with this object name, as a learner would by keyboard.
// Selecting all and pressing Backspace first lets one field serve several times: typing "23" over
// "10" gives "23" and not "1023".
void Type(const char* name, const QString& text) {
    auto* edit = Program::Find<QLineEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key by key, letters beyond ASCII too.
    for (const QChar c : text) {
        // A line edit inserts the text a key press carries, so the key code can stay unknown and a
        // letter such as an umlaut needs no key of its own. sendEvent delivers at once and takes
        // no ownership, which is why both events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// Writes a picture of the dialog when LEXORIN_SHOTS names a folder.
void Shot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Opens the theme type dialog as its toolbar button does.
void OpenThemeType(Program& program) {
    TFrmMain* wnd = program.Wnd();
    // A click on a disabled button would do nothing, and the scripted answers would wait in vain.
    // Callers queue their OnModal scripts before calling this, since the click is what opens the
    // first dialog.
    ASSERT_TRUE(wnd->m_pTlbBtnTType->isEnabled());
    QTest::mouseClick(wnd->m_pTlbBtnTType, Qt::LeftButton);
}

// Reads the list of own themes for one language into a fresh object, so the ids come from what was
// stored and not from the program's memory. The load is checked with EXPECT because a function
// that returns a value cannot use ASSERT.
std::vector<std::uint32_t> Listed(Program& program, std::int32_t lng) {
    CLngSuppThemesDsc list;
    EXPECT_EQ(list.LoadUserThemes(lng), 1);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i));
    (void)program;
    return ids;
}

// One long story in which each part needs the one before: the theme made first gives the id that
// is later learned, looked up in the results, mixed and deleted. The OnModal scripts are queued in
// the order in which the boxes open, before the click that opens the first of them.
TEST(UserThemeJourney, AThemeOfOnesOwnIsMadeLearnedMixedAndDeleted) {
    // Declared before the program, so it is destroyed after it.
    journey::QuickSound sound;
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    LearnGerman(program);
    program.QuickPauses();
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());
    CThemeDscMng& themes = *program.App().GetDscMng().GetThemeDscMng();
    // The starting point for the later counts: own themes are type 2, none now, one after the
    // first dialog and none again at the end.
    ASSERT_EQ(themes.GetCountOfType(2), 0u);

    // Theme type, My themes..., New, Edit: names and three pairs, OK.
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmTType*>(w), nullptr);
        // The button opens the next modal dialog, so the click is left to the event loop. Clicked
        // right here, it would hold this handler until that dialog had closed.
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTheme"); });
    });
    program.OnModal([](QWidget* w) {
        auto* list = qobject_cast<TFrmUTList*>(w);
        ASSERT_NE(list, nullptr);
        // Adding opens no box, so it can be clicked directly and the new row is checked as soon as
        // the click returns.
        ASSERT_TRUE(Program::Click("m_pBtnExAdd"));
        ASSERT_EQ(list->m_pLsvUsrThemes->topLevelItemCount(), 1);
        EXPECT_EQ(list->m_pLsvUsrThemes->topLevelItem(0)->text(0), "My theme 1");
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExEdit"); });
    });
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmUTEdit*>(w), nullptr);
        Type("m_pTxtUTName1", "At the baker's");
        Type("m_pTxtUTName2", QString::fromUtf8("Beim B\u00e4cker"));
        // The escapes stand for UTF-8 bytes in these plain strings, hence the fromUtf8 when they
        // are typed.
        const char* pairs[][2] = {{"A loaf of bread, please.", "Ein Brot, bitte."},
                                  {"Two rolls.", "Zwei Br\u00f6tchen."},
                                  {"That is all.", "Das ist alles."}};
        // Each round fills both fields and adds them as one pair. Type clears a field before
        // writing, so it makes no difference whether the dialog empties them after Add.
        for (const auto& p : pairs) {
            Type("m_pTxtUTItem1", QString::fromUtf8(p[0]));
            Type("m_pTxtUTItem2", QString::fromUtf8(p[1]));
            ASSERT_TRUE(Program::Click("m_pBtnExAdd"));
        }
        Shot(Program::Find("TFrmUTEdit"), "journey_utedit");
        ASSERT_TRUE(Program::Click("m_pBtnExOk"));
        // Back in the list: the theme shows its new name and count.
        QTimer::singleShot(20, [] {
            auto* rows = Program::Find<QTreeWidget>("m_pLsvUsrThemes");
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(rows->topLevelItem(0)->text(0), "At the baker's");
            // Column 1 holds the number of pairs, three after the three rounds of Add.
            EXPECT_EQ(rows->topLevelItem(0)->text(1), "3");
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            // Back in the theme type dialog: one's own themes, applied.
            QTimer::singleShot(20, [] {
                auto* types = Program::Find<QTreeWidget>("m_pLsvTType");
                ASSERT_NE(types, nullptr);
                EXPECT_EQ(types->topLevelItem(2)->text(1), "1");
                Shot(Program::Find("TFrmTType"), "journey_ttype");
                // Item views take mouse events on their viewport, so the click goes there, at the
                // centre of the row. Row 2 stands for theme type 2, as the check after the dialogs
                // confirms.
                QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                                  types->visualItemRect(types->topLevelItem(2)).center());
                ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            });
        });
    });
    OpenThemeType(program);
    ASSERT_TRUE(program.ModalsMet());
    EXPECT_EQ(themes.GetThemeType(), 2);
    ASSERT_EQ(themes.GetCountOfType(2), 1u);
    // The first theme of type 2. The expected id 2200 is also the name of the theme's folder,
    // which the end of the test looks for.
    const std::uint32_t id = themes.GetAtOfType(0, 2)->GetId();
    EXPECT_EQ(id, 2200u) << "the first own theme of German";

    // Its files in both languages, and its id in both lists.
    CEduItemsDsc german;
    // The first language id chooses the side that is read: 2, 1 gives the German sentences here,
    // and 1, 2 gives the English name below.
    ASSERT_EQ(german.Load(id, 2, 1), 1);
    ASSERT_EQ(german.GetItems().GetCount(), 3u);
    // Entries are counted from 0 but their ids from 1, so entry 1 is the second pair and entry 2
    // has id 3. The stored text has one byte, F6, for the umlaut; the hex escape ends before the
    // t, which is no hex digit.
    EXPECT_STREQ(german.GetItems().GetEntry(1)->m_pText, "Zwei Br\xF6tchen.") << "in windows-1252";
    EXPECT_EQ(german.GetItems().GetEntry(2)->m_id, 3u);
    CThemeDsc dsc;
    ASSERT_EQ(dsc.Load(id, 1, 2), 1);
    EXPECT_STREQ(dsc.GetName(0), "At the baker's");
    EXPECT_EQ(dsc.GetSentenceCount(), 3u);
    EXPECT_EQ(Listed(program, 1), (std::vector<std::uint32_t>{id}));
    EXPECT_EQ(Listed(program, 2), (std::vector<std::uint32_t>{id}));

    // Learned in a test: its tile asks for a user first; sentences, all it
    // has, test, choose. The first answer is wrong.
    journey::Session session(program);
    // Four scripts for four boxes in a row: the user, the session setup, the test settings and the
    // results. They have to be queued in this order.
    program.OnModal(journey::AddUser("Lena"));
    program.OnModal(journey::AnswerSetup({"m_pIRdbItem2", "m_pIRdbWork3", "m_pIRdbEdu1"}));
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmTestSet*>(w), nullptr) << "the test settings were expected";
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    // Set by the script of the results box and handed to the answering loop, so it has to live
    // until that box has been met.
    bool result = false;
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmTestRes*>(w);
        ASSERT_NE(res, nullptr) << "the test results were expected";
        result = true;
        // One wrong answer out of three leaves two right, and 2/3 is shown rounded as 67%.
        EXPECT_EQ(res->m_pSttTRMistake2->text(), "1");
        EXPECT_EQ(res->m_pSttTRSuccess2->text(), "67%");
        EXPECT_FALSE(res->m_pLblInfo->text().isEmpty()) << "a new best";
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    ASSERT_TRUE(journey::ClickTheme(program, id));
    ASSERT_TRUE(session.Started());
    EXPECT_EQ(session.Count(), 3u);
    int answers = 0;
    // The limit of 10 is well above the three sentences. It makes a session that never ends fail
    // the count below instead of hanging the test.
    while (session.Asked(result) && answers < 10) {
        // The second argument asks for the right tile. It is false only while answers is 0, so the
        // first sentence is answered wrongly and the other two rightly.
        ASSERT_FALSE(session.ClickTile(session.AskedItem(), answers > 0).isEmpty());
        ++answers;
    }
    EXPECT_EQ(answers, 3);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));

    // His results, from the users dialog: sentences with the choose variant
    // list the theme with his place, mistakes, success, time and level.
    program.OnModal([](QWidget* w) {
        auto* users = qobject_cast<TFrmUsers*>(w);
        ASSERT_NE(users, nullptr) << "the users dialog was expected";
        ASSERT_TRUE(users->m_pBtnExRes->isEnabled());
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExRes"); });
    });
    program.OnModal([](QWidget* w) {
        auto* res = qobject_cast<TFrmUserRes*>(w);
        ASSERT_NE(res, nullptr) << "the user's results were expected";
        // Looks the theme up by name at each call and gives nullptr when it is not listed. A
        // stored item would not do, as the rows depend on the kind of result chosen in the combo
        // box.
        auto row = [res]() -> QTreeWidgetItem* {
            for (int i = 0; i < res->m_pLsvRes->topLevelItemCount(); ++i)
                if (res->m_pLsvRes->topLevelItem(i)->text(0) == "At the baker's")
                    return res->m_pLsvRes->topLevelItem(i);
            return nullptr;
        };
        EXPECT_EQ(row(), nullptr) << "no words: not listed for words";
        res->m_pCmbType->setFocus();
        // Two presses of Down move the choice from the first entry to index 2, the sentences with
        // choose.
        QTest::keyClick(res->m_pCmbType, Qt::Key_Down);
        QTest::keyClick(res->m_pCmbType, Qt::Key_Down);
        ASSERT_EQ(res->m_pCmbType->currentIndex(), 2);
        QTreeWidgetItem* mine = row();
        ASSERT_NE(mine, nullptr) << "the theme among the sentences with choose";
        EXPECT_EQ(mine->text(1), "1");
        EXPECT_EQ(mine->text(2), "1");
        EXPECT_EQ(mine->text(3), "67%");
        // The time differs from run to run, so only its beginning is compared.
        EXPECT_TRUE(mine->text(4).startsWith("00:0")) << mine->text(4).toStdString();
        EXPECT_EQ(mine->text(5), "Easy");
        res->m_pLsvRes->scrollToItem(mine);
        Shot(res, "journey_userres");
        // Both this box and the users dialog have a button with this name. The results box is
        // closed through its own pointer, and the click by name follows from the loop for the
        // users dialog beneath it.
        QTest::mouseClick(res->m_pBtnExOk, Qt::LeftButton);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExOk"); });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnUser, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());

    // Mixed with two built-in themes in one session: all themes shown, his
    // theme's tile, the mixed-theme box, and the themes ticked beside his.
    program.OnModal([](QWidget*) {
        QTimer::singleShot(0, [] {
            auto* types = Program::Find<QTreeWidget>("m_pLsvTType");
            ASSERT_NE(types, nullptr);
            // Row 3 shows all themes, type 3. With type 2 left in force only his own theme would
            // be on offer.
            QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                              types->visualItemRect(types->topLevelItem(3)).center());
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
        });
    });
    OpenThemeType(program);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_EQ(themes.GetThemeType(), 3);
    program.OnModal([](QWidget* w) {
        auto* setup = qobject_cast<TFrmThemeSet*>(w);
        ASSERT_NE(setup, nullptr) << "the session setup was expected";
        QTest::qWait(0);
        EXPECT_FALSE(setup->m_pBtnExUTSet->isEnabled());
        // The click lands 4 pixels from the left edge at half height, and not at the centre that
        // QTest takes by default. The button for the mixed theme is enabled only once this box is
        // ticked.
        QTest::mouseClick(setup->m_pIChbUserTheme, Qt::LeftButton, {},
                          QPoint(4, setup->m_pIChbUserTheme->height() / 2));
        ASSERT_TRUE(setup->m_pBtnExUTSet->isEnabled());
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTSet"); });
    });
    program.OnModal([](QWidget* w) {
        auto* mix = qobject_cast<TFrmUserThemeSet*>(w);
        ASSERT_NE(mix, nullptr) << "the mixed-theme dialog was expected";
        QListWidget* rows = mix->m_pChbLsbThemes;
        // Ticks one theme by name, which has to match exactly one row. The row is scrolled into
        // view first, since a click on a row outside the viewport would miss; the click then makes
        // it current and Space ticks it.
        auto tick = [rows](const char* name) {
            const QList<QListWidgetItem*> found = rows->findItems(QString::fromUtf8(name), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            rows->scrollToItem(found[0]);
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(found[0]).center());
            QTest::keyClick(rows, Qt::Key_Space);
            EXPECT_EQ(found[0]->checkState(), Qt::Checked) << name;
        };
        // His theme, the one clicked, comes ticked.
        const QList<QListWidgetItem*> own = rows->findItems("At the baker's", Qt::MatchExactly);
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own[0]->checkState(), Qt::Checked);
        EXPECT_EQ(mix->m_pTxtItemCnt->text(), "3");
        tick("Animals");
        tick("Food and drink");
        EXPECT_EQ(mix->m_pTxtItemCnt->text(), "10") << "at least ten of the sum";
        // The three themes have 23 sentences together: three of his own and 20 from the two just
        // ticked. The field proposes 10 of them, and typing 23 asks for all.
        EXPECT_TRUE(mix->m_pSttItemCnt->text().contains("23")) << mix->m_pSttItemCnt->text().toStdString();
        Type("m_pTxtItemCnt", "23");
        Shot(mix, "journey_mixed_theme");
        // Closes the mix through its own pointer; the later click by name is for the OK of the
        // session setup beneath it.
        QTest::mouseClick(mix->m_pBtnExOk, Qt::LeftButton);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExOk"); });
    });
    program.OnModal([](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr) << "the test settings were expected";
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(0), "?") << "a mix is never ranked";
        ASSERT_TRUE(Program::Click("m_pBtnExStart"));
    });
    // Still true from the first test. Without the reset the loop below would start with the
    // results already reported.
    result = false;
    program.OnModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmTestRes*>(w);
        ASSERT_NE(res, nullptr) << "the test results were expected";
        result = true;
        // Each answer in this session is right, so there is no mistake. The best result stays "?"
        // because a mix has none to compare with.
        EXPECT_EQ(res->m_pSttTRMistake2->text(), "0");
        EXPECT_EQ(res->m_pSttBRMistake2->text(), "?");
        EXPECT_TRUE(res->m_pLblInfo->text().isEmpty()) << "a mix's result is not stored";
        ASSERT_TRUE(Program::Click("m_pBtnExEnd"));
    });
    ASSERT_TRUE(journey::ClickTheme(program, id));
    ASSERT_TRUE(session.Started());
    // The session runs over all 23 sentences of the three themes.
    ASSERT_EQ(session.Count(), 23u);
    // A set drops duplicates, so 23 different texts from 23 items show that no sentence was taken
    // twice and none left out.
    std::set<QString> natives;
    for (std::uint32_t i = 0; i < session.Count(); ++i) natives.insert(session.Native(i));
    EXPECT_EQ(natives.size(), 23u);
    for (const char* mine : {"A loaf of bread, please.", "Two rolls.", "That is all."})
        EXPECT_TRUE(natives.count(mine)) << mine;
    answers = 0;
    while (session.Asked(result) && answers < 40) {
        ASSERT_FALSE(session.ClickTile(session.AskedItem(), true).isEmpty());
        ++answers;
    }
    EXPECT_EQ(answers, 23);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([&] { return session.OnThemes(); }));
    CUserDscMng* users = program.App().GetDscMng().GetUserDscMng();
    // The reference is used again after the deletion, so the last check looks into the same list
    // of the same user and sees the result disappear.
    CUserResDscList& results = users->GetUser(users->GetCurrent())->GetResults();
    EXPECT_EQ(results.GetCount(), 1u) << "his own theme's result only";
    // A result is found by learned language, theme and kind of session together, here German, his
    // theme and sentences with choose.
    EXPECT_NE(results.Find(2, id, kSessionSentences | kSessionChoose), nullptr);

    // Deleted again: Delete, Yes, OK; the theme type is left on all themes.
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTheme"); }); });
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExDel"); }); });
    program.OnModal([](QWidget* box) {
        // AnswerMessage returns a handler, which is called at once on this box. The timers then
        // work through the dialogs still open beneath it, first the list and then the theme types.
        Program::AnswerMessage(1)(box);
        QTimer::singleShot(20, [] {
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            QTimer::singleShot(20, [] {
                auto* types = Program::Find<QTreeWidget>("m_pLsvTType");
                ASSERT_NE(types, nullptr);
                EXPECT_EQ(types->topLevelItem(2)->text(1), "0");
                // His last own theme is gone, so all themes are chosen before OK, and type 3 is
                // what the check after the dialogs expects.
                QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                                  types->visualItemRect(types->topLevelItem(3)).center());
                ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            });
        });
    });
    OpenThemeType(program);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_FALSE(program.messages.empty());
    EXPECT_EQ(themes.GetCountOfType(2), 0u);
    EXPECT_EQ(themes.GetThemeType(), 3);
    EXPECT_FALSE(fs::exists(program / "Themes/2200")) << "its folders are gone";
    EXPECT_TRUE(Listed(program, 1).empty());
    EXPECT_TRUE(Listed(program, 2).empty());
    // The folder of a built-in theme, its id padded to four digits, shows that the deletion was
    // limited to his own.
    EXPECT_TRUE(fs::exists(program / "Themes/0001")) << "nothing else went";
    EXPECT_EQ(results.Find(2, id, kSessionSentences | kSessionChoose), nullptr) << "nor its result";

    program.Exit();
}

}  // namespace
