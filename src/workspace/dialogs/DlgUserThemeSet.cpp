/*
 * Lets the user tick the themes of a mix and set how many items to draw. CMixedThemeChoice works
 * on a copy: Fill reads the ticks from the themes, Toggle changes only its rows, and Commit writes
 * them back on OK, so Cancel leaves the themes as they were. Its sum is kept equal to the item
 * counts of the ticked rows and is the upper limit of the number. The dialog mirrors the rows one
 * to one in its list, which is why a list row can serve as a row index, and clamps the number
 * whenever the sum changes or the edit is left.
 */
#include "workspace/dialogs/DlgUserThemeSet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <new>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

// ---- CMixedThemeChoice ----

std::uint32_t CMixedThemeChoice::Fill(CThemeDscMng& themes, std::uint32_t kind) {
    m_rows.clear();
    m_sum = 0;
    m_selectedRow = -1;
    const std::int32_t selected = themes.GetSelected();
    const std::uint32_t n = themes.GetCount();
    for (std::uint32_t i = 0; i < n; ++i) {
        const CThemeDsc* theme = themes.GetAt(i);
        if (!theme) continue;
        const std::uint32_t count = kind == 1 ? theme->GetWordCount() : theme->GetSentenceCount();
        if (count == 0 || !(theme->GetFlags() & kThemeTeachTest)) continue;
        // Taken before the push, when the size is the index the new row will get.
        if (static_cast<std::int32_t>(i) == selected) m_selectedRow = static_cast<int>(m_rows.size());
        m_rows.push_back(CRow{i, count, theme->IsTicked()});
        if (theme->IsTicked()) m_sum += count;
    }
    // Listed rows hold at least one item, so a sum of 0 means no ticks. A request of 50 with a sum
    // of 30 shows 30; a request of 0 shows 0 until the first clamp.
    if (m_sum != 0) return std::min(themes.GetUserThemeMng().GetRequested(), m_sum);
    // Nothing ticked yet: the theme just chosen, when it is listed.
    if (m_selectedRow < 0) return 0;
    CRow& row = m_rows[static_cast<std::size_t>(m_selectedRow)];
    row.ticked = true;
    m_sum = row.count;
    return m_sum;
}

bool CMixedThemeChoice::Toggle(std::size_t row, bool ticked) {
    if (row >= m_rows.size()) return false;
    CRow& r = m_rows[row];
    // The list signals other changes of an item too; an unchanged tick must not be added to the
    // sum twice.
    if (r.ticked == ticked) return true;
    // Counts are never 0, so the sum equals this row's count only when no other row is ticked.
    // With 12 and 30 ticked the sum is 42; unticking 30 leaves 12, and unticking 12 is then
    // refused.
    if (ticked) {
        m_sum += r.count;
    } else {
        // A mix keeps at least one theme.
        if (m_sum == r.count) return false;
        m_sum -= r.count;
    }
    r.ticked = ticked;
    return true;
}

std::uint32_t CMixedThemeChoice::Clamp(std::uint32_t number) const {
    // A sum of 40 turns 3 into 10 and 99 into 40; a sum of 6 allows nothing but 6.
    const std::uint32_t lower = std::min(m_sum, kLeastItems);
    if (number < lower) return lower;
    if (number > m_sum) return m_sum;
    return number;
}

void CMixedThemeChoice::Commit(CThemeDscMng& themes, std::uint32_t number) const {
    // The rows hold indices, not themes, so the current theme type must still be the one Fill
    // listed. Themes that were not listed keep their ticks.
    for (const CRow& r : m_rows) {
        if (CThemeDsc* theme = themes.GetAt(r.themeIndex)) theme->SetTicked(r.ticked);
    }
    themes.GetUserThemeMng().SetRequested(number);
}

std::string FormatCount(const char* format, std::uint32_t n, std::size_t maxBytes) {
    std::string out;
    bool filled = false;
    const char* p = format ? format : "";
    while (*p && out.size() < maxBytes) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // %[flags][width](d|i|u): built here, never handed to a formatter.
        const char* q = p + 1;
        bool left = false, zeros = false;
        char sign = 0;
        // The test for the end comes first because strchr also finds the terminating zero.
        for (; *q && std::strchr("-+ 0", *q); ++q) {
            if (*q == '-') left = true;
            if (*q == '0') zeros = true;
            if (*q == '+') sign = '+';
            if (*q == ' ' && sign != '+') sign = ' ';
        }
        std::size_t width = 0;
        int digits = 0;
        // Reads up to three digits so that a width of three is noticed and refused below: %100d
        // stays in the text as it is.
        for (; *q >= '0' && *q <= '9' && digits < 3; ++q, ++digits)
            width = width * 10 + static_cast<std::size_t>(*q - '0');
        if (!filled && digits <= 2 && (*q == 'd' || *q == 'i' || *q == 'u')) {
            std::string number = std::to_string(n);
            std::string prefix = (sign && *q != 'u') ? std::string(1, sign) : std::string();
            const std::size_t length = prefix.size() + number.size();
            // For 42, %5d gives three spaces and 42, %-5d puts the spaces behind, and %+05d gives
            // +0042, with the zeros between sign and number.
            if (length < width) {
                const std::size_t pad = width - length;
                if (left) {
                    number += std::string(pad, ' ');
                } else if (zeros) {
                    prefix += std::string(pad, '0');
                } else {
                    prefix.insert(0, pad, ' ');
                }
            }
            out += prefix + number;
            filled = true;
            p = q + 1;
            continue;
        }
        // Anything else is text.
        out += *p++;
    }
    // The loop checks the length only between steps, so a padded number can run past the limit.
    if (out.size() > maxBytes) out.resize(maxBytes);
    return out;
}

// ---- TFrmUserThemeSet ----

namespace {

constexpr int kFrameLeft = 8;
constexpr int kFrameTop = 8;
constexpr int kFrameWidth = 289;
constexpr int kInner = 24;
constexpr int kListWidth = 257;
constexpr int kListHeight = 145;
constexpr int kSumWidth = 249;
constexpr int kEditLeft = 216;
constexpr int kEditWidth = 65;
constexpr int kOkLeft = 36;
constexpr int kCancelLeft = 156;
constexpr int kButtonWidth = dlgparts::kButtonWidth;

}  // namespace

// Qt stacks later siblings above earlier ones: the frame is made first and lies beneath the rest,
// and the edit comes after the label band it overlaps.
TFrmUserThemeSet::TFrmUserThemeSet(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttThemes(new dlgparts::TTitleBand(this)),
      m_pChbLsbThemes(new QListWidget(this)),
      m_pSttItemCnt(new dlgparts::TLabelBand(this)),
      m_pTxtItemCnt(new QLineEdit(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_themes(*host.GetDscMng().GetThemeDscMng()) {
    setObjectName(QStringLiteral("TFrmUserThemeSet"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttThemes->setObjectName(QStringLiteral("m_pSttThemes"));
    m_pChbLsbThemes->setObjectName(QStringLiteral("m_pChbLsbThemes"));
    m_pSttItemCnt->setObjectName(QStringLiteral("m_pSttItemCnt"));
    m_pTxtItemCnt->setObjectName(QStringLiteral("m_pTxtItemCnt"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    SetEscapeResult(kCancel);

    m_pSttThemes->setFont(m_host.GetUiFont(1));
    m_pSttThemes->setText(UiText(TXT_THEMES));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    for (TButtonEx* b : {m_pBtnExOk, m_pBtnExCancel}) b->SetDialogColors(0xC9C9C9);

    m_pChbLsbThemes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pChbLsbThemes->setUniformItemSizes(true);
    // Digits only, at most four; only typing is limited, so a number the
    // code sets is never cut.
    m_pTxtItemCnt->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_pTxtItemCnt));
    m_pTxtItemCnt->installEventFilter(this);

    connect(m_pChbLsbThemes, &QListWidget::itemChanged, this, &TFrmUserThemeSet::m_pChbLsbThemesClickCheck);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmUserThemeSet::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmUserThemeSet::m_pBtnExCancelClick);
    Layout();
    CentreOnOwner();
}

TFrmUserThemeSet::~TFrmUserThemeSet() = default;

void TFrmUserThemeSet::Layout() {
    const int h = QFontMetrics(font()).height();
    const int headingHeight = m_pSttThemes->BandHeight();
    m_pSttThemes->setGeometry(kInner, kFrameTop + 16, kListWidth, headingHeight);

    // Whole rows only: the list is cut to the rows that fit.
    const int rowHeight = h + 2;
    const int frame = 2 * m_pChbLsbThemes->frameWidth();
    // With a row height of 18 and a frame of 2, 143 / 18 gives 7 rows and a list 128 high. At
    // least one row is kept even for a very large font.
    const int rows = std::max(1, (kListHeight - frame) / rowHeight);
    const int listTop = m_pSttThemes->y() + headingHeight - 1;
    m_pChbLsbThemes->setGeometry(kInner, listTop, kListWidth, rows * rowHeight + frame);
    m_pChbLsbThemes->setProperty("rowHeight", rowHeight);

    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    const int sumTop = m_pChbLsbThemes->geometry().bottom() + 1 + 16;
    m_pSttItemCnt->setGeometry(kInner, sumTop, kSumWidth, m_pSttItemCnt->BandHeight());
    m_pTxtItemCnt->setGeometry(kEditLeft, m_pSttItemCnt->FieldTop(), kEditWidth,
                               m_pTxtItemCnt->sizeHint().height());
    const int frameBottom = m_pTxtItemCnt->geometry().bottom() + 1 + 8;
    m_pShpFrame->setGeometry(kFrameLeft, kFrameTop, kFrameWidth, frameBottom - kFrameTop);

    const int okTop = frameBottom + 8;
    m_pBtnExOk->setGeometry(kOkLeft, okTop, kButtonWidth, h + 8);
    m_pBtnExCancel->setGeometry(kCancelLeft, okTop, kButtonWidth, h + 8);
    setFixedSize(kClientWidth, okTop + h + 8 + 8);
}

int TFrmUserThemeSet::Fill(std::uint32_t kind) {
    m_kind = kind;
    std::uint32_t number = 0;
    try {
        number = m_choice.Fill(m_themes, kind);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int rowHeight = m_pChbLsbThemes->property("rowHeight").toInt();
    {
        // Setting flags and check states raises itemChanged, which would run the tick handler on a
        // half-built list.
        const QSignalBlocker block(m_pChbLsbThemes);
        m_pChbLsbThemes->clear();
        for (const CMixedThemeChoice::CRow& r : m_choice.GetRows()) {
            const CThemeDsc* theme = m_themes.GetAt(r.themeIndex);
            auto* item = new QListWidgetItem(dlgparts::NativeThemeName(m_host, *theme), m_pChbLsbThemes);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
            item->setSizeHint(QSize(0, rowHeight));
        }
    }
    if (m_choice.GetSelectedRow() >= 0) m_pChbLsbThemes->setCurrentRow(m_choice.GetSelectedRow());
    ShowSum();
    m_pTxtItemCnt->setText(QString::number(number));
    return 1;
}

void TFrmUserThemeSet::ShowSum() {
    m_pSttItemCnt->setText(
        UiString(FormatCount(dlgparts::UiTextBytes(TXT_ITEM_COUNT).c_str(), m_choice.GetSum()).c_str()));
}

std::uint32_t TFrmUserThemeSet::EditNumber() const {
    bool ok = false;
    const std::uint32_t n = m_pTxtItemCnt->text().toUInt(&ok);
    // An empty edit reads as 0, which ClampCount then raises to the lower limit.
    return ok ? n : 0;
}

void TFrmUserThemeSet::ClampCount() {
    const std::uint32_t a = EditNumber();
    const std::uint32_t clamped = m_choice.Clamp(a);
    // The text is written only when it has to change. The test for empty text covers a sum of 0,
    // where the empty edit and the clamped number are both 0.
    if (clamped != a || m_pTxtItemCnt->text().isEmpty()) m_pTxtItemCnt->setText(QString::number(clamped));
}

void TFrmUserThemeSet::m_pChbLsbThemesClickCheck(QListWidgetItem* item) {
    if (m_ticking || !item) return;
    const int row = m_pChbLsbThemes->row(item);
    if (row < 0) return;
    // Toggle decides before anything is shown, so a refusal only has to put the check mark back;
    // m_ticking keeps that from entering this handler again.
    if (!m_choice.Toggle(static_cast<std::size_t>(row), item->checkState() == Qt::Checked)) {
        // The last ticked theme stays ticked, and nothing else changes.
        m_ticking = true;
        item->setCheckState(Qt::Checked);
        m_ticking = false;
        return;
    }
    ShowSum();
    // Unticking lowers the limit: with 12 and 30 ticked and 40 entered, dropping the 30 brings the
    // number to 12.
    ClampCount();
}

void TFrmUserThemeSet::m_pTxtItemCntExit() {
    ClampCount();
}

bool TFrmUserThemeSet::eventFilter(QObject* watched, QEvent* e) {
    // Only watches the event; it still goes on to the base class and the edit.
    if (watched == m_pTxtItemCnt && e->type() == QEvent::FocusOut) m_pTxtItemCntExit();
    return TDialogBase::eventFilter(watched, e);
}

void TFrmUserThemeSet::m_pBtnExOkClick() {
    // The edit has lost the focus to the button and was clamped then; a
    // number entered without leaving it is clamped here all the same.
    ClampCount();
    // Written before closing, because the setup dialog counts the ticked themes again as soon as
    // it gets the 1.
    m_choice.Commit(m_themes, EditNumber());
    done(1);
}

void TFrmUserThemeSet::m_pBtnExCancelClick() {
    // Ticks and number changed here exist only in m_choice and the widgets, and the next Fill
    // replaces them.
    done(kCancel);
}

void TFrmUserThemeSet::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
}

void TFrmUserThemeSet::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
