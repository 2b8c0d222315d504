/*
 * Turns the statistics of a teach run into a table of success rates and shows it under the mean.
 * BuildTeachResults does the arithmetic without touching a widget; Fill formats its rows and takes
 * the item texts from the native list. The buttons only return a code, which tells the caller
 * whether to run again.
 */
#include "workspace/dialogs/DlgEduRes.h"

#include <QTreeWidget>
#include <algorithm>

#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "platform/CodePage.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/EduDialogParts.h"

using namespace edudlg;

CTeachResults BuildTeachResults(const std::vector<CTWETeacher::CItemStat>& statistics) {
    CTeachResults r;
    // Highest rank first; a stable order keeps every record, even should two
    // share a rank.
    std::vector<const CTWETeacher::CItemStat*> byRank;
    // The sort moves pointers, not records; they point into the caller's vector, which must not
    // change until the rows are built.
    byRank.reserve(statistics.size());
    for (const auto& s : statistics) byRank.push_back(&s);
    std::stable_sort(byRank.begin(), byRank.end(),
                     [](const auto* a, const auto* b) { return a->rank > b->rank; });
    std::uint64_t sum = 0;
    std::uint32_t rated = 0;
    for (const CTWETeacher::CItemStat* s : byRank) {
        CTeachResultRow row;
        row.item = s->item;
        row.asked = s->asked;
        // Unsigned subtraction would wrap to a huge number if right ever exceeded asked, so that
        // case counts as no mistakes.
        row.wrong = s->asked >= s->right ? s->asked - s->right : 0;
        row.rated = s->asked > 0;
        if (row.rated) {
            // The product is taken in 64 bits so that it cannot overflow, and the division
            // truncates: 2 right of 3 gives 66.
            row.rate = static_cast<std::uint32_t>(std::uint64_t{s->right} * 100 / s->asked);
            sum += row.rate;
            ++rated;
        }
        r.rows.push_back(row);
    }
    r.rated = rated > 0;
    // The mean is of the rates, not of the answers, and truncates again: 66 and 75 give 141 / 2 =
    // 70. With nothing rated the division is skipped, and r.rated tells this 0 from a real one.
    r.mean = rated ? static_cast<std::uint32_t>(sum / rated) : 0;
    return r;
}

TFrmEduRes::TFrmEduRes(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pSttRes(NewTitleBand(this, UiText(txt::kAverageSuccess), host.GetUiFont(1))),
      m_pLsvRes(NewReportList(this, {{UiText(txt::kItem), 160, false},
                                     {UiText(txt::kSuccess), 84, true},
                                     {UiText(txt::kMistakes), 67, true},
                                     {UiText(txt::kAsked), 66, true}})),
      m_pBtnExRetry(NewButton(this, txt::kRetry, 92)),
      m_pBtnExEnd(NewButton(this, txt::kEnd, 212)) {
    const int t = QFontMetrics(font()).height();
    m_pSttRes->setGeometry(8, 8, kWidth - 16, t + 5);
    // The + 1 - 1 puts the list's top line on the band's bottom line, so the two borders show as
    // one.
    m_pLsvRes->setGeometry(8, m_pSttRes->geometry().bottom() + 1 - 1, kWidth - 16, 217);
    const int buttonTop = m_pLsvRes->geometry().bottom() + 1 + 8;
    for (TButtonEx* b : {m_pBtnExRetry, m_pBtnExEnd}) b->setGeometry(b->x(), buttonTop, b->width(), t + 8);
    setFixedSize(kWidth, buttonTop + t + 8 + 8);
    m_pSttRes->setObjectName("m_pSttRes");
    m_pLsvRes->setObjectName("m_pLsvRes");
    m_pBtnExRetry->setObjectName("m_pBtnExRetry");
    m_pBtnExEnd->setObjectName("m_pBtnExEnd");
    connect(m_pBtnExRetry, &QAbstractButton::clicked, this, [this] { m_pBtnExRetryClick(); });
    connect(m_pBtnExEnd, &QAbstractButton::clicked, this, [this] { m_pBtnExEndClick(); });
    // Escape counts as End, never as a retry.
    SetEscapeResult(2);
}

// Can be called again, as the old rows are cleared first. An item that was never asked shows a
// question mark for its rate, and so does the heading when there is no mean.
void TFrmEduRes::Fill(const std::vector<CTWETeacher::CItemStat>& statistics) {
    const CTeachResults results = BuildTeachResults(statistics);
    m_pSttRes->setText(UiText(txt::kAverageSuccess) + QStringLiteral(" (") +
                       (results.rated ? Percent(results.mean) : QStringLiteral("?")) + QLatin1Char(')'));
    CAppDscMng& dsc = m_host.GetDscMng();
    const CEduItemListRO& native = dsc.GetEduItemsDscMng()->GetNative().GetItems();
    // The item texts are bytes in the native language's character set, so they are decoded by that
    // font's charset.
    const std::uint8_t charset = dsc.GetLngDscMng()->GetNative().GetFont(0).GetCharset();
    m_pLsvRes->clear();
    for (const CTeachResultRow& row : results.rows) {
        // An item missing from the native list still gets its row, with an empty name.
        const CEduItemListRO::CEntry* e = native.GetViewItem(row.item);
        AddRow(m_pLsvRes, {lexorin::Decode(e ? e->m_pText : "", charset),
                           row.rated ? Percent(row.rate) : QStringLiteral("?"), QString::number(row.wrong),
                           QString::number(row.asked)});
    }
    CentreOnOwner();
}

void TFrmEduRes::m_pBtnExRetryClick() {
    done(4);
}

void TFrmEduRes::m_pBtnExEndClick() {
    done(2);
}

void TFrmEduRes::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
