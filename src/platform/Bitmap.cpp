#include "platform/Bitmap.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <optional>

namespace lexorin {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The bitmaps the tree is made of: uncompressed 24-bit rows, bottom up or
// top down. Such a file that does not add up reads as no picture; every other
// kind is left to Qt's own reader (none given back).
std::optional<QImage> ReadPlainBitmap(const QByteArray& file) {
    constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
    const auto* b = reinterpret_cast<const unsigned char*>(file.constData());
    const auto size = static_cast<std::size_t>(file.size());
    if (size < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t offset = U32(b + 10);
    const std::uint32_t infoSize = U32(b + 14);
    const auto width = static_cast<std::int32_t>(U32(b + 18));
    const auto height = static_cast<std::int32_t>(U32(b + 22));
    if (infoSize < kInfoHeader || U16(b + 28) != 24 || U32(b + 30) != 0) return std::nullopt;
    if (U16(b + 26) != 1) return QImage();
    // A picture of a tile or a logo; larger ones are not the tree's.
    if (width <= 0 || width > 4096 || height == 0 || height < -4096 || height > 4096) return QImage();
    const int rows = height < 0 ? -height : height;
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    if (offset < kFileHeader + infoSize || offset > size || size - offset < stride * std::size_t(rows)) {
        return QImage();
    }
    // In the format the screen's pixmaps have, so showing it copies nothing more.
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    for (int y = 0; y < rows; ++y) {
        const int from = height < 0 ? y : rows - 1 - y;
        const unsigned char* src = b + offset + stride * std::size_t(from);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 3) dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

}  // namespace

QImage ReadBitmap(const char* path) {
    if (!path || !*path) return QImage();
    const QString name = QString::fromLocal8Bit(path);
    QFile file(name);
    // The tree's pictures are a few tens of kilobytes; a file far larger is
    // no picture of it.
    constexpr qint64 kLargest = 64 * 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest) return QImage();
    const QByteArray bytes = file.readAll();
    if (std::optional<QImage> plain = ReadPlainBitmap(bytes)) return *plain;
    QImageReader reader(name, "bmp");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

}  // namespace lexorin
