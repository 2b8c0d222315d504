/*
 * Offers the four theme types with their counts and the sort order, and applies the choice to the
 * theme manager, the configuration and the theme pane. The constructor builds the controls, fills
 * the list and lays it out; from then on a selection only decides whether OK is enabled, and the
 * type and order are stored on OK alone. Counts are read afresh from m_themes at each decision,
 * since the nested list of own themes can change them while this dialog is open. Closing the
 * window follows the enabled state of the Cancel button.
 */
#include "dialogs/DlgTType.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgUTList.h"
#include "workspace/Colors.h"
#include "workspace/Pane.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kMargin = dlgparts::kMargin;
constexpr int kTypeColumnWidth = 200;
constexpr int kCountColumnWidth = 120;

// May be null. Fill then shows the box unchecked, and OK compares with a flag of 0 and skips
// storing the order.
CAppCfg* Cfg() {
    return AppServices().GetCfg();
}

}  // namespace

// The frame is created first because Qt stacks later siblings above earlier ones; made last, it
// would lie over the list and the check box it surrounds.
TFrmTType::TFrmTType(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttTType(new dlgparts::TTitleBand(this)),
      m_pLsvTType(new QTreeWidget(this)),
      m_pIChbSort(new TImgCheckBox(this)),
      m_pILstMain(std::make_unique<TImgList>()),
      m_pBtnExUTheme(new TButtonEx(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_themes(*host.GetDscMng().GetThemeDscMng()) {
    setObjectName(QStringLiteral("TFrmTType"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttTType->setObjectName(QStringLiteral("m_pSttTType"));
    m_pLsvTType->setObjectName(QStringLiteral("m_pLsvTType"));
    m_pIChbSort->setObjectName(QStringLiteral("m_pIChbSort"));
    m_pBtnExUTheme->setObjectName(QStringLiteral("m_pBtnExUTheme"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    SetEscapeResult(kCancel);

    // The check box's four faces, pure blue transparent.
    lexorin::AddFaceBitmaps(*m_pILstMain, lexorin::kCheckFacesFirst, lexorin::kFacesLast);
    m_pIChbSort->SetImages(m_pILstMain.get());
    m_pIChbSort->SetColor(lexorin::kPanelColor);

    m_pSttTType->setFont(m_host.GetUiFont(1));
    m_pSttTType->setText(UiText(TXT_TITLE));
    dlgparts::SetUpReportList(m_pLsvTType, {{UiText(TXT_COL_TYPE), kTypeColumnWidth, false},
                                            {UiText(TXT_COL_COUNT), kCountColumnWidth, true}});
    m_pLsvTType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pIChbSort->setText(UiText(TXT_SORT));
    m_pBtnExUTheme->setText(UiText(TXT_USER_THEMES));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    for (TButtonEx* b : {m_pBtnExUTheme, m_pBtnExOk, m_pBtnExCancel}) b->SetDialogColors();

    connect(m_pLsvTType, &QTreeWidget::itemSelectionChanged, this, &TFrmTType::m_pLsvTTypeSelectItem);
    connect(m_pLsvTType, &QTreeWidget::itemDoubleClicked, this, [this] { m_pLsvTTypeDblClick(); });
    connect(m_pBtnExUTheme, &TButtonEx::clicked, this, &TFrmTType::m_pBtnExUThemeClick);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmTType::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmTType::m_pBtnExCancelClick);

    Fill();
    Layout();
    CentreOnOwner();
}

// Defined here, where TFrmUTList and TImgList are complete types: the unique_ptr members cannot
// delete the forward declarations the header has.
TFrmTType::~TFrmTType() = default;

// Any nonzero flag counts as sorted. Row 2 with type 2, sorted and a flag of 1 is no change; the
// same with a flag of 0 is one.
bool TFrmTType::IsChanged(int row, bool sorted, std::int32_t currentType, std::uint8_t sortFlag) {
    return row != currentType || sorted != (sortFlag != 0);
}

// With type 2 shown, counts of 12, 0, 0, 12 lock Cancel; 0, 0, 0, 0 do not, as OK would be refused
// for every row and no way out would remain.
bool TFrmTType::LocksCancel(std::int32_t currentType, const std::uint32_t counts[kTypeCount]) {
    return currentType == 2 && counts[2] == 0 && (counts[0] != 0 || counts[1] != 0);
}

void TFrmTType::Layout() {
    const int frameWidth = kClientWidth - 2 * kMargin;
    const int bandHeight = m_pSttTType->BandHeight();
    m_pSttTType->setGeometry(kMargin, kMargin, frameWidth, bandHeight);

    // Room for the two columns and the four rows, without scrolling.
    const int listWidth = kTypeColumnWidth + kCountColumnWidth + 2 * m_pLsvTType->frameWidth();
    // The two columns take 320 pixels; with a list frame of 1 the width is 322 and the left edge
    // (393 - 322) / 2 = 35.
    const int listHeight = dlgparts::ReportListHeightForRows(m_pLsvTType, kTypeCount);
    const int listLeft = (kClientWidth - listWidth) / 2;
    const int listTop = m_pSttTType->y() + bandHeight + 16;
    m_pLsvTType->setGeometry(listLeft, listTop, listWidth, listHeight);

    // Sized before it is placed, because the frame's bottom and the button row below are derived
    // from its height.
    m_pIChbSort->AutoResize();
    m_pIChbSort->move(listLeft, listTop + listHeight + 8);
    const int frameBottom = m_pIChbSort->y() + m_pIChbSort->height() + 8;
    m_pShpFrame->setGeometry(kMargin, kMargin, frameWidth, frameBottom - kMargin);

    dlgparts::LayOutButtonRow(this, kClientWidth, frameBottom + 8,
                              {m_pBtnExUTheme, m_pBtnExOk, m_pBtnExCancel});
}

// Row 3 is the sum of the other three, not a query of its own: 40, 0 and 3 give 43.
void TFrmTType::Counts(std::uint32_t counts[kTypeCount]) {
    counts[3] = 0;
    for (int t = 0; t < 3; ++t) {
        counts[t] = m_themes.GetCountOfType(t);
        counts[3] += counts[t];
    }
}

void TFrmTType::SetCount(int row, std::uint32_t n) {
    if (QTreeWidgetItem* item = m_pLsvTType->topLevelItem(row)) item->setText(1, QString::number(n));
}

void TFrmTType::Fill() {
    std::uint32_t counts[kTypeCount];
    Counts(counts);
    {
        // Clearing and refilling could report selection changes, and the handler would then run on
        // a half-filled list.
        const QSignalBlocker block(m_pLsvTType);
        m_pLsvTType->clear();
        for (int t = 0; t < kTypeCount; ++t) {
            // Constructed with the tree as parent, the item is appended and owned by it, so type t
            // becomes row t, which SetCount and the selection rely on.
            auto* item = new QTreeWidgetItem(m_pLsvTType);
            item->setText(0, UiText(txt::ThemeTypeName(t)));
            item->setTextAlignment(1, Qt::AlignCenter);
            SetCount(t, counts[t]);
        }
    }
    dlgparts::SelectReportRow(m_pLsvTType, m_themes.GetThemeType());
    // Called directly so that OK is right even if selecting the row sent no signal.
    m_pLsvTTypeSelectItem();
    const CAppCfg* cfg = Cfg();
    m_pIChbSort->SetChecked(cfg && cfg->GetSortFlag() != 0);
}

int TFrmTType::GetSelectedRow() const {
    return dlgparts::SelectedReportRow(m_pLsvTType);
}

// ---- handlers ----

void TFrmTType::m_pLsvTTypeSelectItem() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    std::uint32_t counts[kTypeCount];
    Counts(counts);
    m_pBtnExOk->setEnabled(counts[row] != 0);
}

void TFrmTType::m_pLsvTTypeDblClick() {
    m_pBtnExOkClick();
}

void TFrmTType::m_pBtnExUThemeClick() {
    // The list is kept for further openings, so its flags are reset before each one; otherwise an
    // earlier change would be acted on again.
    if (!m_pFrmUTList) m_pFrmUTList = std::make_unique<TFrmUTList>(m_host, this);
    m_pFrmUTList->ResetFlags();
    m_pFrmUTList->exec();
    if (!(m_pFrmUTList->GetFlags() & kThemesAddedOrDeleted)) return;

    std::uint32_t counts[kTypeCount];
    Counts(counts);
    // Own themes count only towards rows 2 and 3, so the other rows stay as they are.
    SetCount(3, counts[3]);
    SetCount(2, counts[2]);
    // The selection has not moved, so no handler runs to bring OK up to date.
    if (GetSelectedRow() == 2) m_pBtnExOk->setEnabled(counts[2] != 0);
    // The pane must not be left on a type without themes: the way out is OK
    // with a type that has some. Nothing here enables Cancel again.
    if (LocksCancel(m_themes.GetThemeType(), counts)) {
        m_pBtnExCancel->setEnabled(false);
        // Escape's result is held apart from the button and is changed along with it; closeEvent
        // reads the button's state itself.
        SetEscapeResult(0);
    }
}

void TFrmTType::m_pBtnExOkClick() {
    const int row = GetSelectedRow();
    // Checked again because a double click comes here without regard to whether OK is enabled.
    if (row < 0 || m_themes.GetCountOfType(row) == 0) return;
    CAppCfg* cfg = Cfg();
    const bool sorted = m_pIChbSort->isChecked();
    if (IsChanged(row, sorted, m_themes.GetThemeType(), cfg ? cfg->GetSortFlag() : 0)) {
        // Order and type are both stored before the pane is updated, so that it is rebuilt from
        // the new values.
        if (cfg) cfg->SetSortFlag(sorted ? 1 : 0);
        m_themes.SetThemeType(row);
        dlgparts::UpdateThemePane(m_host, 0);
    }
    done(1);
}

void TFrmTType::m_pBtnExCancelClick() {
    if (m_pBtnExCancel->isEnabled()) done(kCancel);
}

void TFrmTType::closeEvent(QCloseEvent* e) {
    // The window manager's close is a Cancel, and locked with it.
    e->ignore();
    // done hides the dialog itself; the visibility test keeps a close of the hidden dialog from
    // ending it twice.
    if (isVisible() && m_pBtnExCancel->isEnabled()) done(kCancel);
}

void TFrmTType::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
}

void TFrmTType::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
