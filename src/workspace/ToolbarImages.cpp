#include "workspace/ToolbarImages.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>

namespace lexorin {

namespace {

struct Palette {
    QColor rim, top, bottom, glyph, shadow;
};

Palette PaletteOf(ToolbarLook look) {
    switch (look) {
        case ToolbarLook::Hot:
            return {QColor(0x6A, 0x3E, 0x1A), QColor(0xFF, 0xD8, 0xA8), QColor(0xD8, 0x7A, 0x2A),
                    QColor(0xFF, 0xFF, 0xFF), QColor(0x6A, 0x32, 0x08, 170)};
        case ToolbarLook::Disabled:
            return {QColor(0x8E, 0x8E, 0x94), QColor(0xDC, 0xDC, 0xE0), QColor(0xAC, 0xAC, 0xB2),
                    QColor(0xF2, 0xF2, 0xF4), QColor(0x80, 0x80, 0x86, 110)};
        case ToolbarLook::Enabled:
        default:
            return {QColor(0x3A, 0x33, 0x52), QColor(0x9C, 0x9A, 0xC4), QColor(0x4E, 0x47, 0x78),
                    QColor(0xFF, 0xFF, 0xFF), QColor(0x22, 0x1C, 0x38, 170)};
    }
}

QPainterPath Arrow(bool right) {
    // A broad arrow: head and shaft in one outline.
    QPainterPath p;
    QPolygonF poly;
    poly << QPointF(14, 32) << QPointF(31, 15) << QPointF(31, 25) << QPointF(50, 25) << QPointF(50, 39)
         << QPointF(31, 39) << QPointF(31, 49);
    if (right) {
        for (QPointF& pt : poly) pt.setX(64 - pt.x());
    }
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

QPainterPath Stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(line);
}

QPainterPath BackGlyph() {
    // A U-turn: the path goes right, bends down and back, and ends in a
    // head that points left.
    QPainterPath line;
    line.moveTo(28, 22);
    line.lineTo(38, 22);
    line.arcTo(QRectF(29, 22, 20, 20), 90, -180);
    line.lineTo(24, 42);
    QPainterPath p = Stroke(line, 7, Qt::FlatCap);
    QPainterPath head;
    head.addPolygon(QPolygonF() << QPointF(14, 22) << QPointF(28, 11) << QPointF(28, 33));
    head.closeSubpath();
    return p.united(head);
}

QPainterPath SearchGlyph() {
    QPainterPath ring;
    ring.addEllipse(QPointF(28, 28), 12, 12);
    QPainterPath p = Stroke(ring, 6);
    QPainterPath handle;
    handle.moveTo(37, 37);
    handle.lineTo(48, 48);
    return p.united(Stroke(handle, 8));
}

QPainterPath PrintGlyph() {
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    // The paper in the tray, the body, and the sheet that comes out.
    QPainterPath paper;
    paper.addRect(22, 14, 20, 10);
    QPainterPath body;
    body.addRoundedRect(QRectF(13, 24, 38, 18), 4, 4);
    QPainterPath slot;
    slot.addRect(20, 35, 24, 3);
    QPainterPath sheet;
    sheet.addRect(22, 38, 20, 13);
    QPainterPath lines;
    lines.addRect(25, 42, 14, 2);
    lines.addRect(25, 46, 10, 2);
    return paper.united(body).subtracted(slot).united(sheet).subtracted(lines);
}

QPainterPath ThemeTypeGlyph() {
    // Four tiles: the groups of themes.
    QPainterPath p;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) p.addRoundedRect(QRectF(16 + c * 17, 16 + r * 17, 14, 14), 3, 3);
    }
    return p;
}

QPainterPath UserGlyph() {
    QPainterPath p;
    p.addEllipse(QPointF(32, 24), 8.5, 8.5);
    QPainterPath body;
    body.moveTo(16, 50);
    body.cubicTo(16, 38, 24, 35, 32, 35);
    body.cubicTo(40, 35, 48, 38, 48, 50);
    body.closeSubpath();
    return p.united(body);
}

QPainterPath LanguageGlyph() {
    // A globe: its outline, the equator and one meridian ellipse.
    QPainterPath outline;
    outline.addEllipse(QPointF(32, 32), 16, 16);
    QPainterPath p = Stroke(outline, 4.5);
    QPainterPath meridian;
    meridian.addEllipse(QPointF(32, 32), 7, 16);
    p = p.united(Stroke(meridian, 3.5));
    QPainterPath lat;
    lat.moveTo(17, 32);
    lat.lineTo(47, 32);
    lat.moveTo(20, 24);
    lat.lineTo(44, 24);
    lat.moveTo(20, 40);
    lat.lineTo(44, 40);
    return p.united(Stroke(lat, 3.5, Qt::FlatCap));
}

QPainterPath AboutGlyph() {
    // A question mark.
    QPainterPath hook;
    hook.moveTo(24, 25);
    hook.arcTo(QRectF(24, 15, 17, 17), 180, -250);
    hook.cubicTo(QPointF(36, 34), QPointF(32, 35), QPointF(32, 40));
    QPainterPath p = Stroke(hook, 7);
    p.addEllipse(QPointF(32, 49), 4.2, 4.2);
    return p;
}

QPainterPath ExitGlyph() {
    // The power sign: an open ring and a bar through its gap.
    QPainterPath ring;
    ring.arcMoveTo(QRectF(17, 19, 30, 30), 125);
    ring.arcTo(QRectF(17, 19, 30, 30), 125, 290);
    QPainterPath p = Stroke(ring, 6);
    QPainterPath bar;
    bar.moveTo(32, 13);
    bar.lineTo(32, 33);
    return p.united(Stroke(bar, 6));
}

QPainterPath Glyph(int k) {
    switch (k) {
        case 0:
            return Arrow(false);
        case 1:
            return Arrow(true);
        case 2:
            return BackGlyph();
        case 3:
            return SearchGlyph();
        case 4:
            return PrintGlyph();
        case 5:
            return ThemeTypeGlyph();
        case 6:
            return UserGlyph();
        case 7:
            return LanguageGlyph();
        case 8:
            return AboutGlyph();
        case 9:
            return ExitGlyph();
        default:
            return {};
    }
}

// The round badge of a look: a soft shadow, a dark rim, a face that darkens
// downwards and a gloss over its upper half.
QImage Badge(ToolbarLook look) {
    const int n = kToolbarImageSize;
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Palette c = PaletteOf(look);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, look == ToolbarLook::Disabled ? 25 : 45));
    p.drawEllipse(QPointF(32.5, 33.5), 29.5, 29.5);
    p.setBrush(c.rim);
    p.drawEllipse(QPointF(32, 32), 29.5, 29.5);
    QLinearGradient face(0, 4, 0, 60);
    face.setColorAt(0, c.top);
    face.setColorAt(1, c.bottom);
    p.setBrush(face);
    p.drawEllipse(QPointF(32, 32), 27, 27);
    QLinearGradient gloss(0, 5, 0, 34);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QRectF(12, 6, 40, 26));
    return image;
}

// The badge of each look, made once by whichever thread asks first.
const QImage& BadgeOf(ToolbarLook look) {
    static const QImage badges[kToolbarLookCount] = {Badge(ToolbarLook::Enabled),
                                                     Badge(ToolbarLook::Disabled), Badge(ToolbarLook::Hot)};
    return badges[static_cast<int>(look)];
}

QImage DrawImage(const QPainterPath& glyph, ToolbarLook look) {
    QImage image = BadgeOf(look).copy();
    const Palette c = PaletteOf(look);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c.shadow);
    p.drawPath(glyph.translated(1.2, 1.6));
    p.setBrush(c.glyph);
    p.drawPath(glyph);
    return image;
}

}  // namespace

QPixmap ToolbarImage(int k, ToolbarLook look) {
    if (k < 0 || k >= kToolbarImageCount) return QPixmap::fromImage(BadgeOf(look));
    return QPixmap::fromImage(DrawImage(Glyph(k), look));
}

ToolbarImages AllToolbarImages() {
    // Each glyph's three looks are drawn as one task of Qt's thread pool, the
    // glyphs side by side. Inside the pool the painter fills its spans itself;
    // from the GUI thread it would hand each antialiased fill to that pool and
    // wait for it, which costs more than the fill on pictures this small.
    QImage images[kToolbarImageCount][kToolbarLookCount];
    QSemaphore done;
    for (int k = 0; k < kToolbarImageCount; ++k) {
        QThreadPool::globalInstance()->start([&images, &done, k] {
            const QPainterPath glyph = Glyph(k);
            for (int look = 0; look < kToolbarLookCount; ++look)
                images[k][look] = DrawImage(glyph, static_cast<ToolbarLook>(look));
            done.release();
        });
    }
    done.acquire(kToolbarImageCount);
    // Pixmaps belong to the GUI thread.
    ToolbarImages all;
    for (int k = 0; k < kToolbarImageCount; ++k)
        for (int look = 0; look < kToolbarLookCount; ++look)
            all[k][look] = QPixmap::fromImage(images[k][look]);
    return all;
}

}  // namespace lexorin
