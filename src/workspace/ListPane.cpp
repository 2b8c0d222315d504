/*
 * Shows the loaded theme's items and passes what the user does with them to the item manager.
 * CListPane builds the frame and the manager in its first Prepare and keeps both through Hide, so
 * a later Prepare only runs the manager's Init again. TFrameList holds no item state: its mouse
 * and button handlers fetch the manager through the pane on each call, and Stop goes straight to
 * the audio. Everything shown hangs on m_created, which is set once Init has succeeded; until then
 * Show fails and Update and Hide do nothing.
 */
#include "workspace/ListPane.h"

#include <QLabel>
#include <QPixmap>

#include "content/AppDscMng.h"
#include "controls/ImgButton.h"
#include "controls/Resources.h"
#include "platform/Messages.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ListItemMng.h"

namespace {

// The bitmaps of a list button: its normal face, the face under the mouse
// (also while pressed) and the disabled face, cut to the round mask.
TImgButton* NewButton(QWidget* parent, const char* name, const char* bitmaps) {
    auto* b = new TImgButton(parent);
    b->setObjectName(QLatin1String(name));
    // The name is a stem for resource paths: "record" reads :/record_main.png, :/record_over.png
    // and :/record_disabled.png, so a new button needs all three.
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
    // The cast holds because Create puts nothing but a TFrameList into m_pFrame.
    return static_cast<TFrameList*>(m_pFrame.data());
}

CListItemMng* CListPane::GetListItemMng() const {
    // Null until Create has made the manager, which is why the frame's handlers test the result.
    return static_cast<CListItemMng*>(m_pItemMng.get());
}

int CListPane::Create() {
    if (!m_pOwner) return 0;
    auto* frame = new TFrameList(m_pOwner, this);
    // A child that is not hidden explicitly would appear as soon as its parent is shown; the frame
    // has to wait for Show.
    frame->hide();
    m_pFrame = frame;
    m_pItemMng = std::make_unique<CListItemMng>(m_host);
    if (m_pItemMng->Init(this) == 1) {
        // Set before the call to Update, which returns at once while m_created is 0 and would
        // leave the labels empty.
        m_created = 1;
        Update(UPD_LABELS, 0);
        return 1;
    }
    DestroyContent();
    return 0;
}

// The frame is built once; after that only the manager is set up anew and the labels follow the
// theme now loaded. If that Init fails the result is 0, but the frame and the manager stay.
int CListPane::Prepare(std::int32_t /*param*/) {
    if (!m_created) return Create();
    if (m_pItemMng->Init(this) != 1) return 0;
    Update(UPD_LABELS, 0);
    return 1;
}

int CListPane::Show(std::int32_t /*param*/) {
    if (m_pOwner) m_pOwner->SetHelpContext(HELP_LIST);
    if (!m_created) return 0;
    // The first page is built while the frame is still hidden, and a failure leaves it hidden.
    if (ShowPage(0) != 1) return 0;
    m_pFrame->show();
    return 1;
}

// The frame goes out of sight before the manager is reset, so nothing the reset changes is seen.
// Both objects stay for the next Prepare.
void CListPane::Hide() {
    if (!m_created) return;
    m_pFrame->hide();
    m_pItemMng->Reset();
}

void CListPane::Update(std::int32_t code, std::int32_t /*value*/) {
    // Without this test the label code would go through a null frame.
    if (!m_created) return;
    if (code == UPD_LABELS) {
        ShowLabels();
    } else if (code == UPD_PAGE) {
        UpdatePage();
    }
}

void CListPane::Back() {
    // Posted, not called: TFrmMain::DefaultHandler makes the switch later, when this pane's own
    // code is no longer on the call stack.
    lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
}

void CListPane::ShowLabels() {
    TFrameList* frame = GetFrameList();
    frame->m_pLblUser2->setText(frame->UserName());
    frame->ShowTheme();
    // At least two digits: 7 items show as "07", 120 as "120".
    frame->m_pLblItemCnt2->setText(QString::asprintf("%02u", GetListItemMng()->GetCount()));
}

void CListPane::UpdatePage() {
    // Back and Print are this pane's own part of the toolbar; the label is handed over with them
    // so that page number and buttons change together.
    ShowPageState(GetFrameList()->m_pLblPage2, TFrmMain::TLB_BACK | TFrmMain::TLB_PRINT);
}

// ---- TFrameList ----

TFrameList::TFrameList(TFrmMain* owner, CListPane* pane)
    : TPaneFrame(owner, pane->GetHost(), txt::kListenAndRecordHeading), m_pPane(pane) {
    setObjectName(QStringLiteral("TFrameList"));
    // Comes before the first NewButton, which reads its bitmaps from resource paths.
    InitAppResources();

    // The boxes where the form has them; the first ShowTheme stacks them anew.
    m_pShpUser = NewBox("m_pShpUser");
    m_pLblUser1 = NewBoxLabel("m_pLblUser1", false);
    m_pLblUser2 = NewBoxLabel("m_pLblUser2", true);
    m_pShpTheme = NewBox("m_pShpTheme");
    m_pLblTheme1 = NewBoxLabel("m_pLblTheme1", false);
    m_pLblTheme2 = NewBoxLabel("m_pLblTheme2", true);
    m_pLblTheme2->setWordWrap(true);
    m_pShpItemCnt = NewBox("m_pShpItemCnt");
    m_pLblItemCnt1 = NewBoxLabel("m_pLblItemCnt1", false);
    m_pLblItemCnt2 = NewBoxLabel("m_pLblItemCnt2", true);
    m_pShpPage = NewBox("m_pShpPage");
    m_pLblPage1 = NewBoxLabel("m_pLblPage1", false);
    m_pLblPage2 = NewBoxLabel("m_pLblPage2", true);
    m_pShpRecord = NewBox("m_pShpRecord");
    m_pShpItemCnt->setGeometry(kBoxLeft, 128, kBoxWidth, 49);
    m_pShpPage->setGeometry(kBoxLeft, 184, kBoxWidth, 49);
    m_pShpRecord->setGeometry(kBoxLeft, 240, kBoxWidth, 89);
    m_pIBtnRecord = NewButton(this, "m_pIBtnRecord", "record");
    m_pIBtnStop = NewButton(this, "m_pIBtnStop", "stop");
    m_pIBtnDelete = NewButton(this, "m_pIBtnDelete", "delete");
    TImgButton* const buttons[3] = {m_pIBtnRecord, m_pIBtnStop, m_pIBtnDelete};
    for (int i = 0; i < 3; ++i) {
        // With a bitmap 40 pixels wide the first button goes to 25 + (28 - 40) / 2 = 19, and its
        // centre stays at 39. ShowTheme later changes only the y and keeps this x.
        buttons[i]->move(kButtonLefts[i] + (kFormButtonWidth - buttons[i]->width()) / 2, 252);
    }
    m_pLblRecord = NewBoxLabel("m_pLblRecord", false);

    connect(m_pIBtnRecord, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnRecordClick);
    connect(m_pIBtnStop, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnStopClick);
    connect(m_pIBtnDelete, &QAbstractButton::clicked, this, &TFrameList::m_pIBtnDeleteClick);

    m_pLblUser1->setText(UiText(txt::kBoxUser));
    m_pLblTheme1->setText(UiText(txt::kBoxTheme));
    m_pLblItemCnt1->setText(UiText(txt::kBoxCount));
    m_pLblPage1->setText(UiText(txt::kBoxPage));
    m_pLblRecord->setText(UiText(txt::kBoxRecording));

    // The user box holds a caption and its value; the theme box follows it
    // and is sized by the first ShowTheme, which then stacks the rest.
    const int boxHeight = BoxHeight();
    PlaceBox(m_pShpUser, m_pLblUser1, m_pLblUser2, kBoxTop, boxHeight);
    PlaceBox(m_pShpTheme, m_pLblTheme1, m_pLblTheme2, Bottom(m_pShpUser) + kBoxGap, 1);
    // ShowTheme takes the heights of the count and page boxes from the boxes themselves, so they
    // must have their final height before it first runs.
    m_pShpItemCnt->resize(kBoxWidth, boxHeight);
    m_pShpPage->resize(kBoxWidth, boxHeight);
    m_pLblRecord->resize(kLabelWidth, m_pLblPage2->height());
    m_pLblRecord->hide();
}

void TFrameList::ShowTheme() {
    // A name on two lines moves the boxes below it.
    if (!ShowThemeName(m_pShpTheme, m_pLblTheme1, m_pLblTheme2)) return;
    // Each box is placed from the bottom of the one above, so the order count, page, record must
    // be kept.
    PlaceBox(m_pShpItemCnt, m_pLblItemCnt1, m_pLblItemCnt2, Bottom(m_pShpTheme) + kBoxGap,
             m_pShpItemCnt->height());
    PlaceBox(m_pShpPage, m_pLblPage1, m_pLblPage2, Bottom(m_pShpItemCnt) + kBoxGap, m_pShpPage->height());
    m_pShpRecord->move(kBoxLeft, Bottom(m_pShpPage) + kBoxGap);
    for (TImgButton* b : {m_pIBtnRecord, m_pIBtnStop, m_pIBtnDelete}) b->move(b->x(), m_pShpRecord->y() + 8);
    m_pLblRecord->move(kLabelLeft, Bottom(m_pIBtnRecord) + 8);
    // The label is placed even while hidden, and the box always keeps room for it. With the box at
    // y 240 and the label's bottom at 310, the height becomes 310 - 240 + 4 = 74.
    m_pShpRecord->resize(kBoxWidth, Bottom(m_pLblRecord) - m_pShpRecord->y() + 4);
}

// The tag read from the clicked tile tells the manager which item is meant. The left button
// selects, the right one plays the recording, and other buttons do nothing.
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

// Unlike a click, hovering is passed on during a recording too, since it does not move the
// selection.
void TFrameList::TileMouseMove(QWidget* sender, Qt::KeyboardModifiers, int, int) {
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->Hover(GfxItemTag(sender));
}

void TFrameList::m_pIBtnRecordClick() {
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->Record();
}

// Live during a recording: it is how the recording ends early.
void TFrameList::m_pIBtnStopClick() {
    // Goes to the audio directly and so needs no manager.
    m_pPane->GetHost().GetAudio().Stop();
}

void TFrameList::m_pIBtnDeleteClick() {
    // No tag is passed: which recordings are deleted is left to the manager.
    if (CListItemMng* mng = m_pPane->GetListItemMng()) mng->DeleteRecordings();
}
