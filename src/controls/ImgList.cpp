/*
 * Cuts bitmap strips into equal masked pixmaps and appends them to one vector, whose positions are
 * the indexes that Get and Draw take. Nothing here removes an image, so an index once handed out
 * stays valid. The face functions load built-in pictures from the resources and pass them through
 * AddMasked.
 */
#include "controls/ImgList.h"

#include <QBitmap>
#include <QPainter>
#include <algorithm>

#include "controls/Resources.h"

TImgList::TImgList(int width, int height, QObject* parent)
    : QObject(parent), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

int TImgList::AddMasked(const QImage& bitmap, std::uint32_t maskColor) {
    if (bitmap.isNull()) return -1;
    const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The low byte is red: 0xFF0000 gives qRgb(0, 0, 255), pure blue.
    const QRgb transparent =
        qRgb(static_cast<int>(maskColor & 0xFF), static_cast<int>((maskColor >> 8) & 0xFF),
             static_cast<int>((maskColor >> 16) & 0xFF));
    const int first = Count();
    // Integer division drops a remainder: a 40-pixel strip at width 16 gives two images and loses
    // its last 8 columns.
    const int pieces = std::max(1, source.width() / m_width);
    for (int k = 0; k < pieces; ++k) {
        QImage piece(m_width, m_height, QImage::Format_ARGB32);
        // Whatever the source does not cover keeps the mask colour and so turns transparent below.
        piece.fill(transparent);
        QPainter p(&piece);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, source, k * m_width, 0, m_width, m_height);
        p.end();
        // For a pixmap, MaskInColor makes the pixels of the colour transparent.
        QPixmap image = QPixmap::fromImage(piece);
        image.setMask(image.createMaskFromColor(QColor(transparent), Qt::MaskInColor));
        m_images.push_back(image);
    }
    return first;
}

QPixmap TImgList::Get(int index) const {
    return index >= 0 && index < Count() ? m_images[static_cast<std::size_t>(index)] : QPixmap();
}

void TImgList::Draw(QPainter& p, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    p.drawPixmap(x, y, m_images[static_cast<std::size_t>(index)]);
}

namespace lexorin {

QImage FaceBitmap(int id) {
    static const char* const kNames[] = {"radio_on", "radio_off", "radio_dis_on", "radio_dis_off",
                                         "check_on", "check_off", "check_dis_on", "check_dis_off"};
    // Keeps the subscript within 0 to 7; id 139 reads entry 4, check_on.
    if (id < kRadioFacesFirst || id > kFacesLast) return QImage();
    InitAppResources();
    return QImage(QStringLiteral(":/%1.png").arg(QLatin1String(kNames[id - kRadioFacesFirst])));
}

int AddFaceBitmaps(TImgList& list, int first, int last) {
    int added = 0;
    for (int id = first; id <= last; ++id) {
        const QImage bitmap = FaceBitmap(id);
        if (list.AddMasked(bitmap, kFaceMaskColor) >= 0) ++added;
    }
    return added;
}

}  // namespace lexorin
