#include "workspace/FrameShape.h"

#include <QPainter>
#include <algorithm>

#include "platform/Color.h"

TFrameShape::TFrameShape(QWidget* parent, Kind kind, std::uint32_t brushColor, int penWidth)
    : QWidget(parent), m_kind(kind), m_brushColor(brushColor), m_penWidth(penWidth) {
    // A shape takes no clicks: they belong to what lies on or beside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::paintEvent(QPaintEvent*) {
    // The pen lies inside the control; a rounded rectangle's corners are an
    // eighth of the shorter side round, as the tiles' are.
    QPainter p(this);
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
}
