#include "workspace/FrameShape.h"

#include <QPainter>
#include <QPixmapCache>
#include <algorithm>

#include "platform/Color.h"

TFrameShape::TFrameShape(QWidget* parent, Kind kind, std::uint32_t brushColor, int penWidth)
    : QWidget(parent), m_kind(kind), m_brushColor(brushColor), m_penWidth(penWidth) {
    // A frame's shape takes no clicks: they belong to what lies on or beside
    // it. A tile's shape takes its tile's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::SetBrushColor(std::uint32_t color) {
    if (color == m_brushColor) return;
    m_brushColor = color;
    update();
}

void TFrameShape::SetPenWidth(int width) {
    if (width == m_penWidth) return;
    m_penWidth = width;
    update();
}

void TFrameShape::paintEvent(QPaintEvent*) {
    // A page shows many shapes of one size and look: each is drawn once and
    // then copied.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("lexorin-shape:%1x%2:%3:%4:%5:%6")
                            .arg(width())
                            .arg(height())
                            .arg(static_cast<int>(m_kind))
                            .arg(m_penWidth)
                            .arg(m_brushColor)
                            .arg(ratio);
    QPixmap shape;
    if (!QPixmapCache::find(key, &shape)) {
        shape = QPixmap(size() * ratio);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        // The pen lies inside the control; a rounded rectangle's corners are
        // an eighth of the shorter side round.
        QPainter p(&shape);
        const qreal pen = m_penWidth;
        const QRectF r(pen / 2, pen / 2, width() - pen, height() - pen);
        p.setPen(pen > 0 ? QPen(Qt::black, pen) : QPen(Qt::NoPen));
        p.setBrush(lexorin::ColorFromRef(m_brushColor));
        if (m_kind == Kind::RoundRect) {
            p.setRenderHint(QPainter::Antialiasing);
            const qreal radius = std::min(r.width(), r.height()) / 8;
            p.drawRoundedRect(r, radius, radius);
        } else {
            p.drawRect(r);
        }
        p.end();
        QPixmapCache::insert(key, shape);
    }
    QPainter(this).drawPixmap(0, 0, shape);
}
