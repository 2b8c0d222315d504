/*
 * Builds the frame that shows a grammar text beside the user and theme boxes, and drives it as a
 * pane. Prepare creates the frame on first use, refreshes the labels and, for parameter 1, loads
 * and decodes the selected theme's text; Show then makes the frame visible and takes the toolbar.
 * Show, Hide and Update test m_created, so before creation they leave the frame alone. Back hides
 * nothing itself but posts a request to the owner.
 */
#include "workspace/DscPane.h"

#include <QPalette>
#include <cstring>
#include <new>
#include <string>

#include "content/AppDscMng.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kBoxHeight = 49;
constexpr int kTextLeft = 177;
constexpr int kHelpContext = 1005;

}  // namespace

// ---- TFrameDsc ----

TFrameDsc::TFrameDsc(TFrmMain* owner, CDscPane* pane)
    : TPaneFrame(owner, pane->GetHost(), txt::kGrammarHeading),
      m_pShpTheme(NewBox("m_pShpTheme")),
      m_pShpUser(NewBox("m_pShpUser")),
      m_pLblUser1(NewBoxLabel("m_pLblUser1", false)),
      m_pLblUser2(NewBoxLabel("m_pLblUser2", true)),
      m_pLblTheme1(NewBoxLabel("m_pLblTheme1", false)),
      m_pLblTheme2(NewBoxLabel("m_pLblTheme2", true)),
      m_pShpDsc(new TFrameShape(this, TFrameShape::Kind::Rectangle, kBoxColor, 4)),
      m_pRchTxtDsc(new QTextEdit(this)),
      m_pPane(pane) {
    setObjectName(QStringLiteral("TFrameDsc"));
    m_pShpDsc->setObjectName(QStringLiteral("m_pShpDsc"));
    m_pRchTxtDsc->setObjectName(QStringLiteral("m_pRchTxtDsc"));
    m_pLblTheme2->setWordWrap(true);
    m_pLblUser1->setText(UiText(txt::kBoxUser));
    m_pLblTheme1->setText(UiText(txt::kBoxTheme));

    // The side panel: the user's box, the theme's below it.
    PlaceBox(m_pShpUser, m_pLblUser1, m_pLblUser2, kBoxTop, BoxHeight());
    // Bottom reads the user box's geometry, so that box has to be placed before this one.
    PlaceBox(m_pShpTheme, m_pLblTheme1, m_pLblTheme2, Bottom(m_pShpUser) + kBoxGap, kBoxHeight);

    // The text in its frame, 8 pixels inside it.
    const int dscTop = m_pShpInfo->height() + 8;
    // In a frame 800 pixels wide the border gets 800 - 177 - 8 = 615 pixels and the text box
    // inside it 615 - 16 = 599.
    m_pShpDsc->setGeometry(kTextLeft, dscTop, width() - kTextLeft - 8, height() - dscTop - 8);
    m_pRchTxtDsc->setGeometry(kTextLeft + 8, dscTop + 8, m_pShpDsc->width() - 16, m_pShpDsc->height() - 16);
    m_pRchTxtDsc->setReadOnly(true);
    m_pRchTxtDsc->setAcceptRichText(false);
    m_pRchTxtDsc->setFrameShape(QFrame::NoFrame);
    // A click gives the text the focus, so that it can be scrolled by keyboard, while Tab passes
    // it by.
    m_pRchTxtDsc->setFocusPolicy(Qt::ClickFocus);
    m_pRchTxtDsc->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pRchTxtDsc->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = m_pRchTxtDsc->palette();
    pal.setColor(QPalette::Base, lexorin::ColorFromRef(kBoxColor));
    pal.setColor(QPalette::Text, Qt::black);
    m_pRchTxtDsc->setPalette(pal);
}

void TFrameDsc::ShowTheme() {
    ShowThemeName(m_pShpTheme, m_pLblTheme1, m_pLblTheme2);
}

// ---- CDscPane ----

CDscPane::~CDscPane() = default;

TFrameDsc* CDscPane::GetDscFrame() const {
    return static_cast<TFrameDsc*>(m_pFrame.data());
}

int CDscPane::Create() {
    auto* frame = new (std::nothrow) TFrameDsc(m_pOwner, this);
    if (!frame) {
        DestroyContent();
        return 0;
    }
    frame->hide();
    m_pFrame = frame;
    // Update returns at once while this is 0, so it has to be set before the labels can be filled.
    m_created = 1;
    Update(UPD_LABELS, 0);
    return 1;
}

QString CDscPane::GrammarText(const char* bytes, std::uint32_t length, std::uint8_t charset) {
    if (!bytes) return {};
    // The stored text ends with its zero, but a damaged one may lack it or
    // hold one early: the text ends at the first zero or after `length` bytes.
    const std::string text(bytes, strnlen(bytes, length));
    QString decoded = lexorin::Decode(text, charset);
    // Works on the decoded characters; a CR without an LF stays as it is.
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return decoded;
}

// Returns 0 when the frame cannot be made, when no theme is selected or when its text does not
// load. The labels are refreshed before the last two can fail, so they may be new even then.
int CDscPane::Prepare(std::int32_t param) {
    if (!m_created && Create() != 1) return 0;
    Update(UPD_LABELS, 0);
    if (param != 1) return 1;

    CAppDscMng& dsc = m_host.GetDscMng();
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    if (!theme) return 0;
    std::uint32_t length = 0;
    const std::unique_ptr<char[]> text = theme->LoadGrammar(&length);
    if (!text) return 0;
    // The description is written in the native language, which its code page holds.
    const std::uint8_t charset = dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset();
    // The box is touched only once the new text is in hand, so a failed load leaves the previous
    // description in place.
    QTextEdit* edit = GetDscFrame()->m_pRchTxtDsc;
    edit->clear();
    edit->setPlainText(GrammarText(text.get(), length, charset));
    return 1;
}

int CDscPane::Show(std::int32_t) {
    if (!m_created) return 0;
    if (m_pOwner) m_pOwner->SetHelpContext(kHelpContext);
    m_pFrame->show();
    // The toolbar is the pane's only once it is shown.
    m_host.EnableToolbar(TFrmMain::TLB_BACK);
    return 1;
}

void CDscPane::Hide() {
    if (m_created) m_pFrame->hide();
}

// Also runs while the frame is still hidden, from Create and Prepare. isHidden tells whether the
// frame itself was hidden, whatever the state of the window around it.
void CDscPane::Update(std::int32_t code, std::int32_t) {
    if (!m_created || code != UPD_LABELS) return;
    TFrameDsc* frame = GetDscFrame();
    frame->m_pLblUser2->setText(frame->UserName());
    frame->ShowTheme();
    // A preparation that may still fail leaves the shown pane's toolbar alone.
    if (!frame->isHidden()) m_host.EnableToolbar(TFrmMain::TLB_BACK);
}

void CDscPane::Back() {
    lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
}
