/*
 * Turns tick boxes into print marks on the loaded items and runs the print job from them. A row
 * number is also the index of the item's flags, so Fill makes a row for each item in view order,
 * and the tick handler needs no map. Fill must run after a theme is loaded and before the dialog
 * is shown. The marks live in the item manager's caps object, not in the dialog, and the Print
 * button is enabled only while at least one is set. The dialog ends with 1 after a successful
 * print.
 */
#include "dialogs/DlgPrint2.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QSignalBlocker>
#include <string>

#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/PrinterSetup.h"
#include "dialogs/QtPrintSurface.h"
#include "platform/CodePage.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kInner = 16;
constexpr int kListWidth = TFrmPrint2::kClientWidth - 2 * kInner;

}  // namespace

// The item manager is kept by reference, so it has to outlive the dialog; the items themselves are
// read anew at each Fill.
TFrmPrint2::TFrmPrint2(CWorkspaceHost& host, QWidget* owner, CPrinterSetup& printerSetup)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttItems(new dlgparts::TTitleBand(this)),
      m_pChbLsbItems(new QListWidget(this)),
      m_pBtnExPrint(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_pDlgPrinterSetup(&printerSetup),
      m_items(*host.GetDscMng().GetEduItemsDscMng()) {
    setObjectName(QStringLiteral("TFrmPrint2"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttItems->setObjectName(QStringLiteral("m_pSttItems"));
    m_pChbLsbItems->setObjectName(QStringLiteral("m_pChbLsbItems"));
    m_pBtnExPrint->setObjectName(QStringLiteral("m_pBtnExPrint"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    SetEscapeResult(kCancel);

    m_pChbLsbItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pChbLsbItems->setUniformItemSizes(true);
    for (TButtonEx* b : {m_pBtnExPrint, m_pBtnExCancel}) b->SetDialogColors();
    connect(m_pChbLsbItems, &QListWidget::itemChanged, this, &TFrmPrint2::m_pChbLsbItemsClickCheck);
    connect(m_pBtnExPrint, &TButtonEx::clicked, this, &TFrmPrint2::m_pBtnExPrintClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmPrint2::m_pBtnExCancelClick);

    m_pSttItems->setFont(m_host.GetUiFont(1));
    m_pSttItems->setText(UiText(TXT_ITEMS));
    m_pBtnExPrint->setText(UiText(TXT_PRINT));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    Layout();
    CentreOnOwner();
}

TFrmPrint2::~TFrmPrint2() = default;

void TFrmPrint2::Layout() {
    m_pSttItems->setGeometry(kInner, kInner, kListWidth, m_pSttItems->BandHeight());
    // The list starts on the band's last pixel row, so the two overlap by one pixel.
    const int listTop = m_pSttItems->y() + m_pSttItems->height() - 1;
    const int listHeight = dlgparts::ListHeightForRows(m_pChbLsbItems, kListRows, true);
    m_pChbLsbItems->setGeometry(kInner, listTop, kListWidth, listHeight);
    const int frameBottom = listTop + listHeight + 16;
    m_pShpFrame->setGeometry(dlgparts::kMargin, dlgparts::kMargin, kClientWidth - 2 * dlgparts::kMargin,
                             frameBottom - dlgparts::kMargin);
    dlgparts::LayOutButtonRow(this, kClientWidth, frameBottom + 8, {m_pBtnExPrint, m_pBtnExCancel});
}

void TFrmPrint2::Fill() {
    CEduItemsCaps& caps = m_items.GetCaps();
    // Set up only when it holds no entries. Running Init regardless would put the flags already
    // there at risk, and the print mark is meant to be added to them.
    if (caps.GetCount() == 0) caps.Init(&m_items.GetNative(), false);
    const std::uint8_t charset = dlgparts::NativeCharset(m_host);
    const CEduItemListRO& items = m_items.GetNative().GetItems();
    m_filling = true;
    {
        // Adding rows would otherwise raise itemChanged. The blocker silences the widget, and
        // m_filling makes the handler return should it be called all the same.
        const QSignalBlocker block(m_pChbLsbItems);
        m_pChbLsbItems->clear();
        for (std::uint32_t i = 0; i < items.GetViewCount(); ++i) {
            const CEduItemListRO::CEntry* e = items.GetViewItem(i);
            // A null entry still gets its row; leaving it out would shift the later rows against
            // their flags.
            auto* row = new QListWidgetItem(lexorin::Decode(e ? e->m_pText : nullptr, charset));
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Checked);
            m_pChbLsbItems->addItem(row);
            // Marked here directly, because the handler that normally follows a tick is kept quiet
            // during the fill.
            caps.SetFlags(i, CEduItemsCaps::kPrint);
        }
        if (m_pChbLsbItems->count() > 0) m_pChbLsbItems->setCurrentRow(0);
    }
    m_filling = false;
    // An empty theme gives no rows, and with no marks there is nothing to print.
    m_pBtnExPrint->setEnabled(caps.GetMarked() > 0);
}

void TFrmPrint2::m_pChbLsbItemsClickCheck(QListWidgetItem* item) {
    if (m_filling || !item) return;
    const int row = m_pChbLsbItems->row(item);
    if (row < 0) return;
    // The row whose box changed, as it now stands: a click on a box need not
    // make its row the current one.
    CEduItemsCaps& caps = m_items.GetCaps();
    const auto i = static_cast<std::uint32_t>(row);
    // itemChanged reports other changes to a row as well as ticks, so the flag is touched only
    // where it differs from the box. Marked and unticked clears it, unmarked and ticked sets it,
    // and the two agreeing cases do nothing.
    const bool marked = caps.GetFlags(i) & CEduItemsCaps::kPrint;
    const bool ticked = item->checkState() == Qt::Checked;
    if (marked && !ticked) {
        caps.ClearFlags(i, CEduItemsCaps::kPrint);
    } else if (!marked && ticked) {
        caps.SetFlags(i, CEduItemsCaps::kPrint);
    }
    m_pBtnExPrint->setEnabled(caps.GetMarked() > 0);
}

void TFrmPrint2::m_pBtnExPrintClick() {
    // A cancelled printer dialog prints nothing and leaves this one open.
    if (!m_pDlgPrinterSetup->Execute(this)) return;
    int rc = 0;
    {
        // The inner block ends the surface first and the wait cursor after it, both before a
        // message box can appear.
        dlgparts::CWaitCursor wait(m_host);
        CQtPrintSurface surface(m_pDlgPrinterSetup->GetPrinter());
        rc = m_items.GetPrintMng().Print(surface);
    }
    if (rc != 1) {
        // The printer refused the job or broke it off (a file that cannot be
        // written, for one): the user can choose another.
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_PRINT_FAILED).c_str(), MB_OK);
        // Leaves without done, so the dialog stays open with its ticks as they were.
        return;
    }
    // The theme choice tests for exactly this 1 and then closes as well.
    done(1);
}

void TFrmPrint2::m_pBtnExCancelClick() {
    done(kCancel);
}
