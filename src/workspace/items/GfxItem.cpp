/*
 * Each card is a set of sibling controls on one parent window, not a widget of its own. Create
 * removes the old controls, lets the class's CreateControls make hidden new ones and then has
 * Layout place them. SetContent fills in texts, picture and tag, and SetState colours the shape
 * and shows or hides the whole set. The tile classes extend their base's steps, except Layout,
 * which each writes out in full. Controls are held by guarded pointers, since the parent may
 * delete them first.
 */
#include "workspace/items/GfxItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "content/FontDsc.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Fonts.h"

namespace {

constexpr const char* kTagProperty = "Tag";

void SetTag(QWidget* control, std::uint32_t id) {
    if (control) control->setProperty(kTagProperty, id);
}

}  // namespace

// Gives 0 for a null control and for one never tagged, so an id of 0 cannot be told from no tag.
std::uint32_t GfxItemTag(const QObject* control) {
    return control ? control->property(kTagProperty).toUInt() : 0;
}

// ---- controls ----

void TTileControl::SetHandlers(const CGfxItemCreateParams& params) {
    m_mouseDown = params.mouseDown;
    m_mouseMove = params.mouseMove;
}

// A handler may rebuild the tiles and so delete this control before it
// returns; it runs from a copy of its own, and nothing here is touched after.
void TTileControl::OnPress(QWidget* self, QMouseEvent* e) {
    if (m_mouseDown) {
        const TileMouseDownHandler handler = m_mouseDown;
        const QPoint p = e->position().toPoint();
        handler(self, e->button(), e->modifiers(), p.x(), p.y());
    }
}

// Moves arrive even with no button held, because the controls' constructors turn mouse tracking
// on.
void TTileControl::OnMove(QWidget* self, QMouseEvent* e) {
    if (m_mouseMove) {
        const TileMouseMoveHandler handler = m_mouseMove;
        const QPoint p = e->position().toPoint();
        handler(self, e->modifiers(), p.x(), p.y());
    }
}

TTileShape::TTileShape(QWidget* parent) : TFrameShape(parent, Kind::RoundRect, CGfxItem::kPlainColor, 2) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMouseTracking(true);
}

TTileLabel::TTileLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    // Left to itself, QLabel guesses the format and would render a text that looks like HTML as
    // markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAutoFillBackground(false);
}

TTileImage::TTileImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

bool TTileImage::Load(const char* path) {
    // An unreadable file shows no picture; it never stops the page from being drawn.
    const QImage image = lexorin::ReadBitmap(path);
    // A failed load also clears the picture shown before, so a reused tile never keeps the
    // previous item's image.
    m_picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    update();
    return !m_picture.isNull();
}

void TTileImage::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

// ---- CGfxItem ----

CGfxItem::~CGfxItem() {
    // Virtual calls in a destructor do not reach derived classes, so each class's destructor names
    // its own version. The most derived one already runs the whole chain; the later calls find
    // null pointers and do nothing.
    CGfxItem::DestroyControls();
}

void CGfxItem::DestroyControls() {
    // The controls are children of the parent; a parent already gone took them along.
    delete m_pShape.data();
    m_pShape = nullptr;
    m_pParent = nullptr;
}

// The second DestroyControls removes what a partly failed CreateControls left behind. Layout has
// to come last because it uses the line heights measured while the labels are made.
int CGfxItem::Create(const CGfxItemCreateParams& params) {
    DestroyControls();
    if (CreateControls(params) == 1) {
        Layout(params);
        return 1;
    }
    DestroyControls();
    return 0;
}

// The shape must be the first control made: Qt stacks later siblings above earlier ones, so a
// shape made last would cover the text and picture. Old controls are not removed here; Create does
// that beforehand.
int CGfxItem::CreateControls(const CGfxItemCreateParams& params) {
    if (!params.parent) return 0;
    auto* shape = new TTileShape(params.parent);
    // An explicit hide keeps the control hidden when the parent is shown later; STATE_SHOW is
    // needed to bring it up.
    shape->hide();
    shape->SetHandlers(params);
    shape->move(params.x, params.y);
    shape->SetBrushColor(kPlainColor);
    shape->SetPenWidth(2);
    m_pShape = shape;
    m_pParent = params.parent;
    return 1;
}

void CGfxItem::SetContent(const CGfxItemContent& content) {
    SetTag(m_pShape, content.id);
}

// Hide wins when both flags are set, and with neither the control stays as it is.
void CGfxItem::ApplyVisibility(QWidget* control, std::uint32_t flags) {
    if (!control) return;
    if (flags & STATE_HIDE) {
        control->hide();
    } else if (flags & STATE_SHOW) {
        control->show();
    }
}

// The background is set first so that selected or wrong can paint over it. For the rest the first
// match wins: SELECTED, NORMAL, WRONG, HOVER. So WRONG with HOVER ends in the wrong colour, while
// WRONG with NORMAL stays plain or marked with the thin pen. A changed m_mark shows only after a
// call with NORMAL or HOVER.
void CGfxItem::SetState(std::uint32_t flags) {
    TTileShape* shape = m_pShape;
    if (!shape) return;
    ApplyVisibility(shape, flags);
    if (flags & (STATE_NORMAL | STATE_HOVER)) shape->SetBrushColor(m_mark & 1 ? kMarkedColor : kPlainColor);
    if (flags & STATE_SELECTED) {
        shape->SetPenWidth(4);
        shape->SetBrushColor(kSelectedColor);
    } else if (flags & STATE_NORMAL) {
        shape->SetPenWidth(2);
    } else if (flags & STATE_WRONG) {
        shape->SetPenWidth(4);
        shape->SetBrushColor(kWrongColor);
    } else if (flags & STATE_HOVER) {
        shape->SetPenWidth(4);
    }
}

void CGfxItem::GetSize(std::int32_t& width, std::int32_t& height) const {
    if (!m_pShape) return;
    width = m_pShape->width();
    height = m_pShape->height();
}

// The charset handed back is what the caller later decodes the text with, so font and text must
// belong together. Without a font it is 0 and the height comes from the widget's default font.
TTileLabel* CGfxItem::NewLabel(const CGfxItemCreateParams& params, const CFontDsc* font,
                               std::uint8_t& charset, int& lineHeight) {
    auto* label = new TTileLabel(params.parent);
    label->hide();
    label->SetHandlers(params);
    if (font) label->setFont(lexorin::MakeFont(font->GetFaceName(), font->GetCharset(), font->GetSize()));
    charset = font ? font->GetCharset() : 0;
    // The label keeps the height of one line of its font.
    lineHeight = QFontMetrics(label->font()).height();
    label->resize(kTextWidth, lineHeight);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void CGfxItem::CSecondText::Create(const CGfxItemCreateParams& params) {
    // The pointer is overwritten without a delete, so Destroy must have run before a second
    // Create.
    m_pLabel = NewLabel(params, params.secondFont, m_charset, m_h);
}

void CGfxItem::CSecondText::Destroy() {
    delete m_pLabel.data();
    m_pLabel = nullptr;
}

void CGfxItem::CSecondText::SetText(const char* text, std::uint32_t id) {
    if (m_pLabel) m_pLabel->setText(lexorin::Decode(text, m_charset));
    SetTag(m_pLabel, id);
}

void CGfxItem::CSecondText::SetState(std::uint32_t flags) {
    ApplyVisibility(m_pLabel, flags);
}

void CGfxItem::PlaceControl(QWidget* control, int x, int y, int w, int h) {
    if (control) control->setGeometry(x, y, w, h);
}

// ---- CGfxItemT ----

CGfxItemT::~CGfxItemT() {
    CGfxItemT::DestroyControls();
}

// Gives null when memory runs out instead of throwing, so the caller has to check.
CGfxItem* CGfxItemT::NewInstance() const {
    return new (std::nothrow) CGfxItemT;
}

void CGfxItemT::DestroyControls() {
    delete m_pLabel1.data();
    m_pLabel1 = nullptr;
    CGfxItem::DestroyControls();
}

int CGfxItemT::CreateControls(const CGfxItemCreateParams& params) {
    if (CGfxItem::CreateControls(params) != 1) return 0;
    m_pLabel1 = NewLabel(params, params.firstFont, m_charset1, m_h1);
    return 1;
}

// Room for three lines with 14 pixels above and below: at a line height of 16 the label is 48 high
// and the shape 76.
void CGfxItemT::Layout(const CGfxItemCreateParams& params) {
    const int x = params.x, y = params.y;
    PlaceControl(m_pLabel1, x + 8, y + 14, kTextWidth, 3 * m_h1);
    PlaceControl(m_pShape, x, y, kWidth, 3 * m_h1 + 28);
}

void CGfxItemT::SetContent(const CGfxItemContent& content) {
    CGfxItem::SetContent(content);
    if (m_pLabel1) m_pLabel1->setText(lexorin::Decode(content.text1, m_charset1));
    SetTag(m_pLabel1, content.id);
}

void CGfxItemT::SetState(std::uint32_t flags) {
    CGfxItem::SetState(flags);
    ApplyVisibility(m_pLabel1, flags);
}

// ---- CGfxItemPT ----

CGfxItemPT::~CGfxItemPT() {
    CGfxItemPT::DestroyControls();
}

CGfxItem* CGfxItemPT::NewInstance() const {
    return new (std::nothrow) CGfxItemPT;
}

void CGfxItemPT::DestroyControls() {
    delete m_pImage.data();
    m_pImage = nullptr;
    CGfxItemT::DestroyControls();
}

// CGfxItemT's version is bypassed on purpose: it would make the caption before the picture, which
// would then cover the caption where they overlap.
int CGfxItemPT::CreatePictureAndCaption(const CGfxItemCreateParams& params) {
    // The shape, the picture, then the caption over them.
    if (CGfxItem::CreateControls(params) != 1) return 0;
    auto* image = new TTileImage(params.parent);
    image->hide();
    image->SetHandlers(params);
    m_pImage = image;
    m_pLabel1 = NewLabel(params, params.firstFont, m_charset1, m_h1);
    return 1;
}

int CGfxItemPT::CreateControls(const CGfxItemCreateParams& params) {
    return CreatePictureAndCaption(params);
}

// At a line height of 16 the picture spans y+14 to y+110 and the caption box y+98 to y+130. Bottom
// alignment puts a single line below the picture; a second line grows upwards over its lower edge.
// The shape ends at y+134.
void CGfxItemPT::Layout(const CGfxItemCreateParams& params) {
    const int x = params.x, y = params.y;
    PlaceControl(m_pImage, x + 8, y + 14, kPictureWidth, kPictureHeight);
    PlaceControl(m_pLabel1, x + 8, y + 114 - m_h1, kTextWidth, 2 * m_h1);
    if (m_pLabel1) m_pLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    PlaceControl(m_pShape, x, y, kWidth, m_h1 + 118);
}

void CGfxItemPT::SetContent(const CGfxItemContent& content) {
    CGfxItemT::SetContent(content);
    if (m_pImage) m_pImage->Load(content.text2OrPicture);
    SetTag(m_pImage, content.id);
}

void CGfxItemPT::SetState(std::uint32_t flags) {
    CGfxItemT::SetState(flags);
    ApplyVisibility(m_pImage, flags);
}

// ---- CGfxItemTPT ----

CGfxItemTPT::~CGfxItemTPT() {
    CGfxItemTPT::DestroyControls();
}

CGfxItem* CGfxItemTPT::NewInstance() const {
    return new (std::nothrow) CGfxItemTPT;
}

void CGfxItemTPT::DestroyControls() {
    m_text2.Destroy();
    CGfxItemPT::DestroyControls();
}

int CGfxItemTPT::CreateControls(const CGfxItemCreateParams& params) {
    if (CreatePictureAndCaption(params) != 1) return 0;
    m_text2.Create(params);
    return 1;
}

// With both line heights 16, the first text starts at y+4, the picture spans y+24 to y+120, the
// second text's box y+108 to y+140, and the shape ends at y+144. Single lines stay clear of the
// picture; second lines overlap it.
void CGfxItemTPT::Layout(const CGfxItemCreateParams& params) {
    const int x = params.x, y = params.y;
    PlaceControl(m_pLabel1, x + 8, y + 4, kTextWidth, 2 * m_h1);
    const int pictureTop = y + m_h1 + 8;
    PlaceControl(m_pImage, x + 8, pictureTop, kPictureWidth, kPictureHeight);
    const int h2 = m_text2.LineHeight();
    PlaceControl(m_text2.Label(), x + 8, pictureTop + 100 - h2, kTextWidth, 2 * h2);
    if (m_text2.Label()) m_text2.Label()->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    PlaceControl(m_pShape, x, y, kWidth, m_h1 + h2 + 112);
}

void CGfxItemTPT::SetContent(const CGfxItemContent& content) {
    // The base call must come first, as it loads the picture whose height is read below.
    CGfxItemPT::SetContent(content);
    if (m_pImage && m_pLabel1) {
        // Centred in its 96-pixel box; an empty picture keeps the box's place.
        const int h = m_pImage->GetPicture().isNull() ? kPictureHeight : m_pImage->GetPicture().height();
        // The label's top plus half its height plus 4 gives the picture top set by Layout, so
        // repeated calls do not drift. A picture 60 high moves down 18.
        const int top = m_pLabel1->y() + m_pLabel1->height() / 2 + 4 + (kPictureHeight - h) / 2;
        m_pImage->move(m_pImage->x(), top);
    }
    m_text2.SetText(content.text2, content.id);
}

void CGfxItemTPT::SetState(std::uint32_t flags) {
    CGfxItemPT::SetState(flags);
    m_text2.SetState(flags);
}

// ---- CGfxItemTT ----

CGfxItemTT::~CGfxItemTT() {
    CGfxItemTT::DestroyControls();
}

CGfxItem* CGfxItemTT::NewInstance() const {
    return new (std::nothrow) CGfxItemTT;
}

void CGfxItemTT::DestroyControls() {
    m_text2.Destroy();
    CGfxItemT::DestroyControls();
}

int CGfxItemTT::CreateControls(const CGfxItemCreateParams& params) {
    if (CGfxItemT::CreateControls(params) != 1) return 0;
    m_text2.Create(params);
    QPalette pal = m_text2.Label()->palette();
    // The constant keeps red in its lowest byte, hence the conversion; read as plain RGB, 0x000080
    // would be dark blue.
    pal.setColor(QPalette::WindowText, lexorin::ColorFromRef(kSecondTextColor));
    m_text2.Label()->setPalette(pal);
    return 1;
}

// With both line heights 16, the texts span y+8 to y+56 and y+60 to y+108, and the shape ends at
// y+116.
void CGfxItemTT::Layout(const CGfxItemCreateParams& params) {
    const int x = params.x, y = params.y;
    PlaceControl(m_pLabel1, x + 8, y + 8, kTextWidth, 3 * m_h1);
    const int h2 = m_text2.LineHeight();
    PlaceControl(m_text2.Label(), x + 8, y + 3 * m_h1 + 12, kTextWidth, 3 * h2);
    PlaceControl(m_pShape, x, y, kWidth, 3 * m_h1 + 3 * h2 + 20);
}

void CGfxItemTT::SetContent(const CGfxItemContent& content) {
    CGfxItemT::SetContent(content);
    // In this class the shared field holds a text, not a path; it is decoded with the second
    // font's charset.
    m_text2.SetText(content.text2OrPicture, content.id);
}

void CGfxItemTT::SetState(std::uint32_t flags) {
    CGfxItemT::SetState(flags);
    m_text2.SetState(flags);
}
