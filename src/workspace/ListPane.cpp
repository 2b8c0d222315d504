#include "workspace/ListPane.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include "content/AppDscMng.h"
#include "controls/ImgButton.h"
#include "controls/Resources.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "workspace/FrameShape.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ListItemMng.h"

namespace {

// The boxes of the side panel, each 6 pixels below the one above.
constexpr int kBoxGap = 6;
// A caption stands this far below the top of its box.
constexpr int kCaptionTop = 4;

int Bottom(const QWidget* w) {
    return w->y() + w->height();
}

TFrameShape* NewShape(QWidget* parent, const char* name, std::uint32_t brush, int pen, const QRect& r) {
    auto* s = new TFrameShape(parent, TFrameShape::Kind::RoundRect, brush, pen);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(r);
    return s;
}

// A transparent, centred label of one line of the frame's font.
QLabel* NewLabel(QWidget* parent, const char* name, bool value) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAutoFillBackground(false);
    if (value) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, lexorin::ColorFromRef(TFrameList::kValueColor));
        l->setPalette(pal);
    }
    l->setGeometry(TFrameList::kLabelLeft, 0, TFrameList::kLabelWidth, QFontMetrics(parent->font()).height());
    return l;
}

// The bitmaps of a list button: its normal face, the face under the mouse
// (also while pressed) and the disabled face, cut to the round mask.
TImgButton* NewButton(QWidget* parent, const char* name, const char* bitmaps) {
    auto* b = new TImgButton(parent);
    b->setObjectName(QLatin1String(name));
    const QString stem = QStringLiteral(":/") + QLatin1String(bitmaps);
    b->SetBmpMask(QPixmap(QStringLiteral(":/round_mask.png")));
    b->SetBmpMain(QPixmap(stem + QStringLiteral("_main.png")));
    const QPixmap over(stem + QStringLiteral("_over.png"));
    b->SetBmpRollover(over);
    b->SetBmpClick(over);
    b->SetBmpDisable(QPixmap(stem + QStringLiteral("_disabled.png")));
    return b;
}

// The three buttons' places in the record box, as laid out for buttons 28
// pixels wide: a wider bitmap keeps each button's centre.
constexpr int kButtonLefts[3] = {25, 70, 115};
constexpr int kFormButtonWidth = 28;

}  // namespace

// ---- CListPane ----

TFrameList* CListPane::GetFrameList() const {
    return static_cast<TFrameList*>(m_pFrame.data());
}

CListItemMng* CListPane::GetListItemMng() const {
    return static_cast<CListItemMng*>(m_pItemMng.get());
}

int CListPane::Create() {
    if (!m_pOwner) return 0;
    auto* frame = new TFrameList(m_pOwner, this);
    frame->hide();
    m_pFrame = frame;
    m_pItemMng = std::make_unique<CListItemMng>(m_host);
    if (m_pItemMng->Init(this) == 1) {
        m_created = 1;
        Update(UPD_LABELS, 0);
        return 1;
    }
    DestroyContent();
    return 0;
}

int CListPane::Prepare(std::int32_t /*param*/) {
    if (!m_created) return Create();
    if (m_pItemMng->Init(this) != 1) return 0;
    Update(UPD_LABELS, 0);
    return 1;
}

int CListPane::Show(std::int32_t /*param*/) {
    if (m_pOwner) m_pOwner->SetHelpContext(HELP_LIST);
    if (!m_created) return 0;
    if (ShowPage(0) != 1) return 0;
    m_pFrame->show();
    return 1;
}

void CListPane::Hide() {
    if (!m_created) return;
    m_pFrame->hide();
    m_pItemMng->Reset();
}

void CListPane::Update(std::int32_t code, std::int32_t /*value*/) {
    if (!m_created) return;
    if (code == UPD_LABELS) {
        ShowLabels();
    } else if (code == UPD_PAGE) {
        UpdatePage();
    }
}

void CListPane::Back() {
    lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
}

void CListPane::ShowLabels() {
    TFrameList* frame = GetFrameList();
    CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    const CUserDsc* user = users->GetUser(users->GetCurrent());
    frame->m_pLblUser2->setText(user ? UiString(user->GetName()) : QString());
    frame->ShowTheme();
    frame->m_pLblItemCnt2->setText(QString::asprintf("%02u", GetListItemMng()->GetCount()));
}

void CListPane::UpdatePage() {
    const CListItemMng* mng = GetListItemMng();
    const std::uint32_t page = mng->GetCurrentPage(), pages = mng->GetPageCount();
    std::uint16_t mask = TFrmMain::TLB_BACK | TFrmMain::TLB_PRINT;
    if (page > 0) mask |= TFrmMain::TLB_PREV;
    if (page < pages - 1) mask |= TFrmMain::TLB_NEXT;
    m_host.EnableToolbar(mask);
    GetFrameList()->m_pLblPage2->setText(QString::asprintf("%u / %u", page + 1, pages));
}

// ---- TFrameList ----

TFrameList::TFrameList(TFrmMain* owner, CListPane* pane) : QWidget(owner), m_pPane(pane) {
    setObjectName(QStringLiteral("TFrameList"));
    InitAppResources();
    CWorkspaceHost& host = pane->GetHost();
    setGeometry(owner ? owner->GetPaneArea() : QRect(0, TFrmMain::kToolbarHeight, 1024, 680));
    // The frame speaks in the second UI font, its heading in the first, larger.
    setFont(host.GetUiFont(1));

    m_pShpInfo = NewShape(this, "m_pShpInfo", kInfoColor, 4, QRect(kInfoLeft, 0, 1, 1));
    m_pLblInfo = new QLabel(this);
    m_pLblInfo->setObjectName(QStringLiteral("m_pLblInfo"));
    m_pLblInfo->setTextFormat(Qt::PlainText);
    m_pLblInfo->setFont(host.GetUiFont(0, 6));
    m_pShpPanel = NewShape(this, "m_pShpPanel", kPanelColor, 4, QRect(0, 0, kPanelWidth, height()));

    m_pShpUser = NewShape(this, "m_pShpUser", kBoxColor, 2, QRect(kBoxLeft, 16, kBoxWidth, 49));
    m_pLblUser1 = NewLabel(this, "m_pLblUser1", false);
    m_pLblUser2 = NewLabel(this, "m_pLblUser2", true);
    m_pShpTheme = NewShape(this, "m_pShpTheme", kBoxColor, 2, QRect(kBoxLeft, 72, kBoxWidth, 49));
    m_pLblTheme1 = NewLabel(this, "m_pLblTheme1", false);
    m_pLblTheme2 = NewLabel(this, "m_pLblTheme2", true);
    m_pLblTheme2->setWordWrap(true);
    m_pShpItemCnt = NewShape(this, "m_pShpItemCnt", kBoxColor, 2, QRect(kBoxLeft, 128, kBoxWidth, 49));
    m_pLblItemCnt1 = NewLabel(this, "m_pLblItemCnt1", false);
    m_pLblItemCnt2 = NewLabel(this, "m_pLblItemCnt2", true);
    m_pShpPage = NewShape(this, "m_pShpPage", kBoxColor, 2, QRect(kBoxLeft, 184, kBoxWidth, 49));
    m_pLblPage1 = NewLabel(this, "m_pLblPage1", false);
    m_pLblPage2 = NewLabel(this, "m_pLblPage2", true);
    m_pShpRecord = NewShape(this, "m_pShpRecord", kBoxColor, 2, QRect(kBoxLeft, 240, kBoxWidth, 89));
    m_pIBtnRecord = NewButton(this, "m_pIBtnRecord", "record");
    m_pIBtnStop = NewButton(this, "m_pIBtnStop", "stop");
    m_pIBtnDelete = NewButton(this, "m_pIBtnDelete", "delete");
    TImgButton* const buttons[3] = {m_pIBtnRecord, m_pIBtnStop, m_pIBtnDelete};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->move(kButtonLefts[i] + (kFormButtonWidth - buttons[i]->width()) / 2, 252);
    }
    m_pLblRecord = NewLabel(this, "m_pLblRecord", false);

    connect(m_pIBtnRecord, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnRecordClick);
    connect(m_pIBtnStop, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnStopClick);
    connect(m_pIBtnDelete, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnDeleteClick);

    m_pLblInfo->setText(UiText(95));
    m_pLblUser1->setText(UiText(97));
    m_pLblTheme1->setText(UiText(101));
    m_pLblItemCnt1->setText(UiText(102));
    m_pLblPage1->setText(UiText(100));
    m_pLblRecord->setText(UiText(106));

    // The user box holds a caption and its value; the theme box follows it
    // and is sized by the first ShowTheme, which then stacks the rest.
    m_pLblUser1->move(kLabelLeft, m_pShpUser->y() + kCaptionTop);
    m_pLblUser2->move(kLabelLeft, Bottom(m_pLblUser1));
    const int boxHeight = 2 * m_pLblUser1->height() + 8;
    m_pShpUser->resize(kBoxWidth, boxHeight);
    m_pShpTheme->move(kBoxLeft, Bottom(m_pShpUser) + kBoxGap);
    m_pLblTheme1->move(kLabelLeft, m_pShpTheme->y() + kCaptionTop);
    m_pLblTheme2->move(kLabelLeft, Bottom(m_pLblTheme1));
    m_pShpTheme->resize(kBoxWidth, 1);
    m_pShpItemCnt->resize(kBoxWidth, boxHeight);
    m_pShpPage->resize(kBoxWidth, boxHeight);
    m_pLblRecord->resize(kLabelWidth, m_pLblPage2->height());
    m_pLblRecord->hide();

    const QFontMetrics info(m_pLblInfo->font());
    m_pLblInfo->resize(info.horizontalAdvance(m_pLblInfo->text()), info.height());
    m_pShpInfo->resize(width() - kInfoLeft, m_pLblInfo->height() + 16);
    m_pLblInfo->move(kPanelWidth + (width() - m_pLblInfo->width() - kPanelWidth) / 2, 8);
}

void TFrameList::ShowTheme() {
    CAppDscMng& dsc = m_pPane->GetHost().GetDscMng();
    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    const QString name =
        theme ? lexorin::Decode(theme->GetName(0), dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset())
              : QString();
    // One line, or two when the name is wider than the label.
    const QFontMetrics fm(m_pLblTheme2->font());
    m_pLblTheme2->setText(name);
    const int lines = fm.horizontalAdvance(name) > kLabelWidth ? 2 : 1;
    m_pLblTheme2->resize(kLabelWidth, lines * fm.height());

    const int h = m_pLblTheme1->height() + m_pLblTheme2->height() + 8;
    if (h == m_pShpTheme->height()) return;
    m_pShpTheme->resize(kBoxWidth, h);
    m_pShpItemCnt->move(kBoxLeft, Bottom(m_pShpTheme) + kBoxGap);
    m_pLblItemCnt1->move(kLabelLeft, m_pShpItemCnt->y() + kCaptionTop);
    m_pLblItemCnt2->move(kLabelLeft, Bottom(m_pLblItemCnt1));
    m_pShpPage->move(kBoxLeft, Bottom(m_pShpItemCnt) + kBoxGap);
    m_pLblPage1->move(kLabelLeft, m_pShpPage->y() + kCaptionTop);
    m_pLblPage2->move(kLabelLeft, Bottom(m_pLblPage1));
    m_pShpRecord->move(kBoxLeft, Bottom(m_pShpPage) + kBoxGap);
    for (TImgButton* b : {m_pIBtnRecord, m_pIBtnStop, m_pIBtnDelete}) b->move(b->x(), m_pShpRecord->y() + 8);
    m_pLblRecord->move(kLabelLeft, Bottom(m_pIBtnRecord) + 8);
    m_pShpRecord->resize(kBoxWidth, Bottom(m_pLblRecord) - m_pShpRecord->y() + 4);
}

void TFrameList::TileMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    // While a recording runs the selection stays where the recording belongs.
    if (m_pPane->GetHost().IsWaiting()) return;
    CListItemMng* mng = m_pPane->GetListItemMng();
    if (!mng) return;
    if (button == Qt::LeftButton) {
        mng->Select(GfxItemTag(sender));
    } else if (button == Qt::RightButton) {
        mng->PlayRecording(GfxItemTag(sender));
    }
}

void TFrameList::TileMouseMove(QWidget* sender, Qt::KeyboardModifiers, int, int) {
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->Hover(GfxItemTag(sender));
}

void TFrameList::m_pIBtnRecordClick() {
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->Record();
}

// Live during a recording: it is how the recording ends early.
void TFrameList::m_pIBtnStopClick() {
    m_pPane->GetHost().GetAudio().Stop();
}

void TFrameList::m_pIBtnDeleteClick() {
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->DeleteRecordings();
}
