/*
 * Checks the face a button draws and how the button reacts to state and input. The ButtonExFace
 * tests call static colour and drawing functions directly, and ExpectedRow derives the gradient a
 * second time so that rendered rows have something independent to match. The ButtonExWidget tests
 * put two buttons in a shown, active window, drive one through focus, hover, press and key events,
 * and read its pixels or count its clicks; the other mainly serves to take the focus away. Button
 * colours carry red in the low byte while QRgb carries blue there, so Ref converts pixels before
 * the two are compared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

#include "controls/ButtonEx.h"

namespace {

// The checks are non-fatal: red is returned even when the channels differ, so the caller's own
// comparison still runs.
int Gray(QRgb p) {
    // Every colour of these faces is a grey; a mismatch between channels shows
    // as a failure here rather than being averaged away.
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qGreen(p), qBlue(p));
    return qRed(p);
}

// Repacks a pixel as 0x00BBGGRR and drops alpha: red 0xF4, green 0xDF, blue 0xCA gives 0xCADFF4.
std::uint32_t Ref(QRgb p) {
    return static_cast<std::uint32_t>(qRed(p)) | static_cast<std::uint32_t>(qGreen(p)) << 8 |
           static_cast<std::uint32_t>(qBlue(p)) << 16;
}

// Colour of inner row i (from the top for the released face) of a face with
// n = h - 4 inner rows: the step applies every 1000/T-th row.
int ExpectedRow(int c, int h, int i) {
    // Needs h of at least 5, because n is a divisor below. Up to 60 inner rows, each row takes a
    // whole step: h = 21 gives n = 17 and step -3. Beyond 60 the step stays -1 and some rows
    // repeat the colour above: h = 100 gives n = 96 and threshold 1600, so row 95 has made 95000 /
    // 1600 = 59 changes.
    const int n = h - 4;
    const int step = n > 60 ? -1 : -(60 / n);
    const long long threshold = n > 60 ? static_cast<long long>(n) * 1000 / 60 : 1000;
    const long long changes = static_cast<long long>(i) * 1000 / threshold;
    const long long v = c + step * changes;
    return static_cast<int>(v < 0 ? 0 : v);
}

}  // namespace

TEST(ButtonExFace, ChannelsShiftAndClamp) {
    EXPECT_EQ(TButtonEx::GetRGB(0xDEDEDE, -112), 0x6E6E6Eu);
    EXPECT_EQ(TButtonEx::GetRGB(0xDEDEDE, 15), 0xEDEDEDu);
    EXPECT_EQ(TButtonEx::GetRGB(0xF5F0E0, 15), 0xFFFFEFu);   // blue and green stop at 255
    EXPECT_EQ(TButtonEx::GetRGB(0x30F440, -56), 0x00BC08u);  // red and blue stop at 0
    EXPECT_EQ(TButtonEx::GetRGB(0xFF123456, 0), 0x123456u);  // the top byte is dropped
}

TEST(ButtonExFace, ReleasedFaceRowByRow) {
    struct Case {
        int h;
        int lastRow;
        int distinct;
    };
    // From 222, height 21 ends at 222 - 16 * 3 = 174 and height 25 at 222 - 20 * 2 = 182. Heights
    // 64 and 100 sit on either side of the 60-row rule and both end at 222 - 59 = 163. Height 5
    // has a single inner row, which keeps the base colour.
    const Case cases[] = {{21, 174, 17}, {25, 182, 21}, {100, 163, 60}, {64, 163, 60}, {5, 222, 1}};
    const int w = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        const int h = c.h;
        const QImage img = TButtonEx::RenderFace(w, h, 0xDEDEDE, false);
        ASSERT_EQ(img.size(), QSize(w, h));

        // Cut corners, then outline, highlight (top, left) and shadow (bottom, right).
        for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_EQ(qAlpha(img.pixel(p)), 0) << p.x() << "," << p.y();
        // The outline is the base less 112, 222 - 112 = 110; the highlight below is the base plus
        // 15, and the shadow the base less 56.
        for (QPoint p : {QPoint(1, 0), QPoint(w - 2, 0), QPoint(w - 1, 1), QPoint(w - 1, h - 2),
                         QPoint(1, h - 1), QPoint(w - 2, h - 1), QPoint(0, 1), QPoint(0, h - 2)})
            EXPECT_EQ(Gray(img.pixel(p)), 110) << p.x() << "," << p.y();
        // The highlight owns the top right and bottom left inner corners, so the shadow along the
        // bottom starts only at x = 2.
        for (QPoint p : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(1, 2)})
            EXPECT_EQ(Gray(img.pixel(p)), 237) << p.x() << "," << p.y();
        if (h > 5) {
            for (QPoint p : {QPoint(w - 2, 2), QPoint(w - 2, h - 3), QPoint(w - 2, h - 2), QPoint(2, h - 2)})
                EXPECT_EQ(Gray(img.pixel(p)), 166) << p.x() << "," << p.y();
        }

        // Inner rows: one colour across, darkening downward by the rule.
        std::set<int> colours;
        for (int y = 2; y <= h - 3; ++y) {
            const int v = Gray(img.pixel(2, y));
            EXPECT_EQ(v, ExpectedRow(222, h, y - 2)) << "row " << y;
            EXPECT_EQ(img.pixel(w - 3, y), img.pixel(2, y)) << "row " << y;
            colours.insert(v);
        }
        EXPECT_EQ(Gray(img.pixel(2, 2)), 222);
        EXPECT_EQ(Gray(img.pixel(2, h - 3)), c.lastRow);
        EXPECT_EQ(static_cast<int>(colours.size()), c.distinct);

        // Everything but the four corners is painted.
        int painted = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) painted += qAlpha(img.pixel(x, y)) == 255;
        // Counts fully opaque pixels, so a gap between frame and gradient, or a half-transparent
        // edge, fails even where no colour is sampled.
        EXPECT_EQ(painted, w * h - 4);
    }
}

TEST(ButtonExFace, PressedFaceDarkensUpward) {
    const int w = 40, h = 21;
    const QImage up = TButtonEx::RenderFace(w, h, 0xDEDEDE, false);
    const QImage down = TButtonEx::RenderFace(w, h, 0xDEDEDE, true);
    // The pressed gradient is the released one mirrored: with h = 21, row 2 must equal row 18.
    for (int y = 2; y <= h - 3; ++y) EXPECT_EQ(down.pixel(2, y), up.pixel(2, h - 1 - y)) << y;
    EXPECT_EQ(Gray(down.pixel(2, h - 3)), 222);
    EXPECT_EQ(Gray(down.pixel(2, 2)), 174);
    // Shadow now top and left, highlight bottom and right.
    for (QPoint p : {QPoint(1, 1), QPoint(1, 2), QPoint(1, h - 3), QPoint(w - 3, 1)})
        EXPECT_EQ(Gray(down.pixel(p)), 166) << p.x() << "," << p.y();
    // The top right and bottom left inner corners stay highlight in both states; only the other
    // two change sides.
    for (QPoint p : {QPoint(w - 2, 1), QPoint(w - 2, h - 3), QPoint(w - 2, h - 2), QPoint(1, h - 2)})
        EXPECT_EQ(Gray(down.pixel(p)), 237) << p.x() << "," << p.y();
    EXPECT_EQ(Gray(down.pixel(1, 0)), 110);
    EXPECT_EQ(qAlpha(down.pixel(0, 0)), 0);
}

TEST(ButtonExFace, BrightColourHighlightStaysWhite) {
    // 0xF5 + 15 is 260 and must stop at 255; wrapping would turn the highlight almost black. The
    // outline is 245 - 112 = 133, or 0x85.
    const QImage img = TButtonEx::RenderFace(20, 21, 0xF5F5F5, false);
    EXPECT_EQ(Ref(img.pixel(1, 1)), 0xFFFFFFu);
    EXPECT_EQ(Ref(img.pixel(1, 0)), 0x858585u);
    EXPECT_EQ(Ref(img.pixel(2, 2)), 0xF5F5F5u);
}

TEST(ButtonExFace, TinyFacesDrawWhatFits) {
    // An empty width or height must give a null image, whose size is 0 by 0. Pressed and released
    // alternate with the height, and only the size is checked here.
    for (int w = 0; w <= 5; ++w) {
        for (int h = 0; h <= 5; ++h) {
            const QImage img = TButtonEx::RenderFace(w, h, 0xDEDEDE, h % 2 == 0);
            EXPECT_EQ(img.size(), w > 0 && h > 0 ? QSize(w, h) : QSize(0, 0));
        }
    }
    // Four rows: outline, highlight, shadow, outline, and no gradient row.
    const QImage img = TButtonEx::RenderFace(10, 4, 0xDEDEDE, false);
    EXPECT_EQ(Gray(img.pixel(4, 0)), 110);
    EXPECT_EQ(Gray(img.pixel(4, 1)), 237);
    EXPECT_EQ(Gray(img.pixel(4, 2)), 166);
    EXPECT_EQ(Gray(img.pixel(4, 3)), 110);
}

namespace {

// The window owns both buttons as their Qt parent, so the raw pointers are valid only as long as
// top is and must not be deleted separately.
class ButtonExWidget : public ::testing::Test {
protected:
    void SetUp() override {
        top = std::make_unique<QWidget>();
        top->resize(240, 80);
        a = new TButtonEx(top.get());
        a->SetDialogColors();
        a->setText("Ok");
        a->setGeometry(10, 10, 97, 21);
        b = new TButtonEx(top.get());
        b->SetDialogColors();
        b->setText("Cancel");
        b->setGeometry(120, 10, 97, 21);
        top->show();
        top->activateWindow();
        // Focus takes effect only in an active window, so the tests depend on this wait. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(top.get()));
    }

    // Sends the events straight to the widget, so the result doesn't depend on where the real
    // mouse pointer is.
    static void Hover(QWidget* w, bool in) {
        if (in) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        }
    }

    std::unique_ptr<QWidget> top;
    TButtonEx* a = nullptr;
    TButtonEx* b = nullptr;
};

}  // namespace

TEST_F(ButtonExWidget, FaceFollowsState) {
    struct Case {
        const char* name;
        bool enabled, focused, pressed, hover;
        std::uint32_t top, bottom;  // colours of the first and last inner row
    };
    // A face 21 high has 17 inner rows, from y = 2 to y = 18, so the last one lies 16 steps of 3
    // below the first.
    const std::uint32_t kHotBottom = TButtonEx::GetRGB(0xCADFF4, -3 * 16);
    const Case cases[] = {
        {"idle", true, false, false, false, 0xDEDEDE, TButtonEx::GetRGB(0xDEDEDE, -48)},
        {"hovered", true, false, false, true, 0xCADFF4, kHotBottom},
        {"focused", true, true, false, false, 0xCADFF4, kHotBottom},
        {"focused, pressed", true, true, true, false, kHotBottom, 0xCADFF4},
        {"pressed without focus", true, false, true, true, 0xCADFF4, kHotBottom},
        {"disabled", false, true, false, true, 0xAAAAAA, TButtonEx::GetRGB(0xAAAAAA, -48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Enabled state comes before focus because Qt ignores setFocus on a disabled widget.
        a->setEnabled(c.enabled);
        if (c.focused)
            a->setFocus();
        else
            b->setFocus();
        // Comes after the focus change, since QAbstractButton lifts a pressed button when it loses
        // focus.
        a->setDown(c.pressed);
        Hover(a, c.hover);
        const QImage img = a->grab().toImage();
        EXPECT_EQ(Ref(img.pixel(2, 2)), c.top);
        EXPECT_EQ(Ref(img.pixel(2, 18)), c.bottom);
        a->setDown(false);
        a->setEnabled(true);
    }
}

TEST_F(ButtonExWidget, FocusedButtonStaysHotWhenTheMouseLeaves) {
    a->setFocus();
    Hover(a, true);
    Hover(a, false);
    // With hover gone, the hot colour on the next line can come from the focus alone.
    EXPECT_FALSE(a->IsHover());
    EXPECT_EQ(Ref(a->grab().toImage().pixel(2, 2)), 0xCADFF4u);
    b->setFocus();
    EXPECT_EQ(Ref(a->grab().toImage().pixel(2, 2)), 0xDEDEDEu);
}

namespace {

// The box around the caption's dark pixels inside the face.
QRect CaptionBox(const QImage& img, int maxLevel) {
    // Starts null, and uniting a null rectangle with a pixel yields just that pixel. With no pixel
    // dark enough the result stays empty, which callers test for.
    QRect box;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) <= maxLevel && qGreen(p) <= maxLevel && qBlue(p) <= maxLevel)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

TEST_F(ButtonExWidget, CaptionMovesWhenPressedAndIsEngravedWhenDisabled) {
    // Focus is needed for the pressed look; a button held down without it is drawn with the
    // released gradient.
    a->setFocus();
    const QRect up = CaptionBox(a->grab().toImage(), 80);
    a->setDown(true);
    const QRect down = CaptionBox(a->grab().toImage(), 80);
    a->setDown(false);
    ASSERT_FALSE(up.isEmpty());
    EXPECT_EQ(down.size(), up.size());
    EXPECT_EQ(down.topLeft() - up.topLeft(), QPoint(1, 1));

    a->setEnabled(false);
    const QImage img = a->grab().toImage();
    // Grey caption where the released one sat, none of it black, and a white
    // copy two pixels below and right.
    EXPECT_TRUE(CaptionBox(img, 40).isEmpty());
    // The limit must stay below the darkest gradient row, 0xAA - 48 = 122, or the box would take
    // in the face itself; 0x70 is 112.
    const QRect grey = CaptionBox(img, 0x70);
    EXPECT_EQ(grey.topLeft(), up.topLeft());
    bool white = false;
    for (int y = grey.top() + 2; y <= grey.bottom() + 2; ++y)
        for (int x = grey.left() + 2; x <= grey.right() + 2; ++x) white |= Ref(img.pixel(x, y)) == 0xFFFFFFu;
    EXPECT_TRUE(white);
}

TEST_F(ButtonExWidget, SpaceClicksOnceEnterNever) {
    QSignalSpy clicks(a, &QAbstractButton::clicked);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(a, Qt::Key_Return);
    QTest::keyClick(a, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicks.count(), 2);
}

// The press goes to one button and the release to the other, so neither sees a whole click, and
// losing the focus must also lift the first.
TEST_F(ButtonExWidget, SpaceReleasedAfterTheFocusMovedClicksNothing) {
    QSignalSpy clicksA(a, &QAbstractButton::clicked);
    QSignalSpy clicksB(b, &QAbstractButton::clicked);
    a->setFocus();
    QTest::keyPress(a, Qt::Key_Space);
    b->setFocus();
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(clicksA.count(), 0);
    EXPECT_EQ(clicksB.count(), 0);
    EXPECT_FALSE(a->isDown());
}

TEST_F(ButtonExWidget, AmpersandGivesNoShortcut) {
    QSignalSpy clicks(a, &QAbstractButton::clicked);
    a->setText("&Yes");
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Y, Qt::AltModifier);
    // Qt answers a button's shortcut with an animated click that fires only after a short delay,
    // so an immediate count would miss it.
    QTest::qWait(300);
    EXPECT_EQ(clicks.count(), 0);
}
