#include "controls/ImgToggle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/Color.h"

using lexorin::ColorFromRef;

namespace {

constexpr std::uint32_t kDisabledText = 0x606060;
constexpr std::uint32_t kDisabledShade = 0xFFFFFF;

// The dotted focus rectangle: every other pixel of its outline inverted, so
// it shows on any background. Each pixel is inverted once, corners included.
void DrawFocusRect(QPainter& p, const QRect& r) {
    if (r.isEmpty()) return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    auto dot = [&p](int x, int y) {
        if (((x + y) & 1) == 0) p.fillRect(x, y, 1, 1, Qt::black);
    };
    for (int x = x0; x <= x1; ++x) {
        dot(x, y0);
        if (y1 != y0) dot(x, y1);
    }
    for (int y = y0 + 1; y < y1; ++y) {
        dot(x0, y);
        if (x1 != x0) dot(x1, y);
    }
    p.restore();
}

}  // namespace

TImgToggle::TImgToggle(QWidget* parent, bool radio) : QAbstractButton(parent), m_radio(radio) {
    setCheckable(true);
    setAutoExclusive(false);
    resize(97, 17);
    // First in line, so the control's own handling runs before any other
    // receiver of toggled() sees the new state.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { CheckedChanged(checked); });
}

void TImgToggle::SetColor(std::uint32_t color) {
    color &= 0xFFFFFF;
    if (color == m_color) return;
    m_color = color;
    update();
}

void TImgToggle::SetAutoSize(bool on) {
    if (on == m_autoSize) return;
    m_autoSize = on;
    update();
}

void TImgToggle::SetImages(TImgList* images) {
    if (images == m_images) return;
    disconnect(m_imagesGone);
    m_images = images;
    if (m_images) {
        // By the time destroyed() arrives a guarded pointer is already null,
        // so the list is watched directly.
        m_imagesGone = connect(m_images, &QObject::destroyed, this, [this] { ImagesDestroyed(); });
    }
    updateGeometry();
    update();
}

void TImgToggle::ImagesDestroyed() {
    m_images = nullptr;
    m_imagesGone = {};
    updateGeometry();
    update();
}

void TImgToggle::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    update();
}

void TImgToggle::SetIndexOn(int index) {
    if (index == m_indexOn) return;
    m_indexOn = index;
    update();
}

void TImgToggle::SetIndexOff(int index) {
    if (index == m_indexOff) return;
    m_indexOff = index;
    update();
}

void TImgToggle::SetIndexDisOn(int index) {
    if (index == m_indexDisOn) return;
    m_indexDisOn = index;
    update();
}

void TImgToggle::SetIndexDisOff(int index) {
    if (index == m_indexDisOff) return;
    m_indexDisOff = index;
    update();
}

void TImgToggle::SetTabStop(bool on) {
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QSize TImgToggle::ImageSize() const {
    if (m_images) return QSize(m_images->Width(), m_images->Height());
    // The plain look: the style's indicator stands in for the image.
    const QStyle* s = style();
    if (m_radio)
        return QSize(s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this),
                     s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this));
    return QSize(s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
                 s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

QSize TImgToggle::CaptionExtent() const {
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(text()), fm.height());
}

QSize TImgToggle::FittedSize() const {
    const QSize image = ImageSize();
    const QSize caption = CaptionExtent();
    return QSize(image.width() + caption.width() + 6, std::max(caption.height() + 4, image.height()));
}

void TImgToggle::AutoResize() {
    const QSize fitted = FittedSize();
    if (fitted != size()) resize(fitted);
}

QSize TImgToggle::sizeHint() const {
    return FittedSize();
}

int TImgToggle::FaceIndex() const {
    if (isEnabled()) return isChecked() ? m_indexOn : m_indexOff;
    return isChecked() ? m_indexDisOn : m_indexDisOff;
}

QRect TImgToggle::FaceRect() const {
    const QSize image = ImageSize();
    const int x = m_alignment == taRightJustify ? width() - image.width() : 0;
    return QRect(QPoint(x, (height() - image.height()) / 2), image);
}

QPoint TImgToggle::CaptionPos() const {
    const QSize image = ImageSize();
    const QSize caption = CaptionExtent();
    const int x =
        m_alignment == taRightJustify ? width() - image.width() - caption.width() - 4 : image.width() + 4;
    return QPoint(x, (height() - caption.height()) / 2);
}

QRect TImgToggle::FocusRect() const {
    const QSize caption = CaptionExtent();
    const int left = CaptionPos().x() - 2;
    const int top = (height() - caption.height() - 4) / 2;
    return QRect(left, top, caption.width() + 4, caption.height() + 3);
}

bool TImgToggle::event(QEvent* e) {
    // An ampersand in the caption is drawn as it stands and gives no keyboard
    // shortcut.
    if (e->type() == QEvent::Shortcut) return true;
    return QAbstractButton::event(e);
}

void TImgToggle::paintEvent(QPaintEvent*) {
    if (m_autoSize) AutoResize();
    QPainter p(this);
    DrawWnd(p);
}

void TImgToggle::DrawWnd(QPainter& p) {
    p.fillRect(rect(), ColorFromRef(m_color));

    const QRect face = FaceRect();
    if (m_images) {
        m_images->Draw(p, face.x(), face.y(), FaceIndex());
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = face;
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (isDown()) option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(m_radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                               &option, &p, this);
    }

    // The caption as it stands, its cell's top-left at the caption position.
    const QPoint at = CaptionPos() + QPoint(0, fontMetrics().ascent());
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(foregroundRole()));
        p.drawText(at, text());
    } else {
        p.setPen(ColorFromRef(kDisabledShade));
        p.drawText(at + QPoint(1, 1), text());
        p.setPen(ColorFromRef(kDisabledText));
        p.drawText(at, text());
    }

    // The whole control is drawn anew each time, so the focus rectangle
    // follows the focus itself and can never be left behind or inverted away.
    m_focusDrawn = hasFocus();
    if (m_focusDrawn) DrawFocusRect(p, FocusRect());
}
