// The main window: the start on its first show, its place on the screen,
// the program's messages and the toolbar.
#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>

#include "WorkspaceFixture.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"
#include "workspace/ToolbarImages.h"

namespace {

using wstest::WorkspaceApp;

TEST(FirstShow, StartsTheProgramOnceFromTheLoop) {
    WorkspaceApp app;
    app.InitWithTestPanes();
    app.Wnd()->show();
    EXPECT_EQ(app.Host().starts, 0) << "start runs after the show, from the loop";
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Host().starts, 1);
    app.Wnd()->hide();
    app.Wnd()->show();
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Host().starts, 1) << "a second show starts nothing";
}

TEST(MainWindow, FillsThePrimaryScreenWithoutAFrame) {
    WorkspaceApp app;
    ASSERT_EQ(app.Init(), 1);
    TFrmMain* w = app.Wnd();
    EXPECT_EQ(w->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowTitle(), "Lexorin");
    EXPECT_EQ(w->GetPaneArea(),
              QRect(0, TFrmMain::kToolbarHeight, w->width(), w->height() - TFrmMain::kToolbarHeight));
}

TEST(MainWindow, TheLanguageMessagePlaysWithOrWithoutALanguage) {
    // One learnable language is the learned one; of two, none is chosen yet.
    for (int learnable : {1, 2}) {
        WorkspaceApp app({.learnable = learnable});
        ASSERT_EQ(app.Init(), 1);
        // The information box shows meanwhile, with or without a language.
        bool box = false;
        testsupport::OnNextModal([&box](QWidget* w) {
            box = w->objectName() == "TFrmAbout";
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(2);
        });
        lexorin::PostMessage(app.Wnd(), lexorin::WM_APP_REQUEST);
        lexorin::PostMessage(app.Wnd(), lexorin::MM_MCINOTIFY, 1, 0);
        WorkspaceApp::Pump();
        std::vector<std::string> expected{"notify 1 0"};
        if (learnable == 1) {
            expected.insert(expected.begin(),
                            "play " + app.Host().Services() / "Languages/0002/Sound/0000.wav");
        }
        EXPECT_EQ(app.Host().audio.calls, expected) << learnable;
        EXPECT_TRUE(box) << learnable;
        EXPECT_TRUE(app.Host().messages.empty());
        EXPECT_TRUE(app.Host().errors.empty());
    }
}

TEST(Toolbar, TenButtonsInOrderWithTheirCaptions) {
    WorkspaceApp app;
    ASSERT_EQ(app.Init(), 1);
    TFrmMain* w = app.Wnd();
    const char* captions[] = {"Prev",       "Next", "Back",     "Search", "Print",
                              "Theme type", "User", "Language", "About",  "Exit"};
    int x = w->GetToolButton(0)->x();
    for (int k = 0; k < 10; ++k) {
        TToolButton* b = w->GetToolButton(k);
        EXPECT_EQ(b->text().toStdString(), captions[k]);
        EXPECT_EQ(b->size(), QSize(71, 84));
        // Separators of 18 pixels after Back and after Language.
        if (k == 3 || k == 8) x += 18;
        EXPECT_EQ(b->x(), x) << captions[k];
        x += 71;
        EXPECT_EQ(w->m_pILstEnabled->Get(k).size(), QSize(64, 64));
    }
    EXPECT_EQ(w->m_pTlbMain->height(), TFrmMain::kToolbarHeight);
    EXPECT_EQ(w->m_pTlbMain->width(), w->width());
    // The three looks differ.
    for (int k = 0; k < 10; ++k) {
        const QImage e = w->m_pILstEnabled->Get(k).toImage(), d = w->m_pILstDisabled->Get(k).toImage(),
                     h = w->m_pILstHotLight->Get(k).toImage();
        EXPECT_NE(e, d);
        EXPECT_NE(e, h);
        // Transparent around the round badge, opaque in its middle.
        EXPECT_EQ(qAlpha(e.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(e.pixel(32, 50)), 255);
    }
    // Drawn side by side on the thread pool, each is the image drawn alone,
    // pixel for pixel, in its list by look.
    const lexorin::ToolbarLook looks[] = {lexorin::ToolbarLook::Enabled, lexorin::ToolbarLook::Disabled,
                                          lexorin::ToolbarLook::Hot};
    const TImageList* lists[] = {w->m_pILstEnabled.get(), w->m_pILstDisabled.get(), w->m_pILstHotLight.get()};
    for (int k = 0; k < 10; ++k)
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(lists[l]->Get(k).toImage(), lexorin::ToolbarImage(k, looks[l]).toImage())
                << k << "/" << l;
    // No two glyphs alike.
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
            EXPECT_NE(w->m_pILstEnabled->Get(a).toImage(), w->m_pILstEnabled->Get(b).toImage());

    w->SetToolbarState(0x2AB);
    w->show();
    WorkspaceApp::Pump();
    wstest::SaveShot(w->m_pTlbMain, "toolbar");
}

TEST(Toolbar, AButtonUnderTheMouseShowsItsHotImage) {
    WorkspaceApp app;
    ASSERT_EQ(app.Init(), 1);
    TFrmMain* w = app.Wnd();
    w->show();
    WorkspaceApp::Pump();
    TToolButton* b = w->m_pTlbBtnSearch;
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(b, &enter);
    EXPECT_TRUE(b->IsHot());
    const QImage hot = b->grab().toImage();
    wstest::SaveShot(b, "toolbar_hot");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->IsHot());
    const QImage plain = b->grab().toImage();
    // The badge's face is the warm one under the mouse.
    const QColor hotFace = hot.pixelColor(b->width() / 2, 3 + 10),
                 plainFace = plain.pixelColor(b->width() / 2, 3 + 10);
    EXPECT_GT(hotFace.red(), hotFace.blue());
    EXPECT_GT(plainFace.blue(), plainFace.red());
}

}  // namespace
