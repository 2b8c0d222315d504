// The application's user interface: start on the first show, close and
// exit, the UI fonts and cursors, the toolbar mask, and a program without
// panes, on the real application object with the tests' own panes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScreen>

#include "PanesFixture.h"
#include "dialogs/DialogBase.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"
#include "workspace/UiText.h"

namespace {

using apptest::PanesApp;

TEST(FirstShow, StartsTheProgramOnce) {
    struct Case {
        int learnable;
        const char* calls;
    };
    // One learnable language is the learned one: its themes and the theme
    // pane; with two and none configured, the language pane.
    for (const Case c : {Case{1, "P1(1) S1(1)"}, Case{2, "P0(1) S0(1)"}}) {
        PanesApp app({.learnable = c.learnable});
        app.InitWithTestPanes();
        EXPECT_EQ(app.log.Joined(), "");
        app.Wnd()->show();
        EXPECT_EQ(app.log.Joined(), "") << "start runs after the show, from the loop";
        PanesApp::Pump();
        EXPECT_EQ(app.log.Joined(), c.calls);
        if (c.learnable == 1) {
            EXPECT_GT(app.App().GetDscMng().GetThemeDscMng()->GetCount(), 0u);
        }

        app.Wnd()->hide();
        app.Wnd()->show();
        PanesApp::Pump();
        EXPECT_EQ(app.log.Joined(), c.calls) << "a second show starts nothing";
        EXPECT_TRUE(app.messages.empty());
    }
}

TEST(FirstShow, AStartWithoutThePaneSaysSo) {
    PanesApp app;
    app.InitWithPanes([](std::uint32_t, CWorkspaceHost&) -> CPane* { return nullptr; });
    app.Wnd()->show();
    PanesApp::Pump(100);
    EXPECT_EQ(app.messages, std::vector<std::string>{"User interface error: 0131"});
    EXPECT_EQ(app.Panes()->GetActive(), -1);
    // The toolbar stays as the form has it.
    EXPECT_EQ(app.Wnd()->GetToolbarState(), 0x3FF);
}

TEST(MainWindow, CloseIsRefusedWhileWaitingOrUnderADialog) {
    PanesApp app;
    app.InitWithTestPanes();
    TFrmMain* w = app.Wnd();
    w->show();
    PanesApp::Pump();
    ASSERT_TRUE(w->isVisible());

    // While waiting: the Exit button's close and a direct one.
    QTimer::singleShot(10, [w] {
        QTest::mouseClick(w->m_pTlbBtnExit, Qt::LeftButton);
        w->close();
    });
    app.App().Wait(60);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(app.Panes()->IsCreated()) << "exit did not run";

    // Under a message box.
    app.answerMessages = false;
    bool visibleUnderBox = false;
    testsupport::OnNextModal([&](QWidget* box) {
        w->close();
        visibleUnderBox = w->isVisible();
        QTest::mouseClick(static_cast<TFrmMsgBox*>(box)->m_pBtnEx1, Qt::LeftButton);
    });
    app.App().MsgBox("Hold on", MB_OK);
    EXPECT_TRUE(visibleUnderBox);
    EXPECT_TRUE(app.Panes()->IsCreated());

    // Then Exit closes the window and exits: the panes go, the configuration is written.
    lexorin::os::RemoveFile(app.Dir() / "Data/AppCfg.dat");
    QTest::mouseClick(w->m_pTlbBtnExit, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible()) << "the close is posted";
    PanesApp::Pump();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(app.Panes()->IsCreated());
    EXPECT_TRUE(lexorin::os::FileExists(app.Dir() / "Data/AppCfg.dat"));
}

TEST(ToolbarMask, EachBitEnablesItsButton) {
    // The bit's button, and whether it also needs a learned language or more
    // than one learnable language.
    struct Bit {
        std::uint16_t bit;
        TToolButton* TFrmMain::*button;
        bool needsLearned, needsSeveral;
    };
    const Bit bits[] = {
        {0x1, &TFrmMain::m_pTlbBtnPrev, false, false},   {0x2, &TFrmMain::m_pTlbBtnNext, false, false},
        {0x4, &TFrmMain::m_pTlbBtnBack, false, false},   {0x8, &TFrmMain::m_pTlbBtnSearch, true, false},
        {0x10, &TFrmMain::m_pTlbBtnPrint, false, false}, {0x20, &TFrmMain::m_pTlbBtnUser, false, false},
        {0x40, &TFrmMain::m_pTlbBtnLng, false, true},    {0x80, &TFrmMain::m_pTlbBtnExit, false, false},
        {0x100, &TFrmMain::m_pTlbBtnTType, false, false}};
    for (int learnable : {1, 2}) {
        PanesApp app({.learnable = learnable});
        ASSERT_EQ(app.Init(), 1);
        TFrmMain* w = app.Wnd();
        CLngDscMng* lngs = app.App().GetDscMng().GetLngDscMng();
        for (std::int32_t current : {-1, 0}) {
            lngs->SetCurrent(current);
            for (const Bit& b : bits) {
                const bool allowed = (!b.needsLearned || current != -1) && (!b.needsSeveral || learnable > 1);
                app.App().GetAppUI()->EnableToolbar(b.bit);
                for (const Bit& other : bits) {
                    EXPECT_EQ((w->*other.button)->isEnabled(), other.bit == b.bit && allowed)
                        << "mask " << b.bit << ", button " << other.bit << ", learnable " << learnable
                        << ", current " << current;
                }
                EXPECT_TRUE(w->m_pTlbBtnAbout->isEnabled());
            }
        }
        app.App().GetAppUI()->EnableToolbar(0);
        EXPECT_EQ(w->GetToolbarState(), 1u << 8) << "About stays";
    }
}

TEST(UiFonts, StartUpFailsWithoutThem) {
    struct Case {
        const char* name;
        std::uint32_t textSet;
    };
    for (const Case c : {Case{"no fonts file", 0}, Case{"fonts of another text set", 2}}) {
        PanesApp app({.fontsTextSet = c.textSet});
        EXPECT_EQ(app.Init(), 0) << c.name;
        EXPECT_EQ(app.messages, std::vector<std::string>{"User interface error: 0128"}) << c.name;
        EXPECT_FALSE(app.Panes()->IsCreated());
        EXPECT_EQ(app.Wnd(), nullptr);
    }
    // A short file.
    PanesApp app;
    testsupport::WriteRaw(app.Dir() / "Data/AppFonts.dat", std::string("\x01\x02\x03", 3));
    EXPECT_EQ(app.Init(), 0);
    EXPECT_EQ(app.messages, std::vector<std::string>{"User interface error: 0128"});
}

TEST(UiFonts, TheFirstFontDressesTheToolbarAndTheMessageBox) {
    PanesApp app({.font1 = {"DejaVu Serif", 204, 14}, .font2 = {"DejaVu Sans", 0, 8}});
    // Before the fonts, the message box has the application's font.
    {
        TFrmMsgBox box(app.App(), nullptr);
        EXPECT_EQ(box.font(), QApplication::font());
    }
    ASSERT_EQ(app.Init(), 1);
    CAppUI* ui = app.App().GetAppUI();
    EXPECT_STREQ(ui->GetFontDsc(0).GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(ui->GetFontDsc(1).GetSize(), 8);
    EXPECT_EQ(GetUiCharset(), 204);
    SetUiCharset(0);

    const QFont first = ui->GetUiFont(0);
    EXPECT_EQ(first.family(), "DejaVu Serif");
    EXPECT_EQ(first.pixelSize(), 19);  // 14 points at 96 DPI
    EXPECT_EQ(ui->GetUiFont(0, 6).pixelSize(), 27);
    EXPECT_EQ(app.Wnd()->m_pTlbBtnExit->font().family(), "DejaVu Serif");

    TFrmMsgBox box(app.App(), app.Wnd());
    EXPECT_EQ(box.font().family(), "DejaVu Serif");
    EXPECT_EQ(box.font().pixelSize(), 19);
    EXPECT_EQ(box.parentWidget(), app.Wnd());
}

TEST(Cursors, TheProgramsOwnOnItsWindowsAndTextInputs) {
    PanesApp app;
    ASSERT_EQ(app.Init(), 1);
    CAppUI* ui = app.App().GetAppUI();
    const QImage arrow = ui->GetCursor(CAppUI::CUR_ARROW).pixmap().toImage();
    const QImage ibeam = ui->GetCursor(CAppUI::CUR_IBEAM).pixmap().toImage();
    EXPECT_FALSE(arrow.isNull());
    EXPECT_NE(arrow, ibeam);
    EXPECT_NE(ui->GetCursor(CAppUI::CUR_BUSY).pixmap().toImage(), arrow);
    EXPECT_EQ(ui->GetCursor(CAppUI::CUR_ARROW).hotSpot(), QPoint(1, 1));

    app.Wnd()->show();
    PanesApp::Pump();
    EXPECT_EQ(app.Wnd()->cursor().pixmap().toImage(), arrow);

    TDialogBase dialog(app.App(), app.Wnd());
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    PanesApp::Pump();
    EXPECT_EQ(dialog.cursor().pixmap().toImage(), arrow);
    EXPECT_EQ(edit->cursor().pixmap().toImage(), ibeam);
    dialog.hide();
    // Nothing beyond the program's windows changes.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // After exit new windows keep the platform's cursors.
    app.App().GetAppUI()->Exit();
    QWidget later;
    later.show();
    PanesApp::Pump();
    EXPECT_EQ(later.cursor().shape(), Qt::ArrowCursor);
}

TEST(Cursors, StayTheProgramsWhereQtSetsOneItself) {
    PanesApp app;
    ASSERT_EQ(app.Init(), 1);
    CAppUI* ui = app.App().GetAppUI();
    const QImage arrow = ui->GetCursor(CAppUI::CUR_ARROW).pixmap().toImage();
    const QImage ibeam = ui->GetCursor(CAppUI::CUR_IBEAM).pixmap().toImage();

    TDialogBase dialog(app.App(), app.Wnd());
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    PanesApp::Pump();
    ASSERT_EQ(edit->cursor().pixmap().toImage(), ibeam);
    // A line edit sets the platform's arrow when it becomes read-only and the
    // platform's I-beam when it becomes editable again.
    edit->setReadOnly(true);
    EXPECT_EQ(edit->cursor().pixmap().toImage(), arrow);
    edit->setReadOnly(false);
    EXPECT_EQ(edit->cursor().pixmap().toImage(), ibeam);
    // The same for a cursor set by code on any widget.
    auto* plain = new QWidget(&dialog);
    plain->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(plain->cursor().pixmap().toImage(), ibeam);
    plain->setCursor(Qt::ArrowCursor);
    EXPECT_EQ(plain->cursor().pixmap().toImage(), arrow);
    plain->setCursor(Qt::WaitCursor);
    EXPECT_EQ(plain->cursor().pixmap().toImage(), ui->GetCursor(CAppUI::CUR_BUSY).pixmap().toImage());
    // Shapes the program has none of stay as they are.
    plain->setCursor(Qt::SizeHorCursor);
    EXPECT_EQ(plain->cursor().shape(), Qt::SizeHorCursor);
    dialog.hide();
}

TEST(PaneSwitch, EveryPaneIsThereAndASwitchToNoPaneIsReported) {
    PanesApp app;
    ASSERT_EQ(app.Init(), 1);
    EXPECT_TRUE(app.Panes()->IsCreated());
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_NE(app.Panes()->GetPane(i), nullptr) << i;
    EXPECT_EQ(app.Panes()->GetPane(5), nullptr);

    // A posted switch to no pane reports the failure.
    lexorin::PostMessage(app.Wnd(), lexorin::WM_APP_PANE_SWITCH, 5, 0);
    PanesApp::Pump(100);
    EXPECT_EQ(app.messages, std::vector<std::string>(1, "User interface error: 0131"));
}

}  // namespace
