/*
 * Runs the exercise pane: it lays out the frame, picks the test or the teach manager from the
 * session flags, and carries events between them. Prepare builds everything once and initialises
 * the manager, Show starts it and Hide resets it. Clicks, typed answers and timer ticks go from
 * the frame to the active manager; the manager reaches the screen, sound, clock and content
 * through CServices and its tiles through a CTileGrid. Both managers share one CServices and one
 * frame but have a grid each. Requests posted to the frame carry the session's generation, so that
 * late ones can be dropped.
 */
#include "workspace/EduPane.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <new>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ImgButton.h"
#include "controls/Resources.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/os/Tick.h"
#include "workspace/MainWnd.h"
#include "workspace/MaskEdit.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/EduDialogs.h"
#include "workspace/items/TeachItemMng.h"
#include "workspace/items/TestItemMng.h"

using lexorin::ColorFromRef;

namespace {

constexpr int kBoxLeft = 8;
constexpr int kBoxWidth = 153;
constexpr int kLabelLeft = 10;
// Leaves the boxes the same margin on both sides: 8 + 153 + 8 = 169.
constexpr int kPanelWidth = 169;
// Less than the panel's width, so the top strip starts 29 pixels in under the panel, which covers
// its rounded left end.
constexpr int kInfoLeft = 140;
constexpr int kTextTop = 10;
constexpr int kFramePen = 2;
constexpr int kWordsWidth = 256;
constexpr int kSentencesWidth = 384;

// Without a language the application's default font serves, so callers may pass null.
QFont ScreenFont(const CLngDsc* lng) {
    if (!lng) return QFont();
    const CFontDsc& f = lng->GetFont(0);
    return lexorin::MakeFont(f.GetFaceName(), f.GetCharset(), f.GetSize());
}

int Bottom(const QWidget* w) {
    return w->y() + w->height();
}

// Pads to at least two digits and cuts nothing: 5 gives 05 and 123 gives 123.
QString Number2(std::int64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return QString::fromLatin1(text);
}

}  // namespace

// ---- TEduShape ----

TEduShape::TEduShape(QWidget* parent, std::uint32_t brush, int pen)
    : QWidget(parent), m_brush(brush), m_pen(pen) {
    // The shapes are only a backdrop: mouse events go to whatever lies beneath them as if they
    // were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TEduShape::SetBrushColor(std::uint32_t color) {
    // Spares a repaint when the colour is already in force.
    if (color == m_brush) return;
    m_brush = color;
    update();
}

void TEduShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = m_pen;
    // A pen is centred on the outline it draws, so the rectangle is drawn in by half the pen on
    // each side; otherwise the outer half would be clipped. With a 4 pixel pen it starts at 2 and
    // is 4 smaller than the widget.
    const QRectF r(pen / 2, pen / 2, width() - pen, height() - pen);
    // The corners follow the shorter side: a box of 153 by 40 with a 2 pixel pen has an inner
    // height of 38 and a radius of 38 / 8 = 4.75.
    const qreal radius = std::min(r.width(), r.height()) / 8;
    p.setPen(QPen(Qt::black, pen));
    p.setBrush(ColorFromRef(m_brush));
    p.drawRoundedRect(r, radius, radius);
}

// ---- the pane's services ----

// Everything a session reaches outside itself, from the host, the content
// model and the frame.
class CEduPane::CServices : public CEduClock,
                            public CEduWaiter,
                            public CEduAudio,
                            public CEduTimer,
                            public CEduView,
                            public CEduPoster,
                            public CEduItems {
public:
    CServices(CWorkspaceHost& host, CEduPane& pane) : m_host(host), m_pane(pane) {}

    // Each manager gets its own set of ports, in which only the grid differs. The ports point back
    // at this object, and the pick function captures it, so it has to outlive both managers;
    // DestroyContent keeps that order.
    CEduPorts Ports(CEduGrid* grid) {
        CEduPorts p;
        p.clock = this;
        p.waiter = this;
        p.audio = this;
        p.timer = this;
        p.grid = grid;
        p.view = this;
        p.poster = this;
        p.items = this;
        p.pick = [this](std::int32_t* out, std::uint32_t count, std::int32_t range) {
            return m_host.RandomPick(out, count, range);
        };
        return p;
    }

    // Clock and wait.
    std::uint32_t NowMs() override { return lexorin::os::TickCount(); }
    void Wait(std::uint32_t ms) override { m_host.Wait(ms); }
    bool IsWaiting() const override { return m_host.IsWaiting(); }

    // Sound.
    std::uint32_t Play(const char* path) override { return m_host.GetAudio().Play(path); }
    std::uint32_t GetState() const override { return m_host.GetAudio().GetState(); }
    void AppSoundPath(int n, CText& out) override { m_host.GetAppSndPath(n, out); }

    // The frame's timer.
    void Start() override {
        // The timer is looked up at each call and may be null once the frame is gone; starting and
        // stopping then do nothing, and IsActive says false.
        if (QTimer* t = Timer()) t->start();
    }
    void Stop() override {
        if (QTimer* t = Timer()) t->stop();
    }
    bool IsActive() const override {
        const QTimer* t = Timer();
        return t && t->isActive();
    }

    // The pane.
    void Update(std::int32_t code, std::int32_t value) override { m_pane.Update(code, value); }
    void SetAnswerText(const std::string& text, std::int32_t cursor) override {
        m_pane.SetAnswerText(text, cursor);
    }
    void SetAnswerReadOnly(bool readOnly) override {
        if (TFrameEdu* f = m_pane.GetEduFrame()) f->m_pMskTxtText->setReadOnly(readOnly);
    }
    int Ask(txt::UiTextId textId) override {
        return m_host.MsgBox(dlgparts::UiTextBytes(textId).c_str(), MB_YESNO);
    }

    // Posted to the frame, which drops what a newer session has overtaken.
    void PostSettingsRequest(std::uint32_t generation) override {
        // Both requests use one message and differ in its first parameter, 0 here and 1 for the
        // switch to the themes. The generation goes in the second, where DefaultHandler compares
        // it with the active session's.
        lexorin::PostMessage(m_pane.GetEduFrame(), lexorin::WM_APP_PANE_SWITCH, 0, generation);
    }
    void PostSwitchToThemes(std::uint32_t generation) override {
        lexorin::PostMessage(m_pane.GetEduFrame(), lexorin::WM_APP_PANE_SWITCH, 1, generation);
    }

    // The loaded items.
    std::uint32_t GetSessionFlags() const override { return Dsc().GetThemeDscMng()->GetSessionFlags(); }
    // The settings depend on the session flags as well as on the user; null when there is no
    // current user, so the caller has to test it.
    CEduSettings* GetSettings() override {
        CUserDscMng* users = Dsc().GetUserDscMng();
        CUserDsc* user = users->GetUser(users->GetCurrent());
        return user ? &user->GetSettings(GetSessionFlags()) : nullptr;
    }
    std::uint32_t GetCount() const override { return Items().GetNative().GetItems().GetViewCount(); }
    // One index serves both lists: item i here is the partner of item i in GetLearned, while the
    // count is taken from the native list alone.
    const char* GetNative(std::uint32_t i) const override { return Text(Items().GetNative(), i); }
    const char* GetLearned(std::uint32_t i) const override { return Text(Items().GetLearned(), i); }
    // Pictures come from the native list and sounds from the learned one. Only a result of 1
    // counts as a path found.
    bool GetPicturePath(std::uint32_t i, CText& out) const override {
        return Items().GetNative().GetPicturePath(i, out) == 1;
    }
    bool GetSoundPath(std::uint32_t i, CText& out) const override {
        return Items().GetLearned().GetSoundPath(i, out, false) == 1;
    }
    std::int32_t GetLearnedLngId() const override {
        return static_cast<std::int32_t>(Items().GetLearned().m_lngId);
    }
    std::uint32_t GetThemeId() const override { return Items().GetLearned().m_themeId; }

private:
    CAppDscMng& Dsc() const { return m_host.GetDscMng(); }
    CEduItemsDscMng& Items() const { return *Dsc().GetEduItemsDscMng(); }
    // Null when the view has no entry at that index. The text is not copied: the pointer is the
    // entry's own.
    static const char* Text(CEduItemsDsc& list, std::uint32_t i) {
        const CEduItemListRO::CEntry* e = list.GetItems().GetViewItem(i);
        return e ? e->m_pText : nullptr;
    }
    QTimer* Timer() const {
        TFrameEdu* f = m_pane.GetEduFrame();
        return f ? f->m_pTmrEdu : nullptr;
    }

    CWorkspaceHost& m_host;
    CEduPane& m_pane;
};

// The tiles of one manager on the frame, below the answer box and right of
// the side panel.
class CEduPane::CTileGrid : public CEduGrid {
public:
    CTileGrid(CWorkspaceHost& host, CEduPane& pane) : m_host(host), m_pane(pane) {}
    // The tile manager belongs to a session manager that is itself built with this object in its
    // ports, so it can only be handed over afterwards. Until then Create returns 0 and the other
    // calls do nothing.
    void Bind(CGfxItemMng& grid) { m_pGrid = &grid; }

    // Returns the number of tiles the layout reports, or 0 when there is no frame or tile manager
    // or the creation fails.
    std::uint32_t Create(bool words, std::uint32_t maximum) override {
        TFrameEdu* frame = m_pane.GetEduFrame();
        if (!m_pGrid || !frame) return 0;
        CGfxItemCreateParams params;
        params.parent = frame;
        // The handlers hold a plain pointer to the frame, which is also named as the tiles'
        // parent. They pass the tile on, and the frame reads the cell number from its tag.
        params.mouseDown = [frame](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
            frame->TileMouseDown(sender, button);
        };
        params.mouseMove = [frame](QWidget* sender, Qt::KeyboardModifiers, int, int) {
            frame->TileMouseMove(sender);
        };
        params.firstFont = &m_host.GetDscMng().GetLngDscMng()->GetNative().GetFont(0);
        // Both prototypes and the parameters are locals, so the pointers to them in the layout
        // hold only until this function returns.
        CGfxItemPT wordTile;
        CGfxItemT sentenceTile;
        CGfxItemMngLayout layout;
        // The sizes of the panel and the top strip are read here, so the frame's Layout must have
        // run for the current session first. With a panel of 169 and a frame of 800 the tiles lie
        // between 177 and 792.
        layout.left = frame->m_pShpPanel->width() + 8;
        layout.right = frame->width() - 8;
        layout.top = frame->m_pShpInfo->height() + 8;
        layout.bottom = frame->height() - 8;
        layout.hGap = layout.vGap = 8;
        layout.params = &params;
        layout.prototype = words ? static_cast<const CGfxItem*>(&wordTile) : &sentenceTile;
        layout.maximum = maximum;
        return m_pGrid->Create(layout) == 1 ? layout.count : 0;
    }
    void Destroy() override {
        if (m_pGrid) m_pGrid->DestroyAll();
    }
    void SetContent(std::uint32_t cell, const CGfxItemContent& content) override {
        if (m_pGrid) m_pGrid->SetContent(cell, content);
    }
    int SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t flags) override {
        return m_pGrid ? m_pGrid->SetStateRange(first, last, flags) : 0;
    }

private:
    CWorkspaceHost& m_host;
    CEduPane& m_pane;
    CGfxItemMng* m_pGrid = nullptr;
};

// ---- TFrameEdu ----

TFrameEdu::TFrameEdu(QWidget* owner, CEduPane* pane) : QWidget(owner), m_pPane(pane) {
    CWorkspaceHost& host = pane->GetHost();
    // In the main window the frame takes the pane area; any other owner is filled whole.
    if (auto* wnd = qobject_cast<TFrmMain*>(owner))
        setGeometry(wnd->GetPaneArea());
    else if (owner)
        setGeometry(0, 0, owner->width(), owner->height());
    // Set before the labels are made, since each takes its height from this font.
    setFont(host.GetUiFont(1));

    // Widgets made later lie above earlier ones, so the order matters: the strip first, the panel
    // over its left end, then the answer frame with the text widgets over it.
    m_pShpInfo = new TEduShape(this, kInfoColor, 4);
    m_pShpInfo->move(kInfoLeft, 0);
    m_pShpPanel = new TEduShape(this, kPanelColor, 4);
    m_pShpPanel->setGeometry(0, 0, kPanelWidth, height());
    m_pShpFrame = new TEduShape(this, kAnswerColor, kFramePen);
    m_pLblText = new QLabel(this);
    // Lesson text is shown as it is; a sign such as < in it must not be taken for markup.
    m_pLblText->setTextFormat(Qt::PlainText);
    m_pLblText->setAlignment(Qt::AlignCenter);
    m_pLblText->move(0, kTextTop);
    m_pMskTxtText = new TMaskEdit(this);
    m_pMskTxtText->setFrame(false);
    m_pMskTxtText->move(0, kTextTop);
    // The field fills its own background, so it has to have the colour of the frame around it;
    // ShowAlert changes the two together.
    QPalette pal = m_pMskTxtText->palette();
    pal.setColor(QPalette::Base, ColorFromRef(kAnswerColor));
    m_pMskTxtText->setPalette(pal);
    // Stays closed to typing until SetAnswerText hands it a mask that is not empty.
    m_pMskTxtText->setReadOnly(true);

    // The replay button's three looks; pressing shows the rollover look.
    InitAppResources();
    m_pIBtnReplay = new TImgButton(this);
    m_pIBtnReplay->SetBmpMask(QPixmap(QStringLiteral(":/replay_mask.png")));
    m_pIBtnReplay->SetBmpMain(QPixmap(QStringLiteral(":/replay_main.png")));
    m_pIBtnReplay->SetBmpRollover(QPixmap(QStringLiteral(":/replay_over.png")));
    m_pIBtnReplay->SetBmpClick(m_pIBtnReplay->GetBmpRollover());

    auto box = [this] { return new TEduShape(this, kBoxColor, 2); };
    auto label = [this](bool value) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The height is one line of the frame's font. The top of 0 is provisional: the user and
        // theme labels are moved below, the rest by ShowTheme and Layout.
        l->setGeometry(kLabelLeft, 0, kLabelWidth, QFontMetrics(font()).height());
        if (value) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, ColorFromRef(kValueColor));
            l->setPalette(p);
        }
        return l;
    };
    m_pShpUser = box();
    m_pLblUser1 = label(false);
    m_pLblUser2 = label(true);
    m_pShpTheme = box();
    m_pLblTheme1 = label(false);
    m_pLblTheme2 = label(true);
    m_pLblTheme2->setWordWrap(true);
    m_pShpPos = box();
    m_pLblPos1 = label(false);
    m_pLblPos2 = label(true);
    m_pShpMistake = box();
    m_pLblMistake1 = label(false);
    m_pLblMistake2 = label(true);
    m_pShpTime = box();
    m_pLblTime1 = label(false);
    m_pLblTime2 = label(true);

    // The side boxes, top to bottom; the theme box gets its height from ShowTheme.
    const int h = m_pLblUser1->height();
    // Two lines with 4 pixels above and below: with lines of 16 the box is 40 high, from 8 to 48,
    // and its labels start at 12 and 28.
    m_pShpUser->setGeometry(kBoxLeft, 8, kBoxWidth, 2 * h + 8);
    m_pLblUser1->move(kLabelLeft, m_pShpUser->y() + 4);
    m_pLblUser2->move(kLabelLeft, Bottom(m_pLblUser1));
    // The height of 1 also makes the first ShowTheme do its work: the height computed there is at
    // least 8, so it cannot match and the boxes below get placed.
    m_pShpTheme->setGeometry(kBoxLeft, Bottom(m_pShpUser) + 6, kBoxWidth, 1);
    m_pLblTheme1->move(kLabelLeft, m_pShpTheme->y() + 4);
    m_pLblTheme2->move(kLabelLeft, Bottom(m_pLblTheme1));
    for (TEduShape* s : {m_pShpPos, m_pShpMistake, m_pShpTime})
        s->setGeometry(kBoxLeft, 0, kBoxWidth, m_pShpUser->height());

    m_pLblUser1->setText(UiText(txt::kBoxUser));
    m_pLblTheme1->setText(UiText(txt::kBoxTheme));
    m_pLblPos1->setText(UiText(txt::kBoxPosition));
    m_pLblMistake1->setText(UiText(txt::kBoxMistakes));
    m_pLblTime1->setText(UiText(txt::kBoxTime));

    // Not started here: the session does that through CServices. As a child of the frame, the
    // timer goes away with it.
    m_pTmrEdu = new QTimer(this);
    m_pTmrEdu->setInterval(1000);
    // A coarse timer drifts by up to 5% a tick; the clocks count whole seconds.
    m_pTmrEdu->setTimerType(Qt::PreciseTimer);

    setObjectName("TFrameEdu");
    m_pLblText->setObjectName("m_pLblText");
    m_pMskTxtText->setObjectName("m_pMskTxtText");
    m_pIBtnReplay->setObjectName("m_pIBtnReplay");
    m_pLblUser2->setObjectName("m_pLblUser2");
    m_pLblTheme2->setObjectName("m_pLblTheme2");
    m_pLblPos2->setObjectName("m_pLblPos2");
    m_pLblMistake2->setObjectName("m_pLblMistake2");
    m_pLblTime2->setObjectName("m_pLblTime2");

    connect(m_pTmrEdu, &QTimer::timeout, this, [this] { m_pTmrEduTimer(); });
    connect(m_pIBtnReplay, &QAbstractButton::clicked, this, [this] { m_pIBtnReplayClick(); });
    connect(m_pMskTxtText, &TMaskEdit::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers) { m_pMskTxtTextKeyDown(key); });
}

TFrameEdu::~TFrameEdu() = default;

// Fits the theme box to the name and shifts the position and mistake boxes below it. The time box
// is left to Layout, which therefore has to run afterwards.
void TFrameEdu::ShowTheme() {
    CAppDscMng& dsc = m_pPane->GetHost().GetDscMng();
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    const std::uint8_t charset = dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset();
    // Without a selected theme the name is empty and the box keeps one line for it.
    const QString name = lexorin::Decode(theme ? theme->GetName(0) : "", charset);
    m_pLblTheme2->setText(name);
    // A name wider than the box takes two lines.
    const QFontMetrics fm(m_pLblTheme2->font());
    const int line = fm.height();
    m_pLblTheme2->resize(kLabelWidth, fm.horizontalAdvance(name) > kLabelWidth ? 2 * line : line);

    // With lines of 16 pixels a short name gives 16 + 16 + 8 = 40 and a long one 16 + 32 + 8 = 56,
    // which moves the boxes below down by 16.
    const int h = m_pLblTheme1->height() + m_pLblTheme2->height() + 8;
    // The places of the boxes below depend on this height alone, so when it is unchanged they are
    // right already.
    if (m_pShpTheme->height() == h) return;
    m_pShpTheme->resize(kBoxWidth, h);
    m_pShpPos->move(kBoxLeft, Bottom(m_pShpTheme) + 6);
    m_pLblPos1->move(kLabelLeft, m_pShpPos->y() + 4);
    m_pLblPos2->move(kLabelLeft, Bottom(m_pLblPos1));
    m_pShpMistake->move(kBoxLeft, Bottom(m_pShpPos) + 6);
    m_pLblMistake1->move(kLabelLeft, m_pShpMistake->y() + 4);
    m_pLblMistake2->move(kLabelLeft, Bottom(m_pLblMistake1));
}

// Fits the frame to the window, the learned language and the kind of session. Each step uses the
// one before: the font gives the text height, that the answer frame's height, that the strip's
// height, and only then can things be centred in the strip.
void TFrameEdu::Layout() {
    CAppDscMng& dsc = m_pPane->GetHost().GetDscMng();
    const CLngDsc* learned = dsc.GetLngDscMng()->GetCurrentLng();
    const std::uint32_t flags = dsc.GetThemeDscMng()->GetSessionFlags();
    if (TFrmMain* wnd = m_pPane->GetOwner()) setGeometry(wnd->GetPaneArea());
    m_pShpPanel->resize(kPanelWidth, height());

    const QFont font = ScreenFont(learned);
    m_pLblText->setFont(font);
    m_pMskTxtText->setFont(font);
    m_pMskTxtText->SetCharset(learned ? learned->GetFont(0).GetCharset() : 0);
    const int textHeight = QFontMetrics(font).height();
    m_pShpFrame->resize(m_pShpFrame->width(), 2 * kFramePen + textHeight);

    // The strip is as high as the taller of its contents needs. With text of 20 pixels the answer
    // frame is 24 and asks for 40; if the button needs no more, the frame lies at 8, and its 2
    // pixel pen ends at 10, where the text starts.
    m_pShpInfo->resize(width() - m_pShpInfo->x(),
                       std::max(m_pShpFrame->height() + 16, m_pIBtnReplay->height() + 10));
    m_pShpFrame->move(m_pShpFrame->x(), (m_pShpInfo->height() - m_pShpFrame->height()) / 2);
    m_pIBtnReplay->move(m_pIBtnReplay->x(), (m_pShpInfo->height() - m_pIBtnReplay->height()) / 2);

    const int w = (flags & kSessionWords) ? kWordsWidth : kSentencesWidth;
    // Centres the answer frame in the space right of the panel. For words in a frame 800 wide: 256
    // + 20 = 276, (800 - 276 - 169) / 2 = 177, and 177 + 169 = 346 as its left edge.
    m_pShpFrame->setGeometry((width() - (w + 20) - kPanelWidth) / 2 + kPanelWidth, m_pShpFrame->y(), w + 20,
                             m_pShpFrame->height());
    // Follows the answer frame's right edge, so it has to come after the frame has its final
    // width.
    m_pIBtnReplay->move(m_pShpFrame->x() + m_pShpFrame->width() + 4, m_pIBtnReplay->y());

    // A session of choosing shows the text in a label and offers the replay button; the others
    // show the input field. SetAnswerText and ShowAlert later tell the two apart by which widget
    // is visible.
    const bool choose = (flags & kSessionChoose) != 0;
    m_pLblText->setVisible(choose);
    m_pIBtnReplay->setVisible(choose);
    m_pMskTxtText->setVisible(!choose);
    if (!choose) m_pMskTxtText->setReadOnly(true);
    QWidget* text = choose ? static_cast<QWidget*>(m_pLblText) : static_cast<QWidget*>(m_pMskTxtText);
    // The 20 pixels added to the answer frame's width are the 10 left free on either side of the
    // text.
    text->setGeometry(m_pShpFrame->x() + 10, kTextTop, w, textHeight);

    const bool test = (flags & kSessionTest) != 0;
    for (QWidget* c : {static_cast<QWidget*>(m_pShpMistake), static_cast<QWidget*>(m_pLblMistake1),
                       static_cast<QWidget*>(m_pLblMistake2)})
        c->setVisible(test);
    // Mistakes are shown only in a test. Otherwise the time box moves up into their place, whose
    // coordinates ShowTheme keeps current even while those widgets are hidden.
    if (test) {
        m_pShpTime->move(kBoxLeft, Bottom(m_pShpMistake) + 6);
        m_pLblTime1->move(kLabelLeft, m_pShpTime->y() + 4);
        m_pLblTime2->move(kLabelLeft, Bottom(m_pLblTime1));
    } else {
        m_pShpTime->move(kBoxLeft, m_pShpMistake->y());
        m_pLblTime1->move(kLabelLeft, m_pLblMistake1->y());
        m_pLblTime2->move(kLabelLeft, m_pLblMistake2->y());
    }
}

// The tile's tag is its cell number in the grid. Without an active manager the click is ignored,
// as are the other events the frame passes on.
void TFrameEdu::TileMouseDown(QWidget* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (CEduItemMng* mng = m_pPane->GetActive()) mng->AnswerByClick(GfxItemTag(sender));
}

void TFrameEdu::TileMouseMove(QWidget* sender) {
    if (CEduItemMng* mng = m_pPane->GetActive()) mng->Hover(GfxItemTag(sender));
}

void TFrameEdu::m_pMskTxtTextKeyDown(int key) {
    // Qt reports the main Enter key and the one on the keypad as two different keys; both submit
    // the answer.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    CEduItemMng* mng = m_pPane->GetActive();
    if (!mng) return;
    // An empty model submits an empty string and not the field's edit text. The local string keeps
    // the characters alive for the whole of the call below.
    const std::string text =
        m_pMskTxtText->GetModel().IsEmpty() ? std::string() : m_pMskTxtText->GetEditText();
    mng->AnswerByText(text.c_str());
}

void TFrameEdu::m_pTmrEduTimer() {
    if (CEduItemMng* mng = m_pPane->GetActive()) mng->Tick();
}

void TFrameEdu::m_pIBtnReplayClick() {
    if (CEduItemMng* mng = m_pPane->GetActive()) mng->Replay();
}

bool TFrameEdu::event(QEvent* e) {
    if (const lexorin::CPostedMessage* m = lexorin::AsPostedMessage(e)) {
        // Posted messages with another code are not acted upon, and every event still goes on to
        // QWidget.
        if (m->Message() == lexorin::WM_APP_PANE_SWITCH) DefaultHandler(m->WParam(), m->LParam());
    }
    return QWidget::event(e);
}

// Carries out a request that a session posted earlier: 0 opens the settings dialog, any other
// value asks the owner to switch to the theme pane.
void TFrameEdu::DefaultHandler(std::intptr_t wParam, std::intptr_t lParam) {
    // The generation is unsigned and 32 bits wide, while the message parameter is signed and as
    // wide as a pointer; the cast brings it back to its own type before the comparison.
    CEduItemMng* mng = m_pPane->GetActive();
    // Overtaken by a newer session, or by a pane that was left: dropped.
    if (!mng || static_cast<std::uint32_t>(lParam) != mng->GetGeneration()) return;
    if (wParam == 0) {
        mng->SettingsDialog();
    } else {
        lexorin::PostMessage(m_pPane->GetOwner(), lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
    }
}

// ---- CEduPane ----

CEduPane::CEduPane(CWorkspaceHost& host) : CPane(host) {}

CEduPane::~CEduPane() {
    // Takes the parts down in the order DestroyContent sets, instead of leaving it to the order of
    // the members. The class name is spelled out because a virtual call in a destructor goes no
    // further than this class anyway.
    CEduPane::DestroyContent();
}

TFrameEdu* CEduPane::GetEduFrame() const {
    return static_cast<TFrameEdu*>(m_pFrame.data());
}

// Builds from the bottom up: the frame, the services that look things up in it, the tile grids,
// and last the managers that get pointers to both. Returns 0 with nothing stored when there is no
// memory for the frame.
int CEduPane::Create() {
    auto* frame = new (std::nothrow) TFrameEdu(m_pOwner, this);
    if (!frame) return 0;
    frame->hide();
    m_pFrame = frame;
    m_pServices = std::make_unique<CServices>(m_host, *this);
    m_pTestGrid = std::make_unique<CTileGrid>(m_host, *this);
    m_pTeachGrid = std::make_unique<CTileGrid>(m_host, *this);
    m_pTestMng = std::make_unique<CTestItemMng>(m_pServices->Ports(m_pTestGrid.get()),
                                                std::make_unique<CTestSessionDialogs>(m_host));
    m_pTeachMng = std::make_unique<CTeachItemMng>(m_pServices->Ports(m_pTeachGrid.get()),
                                                  std::make_unique<CTeachSessionDialogs>(m_host));
    // Closes the circle between the two: the manager already holds the grid, and the grid now
    // learns which tiles it stands for.
    m_pTestGrid->Bind(m_pTestMng->GetGrid());
    m_pTeachGrid->Bind(m_pTeachMng->GetGrid());
    m_created = 1;
    Refresh();
    return 1;
}

void CEduPane::DestroyContent() {
    // Cleared first, so that a click, tick or message arriving during the teardown finds no
    // manager. The managers go next, as they hold pointers into the grids and the services, and
    // the base class's part comes last.
    m_pActive = nullptr;
    m_pTeachMng.reset();
    m_pTestMng.reset();
    m_pTeachGrid.reset();
    m_pTestGrid.reset();
    m_pServices.reset();
    CPane::DestroyContent();
}

int CEduPane::Prepare(std::int32_t) {
    // Create ends with a Refresh of its own, so only a frame that exists already needs one here.
    if (m_created) {
        Refresh();
    } else if (Create() != 1) {
        return 0;
    }
    const std::uint32_t flags = m_host.GetDscMng().GetThemeDscMng()->GetSessionFlags();
    // Chosen anew at each preparation, since the flags may have changed since the last. The result
    // of Init becomes that of the pane.
    m_pActive = (flags & kSessionTest) ? static_cast<CEduItemMng*>(m_pTestMng.get()) : m_pTeachMng.get();
    return m_pActive->Init(this);
}

int CEduPane::Show(std::int32_t) {
    const std::uint32_t flags = m_host.GetDscMng().GetThemeDscMng()->GetSessionFlags();
    if (m_pOwner) m_pOwner->SetHelpContext((flags & kSessionTest) ? HELP_TEST : HELP_TEACH);
    if (!m_created || !m_pActive) return 0;
    m_pFrame->show();
    m_pFrame->raise();
    // The frame is made visible before the session starts, so its first output goes to a frame
    // already on show.
    return m_pActive->Start();
}

void CEduPane::Hide() {
    if (!m_created) return;
    m_pFrame->hide();
    // The manager stays the active one after its reset, so a message still under way is judged by
    // its generation.
    if (m_pActive) m_pActive->Reset();
}

void CEduPane::Update(std::int32_t code, std::int32_t value) {
    // Sessions report their position, clock, mistakes and alerts through here by way of CServices;
    // codes not listed are ignored.
    if (!m_created) return;
    switch (code) {
        case UPD_LABELS:
            Refresh();
            break;
        case UPD_POSITION:
            ShowPosition(value);
            break;
        case UPD_CLOCK:
            ShowTime(value);
            break;
        case UPD_MISTAKES:
            ShowMistakes(value);
            break;
        case UPD_ALERT:
            ShowAlert(value != 0);
            break;
        default:
            break;
    }
}

void CEduPane::Back() {
    // Does not leave the pane: the session is asked, and a switch to the themes can follow later
    // as a posted request.
    if (m_pActive) m_pActive->QueryStop();
}

void CEduPane::Refresh() {
    TFrameEdu* frame = GetEduFrame();
    CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    const CUserDsc* user = users->GetUser(users->GetCurrent());
    frame->m_pLblUser2->setText(UiString(user ? user->GetName() : ""));
    // ShowTheme has to come first, because Layout places the time box by the mistake box that
    // ShowTheme moves.
    frame->ShowTheme();
    frame->Layout();
    m_host.EnableToolbar(TFrmMain::TLB_BACK);
}

void CEduPane::ShowPosition(std::int32_t n) {
    const std::uint32_t count = m_host.GetDscMng().GetEduItemsDscMng()->GetNative().GetItems().GetViewCount();
    // The third of 25 items reads 03 / 25.
    GetEduFrame()->m_pLblPos2->setText(Number2(n) + QStringLiteral(" / ") + Number2(count));
}

void CEduPane::ShowTime(std::int32_t seconds) {
    // A tick that comes late may find the time a second past its end.
    const std::int32_t s = std::max(seconds, 0);
    // Minutes are not carried into hours: 125 seconds give 02:05, 3725 give 62:05, and -1 gives
    // 00:00.
    GetEduFrame()->m_pLblTime2->setText(Number2(s / 60) + QLatin1Char(':') + Number2(s % 60));
}

void CEduPane::ShowMistakes(std::int32_t n) {
    GetEduFrame()->m_pLblMistake2->setText(Number2(n));
}

void CEduPane::ShowAlert(bool on) {
    TFrameEdu* frame = GetEduFrame();
    const std::uint32_t color = on ? TFrameEdu::kAlertColor : TFrameEdu::kAnswerColor;
    frame->m_pShpFrame->SetBrushColor(color);
    // Asks whether the field would be visible if the frame were, so the answer is right even while
    // the frame is hidden. A label needs no recolouring, as the shape shows through behind it.
    if (frame->m_pMskTxtText->isVisibleTo(frame)) {
        QPalette pal = frame->m_pMskTxtText->palette();
        pal.setColor(QPalette::Base, ColorFromRef(color));
        frame->m_pMskTxtText->setPalette(pal);
    }
}

// In a session of choosing the text simply goes into the label and the cursor is not used;
// otherwise the text is the mask of the input field and the cursor the place where typing starts.
void CEduPane::SetAnswerText(const std::string& text, std::int32_t cursor) {
    TFrameEdu* frame = GetEduFrame();
    if (frame->m_pLblText->isVisibleTo(frame)) {
        CAppDscMng& dsc = m_host.GetDscMng();
        const CLngDsc* learned = dsc.GetLngDscMng()->GetCurrentLng();
        // Decoded with the charset of the learned language's first font, the one Layout gave the
        // label; 0 stands in when there is no language.
        frame->m_pLblText->setText(lexorin::Decode(text, learned ? learned->GetFont(0).GetCharset() : 0));
        return;
    }
    TMaskEdit* field = frame->m_pMskTxtText;
    field->SetEditMask(text);
    if (text.empty()) return;  // it keeps its read-only state from the answer
    // Reached only with a real mask: the field gets the focus and its caret, and is opened for
    // typing last.
    field->setFocus();
    field->SetCaret(cursor);
    field->setReadOnly(false);
}
