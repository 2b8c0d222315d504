/*
 * Loads the theme picked here and passes control to the second print dialog, which works on
 * whatever is loaded. The list shows a filtered set of themes, so a row number is no theme index:
 * Fill builds the rows and m_map together, and Continue turns the selected row back into an index
 * through GetThemeOfRow. The constructor leaves the list empty, so Fill has to run before there is
 * anything to choose. Continue borrows the theme manager's type and selection, which are shared
 * state, and puts both back before it shows an error or closes.
 */
#include "dialogs/DlgPrint1.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QSignalBlocker>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgPrint2.h"
#include "platform/CodePage.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kInner = 16;
// 305 - 2 * 16 = 273 pixels, used for the bands, the combo box and the list alike so that their
// edges line up.
constexpr int kListWidth = TFrmPrint1::kClientWidth - 2 * kInner;

}  // namespace

TFrmPrint1::TFrmPrint1(CWorkspaceHost& host, QWidget* owner, TFrmPrint2* second)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttType(new dlgparts::TTitleBand(this)),
      m_pCmbType(new QComboBox(this)),
      m_pSttThemes(new dlgparts::TTitleBand(this)),
      m_pLsbThemes(new QListWidget(this)),
      m_pBtnExContinue(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_pFrmPrint2(second) {
    setObjectName(QStringLiteral("TFrmPrint1"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttType->setObjectName(QStringLiteral("m_pSttType"));
    m_pCmbType->setObjectName(QStringLiteral("m_pCmbType"));
    m_pSttThemes->setObjectName(QStringLiteral("m_pSttThemes"));
    m_pLsbThemes->setObjectName(QStringLiteral("m_pLsbThemes"));
    m_pBtnExContinue->setObjectName(QStringLiteral("m_pBtnExContinue"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    SetEscapeResult(kCancel);

    const QFont heading = m_host.GetUiFont(1);
    m_pSttType->setFont(heading);
    m_pSttThemes->setFont(heading);
    m_pSttType->setText(UiText(TXT_KIND));
    m_pSttThemes->setText(UiText(TXT_THEMES));
    m_pBtnExContinue->setText(UiText(txt::kContinue));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    // The order matters: Fill and Continue read index 0 as words and the other index as sentences.
    // The items go in before the signal is connected, so building the box does not start Fill.
    m_pCmbType->addItem(UiText(TXT_WORDS));
    m_pCmbType->addItem(UiText(TXT_SENTENCES));
    m_pCmbType->setCurrentIndex(0);
    m_pLsbThemes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pLsbThemes->setUniformItemSizes(true);
    for (TButtonEx* b : {m_pBtnExContinue, m_pBtnExCancel}) b->SetDialogColors();

    connect(m_pCmbType, &QComboBox::currentIndexChanged, this, [this] { m_pCmbTypeChange(); });
    connect(m_pLsbThemes, &QListWidget::itemDoubleClicked, this, [this] { m_pBtnExContinueClick(); });
    connect(m_pBtnExContinue, &TButtonEx::clicked, this, &TFrmPrint1::m_pBtnExContinueClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmPrint1::m_pBtnExCancelClick);
    Layout();
    CentreOnOwner();
}

TFrmPrint1::~TFrmPrint1() = default;

void TFrmPrint1::Layout() {
    const int bandHeight = m_pSttType->BandHeight();
    m_pSttType->setGeometry(kInner, kInner, kListWidth, bandHeight);
    // One pixel up, so that the box covers the band's last pixel row: a band of 20 at y = 16 puts
    // the box at 35, not 36.
    const int comboTop = m_pSttType->y() + bandHeight - 1;
    m_pCmbType->setGeometry(kInner, comboTop, kListWidth, m_pCmbType->sizeHint().height());
    const int themesTop = comboTop + m_pCmbType->height() + 12;
    m_pSttThemes->setGeometry(kInner, themesTop, kListWidth, bandHeight);
    const int listTop = themesTop + bandHeight - 1;
    const int listHeight = dlgparts::ListHeightForRows(m_pLsbThemes, kListRows);
    m_pLsbThemes->setGeometry(kInner, listTop, kListWidth, listHeight);
    const int frameBottom = listTop + listHeight + 16;
    m_pShpFrame->setGeometry(dlgparts::kMargin, dlgparts::kMargin, kClientWidth - 2 * dlgparts::kMargin,
                             frameBottom - dlgparts::kMargin);
    dlgparts::LayOutButtonRow(this, kClientWidth, frameBottom + 8, {m_pBtnExContinue, m_pBtnExCancel});
}

void TFrmPrint1::Fill() {
    CAppDscMng& model = m_host.GetDscMng();
    CThemeDscMng& themes = *model.GetThemeDscMng();
    const bool words = m_pCmbType->currentIndex() == 0;
    const std::uint32_t n = themes.GetCountOfType(CThemeDscMng::kTypeAll);
    m_map.clear();
    m_map.reserve(n);
    const QSignalBlocker block(m_pLsbThemes);
    m_pLsbThemes->clear();
    for (std::uint32_t t = 0; t < n; ++t) {
        const CThemeDsc* d = themes.GetAtOfType(t, CThemeDscMng::kTypeAll);
        // Skipped themes leave gaps in the numbering. If theme 1 has no words and theme 2 lacks
        // the flag, themes 0 and 3 become rows 0 and 1, and m_map holds {0, 3}.
        if (!d || (words ? d->GetWordCount() : d->GetSentenceCount()) == 0) continue;
        if (!(d->GetFlags() & kThemeTeachTest)) continue;
        m_pLsbThemes->addItem(dlgparts::NativeThemeName(m_host, *d));
        m_map.push_back(static_cast<std::int32_t>(t));
    }
    if (m_pLsbThemes->count() > 0) m_pLsbThemes->setCurrentRow(0);
}

std::int32_t TFrmPrint1::GetThemeOfRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_map.size() ? m_map[static_cast<std::size_t>(row)]
                                                                    : -1;
}

void TFrmPrint1::m_pCmbTypeChange() {
    Fill();
}

void TFrmPrint1::m_pBtnExContinueClick() {
    const QList<QListWidgetItem*> selected = m_pLsbThemes->selectedItems();
    // With no theme to offer there is no selection, and Continue does nothing.
    if (selected.isEmpty()) return;
    const std::int32_t t = GetThemeOfRow(m_pLsbThemes->row(selected.first()));
    if (t < 0) return;

    CAppDscMng& model = m_host.GetDscMng();
    CThemeDscMng& themes = *model.GetThemeDscMng();
    // Among all themes, this one selected while it loads and prints.
    const std::int32_t previousType = themes.SetThemeType(CThemeDscMng::kTypeAll);
    // Read after the switch to all themes and written back before the type is, so both happen
    // under the same type.
    const std::int32_t previousSelected = themes.GetSelected();
    themes.SetSelected(static_cast<std::uint32_t>(t));
    const int rc = model.GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(t),
                                                        m_pCmbType->currentIndex() == 0 ? 1 : 2);
    bool printed = false;
    if (rc == 1) {
        // Only after a successful load, since the second dialog lists the items that are loaded
        // now. Its exec gives 1 only when it has printed.
        m_pFrmPrint2->Fill();
        printed = m_pFrmPrint2->exec() == 1;
    }
    // Reached after printing, after a cancel and after a failed load alike.
    themes.SetSelected(static_cast<std::uint32_t>(previousSelected));
    themes.SetThemeType(previousType);
    // A theme that cannot be loaded says so; another can be chosen then.
    if (rc != 1) m_host.ShowError(ERR_HDR_CONTENT, rc);
    // Otherwise this dialog stays open with its kind and theme still chosen.
    if (printed) done(1);
}

void TFrmPrint1::m_pBtnExCancelClick() {
    done(kCancel);
}
