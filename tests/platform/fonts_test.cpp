/*
 * Checks how a face name in bytes, a charset and a size in points become a QFont, and which parts
 * of the application font stay when the size or the face is absent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "platform/Fonts.h"

using lexorin::MakeFont;
using lexorin::PointsToPixels;

TEST(Fonts, PointsBecomePixelsAt96Dpi) {
    struct Case {
        int pt, px;
    };
    // 96 / 72 = 4 / 3, rounded to the nearest pixel.
    const Case cases[] = {{1, 1}, {6, 8}, {8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {72, 96}};
    for (const auto& c : cases) {
        // For 8 points, 8 * 4 / 3 = 10.67 gives 11; for 10 points, 13.33 gives 13.
        EXPECT_EQ(PointsToPixels(c.pt), c.px) << c.pt;
        EXPECT_EQ(MakeFont("DejaVu Sans", 0, c.pt).pixelSize(), c.px) << c.pt;
    }
}

TEST(Fonts, FaceIsReadInTheCharsetsCodePage) {
    // "Таймс" in windows-1251.
    const std::string face = "\xD2\xE0\xE9\xEC\xF1";
    EXPECT_EQ(MakeFont(face.c_str(), 204, 10).family(), QString::fromUtf8("Таймс"));
    EXPECT_EQ(MakeFont("Arial", 0, 10).family(), QString("Arial"));
}

TEST(Fonts, NoSizeOrFaceKeepsTheApplicationFont) {
    const QFont app = QApplication::font();
    for (int pt : {0, -5}) {
        QFont f = MakeFont("Arial", 0, pt);
        EXPECT_EQ(f.pointSize(), app.pointSize()) << pt;
        // QFont reports -1 for the unit that was not used to set its size, so comparing both also
        // shows that the unit is kept.
        EXPECT_EQ(f.pixelSize(), app.pixelSize()) << pt;
    }
    EXPECT_EQ(MakeFont("", 0, 9).family(), app.family());
    EXPECT_EQ(MakeFont(nullptr, 0, 9).family(), app.family());
    // A damaged size is capped rather than taken at its word.
    EXPECT_EQ(MakeFont("Arial", 0, 2000000000).pixelSize(), PointsToPixels(1000));
}
