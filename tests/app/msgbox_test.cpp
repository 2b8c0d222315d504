/*
 * Checks the message box's geometry and its answers. The geometry tests call Layout alone and
 * measure the panel, label and buttons. The answer tests call Run, with a handler queued
 * beforehand that clicks while the box is modal. Vertical sizes are derived from the box's own
 * font, so they hold for whichever font is in use.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/App.h"
#include "app/DlgMsgBox.h"
#include "base/File.h"
#include "controls/ButtonEx.h"
#include "platform/Screen.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"

namespace {

TEST(MsgBox, AShortTextGetsAPanelAsWideAsTheButton) {
    testsupport::FakeHost host;
    TFrmMsgBox box(host, nullptr);
    box.Layout("Hi", MB_OK);
    EXPECT_EQ(box.m_pShpText->width(), 113);
    // The 113 panel plus a margin of 8 on each side: 8 + 113 + 8 = 129.
    EXPECT_EQ(box.width(), 129);
    // isVisibleTo ignores whether the box itself is on screen, which isVisible would not.
    EXPECT_FALSE(box.m_pBtnEx2->isVisibleTo(&box));
    const int h = QFontMetrics(box.font()).height();
    EXPECT_EQ(box.m_pBtnEx1->height(), h + 8);
    // QRect's bottom() is y + height - 1, so the 1 reaches the panel's true edge before the gap of
    // 8.
    EXPECT_EQ(box.m_pBtnEx1->y(), box.m_pShpText->geometry().bottom() + 1 + 8);
    EXPECT_EQ(box.height(), box.m_pBtnEx1->y() + h + 8 + 8);
    // The label is centred on the panel.
    EXPECT_EQ(box.m_pLblText->x(), (113 - box.m_pLblText->width()) / 2 + 8);
}

TEST(MsgBox, YesNoPlacesBothButtons) {
    testsupport::FakeHost host;
    TFrmMsgBox box(host, nullptr);
    box.Layout("Delete?", MB_YESNO);
    // Room for two buttons and their gap: 113 + 8 + 113 = 234.
    EXPECT_GE(box.m_pShpText->width(), 234);
    EXPECT_TRUE(box.m_pBtnEx2->isVisibleTo(&box));
    EXPECT_EQ(box.m_pBtnEx2->x(), box.m_pBtnEx1->x() + 113 + 8);
    EXPECT_EQ(box.m_pBtnEx1->y(), box.m_pBtnEx2->y());
}

TEST(MsgBox, ALongTextWrapsAndGrowsOnlyInHeight) {
    testsupport::FakeHost host;
    TFrmMsgBox one(host, nullptr), many(host, nullptr);
    one.Layout("One line.", MB_OK);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    many.Layout(longText.c_str(), MB_OK);
    const int half = lexorin::ScreenSize().width() / 2;
    EXPECT_LE(many.m_pLblText->width(), half);
    EXPECT_LE(many.width(), half + 48);
    EXPECT_GT(many.m_pLblText->height(), 2 * one.m_pLblText->height());
}

TEST(MsgBox, ResultsAreTheButtonsTags) {
    struct Case {
        int type;
        bool second;
        int result;
    };
    for (const Case c :
         {Case{MB_OK, false, IDOK}, Case{MB_YESNO, false, IDYES}, Case{MB_YESNO, true, IDNO}}) {
        testsupport::FakeHost host;
        TFrmMsgBox box(host, nullptr);
        // Queued before Run, which returns its result only once a button has been clicked.
        testsupport::OnNextModal(
            [&](QWidget*) { QTest::mouseClick(c.second ? box.m_pBtnEx2 : box.m_pBtnEx1, Qt::LeftButton); });
        EXPECT_EQ(box.Run("Question", c.type), c.result);
    }
}

TEST(MsgBox, EscapeDoesNotCloseIt) {
    testsupport::FakeHost host;
    TFrmMsgBox box(host, nullptr);
    testsupport::OnNextModal([&](QWidget* w) {
        // A plain QDialog rejects on Escape; here the box must stay until the click ends Run.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.m_pBtnEx1, Qt::LeftButton);
    });
    EXPECT_EQ(box.Run("Press OK", MB_OK), IDOK);
}

TEST(MsgBox, AMessageIsPlainText) {
    testsupport::FakeHost host;
    TFrmMsgBox box(host, nullptr);
    box.Layout("<b>not bold</b>", MB_OK);
    // Qt's default AutoText would render the tags as bold.
    EXPECT_EQ(box.m_pLblText->textFormat(), Qt::PlainText);
}

}  // namespace
