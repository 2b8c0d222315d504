// The confirmation of a language: its layout, picture and name, and the
// results of its buttons and keys.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "LngFixture.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "support/ModalDriver.h"

namespace {

using lngtest::LngApp;

// Runs the dialog for the language and lets `action` end it; its result.
int RunDialog(LngApp& app, std::int32_t lngId, const std::function<void(TFrmLngCnfr*)>& action) {
    // The dialog takes a position in the language list, not an id, so IndexOf translates first.
    TFrmLngCnfr dialog(app.Host(), app.Wnd(), app.IndexOf(lngId));
    // Registered before exec(), which blocks until the dialog ends. The actions use the pointer
    // unchecked, so the confirmation has to be the next modal widget to appear.
    testsupport::OnNextModal([&](QWidget* w) { action(qobject_cast<TFrmLngCnfr*>(w)); });
    return dialog.exec();
}

TEST(LanguageConfirmation, ShowsThePictureAndNameUnderItsHeading) {
    LngApp app;
    app.Init();
    app.Wnd()->show();
    TFrmLngCnfr d(app.Host(), app.Wnd(), app.IndexOf(2));
    // Label and button heights are expected in terms of the font's height, so the checks hold
    // whatever font the platform supplies.
    const int h = d.fontMetrics().height();
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.width(), 249);
    EXPECT_EQ(d.m_pSttLbl1->text(), "Learn this language?");
    EXPECT_EQ(d.m_pSttLbl1->font().pixelSize(), app.Host().GetUiFont(1).pixelSize());
    EXPECT_EQ(d.m_pLblLngName->text(), "German");
    EXPECT_EQ(d.m_pBtnExOk->text(), "OK");
    EXPECT_EQ(d.m_pBtnExCancel->text(), "Cancel");

    // Top down: the heading across the panel, 16 pixels to the picture, 16
    // to the name, 16 to the panel's end, 8 to the buttons, 8 to the edge.
    EXPECT_EQ(d.m_pShpFrame->x(), 8);
    // 249 less an 8 pixel margin on either side.
    EXPECT_EQ(d.m_pShpFrame->width(), 233);
    EXPECT_EQ(d.m_pSttLbl1->geometry().left(), 8);
    EXPECT_EQ(d.m_pSttLbl1->width(), d.m_pShpFrame->width());
    const QRect pic = d.m_pImgLngPic->geometry();
    // The halving is an integer division: 105 / 2 gives 52, so the picture starts at x = 60.
    EXPECT_EQ(pic, QRect(8 + (233 - 128) / 2, d.m_pSttLbl1->y() + d.m_pSttLbl1->height() + 16, 128, 96));
    EXPECT_EQ(d.m_pLblLngName->geometry(), QRect(pic.x(), pic.y() + 96 + 16, 128, h));
    const int panelBottom = d.m_pShpFrame->y() + d.m_pShpFrame->height();
    EXPECT_EQ(panelBottom, d.m_pLblLngName->y() + h + 16);
    // Across: 8 + 113 ends the first button at 121, 7 pixels separate the two, and 128 + 113 = 241
    // leaves 8 to the edge at 249.
    EXPECT_EQ(d.m_pBtnExOk->geometry(), QRect(8, panelBottom + 8, 113, h + 8));
    EXPECT_EQ(d.m_pBtnExCancel->geometry(), QRect(128, panelBottom + 8, 113, h + 8));
    EXPECT_EQ(d.height(), panelBottom + 8 + h + 8 + 8);
    // Centred on the main window.
    const QPoint off = d.geometry().center() - app.Wnd()->frameGeometry().center();
    // Integer centres lose half pixels, so each axis may be off by one; manhattanLength adds the
    // two.
    EXPECT_LE(off.manhattanLength(), 2);

    // The small picture fills its box.
    d.show();
    wstest::WorkspaceApp::Pump();
    const QImage shot = d.grab().toImage();
    // Points near opposite corners are sampled, so a picture left at a smaller size would miss at
    // least one of them.
    EXPECT_EQ(shot.pixelColor(pic.x() + 4, pic.y() + 4), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(pic.right() - 4, pic.bottom() - 4), QColor(0, 255, 0));
    wstest::SaveShot(&d, "language_confirmation");
}

// Each way out is run through exec() and compared by its result. QDialog's plain rejection would
// return 0, so the 2 expected for Escape and for closing must come from the dialog itself.
TEST(LanguageConfirmation, OkConfirmsAndCancelEscapeOrCloseDoNot) {
    struct Case {
        const char* name;
        std::function<void(TFrmLngCnfr*)> action;
        int result;
    };
    const Case cases[] = {
        {"OK", [](TFrmLngCnfr* d) { QTest::mouseClick(d->m_pBtnExOk, Qt::LeftButton); }, 1},
        {"Cancel", [](TFrmLngCnfr* d) { QTest::mouseClick(d->m_pBtnExCancel, Qt::LeftButton); }, 2},
        {"Escape", [](TFrmLngCnfr* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2},
        {"closed by the window manager", [](TFrmLngCnfr* d) { d->close(); }, 2},
        {"Space on the focused OK",
         [](TFrmLngCnfr* d) {
             d->m_pBtnExOk->setFocus();
             QTest::keyClick(d->m_pBtnExOk, Qt::Key_Space);
         },
         1},
    };
    for (const Case& c : cases) {
        // A new application for each case, so no help request or state carries over from the one
        // before.
        LngApp app;
        app.Init();
        EXPECT_EQ(RunDialog(app, 3, c.action), c.result) << c.name;
        EXPECT_TRUE(app.Host().helpContexts.empty()) << c.name;
    }
}

TEST(LanguageConfirmation, HelpKeyOpensTheThemeHelpAndKeepsTheDialog) {
    LngApp app;
    app.Init();
    const int result = RunDialog(app, 2, [&](TFrmLngCnfr* d) {
        QTest::keyClick(d, Qt::Key_F1);
        // F1 must not end the dialog. The click on Cancel then does, as exec() would otherwise not
        // return, and accounts for the result of 2.
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->m_pBtnExCancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, 2);
    // Comparing the whole list also proves that one key press asks for help just once.
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{1005});
}

TEST(LanguageConfirmation, AMissingOrDamagedPictureLeavesTheBoxEmpty) {
    LngApp app;
    app.Init();
    // German's picture is gone, French's is not a picture.
    std::filesystem::remove(app.Path("Languages/0002/Pictures/0000.bmp"));
    // Both files change after Init but before the dialogs are built, so the test also relies on
    // the picture being read no earlier than that.
    ASSERT_TRUE(datatree::WritePlainFile(app.Path("Languages/0003/Pictures/0000.bmp"), "BM broken"));
    for (std::int32_t id : {2, 3}) {
        TFrmLngCnfr d(app.Host(), app.Wnd(), app.IndexOf(id));
        EXPECT_TRUE(d.m_pImgLngPic->pixmap().isNull()) << id;
        EXPECT_FALSE(d.m_pLblLngName->text().isEmpty()) << id;
        d.show();
        wstest::WorkspaceApp::Pump();
        // Nothing is compared here: the grab makes the dialog paint itself with a null pixmap,
        // which it has to survive.
        d.grab();
    }
}

}  // namespace
