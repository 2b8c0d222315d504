/*
 * Paints a fixed-size button with a picture above a caption, choosing picture, edge and text
 * colour from the enabled, hot and pressed states at each paint. Mouse enter and leave and changes
 * of enabling keep the hot flag current and ask for the repaint; paintEvent only reads it.
 */
#include "controls/ToolButton.h"

#include <QEnterEvent>
#include <QPainter>

TToolButton::TToolButton(QWidget* parent, const QPixmap& enabled, const QPixmap& disabled, const QPixmap& hot)
    : QAbstractButton(parent), m_enabledImage(enabled), m_disabledImage(disabled), m_hotImage(hot) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
}

void TToolButton::enterEvent(QEnterEvent* e) {
    m_isHot = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TToolButton::leaveEvent(QEvent* e) {
    m_isHot = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TToolButton::changeEvent(QEvent* e) {
    // A disabled button is never hot; it may be enabled again under a still mouse.
    if (e->type() == QEvent::EnabledChange) {
        m_isHot = isEnabled() && underMouse();
        update();
    }
    QAbstractButton::changeEvent(e);
}

void TToolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool enabled = isEnabled();
    const bool hot = enabled && m_isHot;
    const bool down = enabled && isDown();

    // Flat until the mouse comes: then a raised edge, sunken while pressed.
    if (hot || down) {
        const QColor light(0xFF, 0xFF, 0xFF), dark(0x80, 0x80, 0x80);
        // Pulled in by one so that the right and bottom lines fall on the last pixels inside the
        // widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(down ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    const QPixmap& image = !enabled ? m_disabledImage : hot ? m_hotImage : m_enabledImage;
    const int shift = down ? 1 : 0;
    const int imageTop = 3;
    p.drawPixmap((width() - image.width()) / 2 + shift, imageTop + shift, image);

    const QRect caption(1 + shift, imageTop + kImageSize + 1 + shift, width() - 2,
                        height() - imageTop - kImageSize - 2);
    p.setFont(font());
    // A caption wider than the button is drawn narrower rather than cut.
    const int textWidth = p.fontMetrics().horizontalAdvance(text());
    QRectF textRect(caption);
    if (textWidth > caption.width()) {
        // With a caption width of 50 and a text width of 100 the scale is 0.5, so the text is laid
        // out 100 wide and lands in 50.
        const qreal scale = qreal(caption.width()) / textWidth;
        // Scaling about the caption's left edge keeps that edge in place; scaling about 0 would
        // shift the text left.
        p.translate(caption.left(), 0);
        p.scale(scale, 1);
        p.translate(-caption.left(), 0);
        textRect.setWidth(caption.width() / scale);
    }
    if (!enabled) {
        // Etched, as disabled captions are drawn.
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        // The white copy goes first, so the grey text drawn last covers it where the two overlap.
        p.drawText(textRect.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, text());
        p.setPen(QColor(0x80, 0x80, 0x80));
    } else {
        p.setPen(QColor(0x00, 0x00, 0x00));
    }
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
}
