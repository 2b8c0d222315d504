// A learner of German on the sample tree: the information box greets him, a
// search finds a German word and plays it, and the animals print to a PDF
// file with their pictures. Small panes of the tests' own stand in for the
// program's theme pane.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <filesystem>

#include "JourneyFixture.h"
#include "controls/ImgButton.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgPrint1.h"
#include "dialogs/DlgPrint2.h"
#include "dialogs/DlgSearch.h"
#include "platform/Messages.h"
#include "support/ScriptedPrinter.h"
#include "support/TestPanes.h"

namespace {

using journey::Program;

void Save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// The state is a set of flags, so the playing bit is masked out and the others have no say.
bool Playing(CApp& app) {
    return app.GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING;
}

TEST(UtilityJourney, GreetedThenSearchingAndPrintingInGerman) {
    Program program;
    if (!program.HasTree()) GTEST_SKIP() << "the build made no sample tree";
    testsupport::PaneLog log;
    ASSERT_TRUE(program.Start());
    CApp& app = program.App();
    CAppPaneMng& panes = app.GetPaneMng();
    // The panes made at the start have to go first: the factory is asked when Create builds them
    // anew. It gives a test pane for the indexes 0 to 3 and nullptr from 4 on.
    panes.Destroy();
    panes.SetPaneFactory([&log](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
        return i < 4 ? new testsupport::TestPane(host, i, log, 0) : nullptr;
    });
    ASSERT_EQ(panes.Create(), 1);

    // German chosen, as the language pane chooses it: its themes load, and
    // the theme pane shows and greets.
    CLngDscMng& lngs = *app.GetDscMng().GetLngDscMng();
    // SetCurrent takes a position in the list and not a language id, so the entry with id 2 is
    // searched for. The themes are loaded after this, as they depend on the current language.
    for (std::uint32_t i = 0; i < lngs.GetCount(); ++i)
        if (lngs.GetAt(i)->GetId() == 2) lngs.SetCurrent(static_cast<std::int32_t>(i));
    ASSERT_NE(lngs.GetCurrentLng(), nullptr);
    ASSERT_EQ(app.GetDscMng().GetThemeDscMng()->LoadThemes(), 1);
    ASSERT_EQ(panes.Switch(CAppPaneMng::PANE_THEME, 0), 1);
    program.OnModal([&](QWidget* w) {
        auto* box = qobject_cast<TFrmAbout*>(w);
        ASSERT_NE(box, nullptr) << "the information box";
        EXPECT_GT(box->m_pImgLogo->width(), 0) << "German's logo";
        EXPECT_TRUE(Playing(app)) << "the greeting plays meanwhile";
        Save(box, "journey_about_box");
        Program::Click("m_pBtnExContinue");
    });
    // The message is only queued here. The box opens once ModalsMet lets the event loop run, and
    // by then its script is in place.
    lexorin::PostMessage(program.Wnd(), lexorin::WM_APP_REQUEST);
    ASSERT_TRUE(program.ModalsMet());
    // The greeting has to be over before the search, or the check that the dog plays would pass on
    // the sound of the greeting.
    ASSERT_TRUE(Program::WaitFor([&] { return !Playing(app); }, 5000)) << "the greeting ends";

    // The search: "Hund" in German, whole words, and the dog plays.
    program.OnModal([&](QWidget* w) {
        auto* d = qobject_cast<TFrmSearch*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->m_pIRdbEduLng, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QTest::mouseClick(d->m_pIChbWholeWord, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        Program::Pump();
        QTest::keyClicks(d->m_pTxtSearch, "Hund");
        // Return starts the search, and its hits are there when the key click returns. The fields
        // checked next show the pair and the theme of the chosen hit.
        QTest::keyClick(d->m_pTxtSearch, Qt::Key_Return);
        ASSERT_GT(d->m_pLsbRes->count(), 0);
        EXPECT_EQ(d->m_pTxtNativeLng->text(), "the dog");
        EXPECT_EQ(d->m_pTxtEduLng->text(), "der Hund");
        EXPECT_EQ(d->m_pSttTheme2->text(), "Animals");
        QTest::mouseClick(d->m_pIBtnPlay, Qt::LeftButton, Qt::NoModifier, d->m_pIBtnPlay->rect().center());
        EXPECT_TRUE(Playing(app)) << "der Hund";
        Save(d, "journey_search");
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExCancel"); });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnSearch, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet());

    // The animals print to a PDF file, the printer dialog answered for it.
    const std::string pdf = program / "animals.pdf";
    auto setup = std::make_unique<testsupport::ScriptedPrinterSetup>(pdf);
    // The answers are set before the move, since the window owns the setup afterwards and this
    // pointer is empty. One answer is enough for the one print made here.
    setup->answers = {true};
    program.Wnd()->SetPrinterSetup(std::move(setup));
    program.OnModal([](QWidget* w) {
        auto* d = qobject_cast<TFrmPrint1*>(w);
        ASSERT_NE(d, nullptr);
        const QList<QListWidgetItem*> rows = d->m_pLsbThemes->findItems("Animals", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        d->m_pLsbThemes->setCurrentItem(rows.first());
        Save(d, "journey_print1");
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExContinue"); });
    });
    // Filled in by the script of the second print dialog and read after the dialogs. It stays 0 if
    // that dialog never opened or listed nothing.
    int items = 0;
    program.OnModal([&items](QWidget* w) {
        auto* d = qobject_cast<TFrmPrint2*>(w);
        ASSERT_NE(d, nullptr);
        items = d->m_pChbLsbItems->count();
        Save(d, "journey_print2");
        QTimer::singleShot(0, [] { Program::Click("m_pBtnExPrint"); });
    });
    QTest::mouseClick(program.Wnd()->m_pTlbBtnPrint, Qt::LeftButton);
    ASSERT_TRUE(program.ModalsMet(10000));
    // The script only queued the click on Print, so its having run does not mean that the dialog
    // has closed. The file is looked at once no modal box is left.
    ASSERT_TRUE(Program::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_GT(items, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The checks of text and pictures need outside tools and are left out on a machine without
    // them; that the file exists is checked in either case.
    if (testsupport::HaveTool("pdftotext")) {
        const std::vector<std::string> pages = testsupport::PdfPages(pdf);
        ASSERT_FALSE(pages.empty());
        EXPECT_NE(pages[0].find("Animals - Tiere"), std::string::npos) << pages[0];
        EXPECT_NE(pages[0].find("der Hund"), std::string::npos) << pages[0];
    }
    if (testsupport::HaveTool("pdftoppm")) {
        const QByteArray dir = qgetenv("LEXORIN_SHOTS");
        // The picture of the page is kept in the folder for the screens if one is named, and
        // otherwise goes into the program's own tree.
        const std::string stem =
            dir.isEmpty() ? program / "page1" : dir.toStdString() + "/journey_animals_page1";
        const std::string png = testsupport::PdfFirstPagePng(pdf, stem);
        ASSERT_FALSE(png.empty());
        // The pictures are in colour; the texts are grey and black.
        const QImage page(QString::fromStdString(png));
        ASSERT_FALSE(page.isNull());
        int coloured = 0;
        // Every second pixel of every second row is enough, a quarter of the page.
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2) {
                const QColor c = page.pixelColor(x, y);
                // The gap between the strongest and the weakest channel tells colour from grey. A
                // grey of 128, 128, 128 gives 0, while 200, 100, 50 gives 150 and counts; the
                // threshold of 60 leaves room for slight tints at the edges.
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                    ++coloured;
            }
        EXPECT_GT(coloured, 500) << "the words' pictures";
    }
    program.Exit();
}

}  // namespace
