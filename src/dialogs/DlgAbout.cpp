#include "dialogs/DlgAbout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/Text.h"
#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

using lexorin::ColorFromRef;

namespace {

constexpr int kLogoLeft = 24;
constexpr int kLogoTop = 24;
// A logo keeps this much of the panel free above the text area.
constexpr int kLogoGap = 8;
// Continue sits this far below the text area, the client ends this far below it.
constexpr int kButtonGap = 24;
constexpr int kBottomGap = 8;

CTextArea AreaOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect RectOf(const CTextArea& a) {
    return QRect(a.left, a.top, a.Width(), a.Height());
}

}  // namespace

// The viewer's canvas: the text area's font on the box, and while the box
// paints, its painter. Texts are UI texts, decoded here.
class TFrmAbout::CCanvas : public CTextCanvas {
public:
    explicit CCanvas(const QFont& font) : m_font(font), m_metrics(font) {}

    void SetPainter(QPainter* p) { m_pPainter = p; }

    std::int32_t GetTextHeight() override { return m_metrics.height(); }
    std::int32_t GetTextWidth(const char* text) override {
        return m_metrics.horizontalAdvance(UiString(text));
    }
    void TextRect(const CTextArea& clip, std::int32_t x, std::int32_t y, const char* text) override {
        // Outside a paint the box paints the page again when it is shown.
        if (!m_pPainter) return;
        QPainter& p = *m_pPainter;
        const QString s = UiString(text);
        p.save();
        p.setClipRect(RectOf(clip));
        p.fillRect(QRect(x, y, m_metrics.horizontalAdvance(s), m_metrics.height()),
                   ColorFromRef(TFrmAbout::kTextAreaColor));
        p.setFont(m_font);
        p.setPen(Qt::white);
        // (x, y) is the top left corner; Qt places text by its baseline.
        p.drawText(QPoint(x, y + m_metrics.ascent()), s);
        p.restore();
    }

private:
    QFont m_font;
    QFontMetrics m_metrics;
    QPainter* m_pPainter = nullptr;
};

TFrmAbout::TFrmAbout(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pImgLogo(new QLabel(this)),
      m_pBtnExContinue(new TButtonEx(this)),
      m_rcPanel(QPoint(8, 8), QPoint(439, 264)),
      m_rcText(QPoint(24, 104), QPoint(423, 248)) {
    setObjectName(QStringLiteral("TFrmAbout"));
    m_pImgLogo->setObjectName(QStringLiteral("m_pImgLogo"));
    m_pBtnExContinue->setObjectName(QStringLiteral("m_pBtnExContinue"));
    // Continue is the only way out; Escape and a close leave as it does.
    SetEscapeResult(kCancel);

    // The box paints itself; its text is white, the button's black.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    m_pBtnExContinue->SetDialogColors();
    QPalette buttonPal = m_pBtnExContinue->palette();
    buttonPal.setColor(QPalette::ButtonText, Qt::black);
    buttonPal.setColor(QPalette::WindowText, Qt::black);
    m_pBtnExContinue->setPalette(buttonPal);
    connect(m_pBtnExContinue, &TButtonEx::clicked, this, &TFrmAbout::m_pBtnExContinueClick);

    // The buttons' height comes from the dialog font; the text area's font is
    // four points larger.
    const QFont dialogFont = m_host.GetUiFont(0);
    setFont(dialogFont);
    m_pBtnExContinue->setFont(dialogFont);
    const int h = QFontMetrics(dialogFont).height();
    m_textFont = m_host.GetUiFont(0, 4);
    m_pCanvas = std::make_unique<CCanvas>(m_textFont);

    const int buttonTop = m_rcText.bottom() + 1 + kButtonGap;
    m_pBtnExContinue->setGeometry(0, buttonTop, kButtonWidth, h + 8);
    m_pImgLogo->move(kLogoLeft, kLogoTop);
    m_pImgLogo->resize(0, 0);
    setFixedSize(kClientWidth, buttonTop + h + 8 + kBottomGap);
}

TFrmAbout::~TFrmAbout() = default;

void TFrmAbout::Prepare() {
    LoadLogo();
    CTextListRW& lines = m_viewer.GetLines();
    lines.Clear();
    const CAppTextList* texts = AppServices().GetTextList();
    for (int k = 0; k < txt::kAboutLineCount; ++k) {
        // A text the installation lacks keeps its line, empty.
        const char* line = texts ? texts->GetText(txt::AboutLine(k)) : nullptr;
        lines.Add(line ? line : "");
    }
    m_pBtnExContinue->setText(UiText(txt::kOk));
    m_pBtnExContinue->move((width() - m_pBtnExContinue->width()) / 2, m_pBtnExContinue->y());
    // Inside the frame, which stays visible.
    m_viewer.Layout(m_pCanvas.get(), AreaOf(m_rcText.adjusted(1, 1, -1, -1)));
    m_viewer.PaintPage(0);
    CentreOnOwner();
    update();
}

void TFrmAbout::LoadLogo() {
    QPixmap logo;
    CText path;
    if (const CLngDsc* lng = m_host.GetDscMng().GetLngDscMng()->GetCurrentLng();
        lng && lng->GetPicturePath(1, path) && path.GetText()) {
        logo = QPixmap::fromImage(lexorin::ReadBitmap(path.GetText()));
    }
    // A logo taller or wider than the room above the text area is made
    // smaller to fit it: it would cover the text otherwise.
    const QSize room(m_rcText.width(), m_rcText.top() - kLogoGap - kLogoTop);
    if (!logo.isNull() && (logo.width() > room.width() || logo.height() > room.height()))
        logo = logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without a logo its place stays empty.
    m_pImgLogo->setPixmap(logo);
    m_pImgLogo->resize(logo.isNull() ? QSize(0, 0) : logo.size());
}

void TFrmAbout::m_pBtnExContinueClick() {
    done(kCancel);
}

void TFrmAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    FormPaint(p);
}

void TFrmAbout::FormPaint(QPainter& p) {
    p.fillRect(rect(), ColorFromRef(kBackColor));
    p.fillRect(m_rcPanel, ColorFromRef(kPanelColor));
    p.fillRect(m_rcText, ColorFromRef(kTextAreaColor));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_rcPanel.adjusted(0, 0, -1, -1));
    p.drawRect(m_rcText.adjusted(0, 0, -1, -1));
    m_pCanvas->SetPainter(&p);
    m_viewer.PaintPage(m_viewer.GetCurrentPage());
    m_pCanvas->SetPainter(nullptr);
}

void TFrmAbout::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    // A window without a frame gets the keyboard only when asked to take it.
    activateWindow();
}

void TFrmAbout::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
