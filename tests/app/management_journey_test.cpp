// The management dialogs on the sample tree, for a learner of German: the
// animals printed through the platform's own printer dialog to a PDF file,
// and, when LEXORIN_SHOTS names a folder, a picture of every dialog as the
// program shows it, to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "JourneyFixture.h"
#include "app/DlgMsgBox.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "content/UTEditSession.h"
#include "content/UserDsc.h"
#include "content/UserRes.h"
#include "dialogs/DlgPrint1.h"
#include "dialogs/DlgPrint2.h"
#include "dialogs/DlgSearch.h"
#include "dialogs/DlgTType.h"
#include "dialogs/DlgUTEdit.h"
#include "dialogs/DlgUTList.h"
#include "dialogs/DlgUserRes.h"
#include "dialogs/DlgUsers.h"
#include "support/ScriptedPrinter.h"
#include "workspace/dialogs/DlgUserThemeSet.h"

namespace {

using journey::Program;

constexpr std::uint32_t kSentencesChoose = kSessionSentences | kSessionChoose;

// German chosen as the language pane chooses it: its themes load and the
// theme pane shows and greets.
bool StartInGerman(Program& program) {
    if (!program.Start()) return false;
    CAppDscMng& model = program.App().GetDscMng();
    CLngDscMng& lngs = *model.GetLngDscMng();
    for (std::uint32_t i = 0; i < lngs.GetCount(); ++i)
        if (lngs.GetAt(i)->GetId() == 2) lngs.SetCurrent(static_cast<std::int32_t>(i));
    if (!lngs.GetCurrentLng() || model.GetThemeDscMng()->LoadThemes() != 1) return false;
    program.OnModal([](QWidget* w) {
        journey::SaveShot(w, "mgmt_about");
        Program::CloseGreeting()(w);
    });
    if (program.App().GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 1) != 1) return false;
    return program.ModalsMet();
}

// The learner's answer to the printer dialog: a PDF file where the test
// keeps it, then Print. False, with the dialog cancelled, when a real
// printer is installed: this machine would print on paper.
bool PrintToFile(QWidget* w, const std::string& pdf) {
    auto* dialog = qobject_cast<QPrintDialog*>(w);
    if (!dialog) {
        ADD_FAILURE() << "the platform's printer dialog was expected";
        return false;
    }
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!file || !file->isVisible() || !buttons) {
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return false;
    }
    file->setText(QString::fromStdString(pdf));
    journey::SaveShot(dialog, "mgmt_printer_dialog");
    for (QAbstractButton* b : buttons->buttons()) {
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) {
            QTimer::singleShot(0, b, &QAbstractButton::click);
            return true;
        }
    }
    ADD_FAILURE() << "the printer dialog has no Print button";
    QTimer::singleShot(0, dialog, &QDialog::reject);
    return false;
}

// Print from the theme pane: the animals' words, two of them unticked, through
// the platform's printer dialog to a PDF file with the pictures.
TEST(ManagementJourney, TheAnimalsPrintThroughThePrinterDialogToAPdfFile) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(StartInGerman(program));
    const std::string pdf = program / "animals.pdf";

    program.OnModal([](QWidget* w) {
        auto* d = qobject_cast<TFrmPrint1*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->m_pCmbType->currentIndex(), 0) << "words";
        const QList<QListWidgetItem*> rows = d->m_pLsbThemes->findItems("Animals", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        d->m_pLsbThemes->setCurrentItem(rows.first());
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExContinue"); });
    });
    program.OnModal([](QWidget* w) {
        auto* d = qobject_cast<TFrmPrint2*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_GT(d->m_pChbLsbItems->count(), 3);
        ASSERT_EQ(d->m_pChbLsbItems->item(1)->text(), "the cat");
        for (int row : {1, 3}) d->m_pChbLsbItems->item(row)->setCheckState(Qt::Unchecked);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExPrint"); });
    });
    bool toFile = true;
    program.OnModal([&](QWidget* w) { toFile = PrintToFile(w, pdf); });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnPrint, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet(10000));
    if (!toFile) {
        // Cancelled: back in the list, which the learner closes.
        ASSERT_TRUE(Program::Click("m_pBtnExCancel"));
        ASSERT_TRUE(Program::Click("m_pBtnExCancel"));
        GTEST_SKIP() << "a printer is installed; no PDF file to read back";
    }
    ASSERT_TRUE(Program::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
        << "printing closed both dialogs";

    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Animals - Tiere"), std::string::npos) << pages[0];
    for (const char* printed : {"the dog", "der Hund", "the horse", "das Pferd"})
        EXPECT_NE(pages[0].find(printed), std::string::npos) << printed << "\n" << pages[0];
    for (const char* unticked : {"die Katze", "die Kuh"})
        EXPECT_EQ(pages[0].find(unticked), std::string::npos) << unticked;
    EXPECT_NE(pages.back().find(std::to_string(pages.size())), std::string::npos) << "the page number";

    if (testsupport::HaveTool("pdftoppm")) {
        const QByteArray dir = qgetenv("LEXORIN_SHOTS");
        const std::string stem =
            dir.isEmpty() ? program / "page1" : dir.toStdString() + "/mgmt_animals_page1";
        if (!dir.isEmpty()) QFile::copy(QString::fromStdString(pdf), QString::fromStdString(stem + ".pdf"));
        const std::string png = testsupport::PdfFirstPagePng(pdf, stem);
        ASSERT_FALSE(png.empty());
        const QImage page(QString::fromStdString(png));
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(testsupport::ColouredPixels(page), 500) << "the words' pictures";
    }
    program.Exit();
}

// A theme of one's own with three pairs and a learner's best result of a
// test of it: the user results list it with his place, and deleting the
// theme takes the result and the theme's folders with it.
TEST(ManagementJourney, AnOwnThemesBestResultIsListedUntilTheThemeGoes) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(StartInGerman(program));
    CAppDscMng& model = program.App().GetDscMng();
    CThemeDscMng& themes = *model.GetThemeDscMng();
    ASSERT_EQ(themes.GetThemeType(), CThemeDscMng::kTypeAll);

    // The theme, made and filled as the editor saves it.
    const std::int32_t own = themes.CreateUserTheme();
    ASSERT_GE(own, 0);
    const std::uint32_t id = themes.GetAtOfType(static_cast<std::uint32_t>(own), 2)->GetId();
    {
        CUTEditSession edit(*model.GetEduItemsDscMng());
        ASSERT_EQ(edit.Load(static_cast<std::uint32_t>(own)), 1);
        for (const auto& [native, learned] :
             {std::pair{"A loaf of bread, please.", "Ein Brot, bitte."},
              std::pair{"Two rolls.", "Zwei Br\xF6tchen."}, std::pair{"That is all.", "Das ist alles."}})
            ASSERT_GE(edit.Add(native, learned), 0);
        ASSERT_EQ(edit.Save("At the baker's",
                            "Beim B\xE4"
                            "cker"),
                  CUTEditSession::SAVE_OK);
    }
    // Lena's test of it, one mistake in 42 seconds at the easiest level, as
    // the test results store it.
    CUserDscMng& users = *model.GetUserDscMng();
    const std::int32_t lena = users.Add();
    ASSERT_GE(lena, 0);
    users.GetUser(lena)->SetName("Lena");
    users.SetCurrent(lena);
    ASSERT_EQ(users.GetUser(lena)->GetResults().Store({2, id, 0x80000000u | kSentencesChoose, 1, 42}), 1);

    std::vector<std::string> row;
    program.OnModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TFrmUsers*>(w), nullptr);
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExRes"); });
    });
    program.OnModal([&row](QWidget* w) {
        auto* d = qobject_cast<TFrmUserRes*>(w);
        ASSERT_NE(d, nullptr);
        d->m_pCmbType->setCurrentIndex(2);
        ASSERT_EQ(TFrmUserRes::ResultFlags(d->GetChosenRow()), kSentencesChoose);
        for (int i = 0; i < d->m_pLsvRes->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d->m_pLsvRes->topLevelItem(i);
            if (item->text(0) != "At the baker's") continue;
            for (int c = 0; c < item->columnCount(); ++c) row.push_back(item->text(c).toStdString());
        }
        ASSERT_TRUE(Program::Click("m_pBtnExOk"));
        QTimer::singleShot(20, [] { Program::Click("m_pBtnExOk"); });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnUser, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(row, (std::vector<std::string>{"At the baker's", "1", "1", "67%", "00:42", "Easy"}));

    // Deleted from the list of one's own themes.
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExUTheme"); }); });
    program.OnModal([](QWidget*) { QTimer::singleShot(0, [] { Program::Click("m_pBtnExDel"); }); });
    program.OnModal([](QWidget* box) {
        Program::AnswerMessage(1)(box);
        QTimer::singleShot(20, [] {
            ASSERT_TRUE(Program::Click("m_pBtnExOk"));
            QTimer::singleShot(20, [] { ASSERT_TRUE(Program::Click("m_pBtnExCancel")); });
        });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnTType, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());
    ASSERT_TRUE(Program::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(themes.GetCountOfType(2), 0u);
    EXPECT_EQ(users.GetUser(lena)->GetResults().Find(2, id, kSentencesChoose), nullptr);
    EXPECT_FALSE(std::filesystem::exists(treepaths::ThemeDir(id))) << "its folders are gone";
    EXPECT_TRUE(std::filesystem::exists(treepaths::ThemeDir(1))) << "and nothing else";
    program.Exit();
}

// Each management dialog as the program shows it on the sample tree.
TEST(ManagementJourney, Pictures) {
    const QByteArray shots = qgetenv("LEXORIN_SHOTS");
    if (shots.isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    ASSERT_TRUE(StartInGerman(program));
    CApp& app = program.App();
    CAppDscMng& model = app.GetDscMng();
    CThemeDscMng& themes = *model.GetThemeDscMng();
    TFrmMain* wnd = program.Wnd();
    // Shown as the program shows them, modally, and met by the picture.
    const auto show = [&program](QDialog& d, const char* name) {
        program.OnModal([](QWidget*) {});
        d.show();
        EXPECT_TRUE(program.ModalsMet());
        Program::Pump(50);
        journey::SaveShot(&d, name);
        d.hide();
    };

    {
        TFrmTType d(app, wnd);
        show(d, "mgmt_ttype");
    }
    // Two themes of one's own, one of them filled.
    ASSERT_GE(themes.CreateUserTheme(), 0);
    ASSERT_GE(themes.CreateUserTheme(), 0);
    {
        TFrmUTList list(app, wnd);
        TFrmUTEdit edit(app, &list);
        edit.InitLayout();
        ASSERT_EQ(edit.Load(0), 1);
        edit.m_pTxtUTName1->setText("At the baker's");
        edit.m_pTxtUTName2->setText(QString::fromUtf8("Beim B\u00e4cker"));
        const char* pairs[][2] = {{"A loaf of bread, please.", "Ein Brot, bitte."},
                                  {"Two rolls and a pretzel.", "Zwei Br\u00f6tchen und eine Brezel."},
                                  {"That is all, thank you.", "Das ist alles, danke."}};
        for (const auto& p : pairs) {
            edit.m_pTxtUTItem1->setText(QString::fromUtf8(p[0]));
            edit.m_pTxtUTItem2->setText(QString::fromUtf8(p[1]));
            edit.m_pBtnExAddClick();
        }
        edit.m_pBtnExOkClick();
        edit.Load(0);
        show(edit, "mgmt_utedit");
        TFrmUTList again(app, wnd);
        show(again, "mgmt_utlist");
    }
    {
        // A learner with results for two of the animals' four kinds of test.
        CUserDscMng& users = *model.GetUserDscMng();
        const std::int32_t u = users.Add();
        ASSERT_GE(u, 0);
        users.GetUser(u)->SetName("Anna");
        users.GetUser(u)->GetResults().Store({2, 1, 0x80000041u, 2, 95});
        users.GetUser(u)->GetResults().Store({2, 2, 0x20000041u, 0, 3725});
        TFrmUserRes d(app, wnd);
        d.Fill(u);
        show(d, "mgmt_userres");
    }
    {
        themes.SetThemeType(0);
        themes.SetSelected(0);
        TFrmUserThemeSet d(app, wnd);
        ASSERT_EQ(d.Fill(1), 1);
        show(d, "mgmt_userthemeset");
        themes.SetThemeType(3);
    }
    {
        TFrmSearch d(app, wnd);
        d.Prepare();
        d.m_pIRdbEduLng->setChecked(true);
        Program::Pump(0);
        d.m_pTxtSearch->setText("Hund");
        d.m_pTxtSearch->setModified(true);
        d.m_pBtnExSearchClick();
        show(d, "mgmt_search");
    }
    {
        TFrmPrint2 items(app, wnd, wnd->GetPrinterSetup());
        TFrmPrint1 d(app, wnd, &items);
        d.Fill();
        show(d, "mgmt_print1");
        ASSERT_EQ(model.GetEduItemsDscMng()->LoadTheme(0, 1), 1);
        items.Fill();
        show(items, "mgmt_print2");
    }
    {
        TFrmMsgBox box(app, wnd);
        box.Layout(dlgparts::UiTextBytes(TFrmUTList::TXT_DELETE_ASK).c_str(), MB_YESNO);
        show(box, "mgmt_msgbox");
    }
    program.Exit();
}

}  // namespace
