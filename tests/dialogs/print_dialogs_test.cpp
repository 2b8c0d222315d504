// The two printing dialogs through their widgets: the themes the first one
// offers, the ticks of the second and its Print, a scripted printer dialog
// and one real print to a PDF file, read back; and the main window opening
// them from the theme pane and from the list pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgPrint1.h"
#include "dialogs/DlgPrint2.h"
#include "lib/ContentWriters.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrinter.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScriptedPrinterSetup;
using testsupport::TreeBuilder;

const std::map<std::uint32_t, std::string> kTexts = {
    {1, "Cancel"},  {7, "Continue"},        {27, "Items"}, {29, "Words"},          {30, "Sentences"},
    {90, "Themes"}, {91, "Items to print"}, {92, "Print"}, {126, "Content error"}, {192, "Not printed."},
};

struct Row {
    std::string native, learned;
};
const std::vector<Row> kAnimals = {{"dog", "Hund"}, {"cat", "Katze"}, {"cow", "Kuh"}, {"pig", "Schwein"}};

// English and German with the themes: 1 animals (four words with pictures,
// two sentences), 2 weather (sentences only), 3 colours (words, but only the
// list work), 1000 greetings and 1001, whose German sentences are missing.
class PrintApp {
public:
    PrintApp() {
        TreeBuilder tree(m_host.Services());
        const std::vector<std::uint32_t> themes{1, 2, 3, 1000, 1001};
        tree.Config(1, 2).Texts(kTexts).Language(1, themes).Language(2, themes);
        TreeBuilder::Items native, learned;
        for (std::uint32_t i = 0; i < kAnimals.size(); ++i) {
            native.push_back({i + 1, kAnimals[i].native});
            learned.push_back({i + 1, kAnimals[i].learned});
            EXPECT_TRUE(datatree::WritePlainFile(treepaths::WordPicturePath(1, i + 1),
                                                 datatree::SmallBitmap(68, 50, 0x2060C0 + 0x30 * i)));
        }
        tree.ThemeDsc(1, 1, 4, 2, 0x6, "Animals").ThemeDsc(1, 2, 4, 2, 0x6, "Tiere");
        tree.ItemFile(1, 1, 0, native).ItemFile(1, 2, 0, learned);
        tree.ItemFile(1, 1, 1, {{1, "The dog sleeps."}, {2, "The cat eats."}});
        tree.ItemFile(1, 2, 1, {{1, "Der Hund schlaeft."}, {2, "Die Katze frisst."}});
        tree.Theme(2, {1, 2}, 0, 3, 0x6, "Weather");
        tree.Theme(3, {1, 2}, 3, 0, 0x2, "Colours");
        tree.Theme(1000, {1, 2}, 0, 2, 0x6, "Greetings");
        tree.ThemeDsc(1001, 1, 0, 2, 0x6, "Broken").ThemeDsc(1001, 2, 0, 2, 0x6, "Kaputt");
        tree.ItemFile(1001, 1, 1, TreeBuilder::MakeItems(1, 2, 1));
        EXPECT_TRUE(tree.Ok());
        EXPECT_EQ(m_host.LoadContent(), 1);
        EXPECT_EQ(Themes().LoadThemes(), 1);
        Themes().SetThemeType(0);
        m_host.MakeMainWnd();
        m_host.GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            return i < 4 ? new testsupport::TestPane(host, i, m_log, 0) : nullptr;
        });
        EXPECT_EQ(m_host.GetPaneMng().Create(), 1);
        auto setup = std::make_unique<ScriptedPrinterSetup>(Pdf());
        m_setup = setup.get();
        m_host.GetMainWnd()->SetPrinterSetup(std::move(setup));
    }

    testsupport::FakeHost& Host() { return m_host; }
    CThemeDscMng& Themes() { return *m_host.GetDscMng().GetThemeDscMng(); }
    CEduItemsDscMng& Items() { return *m_host.GetDscMng().GetEduItemsDscMng(); }
    ScriptedPrinterSetup& Setup() { return *m_setup; }
    std::string Pdf() { return m_host.Services() / "list.pdf"; }

    // The dialogs, shown but not modally: the test drives them from here.
    TFrmPrint2& OpenPrint2() {
        m_print2 = std::make_unique<TFrmPrint2>(m_host, m_host.GetMainWnd(), *m_setup);
        return *m_print2;
    }
    TFrmPrint1& OpenPrint1() {
        OpenPrint2();
        m_print1 = std::make_unique<TFrmPrint1>(m_host, m_host.GetMainWnd(), m_print2.get());
        m_print1->Fill();
        m_print1->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_print1.get()));
        return *m_print1;
    }
    void Show(QWidget& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

private:
    testsupport::PaneLog m_log;  // first: the panes log into it as they go
    testsupport::FakeHost m_host;
    ScriptedPrinterSetup* m_setup = nullptr;
    std::unique_ptr<TFrmPrint2> m_print2;
    std::unique_ptr<TFrmPrint1> m_print1;
};

std::vector<std::string> Rows(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The rows' ticks, "1" or "0" each.
std::string Ticks(const TFrmPrint2& d) {
    std::string s;
    for (int i = 0; i < d.m_pChbLsbItems->count(); ++i)
        s += d.m_pChbLsbItems->item(i)->checkState() == Qt::Checked ? '1' : '0';
    return s;
}

// The items' print marks, "1" or "0" each.
std::string Marks(CEduItemsDscMng& items) {
    std::string s;
    for (std::uint32_t i = 0; i < items.GetNative().GetItems().GetViewCount(); ++i)
        s += items.GetCaps().GetFlags(i) & CEduItemsCaps::kPrint ? '1' : '0';
    return s;
}

// A click on a row's tick box; the current row stays where it was.
void ClickTick(TFrmPrint2& d, int row) {
    QListWidget* list = d.m_pChbLsbItems;
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.left() + 10, r.center().y()));
}

// Runs the action on the item list once it shows modally over this dialog.
void OnNextItems(std::function<void(TFrmPrint2&)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* items = qobject_cast<TFrmPrint2*>(QApplication::activeModalWidget());
        if (!items || !items->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*items);
    });
    timer->start();
}

void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

TEST(PrintThemes, OffersTheThemesOfTheKindThatCanBeTaught) {
    PrintApp app;
    TFrmPrint1& d = app.OpenPrint1();
    SaveShot(&d, "print1_dialog");
    EXPECT_EQ(d.m_pCmbType->count(), 2);
    EXPECT_EQ(d.m_pCmbType->currentText(), "Words");
    // Colours offers no teaching: never listed; weather has no words.
    EXPECT_EQ(Rows(d.m_pLsbThemes), std::vector<std::string>{"Animals"});
    EXPECT_EQ(d.m_pLsbThemes->currentRow(), 0);
    EXPECT_EQ(d.GetThemeOfRow(0), 0);

    d.m_pCmbType->setCurrentIndex(1);
    EXPECT_EQ(Rows(d.m_pLsbThemes),
              (std::vector<std::string>{"Animals", "Weather 1", "Greetings 1", "Broken"}));
    EXPECT_EQ(d.m_pLsbThemes->currentRow(), 0);
    // Their indexes among all themes.
    const std::vector<std::int32_t> map = {d.GetThemeOfRow(0), d.GetThemeOfRow(1), d.GetThemeOfRow(2),
                                           d.GetThemeOfRow(3), d.GetThemeOfRow(4)};
    EXPECT_EQ(map, (std::vector<std::int32_t>{0, 1, 3, 4, -1}));
    d.m_pCmbType->setCurrentIndex(0);
    EXPECT_EQ(Rows(d.m_pLsbThemes), std::vector<std::string>{"Animals"});

    // Layout from the dialog font: bands over their lists, buttons H + 8.
    const int h = QFontMetrics(d.font()).height();
    EXPECT_EQ(d.width(), TFrmPrint1::kClientWidth);
    EXPECT_EQ(d.m_pCmbType->y(), d.m_pSttType->y() + d.m_pSttType->height() - 1);
    EXPECT_EQ(d.m_pSttType->width(), d.m_pCmbType->width());
    EXPECT_EQ(d.m_pSttThemes->y(), d.m_pCmbType->y() + d.m_pCmbType->height() + 12);
    EXPECT_EQ(d.m_pLsbThemes->y(), d.m_pSttThemes->y() + d.m_pSttThemes->height() - 1);
    EXPECT_EQ(d.m_pShpFrame->y() + d.m_pShpFrame->height(),
              d.m_pLsbThemes->y() + d.m_pLsbThemes->height() + 16);
    EXPECT_EQ(d.m_pBtnExContinue->y(), d.m_pShpFrame->y() + d.m_pShpFrame->height() + 8);
    EXPECT_EQ(d.m_pBtnExContinue->height(), h + 8);
    EXPECT_EQ(d.m_pBtnExCancel->geometry().top(), d.m_pBtnExContinue->y());
    EXPECT_EQ(d.height(), d.m_pBtnExContinue->y() + h + 8 + 8);
}

TEST(PrintItems, TicksDecideWhatPrintsAndPrintWaitsForATick) {
    PrintApp app;
    ASSERT_EQ(app.Items().LoadTheme(0, 1), 1);
    TFrmPrint2& d = app.OpenPrint2();
    d.Fill();
    app.Show(d);
    SaveShot(&d, "print2_dialog");
    EXPECT_EQ(Rows(d.m_pChbLsbItems), (std::vector<std::string>{"dog", "cat", "cow", "pig"}));
    EXPECT_EQ(Ticks(d), "1111");
    EXPECT_EQ(Marks(app.Items()), "1111");
    EXPECT_EQ(d.m_pChbLsbItems->currentRow(), 0);
    EXPECT_TRUE(d.m_pBtnExPrint->isEnabled());

    // A tick changes its own row's mark, wherever the current row is.
    ClickTick(d, 2);
    EXPECT_EQ(Ticks(d), "1101");
    EXPECT_EQ(Marks(app.Items()), "1101");
    EXPECT_EQ(d.m_pChbLsbItems->currentRow(), 0);
    for (int row : {0, 1, 3}) ClickTick(d, row);
    EXPECT_EQ(Marks(app.Items()), "0000");
    EXPECT_FALSE(d.m_pBtnExPrint->isEnabled()) << "nothing to print";
    ClickTick(d, 1);
    EXPECT_TRUE(d.m_pBtnExPrint->isEnabled());
    ClickTick(d, 3);
    EXPECT_EQ(Marks(app.Items()), "0101");

    // A cancelled printer dialog prints nothing and the list stays.
    QTest::mouseClick(d.m_pBtnExPrint, Qt::LeftButton);
    EXPECT_EQ(app.Setup().shown, 1);
    EXPECT_FALSE(fs::exists(app.Pdf()));
    EXPECT_TRUE(d.isVisible());

    // Confirmed: the ticked items print, and the dialog closes with 1.
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    app.Setup().answers = {true};
    QTest::mouseClick(d.m_pBtnExPrint, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    const std::vector<std::string> pages = testsupport::PdfPages(app.Pdf());
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    for (const char* shown : {"Animals", "Tiere", "cat", "Katze", "pig", "Schwein", "1"})
        EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
    for (const char* left : {"dog", "Hund", "cow", "Kuh"})
        EXPECT_EQ(page.find(left), std::string::npos) << left;
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) testsupport::PdfFirstPagePng(app.Pdf(), dir.toStdString() + "/print_words_page1");
}

TEST(PrintItems, APrintThatFailsSaysSoAndStaysOpen) {
    PrintApp app;
    ASSERT_EQ(app.Items().LoadTheme(0, 2), 1);
    TFrmPrint2& d = app.OpenPrint2();
    d.Fill();
    app.Show(d);
    EXPECT_EQ(Rows(d.m_pChbLsbItems), (std::vector<std::string>{"The dog sleeps.", "The cat eats."}));
    // A PDF file in a folder that does not exist cannot be written.
    auto setup = std::make_unique<ScriptedPrinterSetup>(app.Host().Services() / "no/such/folder/list.pdf");
    setup->answers = {true};
    TFrmPrint2 failing(app.Host(), app.Host().GetMainWnd(), *setup);
    failing.Fill();
    app.Show(failing);
    QTest::mouseClick(failing.m_pBtnExPrint, Qt::LeftButton);
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Not printed."});
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Continue loads the chosen theme and shows its items; cancelling them comes
// back for another choice, with every item ticked again; printing closes both.
TEST(PrintThemes, ContinueShowsTheItemsUntilTheyPrint) {
    PrintApp app;
    app.Themes().SetSelected(1);
    TFrmPrint1& d = app.OpenPrint1();
    std::string seen;
    testsupport::OnNextModal([&](QWidget* w) {
        auto* items = qobject_cast<TFrmPrint2*>(w);
        ASSERT_NE(items, nullptr);
        seen = Ticks(*items);
        // While it shows, its theme is the selected one among all themes.
        EXPECT_EQ(app.Themes().GetThemeType(), 3);
        EXPECT_EQ(app.Themes().GetSelected(), 0);
        for (int row = 0; row < items->m_pChbLsbItems->count(); ++row) ClickTick(*items, row);
        EXPECT_FALSE(items->m_pBtnExPrint->isEnabled());
        QTest::mouseClick(items->m_pBtnExCancel, Qt::LeftButton);
    });
    QTest::mouseClick(d.m_pBtnExContinue, Qt::LeftButton);
    EXPECT_EQ(seen, "1111");
    EXPECT_TRUE(d.isVisible()) << "back for another choice";
    // The theme type and its selection as they were; the theme stays loaded.
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
    EXPECT_EQ(app.Themes().GetSelected(), 1);
    EXPECT_EQ(app.Items().GetNative().m_themeId, 1u);
    EXPECT_EQ(app.Items().GetNative().m_kind, 0);

    // Sentences of the weather, all ticked again; Print closes both.
    d.m_pCmbType->setCurrentIndex(1);
    d.m_pLsbThemes->setCurrentRow(1);
    app.Setup().answers = {true};
    testsupport::OnNextModal([&](QWidget* w) {
        auto* items = qobject_cast<TFrmPrint2*>(w);
        ASSERT_NE(items, nullptr);
        seen = Ticks(*items);
        QTest::mouseClick(items->m_pBtnExPrint, Qt::LeftButton);
    });
    QTest::mouseClick(d.m_pBtnExContinue, Qt::LeftButton);
    EXPECT_EQ(seen, "111");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(fs::exists(app.Pdf()));
    EXPECT_EQ(app.Items().GetNative().m_themeId, 2u);
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
    if (testsupport::HaveTool("pdftotext")) {
        const std::vector<std::string> pages = testsupport::PdfPages(app.Pdf());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NE(pages[0].find("1. s1-1"), std::string::npos) << pages[0];
        EXPECT_NE(pages[0].find("3. s3-1"), std::string::npos) << pages[0];
    }
}

TEST(PrintThemes, AThemeThatCannotBeLoadedSaysSoAndStaysOpen) {
    PrintApp app;
    TFrmPrint1& d = app.OpenPrint1();
    d.m_pCmbType->setCurrentIndex(1);
    d.m_pLsbThemes->setCurrentRow(3);
    ASSERT_EQ(d.m_pLsbThemes->currentItem()->text(), "Broken");
    QTest::mouseClick(d.m_pBtnExContinue, Qt::LeftButton);
    EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{126, 100}}));
    EXPECT_EQ(QApplication::activeModalWidget(), &d) << "no list of items";
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(app.Themes().GetThemeType(), 0);
    // A double click on another theme continues with it.
    OnNextItems([](TFrmPrint2& items) { QTest::keyClick(&items, Qt::Key_Escape); });
    QListWidgetItem* greetings = d.m_pLsbThemes->item(2);
    const QPoint at = d.m_pLsbThemes->visualItemRect(greetings).center();
    QTest::mouseClick(d.m_pLsbThemes->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(d.m_pLsbThemes->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(app.Items().GetNative().m_themeId, 1000u);
    EXPECT_EQ(app.Host().errors.size(), 1u);
}

// The toolbar's Print: from the theme pane the theme first, from the list
// pane its own items, with its recording marks kept; elsewhere nothing.
TEST(PrintCommand, OpensTheDialogsOfTheActivePane) {
    PrintApp app;
    TFrmMain* wnd = app.Host().GetMainWnd();
    CAppPaneMng& panes = app.Host().GetPaneMng();

    ASSERT_EQ(panes.Switch(CAppPaneMng::PANE_THEME, 0), 1);
    std::vector<std::string> shown;
    testsupport::OnNextModal([&](QWidget* w) {
        shown.push_back(w->objectName().toStdString());
        testsupport::OnNextModal([&](QWidget* items) {
            shown.push_back(items->objectName().toStdString());
            QTest::mouseClick(qobject_cast<TFrmPrint2*>(items)->m_pBtnExCancel, Qt::LeftButton);
        });
        QTest::mouseClick(qobject_cast<TFrmPrint1*>(w)->m_pBtnExContinue, Qt::LeftButton);
        QTest::mouseClick(qobject_cast<TFrmPrint1*>(w)->m_pBtnExCancel, Qt::LeftButton);
    });
    wnd->m_pTlbBtnPrintClick();
    EXPECT_EQ(shown, (std::vector<std::string>{"TFrmPrint1", "TFrmPrint2"}));

    // The list pane has its theme loaded and its marks bound to the learned
    // items, with a recording on the cow.
    ASSERT_EQ(app.Items().LoadTheme(0, 1), 1);
    ASSERT_EQ(app.Items().GetCaps().Init(&app.Items().GetLearned(), false), 1);
    app.Items().GetCaps().SetFlags(2, CEduItemsCaps::kOwnSound);
    ASSERT_EQ(panes.Switch(CAppPaneMng::PANE_LIST, 0), 1);
    shown.clear();
    app.Setup().answers = {true};
    testsupport::OnNextModal([&](QWidget* w) {
        auto* items = qobject_cast<TFrmPrint2*>(w);
        ASSERT_NE(items, nullptr);
        shown.push_back(w->objectName().toStdString());
        EXPECT_EQ(Rows(items->m_pChbLsbItems), (std::vector<std::string>{"dog", "cat", "cow", "pig"}));
        QTest::mouseClick(items->m_pBtnExPrint, Qt::LeftButton);
    });
    wnd->m_pTlbBtnPrintClick();
    EXPECT_EQ(shown, std::vector<std::string>{"TFrmPrint2"});
    EXPECT_TRUE(fs::exists(app.Pdf()));
    EXPECT_EQ(app.Items().GetCaps().GetDsc(), &app.Items().GetLearned()) << "the list pane's marks stay";
    EXPECT_EQ(app.Items().GetCaps().GetFlags(2), CEduItemsCaps::kOwnSound | CEduItemsCaps::kPrint);
    EXPECT_EQ(app.Items().GetCaps().GetRecorded(), 1u);

    // The learning pane prints nothing.
    ASSERT_EQ(panes.Switch(CAppPaneMng::PANE_LEARNING, 0), 1);
    wnd->m_pTlbBtnPrintClick();
    EXPECT_EQ(app.Setup().shown, 1);
}

// The platform's printer dialog opens over the list; cancelled, it prints
// nothing.
TEST(PrinterSetup, ThePlatformsDialogCanBeCancelled) {
    PrintApp app;
    CPrinterSetup setup;
    bool dialog = false;
    testsupport::OnNextModal([&](QWidget* w) {
        dialog = qobject_cast<QPrintDialog*>(w) != nullptr;
        SaveShot(w, "printer_dialog");
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    EXPECT_FALSE(setup.Execute(app.Host().GetMainWnd()));
    EXPECT_TRUE(dialog);
    // Without a printer installed it offers a PDF file by name.
    if (setup.GetPrinter().outputFormat() == QPrinter::PdfFormat) {
        EXPECT_TRUE(setup.GetPrinter().outputFileName().endsWith("/Lexorin.pdf"))
            << setup.GetPrinter().outputFileName().toStdString();
    }
}

TEST(WaitCursor, ShowsTheBusyCursorWhileItLives) {
    PrintApp app;
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        dlgparts::CWaitCursor wait(app.Host());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        wait.Restore();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
