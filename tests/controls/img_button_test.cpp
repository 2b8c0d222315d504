#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"

namespace {

QPixmap Solid(QColor c, QSize size = QSize(9, 9)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    return QPixmap::fromImage(img);
}

// A 9 x 9 white square with a black disc of radius 3 in the middle. One
// almost-white pixel inside the border shows that only pure white is cut.
QPixmap DiscMask() {
    QImage img(9, 9, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if ((x - 4) * (x - 4) + (y - 4) * (y - 4) <= 9) img.setPixel(x, y, qRgb(0, 0, 0));
    img.setPixel(8, 4, qRgb(255, 255, 254));
    return QPixmap::fromImage(img);
}

class ImgButtonWidget : public ::testing::Test {
protected:
    void SetUp() override {
        top = std::make_unique<QWidget>();
        top->resize(60, 60);
        behind = new TButtonEx(top.get());
        behind->setGeometry(10, 10, 9, 9);
        button = new TImgButton(top.get());
        button->move(10, 10);
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
    }

    // A click as the window system delivers it: to whatever lies at the point.
    void ClickWindowAt(QPoint p) { QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, p); }

    std::unique_ptr<QWidget> top;
    TButtonEx* behind = nullptr;
    TImgButton* button = nullptr;
};

}  // namespace

TEST_F(ImgButtonWidget, WhiteOfTheMaskIsOutside) {
    button->SetBmpMain(Solid(Qt::red));
    button->SetBmpMask(DiscMask());
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QSignalSpy behindClicks(behind, &QAbstractButton::clicked);

    const QRegion& shape = button->GetShape();
    EXPECT_TRUE(shape.contains(QPoint(4, 4)));
    EXPECT_TRUE(shape.contains(QPoint(1, 4)));
    EXPECT_TRUE(shape.contains(QPoint(8, 4)));  // 0xFFFFFE is not white
    EXPECT_FALSE(shape.contains(QPoint(0, 4)));
    EXPECT_FALSE(shape.contains(QPoint(1, 1)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));

    EXPECT_NE(top->childAt(10, 10), button);
    EXPECT_EQ(top->childAt(14, 14), button);

    ClickWindowAt(QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(behindClicks.count(), 1);
    ClickWindowAt(QPoint(14, 14));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(behindClicks.count(), 1);

    // Straight at the button, a press on a corner is no click either. (A
    // null point would mean the centre to QTest.)
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ImgButtonWidget, ShapeFollowsEveryMaskOrMainChange) {
    // No mask: the main bitmap's own white cuts the shape.
    button->SetBmpMain(DiscMask());
    EXPECT_NE(top->childAt(10, 10), button);
    // A mask given to the visible button takes over at once.
    button->SetBmpMask(Solid(Qt::black));
    EXPECT_EQ(top->childAt(10, 10), button);
    button->SetBmpMask(QPixmap());
    EXPECT_NE(top->childAt(10, 10), button);
    button->SetBmpMain(Solid(Qt::green));
    EXPECT_EQ(top->childAt(10, 10), button);
}

TEST_F(ImgButtonWidget, WithoutBitmapsItIsAPlainRectangle) {
    EXPECT_EQ(button->size(), QSize(75, 25));
    EXPECT_TRUE(button->GetShape().isEmpty());
    EXPECT_TRUE(button->mask().isEmpty());
    EXPECT_EQ(top->childAt(10, 10), button);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ImgButtonWidget, MainBitmapSizesTheButton) {
    button->SetBmpMain(Solid(Qt::red, QSize(33, 29)));
    EXPECT_EQ(button->size(), QSize(33, 29));
    EXPECT_EQ(button->sizeHint(), QSize(33, 29));
    // The other looks do not.
    button->SetBmpRollover(Solid(Qt::blue, QSize(50, 50)));
    EXPECT_EQ(button->size(), QSize(33, 29));
}

TEST_F(ImgButtonWidget, AllWhiteSourceLeavesNothingToClick) {
    button->SetBmpMain(Solid(Qt::white));
    EXPECT_NE(top->childAt(14, 14), button);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ImgButtonWidget, BitmapFollowsState) {
    const QColor kMain = Qt::red, kClick = Qt::green, kOver = Qt::blue, kDisable = Qt::gray;
    struct Case {
        const char* name;
        bool click, over, disable;  // which looks the button has
        bool disabled, pressed, hover;
        QColor shown;
    };
    const Case cases[] = {
        {"idle", true, true, true, false, false, false, kMain},
        {"hovered", true, true, true, false, false, true, kOver},
        {"pressed", true, true, true, false, true, false, kClick},
        {"pressed and hovered", true, true, true, false, true, true, kClick},
        {"disabled", true, true, true, true, true, true, kDisable},
        {"disabled, no disabled look", true, true, false, true, true, true, kMain},
        {"pressed, no pressed look", false, true, true, false, true, true, kMain},
        {"hovered, no rollover look", true, false, true, false, false, true, kMain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImgButton b(top.get());
        b.SetBmpMain(Solid(kMain));
        if (c.click) b.SetBmpClick(Solid(kClick));
        if (c.over) b.SetBmpRollover(Solid(kOver));
        if (c.disable) b.SetBmpDisable(Solid(kDisable));
        b.setEnabled(!c.disabled);
        b.setDown(c.pressed);
        if (c.hover) {
            QEnterEvent e(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            QApplication::sendEvent(&b, &e);
        }
        EXPECT_EQ(b.grab().toImage().pixelColor(4, 4), c.shown);
    }
}

TEST(ImgButtonResources, ButtonsShareTheirMasks) {
    // The round buttons share one mask; the learning frame's replay bar has its own.
    struct Set {
        const char* mask;
        QSize size;
        std::vector<const char*> names;
    };
    const Set sets[] = {
        {"round_mask",
         QSize(36, 36),
         {"play_main", "play_over", "record_main", "record_over", "record_disabled", "stop_main", "stop_over",
          "stop_disabled", "delete_main", "delete_over", "delete_disabled"}},
        {"replay_mask", QSize(33, 29), {"replay_main", "replay_over"}},
    };
    for (const Set& set : sets) {
        const QImage mask(QString(":/%1.png").arg(set.mask));
        ASSERT_FALSE(mask.isNull()) << set.mask;
        EXPECT_EQ(mask.size(), set.size) << set.mask;
        EXPECT_EQ(mask.pixel(0, 0), qRgb(255, 255, 255)) << set.mask;
        EXPECT_EQ(mask.pixel(set.size.width() / 2, set.size.height() / 2), qRgb(0, 0, 0)) << set.mask;
        for (const char* name : set.names) {
            const QImage img(QString(":/%1.png").arg(name));
            ASSERT_FALSE(img.isNull()) << name;
            EXPECT_EQ(img.size(), mask.size()) << name;
            // Nothing the mask keeps is pure white, so each bitmap would shape
            // the button alike even without the mask.
            for (int y = 0; y < mask.height(); ++y) {
                for (int x = 0; x < mask.width(); ++x) {
                    if (mask.pixel(x, y) != qRgb(255, 255, 255)) {
                        ASSERT_NE(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << name << " " << x << "," << y;
                    }
                }
            }
        }
    }
}
