/*
 * Checks lexorin::ReadBitmap against pictures that Qt saves as BMP files in a temporary directory.
 * Intact files must come back pixel for pixel, and damaged ones as a null image. For the unusual
 * forms the tests patch the saved bytes at fixed places of the BMP header: pixel offset at 10,
 * width at 18, height at 22, planes at 26.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/Bitmap.h"
#include "support/TempTree.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteRaw;

// A picture with a different colour in each corner, to see rows and columns
// in their places.
QImage Corners(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    // At width 1 the left and right corners coincide and the later colour wins, leaving green on
    // top and yellow at the bottom, so the rows still differ.
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(w - 1, 0, QColor(0, 255, 0));
    image.setPixelColor(0, h - 1, QColor(0, 0, 255));
    image.setPixelColor(w - 1, h - 1, QColor(255, 255, 0));
    return image;
}

std::string Saved(const QImage& image, const std::string& path) {
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return testsupport::ReadRaw(path);
}

// Writes the lowest byte first, as BMP headers need; -7 becomes F9 FF FF FF. The string must
// already hold at + 4 bytes.
void SetI32(std::string& b, std::size_t at, std::int32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + k] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
}

TEST(Bitmap, ReadsEveryRowAndColumnInPlace) {
    TempDir dir;
    // Widths whose rows are padded and one that is not; a picture saved with
    // its rows top down (negative height) reads the same.
    for (int w : {1, 3, 4, 5, 128}) {
        SCOPED_TRACE(w);
        const QImage image = Corners(w, 7);
        const std::string path = dir / "a.bmp";
        std::string bytes = Saved(image, path);
        QImage read = lexorin::ReadBitmap(path.c_str());
        ASSERT_EQ(read.size(), image.size());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), image);

        // The same rows in the other order, with the height's sign turned.
        const std::size_t offset = static_cast<unsigned char>(bytes[10]);
        // Rounds the row up to a multiple of 4 bytes: width 5 has 15 and takes 16, width 4 has 12
        // and stays at 12.
        const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
        std::string topDown = bytes.substr(0, offset);
        // The saved file starts with the bottom row, so copying backwards puts the top row first.
        // The 6 and the -7 depend on the height of 7 above.
        for (int y = 6; y >= 0; --y) topDown += bytes.substr(offset + stride * std::size_t(y), stride);
        SetI32(topDown, 22, -7);
        WriteRaw(path, topDown);
        EXPECT_EQ(lexorin::ReadBitmap(path.c_str()).convertToFormat(QImage::Format_RGB888), image);
    }
}

TEST(Bitmap, OtherKindsAreReadByQt) {
    TempDir dir;
    const std::string path = dir / "b.bmp";
    QImage indexed = Corners(9, 5).convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(indexed.save(QString::fromStdString(path), "BMP"));
    // Compared with the indexed picture, not with Corners, because the reduction to a palette may
    // change colours.
    EXPECT_EQ(lexorin::ReadBitmap(path.c_str()).convertToFormat(QImage::Format_RGB888),
              indexed.convertToFormat(QImage::Format_RGB888));
}

TEST(Bitmap, DamagedOrMissingPicturesReadAsNone) {
    TempDir dir;
    const std::string good = Saved(Corners(16, 16), dir / "good.bmp");
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string huge = good, offsetPast = good, wrongPlanes = good;
    // At three bytes a pixel these dimensions claim 3 TiB, while the file holds 16 * 16 * 3 = 768
    // bytes of pixels.
    SetI32(huge, 18, 1 << 20);
    SetI32(huge, 22, 1 << 20);
    SetI32(offsetPast, 10, 1 << 30);
    wrongPlanes[26] = 7;
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 10)},
        {"the header only", good.substr(0, 54)},
        {"not a bitmap", std::string(200, 'x')},
        {"huge dimensions", huge},
        {"pixels past the end", offsetPast},
        {"a header that does not add up", wrongPlanes},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "bad.bmp";
        WriteRaw(path, c.bytes);
        EXPECT_TRUE(lexorin::ReadBitmap(path.c_str()).isNull()) << c.name;
    }
    EXPECT_TRUE(lexorin::ReadBitmap((dir / "missing.bmp").c_str()).isNull());
    EXPECT_TRUE(lexorin::ReadBitmap(nullptr).isNull());
}

}  // namespace
