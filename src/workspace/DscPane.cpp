#include "workspace/DscPane.h"

#include <QFontMetrics>
#include <QPalette>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "workspace/FrameShape.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr std::uint32_t kSidePanelColor = 0xD1A18E;
constexpr std::uint32_t kInfoColor = 0x3EB5F4;
constexpr std::uint32_t kBoxColor = 0xF0F0F0;
constexpr std::uint32_t kValueColor = 0x000080;
constexpr int kPanelWidth = 169;
constexpr int kInfoLeft = 140;
constexpr int kBoxLeft = 8;
constexpr int kBoxWidth = 153;
constexpr int kBoxHeight = 49;
constexpr int kLabelLeft = 10;
constexpr int kLabelWidth = 149;
constexpr int kTextLeft = 177;
constexpr int kHelpContext = 1005;

QLabel* NewBoxLabel(QWidget* parent, bool value) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (value) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, lexorin::ColorFromRef(kValueColor));
        label->setPalette(pal);
    }
    return label;
}

}  // namespace

// ---- TFrameDsc ----

TFrameDsc::TFrameDsc(TFrmMain* owner, CDscPane* pane)
    : QWidget(owner),
      m_pShpInfo(new TFrameShape(this, TFrameShape::Kind::RoundRect, kInfoColor, 4)),
      m_pShpPanel(new TFrameShape(this, TFrameShape::Kind::RoundRect, kSidePanelColor, 4)),
      m_pShpTheme(new TFrameShape(this, TFrameShape::Kind::RoundRect, kBoxColor, 2)),
      m_pShpUser(new TFrameShape(this, TFrameShape::Kind::RoundRect, kBoxColor, 2)),
      m_pLblUser1(NewBoxLabel(this, false)),
      m_pLblUser2(NewBoxLabel(this, true)),
      m_pLblTheme1(NewBoxLabel(this, false)),
      m_pLblTheme2(NewBoxLabel(this, true)),
      m_pShpDsc(new TFrameShape(this, TFrameShape::Kind::Rectangle, kBoxColor, 4)),
      m_pRchTxtDsc(new QTextEdit(this)),
      m_pLblInfo(new QLabel(this)),
      m_pPane(pane) {
    setObjectName(QStringLiteral("TFrameDsc"));
    for (auto [w, name] : {std::pair<QWidget*, const char*>{m_pShpInfo, "m_pShpInfo"},
                           {m_pShpPanel, "m_pShpPanel"},
                           {m_pShpTheme, "m_pShpTheme"},
                           {m_pShpUser, "m_pShpUser"},
                           {m_pLblUser1, "m_pLblUser1"},
                           {m_pLblUser2, "m_pLblUser2"},
                           {m_pLblTheme1, "m_pLblTheme1"},
                           {m_pLblTheme2, "m_pLblTheme2"},
                           {m_pShpDsc, "m_pShpDsc"},
                           {m_pRchTxtDsc, "m_pRchTxtDsc"},
                           {m_pLblInfo, "m_pLblInfo"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }

    if (owner) setGeometry(owner->GetPaneArea());
    CWorkspaceHost& host = pane->GetHost();
    setFont(host.GetUiFont(1));
    m_pLblInfo->setFont(host.GetUiFont(0, 6));
    m_pLblInfo->setTextFormat(Qt::PlainText);
    m_pLblTheme2->setWordWrap(true);

    m_pLblInfo->setText(UiText(txt::kGrammarHeading));
    m_pLblUser1->setText(UiText(txt::kBoxUser));
    m_pLblTheme1->setText(UiText(txt::kBoxTheme));

    // The side panel: the user's box, the theme's below it.
    m_pShpPanel->setGeometry(0, 0, kPanelWidth, height());
    const int h = m_pLblUser1->fontMetrics().height();
    m_pShpUser->setGeometry(kBoxLeft, 16, kBoxWidth, 2 * h + 8);
    m_pLblUser1->setGeometry(kLabelLeft, m_pShpUser->y() + 4, kLabelWidth, h);
    m_pLblUser2->setGeometry(kLabelLeft, m_pLblUser1->y() + h, kLabelWidth, h);
    m_pShpTheme->setGeometry(kBoxLeft, m_pShpUser->y() + m_pShpUser->height() + 6, kBoxWidth, kBoxHeight);
    m_pLblTheme1->setGeometry(kLabelLeft, m_pShpTheme->y() + 4, kLabelWidth, h);
    m_pLblTheme2->setGeometry(kLabelLeft, m_pLblTheme1->y() + h, kLabelWidth, h);

    // The heading, centred right of the side panel, which lies over its left end.
    m_pLblInfo->adjustSize();
    m_pShpInfo->setGeometry(kInfoLeft, 0, width() - kInfoLeft, m_pLblInfo->height() + 16);
    m_pLblInfo->move(kPanelWidth + (width() - m_pLblInfo->width() - kPanelWidth) / 2, 8);

    // The text in its frame, 8 pixels inside it.
    const int dscTop = m_pShpInfo->height() + 8;
    m_pShpDsc->setGeometry(kTextLeft, dscTop, width() - kTextLeft - 8, height() - dscTop - 8);
    m_pRchTxtDsc->setGeometry(kTextLeft + 8, dscTop + 8, m_pShpDsc->width() - 16, m_pShpDsc->height() - 16);
    m_pRchTxtDsc->setReadOnly(true);
    m_pRchTxtDsc->setAcceptRichText(false);
    m_pRchTxtDsc->setFrameShape(QFrame::NoFrame);
    m_pRchTxtDsc->setFocusPolicy(Qt::ClickFocus);
    m_pRchTxtDsc->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pRchTxtDsc->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = m_pRchTxtDsc->palette();
    pal.setColor(QPalette::Base, lexorin::ColorFromRef(kBoxColor));
    pal.setColor(QPalette::Text, Qt::black);
    m_pRchTxtDsc->setPalette(pal);
}

void TFrameDsc::ShowTheme() {
    CAppDscMng& dsc = m_pPane->GetHost().GetDscMng();
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    const std::uint8_t charset = dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset();
    const QString name = theme ? lexorin::Decode(theme->GetName(0), charset) : QString();
    m_pLblTheme2->setText(name);

    // One line, or two when the name is wider than the box.
    const QFontMetrics fm = m_pLblTheme2->fontMetrics();
    const int lines = fm.horizontalAdvance(name) > kLabelWidth ? 2 : 1;
    m_pLblTheme2->resize(kLabelWidth, lines * fm.height());
    m_pShpTheme->resize(kBoxWidth, m_pLblTheme1->height() + m_pLblTheme2->height() + 8);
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
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return decoded;
}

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

void CDscPane::Update(std::int32_t code, std::int32_t) {
    if (!m_created || code != UPD_LABELS) return;
    TFrameDsc* frame = GetDscFrame();
    const CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    const CUserDsc* user = users->GetUser(users->GetCurrent());
    frame->m_pLblUser2->setText(user ? UiString(user->GetName()) : QStringLiteral("-"));
    frame->ShowTheme();
    // A preparation that may still fail leaves the shown pane's toolbar alone.
    if (!frame->isHidden()) m_host.EnableToolbar(TFrmMain::TLB_BACK);
}

void CDscPane::Back() {
    lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
}
