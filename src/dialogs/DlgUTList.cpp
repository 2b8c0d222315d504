/*
 * Lists the themes of type 2 and lets the user add, delete and edit them, using the row number as
 * the theme's index within that type. The handlers change the theme manager at once and then patch
 * the matching row, so rows and themes must stay in the same order. What changed is gathered as
 * bits in m_flags, partly taken from the editor. Closing runs through done(), which saves modified
 * theme lists and chooses the pane update from those bits.
 */
#include "dialogs/DlgUTList.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgUTEdit.h"
#include "platform/CodePage.h"
#include "workspace/Pane.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr std::int32_t kUserThemeType = 2;
constexpr int kMargin = dlgparts::kMargin;
constexpr int kInner = 16;
constexpr int kButtonWidth = dlgparts::kButtonWidth;
// Three margins come off the width: left of the frame, between the frame and the buttons, and
// right of the buttons.
constexpr int kFrameWidth = TFrmUTList::kClientWidth - 3 * kMargin - kButtonWidth;
constexpr int kThemeColumnWidth = 210;
constexpr int kCountColumnWidth = 70;
constexpr int kListRows = 10;

}  // namespace

// The controls get this dialog as parent, so Qt deletes them. m_themes is a reference taken
// through the host, so the theme manager must exist before the dialog is made and must outlive it.
TFrmUTList::TFrmUTList(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttUsrThemes(new dlgparts::TTitleBand(this)),
      m_pLsvUsrThemes(new QTreeWidget(this)),
      m_pBtnExAdd(new TButtonEx(this)),
      m_pBtnExDel(new TButtonEx(this)),
      m_pBtnExEdit(new TButtonEx(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_themes(*host.GetDscMng().GetThemeDscMng()) {
    setObjectName(QStringLiteral("TFrmUTList"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttUsrThemes->setObjectName(QStringLiteral("m_pSttUsrThemes"));
    m_pLsvUsrThemes->setObjectName(QStringLiteral("m_pLsvUsrThemes"));
    m_pBtnExAdd->setObjectName(QStringLiteral("m_pBtnExAdd"));
    m_pBtnExDel->setObjectName(QStringLiteral("m_pBtnExDel"));
    m_pBtnExEdit->setObjectName(QStringLiteral("m_pBtnExEdit"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    // There is no Cancel: what was done here is done, and Escape closes as OK.
    SetEscapeResult(1);

    m_pSttUsrThemes->setFont(m_host.GetUiFont(1));
    m_pSttUsrThemes->setText(UiText(TXT_TITLE));
    dlgparts::SetUpReportList(m_pLsvUsrThemes, {{UiText(TXT_COL_THEME), kThemeColumnWidth, false},
                                                {UiText(TXT_COL_SENTENCES), kCountColumnWidth, true}});
    m_pBtnExAdd->setText(UiText(TXT_ADD));
    m_pBtnExDel->setText(UiText(TXT_DELETE));
    m_pBtnExEdit->setText(UiText(TXT_EDIT));
    m_pBtnExOk->setText(UiText(txt::kOk));
    for (TButtonEx* b : {m_pBtnExAdd, m_pBtnExDel, m_pBtnExEdit, m_pBtnExOk}) b->SetDialogColors();
    // Both stay off until a row is selected; Fill() below runs the selection rule, which turns
    // them on if there is a first row.
    m_pBtnExDel->setEnabled(false);
    m_pBtnExEdit->setEnabled(false);

    connect(m_pLsvUsrThemes, &QTreeWidget::itemSelectionChanged, this,
            &TFrmUTList::m_pLsvUsrThemesSelectItem);
    connect(m_pLsvUsrThemes, &QTreeWidget::itemDoubleClicked, this, [this] { m_pLsvUsrThemesDblClick(); });
    connect(m_pBtnExAdd, &TButtonEx::clicked, this, &TFrmUTList::m_pBtnExAddClick);
    connect(m_pBtnExDel, &TButtonEx::clicked, this, &TFrmUTList::m_pBtnExDelClick);
    connect(m_pBtnExEdit, &TButtonEx::clicked, this, &TFrmUTList::m_pBtnExEditClick);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmUTList::m_pBtnExOkClick);

    // Layout() measures the band and the list, so it comes after their fonts, texts and columns
    // are set, and it fixes the window size before the window is centred.
    Layout();
    Fill();
    CentreOnOwner();
}

// Defined here because the header only declares TFrmUTEdit, while the unique_ptr needs the
// complete type to delete it.
TFrmUTList::~TFrmUTList() = default;

// Themes added or deleted outweigh a mere renaming: for type 2, flags 0x3 give 0 and 0x1 gives 1.
// Changed texts or items alone (0xC) give -1, as does a pane showing a single type other than 2.
int TFrmUTList::PaneUpdateFor(std::uint32_t flags, std::int32_t type) {
    if (!(flags & (FLAG_NAMES | FLAG_THEMES)) || (type != kUserThemeType && type != CThemeDscMng::kTypeAll))
        return -1;
    return (flags & FLAG_THEMES) ? 0 : 1;
}

// Works downwards: band, list, the frame's bottom edge 16 below the list, then the window height.
// The frame shares the band's top left corner and encloses the list.
void TFrmUTList::Layout() {
    const int h = QFontMetrics(font()).height();
    const int bandHeight = m_pSttUsrThemes->BandHeight();
    m_pSttUsrThemes->setGeometry(kMargin, kMargin, kFrameWidth, bandHeight);
    const int listTop = m_pSttUsrThemes->y() + bandHeight + 16;
    const int listHeight = dlgparts::ReportListHeightForRows(m_pLsvUsrThemes, kListRows);
    m_pLsvUsrThemes->setGeometry(kInner, listTop, kFrameWidth - 2 * (kInner - kMargin), listHeight);
    const int frameBottom = listTop + listHeight + 16;
    m_pShpFrame->setGeometry(kMargin, kMargin, kFrameWidth, frameBottom - kMargin);

    const int buttonLeft = kMargin + kFrameWidth + kMargin;
    int y = listTop;
    // The column starts level with the list. With a font height of 16 each button is 24 high and
    // begins 32 below the one before.
    for (TButtonEx* b : {m_pBtnExAdd, m_pBtnExDel, m_pBtnExEdit, m_pBtnExOk}) {
        b->setGeometry(buttonLeft, y, kButtonWidth, h + 8);
        y += h + 8 + 8;
    }
    setFixedSize(kClientWidth, frameBottom + 8);
}

// Rewrites both columns from the theme at the same index. The tree item must exist already; if the
// item or the theme is missing, nothing is changed.
void TFrmUTList::ShowRow(int row) {
    QTreeWidgetItem* item = m_pLsvUsrThemes->topLevelItem(row);
    const CThemeDsc* theme = m_themes.GetAtOfType(static_cast<std::uint32_t>(row), kUserThemeType);
    if (!item || !theme) return;
    item->setText(0, dlgparts::NativeThemeName(m_host, *theme));
    item->setText(1, QString::number(theme->GetSentenceCount()));
    item->setTextAlignment(1, Qt::AlignCenter);
}

void TFrmUTList::Fill() {
    {
        // Keeps the selection handler from running while the rows are being replaced; SelectRow()
        // calls it once afterwards.
        const QSignalBlocker block(m_pLsvUsrThemes);
        m_pLsvUsrThemes->clear();
        const std::uint32_t n = m_themes.GetCountOfType(kUserThemeType);
        for (std::uint32_t i = 0; i < n; ++i) {
            new QTreeWidgetItem(m_pLsvUsrThemes);
            ShowRow(static_cast<int>(i));
        }
    }
    SelectRow(m_pLsvUsrThemes->topLevelItemCount() > 0 ? 0 : -1);
    UpdateAddButton();
}

// Calls the handler directly, so the buttons are right even if the selection did not change or no
// signal came. A row of -1 stands for no selection.
void TFrmUTList::SelectRow(int row) {
    dlgparts::SelectReportRow(m_pLsvUsrThemes, row);
    m_pLsvUsrThemesSelectItem();
}

int TFrmUTList::GetSelectedRow() const {
    return dlgparts::SelectedReportRow(m_pLsvUsrThemes);
}

// Has to run after each change in the number of themes, since either adding or deleting can cross
// the limit.
void TFrmUTList::UpdateAddButton() {
    m_pBtnExAdd->setEnabled(m_themes.GetCountOfType(kUserThemeType) < CThemeDscMng::kMaxUserThemes);
}

// ---- handlers ----

void TFrmUTList::m_pLsvUsrThemesSelectItem() {
    const bool selected = GetSelectedRow() >= 0;
    m_pBtnExDel->setEnabled(selected);
    m_pBtnExEdit->setEnabled(selected);
}

void TFrmUTList::m_pLsvUsrThemesDblClick() {
    m_pBtnExEditClick();
}

void TFrmUTList::m_pBtnExAddClick() {
    const std::int32_t index = m_themes.CreateUserTheme();
    // A theme that could not be made leaves no row and says nothing.
    if (index < 0) return;
    {
        const QSignalBlocker block(m_pLsvUsrThemes);
        new QTreeWidgetItem(m_pLsvUsrThemes);
    }
    // The index from CreateUserTheme() serves as the row, while the item was appended at the end;
    // the two agree only if the new theme is the last of its type.
    ShowRow(index);
    SelectRow(index);
    UpdateAddButton();
    m_flags |= FLAG_THEMES;
}

void TFrmUTList::m_pBtnExDelClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    if (m_host.MsgBox(dlgparts::UiTextBytes(TXT_DELETE_ASK).c_str(), MB_YESNO) != IDYES) return;
    m_themes.DeleteUserTheme(static_cast<std::uint32_t>(row));
    {
        const QSignalBlocker block(m_pLsvUsrThemes);
        // takeTopLevelItem() hands the item over to the caller, so it is deleted here. Later rows
        // move up by one, as the themes behind them must too.
        delete m_pLsvUsrThemes->takeTopLevelItem(row);
    }
    const int count = m_pLsvUsrThemes->topLevelItemCount();
    // The selection stays at the same place, or moves to the new last row: deleting row 4 of five
    // selects 3, deleting row 1 selects 1 again.
    SelectRow(count == 0 ? -1 : std::min(row, count - 1));
    UpdateAddButton();
    m_flags |= FLAG_THEMES;
}

void TFrmUTList::m_pBtnExEditClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    // The editor is built and laid out once, then kept; Load() below gives it the selected theme
    // each time.
    if (!m_pFrmUTEdit) {
        m_pFrmUTEdit = std::make_unique<TFrmUTEdit>(m_host, this);
        m_pFrmUTEdit->InitLayout();
    }
    // A theme whose sentences cannot be read is not edited: a save would
    // write over them.
    const int loaded = m_pFrmUTEdit->Load(static_cast<std::uint32_t>(row));
    // Any result but 1 is passed on as the error number, and the editor is not shown.
    if (loaded != 1) {
        m_host.ShowError(ERR_HDR_CONTENT, loaded);
        return;
    }
    if (m_pFrmUTEdit->exec() != 1) return;
    const std::uint32_t edited = m_pFrmUTEdit->GetFlags();
    m_flags |= edited;
    // The row shows only the name and the sentence count, so a change of texts alone needs no
    // redraw.
    if (edited & (FLAG_NAMES | FLAG_ITEMS)) ShowRow(row);
}

void TFrmUTList::m_pBtnExOkClick() {
    done(1);
}

void TFrmUTList::done(int) {
    CLngDscMng& lngs = *m_host.GetDscMng().GetLngDscMng();
    CLngDsc& native = lngs.GetNative();
    // Both lists change together, so the native one's mark speaks for both.
    if (native.GetSuppThemes().IsModified()) {
        native.GetSuppThemes().SaveUserThemes(native.GetId());
        if (CLngDsc* learned = lngs.GetCurrentLng())
            learned->GetSuppThemes().SaveUserThemes(learned->GetId());
    }
    // Comes after the saving and uses the flags of this showing, which stay set so that the caller
    // can still read them.
    const int update = PaneUpdateFor(m_flags, m_themes.GetThemeType());
    if (update >= 0) dlgparts::UpdateThemePane(m_host, update);
    // The result passed in is ignored: each way of closing ends with 1.
    TDialogBase::done(1);
}

void TFrmUTList::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
}

void TFrmUTList::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
