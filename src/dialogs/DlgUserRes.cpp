/*
 * Shows one user's results as a table with a row per suitable theme, for the test type picked in
 * the combo box. The caller passes a user index to Fill(), which remembers it; a later change of
 * type calls Fill() again with that same user. Fill() turns the chosen row into flags with
 * ResultFlags(), lets BuildRows() gather plain data from the managers, and only then writes the
 * tree items. The chosen type outlasts a showing, so the next user is first shown with the same
 * type.
 */
#include "dialogs/DlgUserRes.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "content/EduSettings.h"
#include "content/UserRes.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kMargin = dlgparts::kMargin;
constexpr int kInner = 24;
constexpr int kListWidth = TFrmUserRes::kClientWidth - 2 * kInner;
constexpr int kListRows = 12;

struct CResultType {
    txt::UiTextId kindText;
    txt::UiTextId variantText;
    std::uint32_t flags;
};
// The index here is also the combo box row and the value of m_row, so the order must be the same
// in all three. Each flags value joins a kind and a variant, as in 0x82 = 0x80 | 0x2.
constexpr CResultType kTypes[TFrmUserRes::kTypeCount] = {
    {TFrmUserRes::TXT_WORDS, TFrmUserRes::TXT_CHOOSE, 0x41},
    {TFrmUserRes::TXT_WORDS, TFrmUserRes::TXT_TYPE, 0x81},
    {TFrmUserRes::TXT_SENTENCES, TFrmUserRes::TXT_CHOOSE, 0x42},
    {TFrmUserRes::TXT_SENTENCES, TFrmUserRes::TXT_TYPE, 0x82},
};

// Columns after the theme's.
enum { COL_THEME, COL_POSITION, COL_MISTAKES, COL_SUCCESS, COL_TIME, COL_DIFFICULTY, COL_COUNT };

}  // namespace

TFrmUserRes::TFrmUserRes(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttType(new dlgparts::TTitleBand(this)),
      m_pCmbType(new QComboBox(this)),
      m_pSttRes(new dlgparts::TTitleBand(this)),
      m_pLsvRes(new QTreeWidget(this)),
      m_pBtnExOk(new TButtonEx(this)) {
    setObjectName(QStringLiteral("TFrmUserRes"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttType->setObjectName(QStringLiteral("m_pSttType"));
    m_pCmbType->setObjectName(QStringLiteral("m_pCmbType"));
    m_pSttRes->setObjectName(QStringLiteral("m_pSttRes"));
    m_pLsvRes->setObjectName(QStringLiteral("m_pLsvRes"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    // Only OK: Escape closes as it does.
    SetEscapeResult(1);

    const QFont heading = m_host.GetUiFont(1);
    m_pSttType->setFont(heading);
    m_pSttRes->setFont(heading);
    m_pSttType->setText(UiText(TXT_TITLE_TYPE));
    m_pSttRes->setText(UiText(TXT_TITLE_RESULTS));
    // Adds the entries in table order, which lets ResultFlags() use the combo box index unchanged.
    for (const CResultType& t : kTypes)
        m_pCmbType->addItem(UiText(t.kindText) + QStringLiteral(" - ") + UiText(t.variantText));
    m_pCmbType->setCurrentIndex(0);
    // The six widths add up to 473 of the list's 497 pixels.
    dlgparts::SetUpReportList(m_pLsvRes, {{UiText(TXT_THEME), 110, false},
                                          {UiText(TXT_POSITION), 53, true},
                                          {UiText(TXT_MISTAKES), 67, true},
                                          {UiText(TXT_SUCCESS), 84, true},
                                          {UiText(TXT_TIME), 60, true},
                                          {UiText(TXT_DIFFICULTY), 99, false}});
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExOk->SetDialogColors();

    // Connected only after the entries are in, so filling the combo box does not set off a fill of
    // the list before a user is known.
    connect(m_pCmbType, &QComboBox::currentIndexChanged, this, [this] { m_pCmbTypeChange(); });
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmUserRes::m_pBtnExOkClick);
    Layout();
    CentreOnOwner();
}

TFrmUserRes::~TFrmUserRes() = default;

// A row outside the table, such as the combo box's -1 for no choice, falls back to the first type,
// 0x41.
std::uint32_t TFrmUserRes::ResultFlags(int row) {
    return row >= 0 && row < kTypeCount ? kTypes[row].flags : kTypes[0].flags;
}

// 59 seconds give "00:59" and 3725 give "62:05". The widths are minimums, and even the largest
// 32-bit value needs only 11 characters, so the buffer cannot overflow.
std::string TFrmUserRes::FormatTime(std::uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

// Asks the ranking for each theme in turn. A theme the user has no result for still gets a row,
// with hasResult left false. The rows hold bare theme pointers, so they must be used before the
// themes are changed or deleted.
std::vector<CUserResRow> TFrmUserRes::BuildRows(CThemeDscMng& themes, CUserDscMng& users, std::int32_t lngId,
                                                std::int32_t user, std::uint32_t flags) {
    std::vector<CUserResRow> rows;
    const bool words = (flags & 0x1) != 0;
    CUserResList& ranking = users.GetResList();
    const std::uint32_t n = themes.GetCountOfType(CThemeDscMng::kTypeAll);
    for (std::uint32_t i = 0; i < n; ++i) {
        const CThemeDsc* theme = themes.GetAtOfType(i, CThemeDscMng::kTypeAll);
        if (!theme) continue;
        const std::uint32_t count = words ? theme->GetWordCount() : theme->GetSentenceCount();
        // Leaving out empty themes also means that SuccessPercent() below is never given a count
        // of 0.
        if (count == 0 || !(theme->GetFlags() & kThemeTeachTest)) continue;
        CUserResRow row;
        row.pTheme = theme;
        // The entry works both ways: the user goes in, and his position and result come back.
        CUserResEntry entry;
        entry.user = user;
        if (ranking.Build(lngId, theme->GetId(), flags) == 1 && ranking.GetByUser(entry) == 1 &&
            entry.pResult) {
            // The figures are copied at once, because the same ranking list is built anew for the
            // next theme.
            row.hasResult = true;
            row.position = entry.position;
            row.mistakes = entry.pResult->mistakes;
            row.success = SuccessPercent(entry.pResult->mistakes, count);
            row.seconds = entry.pResult->seconds;
            row.difficultyText = DifficultyTextId(entry.pResult->flags);
        }
        rows.push_back(row);
    }
    return rows;
}

// QRect's bottom() is the last pixel row inside a control, not the first one below it. Starting
// the next control at bottom() therefore overlaps by one row: a band at 24 with height 20 ends at
// 43, and the combo box starts at 43. Where a real gap of 16 is wanted, 1 is added first.
void TFrmUserRes::Layout() {
    const int bandHeight = m_pSttType->BandHeight();
    m_pSttType->setGeometry(kInner, kInner, kListWidth, bandHeight);
    m_pCmbType->setGeometry(kInner, m_pSttType->geometry().bottom(), kListWidth,
                            m_pCmbType->sizeHint().height());
    m_pSttRes->setGeometry(kInner, m_pCmbType->geometry().bottom() + 1 + 16, kListWidth, bandHeight);
    const int listHeight = dlgparts::ReportListHeightForRows(m_pLsvRes, kListRows);
    m_pLsvRes->setGeometry(kInner, m_pSttRes->geometry().bottom(), kListWidth, listHeight);
    const int frameBottom = m_pLsvRes->geometry().bottom() + 1 + 16;
    m_pShpFrame->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, frameBottom - kMargin);
    dlgparts::LayOutButtonRow(this, kClientWidth, frameBottom + 8, {m_pBtnExOk});
}

void TFrmUserRes::Fill(std::int32_t user) {
    // Lives until the function returns, so the wait cursor also covers the early return.
    const dlgparts::CWaitCursor wait(m_host);
    // Counted before the check for a learned language, so a fill that shows nothing counts too.
    ++m_fills;
    // Kept even if no rows follow, since m_pCmbTypeChange() refills for this user.
    m_user = user;
    m_pLsvRes->clear();
    CAppDscMng& model = m_host.GetDscMng();
    // Without a learned language (the first start) there is nothing to show.
    const CLngDsc* learned = model.GetLngDscMng()->GetCurrentLng();
    if (!learned) return;
    // Stands in all columns but the theme's when there is no result, so that a missing result is
    // not taken for zero mistakes.
    const QString none = QStringLiteral("?");
    for (const CUserResRow& r : BuildRows(*model.GetThemeDscMng(), *model.GetUserDscMng(), learned->GetId(),
                                          user, ResultFlags(m_row))) {
        auto* item = new QTreeWidgetItem(m_pLsvRes);
        item->setText(COL_THEME, dlgparts::NativeThemeName(m_host, *r.pTheme));
        item->setText(COL_POSITION, r.hasResult ? QString::number(r.position) : none);
        item->setText(COL_MISTAKES, r.hasResult ? QString::number(r.mistakes) : none);
        item->setText(COL_SUCCESS, r.hasResult ? QString::number(r.success) + QLatin1Char('%') : none);
        item->setText(COL_TIME, r.hasResult ? QString::fromLatin1(FormatTime(r.seconds).c_str()) : none);
        item->setText(COL_DIFFICULTY, r.hasResult ? UiText(r.difficultyText) : none);
        for (int c : {COL_POSITION, COL_MISTAKES, COL_SUCCESS, COL_TIME})
            item->setTextAlignment(c, Qt::AlignCenter);
    }
}

void TFrmUserRes::m_pCmbTypeChange() {
    const int row = m_pCmbType->currentIndex();
    // Choosing the same type again would only repeat the work, and -1 means that the combo box has
    // no current entry.
    if (row == m_row || row < 0) return;
    m_row = row;
    Fill(m_user);
}

void TFrmUserRes::m_pBtnExOkClick() {
    done(1);
}

void TFrmUserRes::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
}

void TFrmUserRes::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
