/*
 * Builds the common parts of a pane's frame: the heading box, the side panel with its captioned
 * boxes, and the area left over for tiles. Positions are computed from the frame's size and the
 * fonts, so both are set before anything is measured. Labels in the boxes shrink their font while
 * painting when a text does not fit, leaving the label's own font and geometry alone.
 */
#include "workspace/PaneFrame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "content/AppDscMng.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "workspace/MainWnd.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Whether the text fits the room in the font: on one line, or in the lines
// the room holds when the words may wrap.
bool Fits(const QFont& font, const QString& text, const QRect& room, bool wrap) {
    const QFontMetrics fm(font);
    if (!wrap) return fm.horizontalAdvance(text) <= room.width();
    // The height of 1 << 20 keeps the measurement from being limited vertically. The width is
    // tested too, because a single word wider than the room cannot be wrapped.
    const QRect r = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
    return r.width() <= room.width() && r.height() <= room.height();
}

}  // namespace

QFont TBoxLabel::DrawnFont() const {
    QFont f = font();
    const QRect room = contentsRect();
    // A font sized in points reports a pixel size of -1 and is drawn unshrunk.
    if (f.pixelSize() <= 0) return f;
    // Goes down one pixel at a time and stops at kMinPixelSize even if the text is still too
    // large; paintEvent then elides a single line.
    while (f.pixelSize() > kMinPixelSize && !Fits(f, text(), room, wordWrap()))
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void TBoxLabel::paintEvent(QPaintEvent* e) {
    const QFont f = DrawnFont();
    // With nothing to shrink, QLabel paints as usual, with its own vertical alignment.
    if (f == font()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(f);
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    // Upright in the lines the label keeps for the frame's font.
    const int align = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    if (wordWrap()) {
        p.drawText(r, align | Qt::TextWordWrap, text());
    } else {
        p.drawText(r, align | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, r.width()));
    }
}

TPaneFrame::TPaneFrame(QWidget* owner, CWorkspaceHost& host, txt::UiTextId headingText)
    : QWidget(owner),
      m_pShpInfo(new TFrameShape(this, TFrameShape::Kind::RoundRect, kInfoColor, 4)),
      m_pLblInfo(new QLabel(this)),
      m_pShpPanel(new TFrameShape(this, TFrameShape::Kind::RoundRect, kPanelColor, 4)),
      m_host(host) {
    m_pShpInfo->setObjectName(QStringLiteral("m_pShpInfo"));
    m_pLblInfo->setObjectName(QStringLiteral("m_pLblInfo"));
    m_pShpPanel->setObjectName(QStringLiteral("m_pShpPanel"));
    // The side panel lies over the heading box's left end; the heading right
    // of it lies over the box.
    m_pLblInfo->raise();

    if (auto* wnd = qobject_cast<TFrmMain*>(owner)) {
        setGeometry(wnd->GetPaneArea());
    } else if (owner) {
        setGeometry(owner->rect());
    }
    setFont(host.GetUiFont(1));
    m_pShpPanel->setGeometry(0, 0, kPanelWidth, height());

    m_pLblInfo->setFont(host.GetUiFont(0, 6));
    m_pLblInfo->setTextFormat(Qt::PlainText);
    m_pLblInfo->setText(UiText(headingText));
    m_pLblInfo->adjustSize();
    // The label's height is final only after adjustSize. It sits 8 pixels down, so the 16 extra
    // leave 8 above and 8 below.
    m_pShpInfo->setGeometry(kInfoLeft, 0, width() - kInfoLeft, m_pLblInfo->height() + 16);
    // Centres the heading in the space right of the panel: for a frame 1000 wide, a panel of 200
    // and a heading of 300, the left edge is 200 + 500 / 2 = 450.
    m_pLblInfo->move(kPanelWidth + (width() - m_pLblInfo->width() - kPanelWidth) / 2, 8);
}

// The layout keeps pointers to params and prototype, so both must outlive its use. The caller's
// params is changed as well: its parent becomes this frame. The four sides are edges in frame
// coordinates, not sizes.
CGfxItemMngLayout TPaneFrame::TileArea(CGfxItemCreateParams& params, const CGfxItem& prototype,
                                       std::uint32_t maximum) {
    CGfxItemMngLayout layout;
    layout.left = m_pShpPanel->width() + kTileMargin;
    layout.right = width() - kTileMargin;
    layout.top = m_pShpInfo->height() + kTileMargin;
    layout.bottom = height() - kTileMargin;
    layout.hGap = layout.vGap = kTileMargin;
    params.parent = this;
    layout.params = &params;
    layout.prototype = &prototype;
    layout.maximum = maximum;
    return layout;
}

// Sibling widgets stack in order of creation, so a box must be made before the labels that lie on
// it.
TFrameShape* TPaneFrame::NewBox(const char* name) {
    auto* box = new TFrameShape(this, TFrameShape::Kind::RoundRect, kBoxColor, 2);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* TPaneFrame::NewBoxLabel(const char* name, bool value) {
    auto* label = new TBoxLabel(this);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps names containing markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (value) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, lexorin::ColorFromRef(kValueColor));
        label->setPalette(pal);
    }
    label->setGeometry(kLabelLeft, 0, kLabelWidth, LineHeight());
    return label;
}

int TPaneFrame::LineHeight() const {
    return QFontMetrics(font()).height();
}

// The caption needs its final height and is moved first, because the value's top is taken from it.
void TPaneFrame::PlaceBox(TFrameShape* box, QLabel* caption, QLabel* value, int top, int height) {
    box->setGeometry(kBoxLeft, top, kBoxWidth, height);
    caption->move(kLabelLeft, top + kCaptionTop);
    value->move(kLabelLeft, Bottom(caption));
}

// Returns true when the box's height changed, so that the caller can move what lies below it.
// Without a selected theme the name is empty and takes one line.
bool TPaneFrame::ShowThemeName(TFrameShape* box, QLabel* caption, QLabel* value) {
    CAppDscMng& dsc = m_host.GetDscMng();
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    const std::uint8_t charset = dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset();
    const QString name = theme ? lexorin::Decode(theme->GetName(0), charset) : QString();
    value->setText(name);
    const QFontMetrics fm(value->font());
    // At most two lines are reserved; a longer name is left to the label's shrinking.
    const int lines = fm.horizontalAdvance(name) > kLabelWidth ? 2 : 1;
    value->resize(kLabelWidth, lines * fm.height());

    // With a caption of 20 and lines of 20, a one-line name gives 48 and a two-line name 68.
    const int h = caption->height() + value->height() + 8;
    if (h == box->height()) return false;
    box->resize(kBoxWidth, h);
    return true;
}

QString TPaneFrame::UserName() const {
    const CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    const CUserDsc* user = users->GetUser(users->GetCurrent());
    return user ? UiString(user->GetName()) : QStringLiteral("-");
}
