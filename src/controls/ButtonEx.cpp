#include "controls/ButtonEx.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/Color.h"

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;

QRgb ToRgb(std::uint32_t c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// One pen stroke as the face's geometry is given: a horizontal or vertical run
// from the start pixel towards the end pixel, which itself stays undrawn, in
// either direction. Pixels outside the image are clipped.
void Span(QImage& img, int x0, int y0, int x1, int y1, QRgb rgb) {
    if (y0 == y1) {
        const int dx = x1 > x0 ? 1 : -1;
        if (y0 < 0 || y0 >= img.height()) return;
        for (int x = x0; x != x1; x += dx) {
            if (x >= 0 && x < img.width()) img.setPixel(x, y0, rgb);
        }
    } else if (x0 == x1) {
        const int dy = y1 > y0 ? 1 : -1;
        if (x0 < 0 || x0 >= img.width()) return;
        for (int y = y0; y != y1; y += dy) {
            if (y >= 0 && y < img.height()) img.setPixel(x0, y, rgb);
        }
    }
}

// The inner rows darken by a fixed step, 60 steps at most over the height:
// a short button changes colour on every row, a tall one on 60 rows spread
// evenly. `upward` runs from the bottom row to the top one.
void Gradient(QImage& img, std::uint32_t c, bool upward) {
    const int w = img.width();
    const int h = img.height();
    const int n = h - 4;
    if (n <= 0) return;
    int step = 0;
    long long threshold = 1000;
    if (n > 60) {
        step = -1;
        threshold = static_cast<long long>(n) * 1000 / 60;
    } else {
        step = -(60 / n);
    }
    long long counter = threshold;
    std::uint32_t colour = c;
    QRgb pen = ToRgb(c);
    for (int i = 0; i < n; ++i) {
        if (counter >= threshold) {
            counter %= threshold;
            pen = ToRgb(colour);
            colour = TButtonEx::GetRGB(colour, step);
        }
        const int y = upward ? h - 3 - i : 2 + i;
        Span(img, 2, y, w - 2, y, pen);
        counter += 1000;
    }
}

void Outline(QImage& img, std::uint32_t c) {
    const int w = img.width();
    const int h = img.height();
    const QRgb pen = ToRgb(TButtonEx::GetRGB(c, -112));
    Span(img, 1, 0, w - 1, 0, pen);
    Span(img, w - 1, 1, w - 1, h - 1, pen);
    Span(img, 1, h - 1, w - 1, h - 1, pen);
    Span(img, 0, 1, 0, h - 1, pen);
}

void DrawFace(QImage& img, std::uint32_t c, bool pressed) {
    const int w = img.width();
    const int h = img.height();
    const QRgb light = ToRgb(TButtonEx::GetRGB(c, 15));
    const QRgb dark = ToRgb(TButtonEx::GetRGB(c, -56));
    Outline(img, c);
    if (pressed) {
        Span(img, 1, h - 3, 1, 1, dark);
        Span(img, 1, 1, w - 2, 1, dark);
        Span(img, w - 2, 1, w - 2, h - 2, light);
        Span(img, w - 2, h - 2, 0, h - 2, light);
    } else {
        Span(img, 1, h - 2, 1, 1, light);
        Span(img, 1, 1, w - 1, 1, light);
        Span(img, w - 2, 2, w - 2, h - 2, dark);
        Span(img, w - 2, h - 2, 1, h - 2, dark);
    }
    Gradient(img, c, pressed);
}

}  // namespace

TButtonEx::TButtonEx(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(97, 17);
}

void TButtonEx::SetClrEnabled(std::uint32_t c) {
    if (c == m_colorEnabled) return;
    m_colorEnabled = c;
    update();
}

void TButtonEx::SetClrHot(std::uint32_t c) {
    if (c == m_colorHot) return;
    m_colorHot = c;
    update();
}

void TButtonEx::SetClrClick(std::uint32_t c) {
    if (c == m_colorClick) return;
    m_colorClick = c;
    update();
}

void TButtonEx::SetClrDisabled(std::uint32_t c) {
    if (c == m_colorDisabled) return;
    m_colorDisabled = c;
    update();
}

void TButtonEx::SetDialogColors(std::uint32_t disabled) {
    SetClrEnabled(0xDEDEDE);
    SetClrHot(0xCADFF4);
    SetClrClick(0xCADFF4);
    SetClrDisabled(disabled);
}

std::uint32_t TButtonEx::GetRGB(std::uint32_t color, int delta) {
    auto channel = [delta](std::uint32_t v) {
        long long x = static_cast<long long>(v & 0xFF) + delta;
        return static_cast<std::uint32_t>(x < 0 ? 0 : x > 255 ? 255 : x);
    };
    return channel(color) | channel(color >> 8) << 8 | channel(color >> 16) << 16;
}

QImage TButtonEx::RenderFace(int w, int h, std::uint32_t color, bool pressed) {
    QImage img(w > 0 ? w : 0, h > 0 ? h : 0, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (!img.isNull()) DrawFace(img, color, pressed);
    return img;
}

QSize TButtonEx::sizeHint() const {
    return QSize(97, 17);
}

void TButtonEx::DrawNormal(QImage& img, std::uint32_t color) const {
    DrawFace(img, color, false);
}

void TButtonEx::DrawSelected(QImage& img) const {
    DrawFace(img, m_colorClick, true);
}

void TButtonEx::paintEvent(QPaintEvent*) {
    const bool disabled = !isEnabled();
    const bool pressed = isDown();
    QImage face(size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    if (face.isNull()) return;
    // Focus has no rectangle of its own: a focused button wears the hot face.
    if (disabled) {
        DrawNormal(face, m_colorDisabled);
    } else if (hasFocus()) {
        if (pressed)
            DrawSelected(face);
        else
            DrawNormal(face, m_colorHot);
    } else {
        DrawNormal(face, m_hover ? m_colorHot : m_colorEnabled);
    }

    QPainter p(this);
    p.drawImage(0, 0, face);
    p.setFont(font());
    QRect r = rect();
    QColor textColor = palette().color(QPalette::ButtonText);
    if (pressed) {
        r.adjust(2, 2, 0, 0);
    } else if (disabled) {
        // An engraved caption: a white copy below and right of the grey one.
        textColor = Qt::white;
        r.adjust(2, 2, 0, 0);
    }
    p.setPen(textColor);
    p.drawText(r, kTextFlags, text());
    if (disabled) {
        p.setPen(lexorin::ColorFromRef(0x606060));
        r.adjust(-2, -2, 0, 0);
        p.drawText(r, kTextFlags, text());
    }
}

bool TButtonEx::event(QEvent* e) {
    // An ampersand in the caption underlines its letter but gives no
    // keyboard shortcut: only Space and the mouse click the button.
    if (e->type() == QEvent::Shortcut) return true;
    return QAbstractButton::event(e);
}

void TButtonEx::enterEvent(QEnterEvent* e) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TButtonEx::leaveEvent(QEvent* e) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TButtonEx::keyPressEvent(QKeyEvent* e) {
    // Enter and Return neither click the button nor reach a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TButtonEx::keyReleaseEvent(QKeyEvent* e) {
    // Space clicks on its release, and only when it was also pressed here, so
    // a Space pressed elsewhere that moved the focus does not click.
    QAbstractButton::keyReleaseEvent(e);
}
