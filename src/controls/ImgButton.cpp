#include "controls/ImgButton.h"

#include <QPainter>

TImgButton::TImgButton(QWidget* parent) : QAbstractButton(parent) {
    // Takes the focus when clicked, as a push button does, but is no tab stop.
    setFocusPolicy(Qt::ClickFocus);
    resize(75, 25);
}

void TImgButton::SetBmpMask(const QPixmap& bmp) {
    BitmapMask = bmp;
    // The shape follows the mask at once, so the hit area never lags behind
    // what is drawn.
    CreateWndRegion();
}

void TImgButton::SetBmpMain(const QPixmap& bmp) {
    BitmapMain = bmp;
    ResizeWnd();
    CreateWndRegion();
    update();
}

void TImgButton::SetBmpClick(const QPixmap& bmp) {
    BitmapClick = bmp;
    update();
}

void TImgButton::SetBmpRollover(const QPixmap& bmp) {
    BitmapRollover = bmp;
    update();
}

void TImgButton::SetBmpDisable(const QPixmap& bmp) {
    BitmapDisable = bmp;
    update();
}

void TImgButton::ResizeWnd() {
    if (!BitmapMain.isNull()) resize(BitmapMain.size());
}

QRegion TImgButton::BuildShape(const QImage& source) {
    QRegion shape;
    if (source.isNull()) return shape;
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRegion band;
        int x = 0;
        while (x < w) {
            const bool white = (row[x] & 0xFFFFFF) == 0xFFFFFF;
            int end = x + 1;
            while (end < w && ((row[end] & 0xFFFFFF) == 0xFFFFFF) == white) ++end;
            if (!white) band += QRect(x, y, end - x, 1);
            x = end;
        }
        shape += band;
    }
    return shape;
}

void TImgButton::CreateWndRegion() {
    const QPixmap& source = BitmapMask.isNull() ? BitmapMain : BitmapMask;
    if (source.isNull()) {
        m_region = QRegion();
        m_shaped = false;
        clearMask();
        return;
    }
    m_region = BuildShape(source.toImage());
    m_shaped = true;
    if (m_region.isEmpty()) {
        // An all-white source leaves nothing of the button. Qt would take an
        // empty mask for no mask at all, so mask to a pixel outside instead.
        setMask(QRegion(-1, -1, 1, 1));
    } else {
        setMask(m_region);
    }
}

const QPixmap& TImgButton::CurrentBitmap() const {
    if (!isEnabled()) return BitmapDisable.isNull() ? BitmapMain : BitmapDisable;
    if (isDown()) return BitmapClick.isNull() ? BitmapMain : BitmapClick;
    if (m_hover && !BitmapRollover.isNull()) return BitmapRollover;
    return BitmapMain;
}

QSize TImgButton::sizeHint() const {
    return BitmapMain.isNull() ? QSize(75, 25) : BitmapMain.size();
}

bool TImgButton::hitButton(const QPoint& pos) const {
    return m_shaped ? m_region.contains(pos) : rect().contains(pos);
}

void TImgButton::paintEvent(QPaintEvent*) {
    const QPixmap& bmp = CurrentBitmap();
    if (bmp.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, bmp);
}

void TImgButton::enterEvent(QEnterEvent* e) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TImgButton::leaveEvent(QEvent* e) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}
