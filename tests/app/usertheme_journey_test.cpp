// A learner's own theme on the sample tree, from the toolbar's Theme type
// button: he makes a theme, names it and fills it with three pairs, finds it
// listed with its sentences, and deletes it again, its folders with it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "JourneyFixture.h"
#include "base/AppCfg.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "dialogs/DlgTType.h"
#include "dialogs/DlgUTEdit.h"
#include "dialogs/DlgUTList.h"
#include "lib/Writers.h"

namespace {

namespace fs = std::filesystem;
using journey::Program;

// The sample tree's configuration with German as the learned language, as
// the language pane leaves it once a learner chose it.
void LearnGerman(Program& program) {
    const std::string path = program / "Data/AppCfg.dat";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(datatree::ReadUnscrambled(path, bytes));
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(CAppCfg::kSize));
    CAppCfg cfg;
    std::copy(bytes.begin(), bytes.end(), cfg.GetBlock());
    cfg.SetLearnedLngId(2);
    ASSERT_TRUE(datatree::WriteAppCfg(path, cfg));
}

void Type(const char* name, const QString& text) {
    auto* edit = Program::Find<QLineEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key by key, letters beyond ASCII too.
    for (const QChar c : text) {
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
    ASSERT_TRUE(wnd->m_pTlbBtnTType->isEnabled());
    QTest::mouseClick(wnd->m_pTlbBtnTType, Qt::LeftButton);
}

std::vector<std::uint32_t> Listed(Program& program, std::int32_t lng) {
    CLngSuppThemesDsc list;
    EXPECT_EQ(list.LoadUserThemes(lng), 1);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i));
    (void)program;
    return ids;
}

TEST(UserThemeJourney, AThemeOfOnesOwnIsMadeFilledListedAndDeleted) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    LearnGerman(program);
    program.OnModal(Program::CloseGreeting());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.ModalsMet());
    CThemeDscMng& themes = *program.App().GetDscMng().GetThemeDscMng();
    ASSERT_EQ(themes.GetCountOfType(2), 0u);

    // Theme type, My themes..., New, Edit: names and three pairs, OK.
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmTType*>(w), nullptr);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTheme"); });
    });
    program.OnModal([](QWidget* w) {
        auto* list = qobject_cast<TFrmUTList*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Program::Click("m_pBtnExAdd"));
        ASSERT_EQ(list->m_pLsvUsrThemes->topLevelItemCount(), 1);
        EXPECT_EQ(list->m_pLsvUsrThemes->topLevelItem(0)->text(0), "My theme 1");
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExEdit"); });
    });
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmUTEdit*>(w), nullptr);
        Type("m_pTxtUTName1", "At the baker's");
        Type("m_pTxtUTName2", QString::fromUtf8("Beim B\u00e4cker"));
        const char* pairs[][2] = {{"A loaf of bread, please.", "Ein Brot, bitte."},
                                  {"Two rolls.", "Zwei Br\u00f6tchen."},
                                  {"That is all.", "Das ist alles."}};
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
            EXPECT_EQ(rows->topLevelItem(0)->text(1), "3");
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            // Back in the theme type dialog: one's own themes, applied.
            QTimer::singleShot(20, [] {
                auto* types = Program::Find<QTreeWidget>("m_pLsvTType");
                ASSERT_NE(types, nullptr);
                EXPECT_EQ(types->topLevelItem(2)->text(1), "1");
                Shot(Program::Find("TFrmTType"), "journey_ttype");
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
    const std::uint32_t id = themes.GetAtOfType(0, 2)->GetId();
    EXPECT_EQ(id, 2200u) << "the first own theme of German";

    // Its files in both languages, and its id in both lists.
    CEduItemsDsc german;
    ASSERT_EQ(german.Load(id, 2, 1), 1);
    ASSERT_EQ(german.GetItems().GetCount(), 3u);
    EXPECT_STREQ(german.GetItems().GetEntry(1)->m_pText, "Zwei Br\xF6tchen.") << "in windows-1252";
    EXPECT_EQ(german.GetItems().GetEntry(2)->m_id, 3u);
    CThemeDsc dsc;
    ASSERT_EQ(dsc.Load(id, 1, 2), 1);
    EXPECT_STREQ(dsc.GetName(0), "At the baker's");
    EXPECT_EQ(dsc.GetSentenceCount(), 3u);
    EXPECT_EQ(Listed(program, 1), (std::vector<std::uint32_t>{id}));
    EXPECT_EQ(Listed(program, 2), (std::vector<std::uint32_t>{id}));

    // Deleted again: Delete, Yes, OK; the theme type is left on all themes.
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTheme"); }); });
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExDel"); }); });
    program.OnModal([](QWidget* box) {
        Program::AnswerMessage(1)(box);
        QTimer::singleShot(20, [] {
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            QTimer::singleShot(20, [] {
                auto* types = Program::Find<QTreeWidget>("m_pLsvTType");
                ASSERT_NE(types, nullptr);
                EXPECT_EQ(types->topLevelItem(2)->text(1), "0");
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
    EXPECT_TRUE(fs::exists(program / "Themes/0001")) << "nothing else went";

    program.Exit();
}

}  // namespace
