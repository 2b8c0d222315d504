/*
 * Draws and measures the dialogs' shared pieces and guards their line edits. Heights come from the
 * font in use, so a band or list needs its final font before it is measured. Measuring and
 * selecting block the list's signals, so its handlers hear nothing of them. For an edit,
 * LimitToCodePage installs a validator that records why it refused a text, and the edit's
 * rejection signal picks the tip from that record.
 */
#include "dialogs/DlgParts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "content/AppDscMng.h"
#include "content/UTEditSession.h"
#include "controls/ButtonEx.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Fonts.h"
#include "workspace/Colors.h"
#include "workspace/Pane.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

using lexorin::ColorFromRef;

namespace dlgparts {

namespace {

// The border of the bands.
const QColor kBorder(0x40, 0x30, 0x30);

}  // namespace

// ---- shapes and bands ----

TShape::TShape(QWidget* parent, std::uint32_t color) : QWidget(parent), m_color(color) {}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(m_color));
}

int TTitleBand::BandHeight() const {
    return QFontMetrics(font()).height() + 4;
}

void TTitleBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(lexorin::kTitleColor));
    p.setPen(kBorder);
    // A one-pixel pen draws the right and bottom sides one pixel past the rectangle's size;
    // shrinking it by one keeps them inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, text());
}

// A font line of 16 pixels gives 20 * 3 / 2 + 3 = 33; FieldTop() then lies 33 / 3 * 2 = 22 pixels
// down the band, below text that ends at 18.
int TLabelBand::BandHeight() const {
    // The field below covers the lower third: the text keeps the rest.
    return (QFontMetrics(font()).height() + 4) * 3 / 2 + 3;
}

void TLabelBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kBandColor));
    p.setPen(kBorder);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(4, 2, -4, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void LayOutButtonRow(QWidget* dialog, int clientWidth, int top, const std::vector<TButtonEx*>& buttons) {
    const int h = QFontMetrics(dialog->font()).height();
    const auto n = static_cast<int>(buttons.size());
    // Three buttons in a width of 448 leave 448 - 16 - 339 = 93 pixels, two gaps of 46, so they
    // start at 8, 167 and 326. The buttons must fit between the margins, or the gap turns negative
    // and they overlap. The test for one button also avoids a division by zero.
    const int gap = n > 1 ? (clientWidth - 2 * kMargin - n * kButtonWidth) / (n - 1) : 0;
    int x = n == 1 ? (clientWidth - kButtonWidth) / 2 : kMargin;
    for (TButtonEx* b : buttons) {
        b->setGeometry(x, top, kButtonWidth, h + 8);
        x += kButtonWidth + gap;
    }
    dialog->setFixedSize(clientWidth, top + h + 8 + kMargin);
}

// ---- lists ----

// A row as the list would draw it is measured on a probe of its own, put
// after the rows the list holds so that their selection stays as it is.

int ListHeightForRows(QListWidget* list, int rows, bool checkable) {
    auto* probe = new QListWidgetItem(QStringLiteral("Xg"));
    if (checkable) {
        probe->setFlags(probe->flags() | Qt::ItemIsUserCheckable);
        probe->setCheckState(Qt::Checked);
    }
    const QSignalBlocker block(list);
    list->addItem(probe);
    // sizeHintForRow() gives -1 when it has no row to measure; the floor of 1 keeps the height
    // from turning negative.
    const int rowHeight = std::max(1, list->sizeHintForRow(list->row(probe)));
    delete list->takeItem(list->row(probe));
    return rows * rowHeight + 2 * list->frameWidth();
}

int ReportListHeightForRows(QTreeWidget* list, int rows) {
    auto* probe = new QTreeWidgetItem(QStringList(QStringLiteral("Xg")));
    const QSignalBlocker block(list);
    list->addTopLevelItem(probe);
    const int rowHeight = std::max(1, list->sizeHintForRow(list->indexOfTopLevelItem(probe)));
    delete list->takeTopLevelItem(list->indexOfTopLevelItem(probe));
    // The header is asked for its size hint, because its actual height may not be settled before
    // the list is shown.
    return list->header()->sizeHint().height() + rows * rowHeight + 2 * list->frameWidth();
}

void SetUpReportList(QTreeWidget* list, const std::vector<CColumn>& columns) {
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setAllColumnsShowFocus(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const CColumn& c : columns) titles << c.title;
    list->setHeaderLabels(titles);
    QHeaderView* header = list->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        header->resizeSection(i, columns[static_cast<std::size_t>(i)].width);
        // Aligns the titles only; the cells are left to whoever adds the rows.
        list->headerItem()->setTextAlignment(
            i, (columns[static_cast<std::size_t>(i)].centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
}

void SelectReportRow(QTreeWidget* list, int row) {
    const QSignalBlocker block(list);
    // A row outside the list counts as none: with three rows, both -1 and 3 clear. Clearing the
    // selection leaves the current item, so that is reset too.
    if (row < 0 || row >= list->topLevelItemCount()) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

int SelectedReportRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

// ---- the program ----

CWaitCursor::CWaitCursor(const CWorkspaceHost& host) : m_active(true) {
    QGuiApplication::setOverrideCursor(host.GetBusyCursor());
    // Input stays queued, so no click or key can start other work here; paints and timers may
    // still run before the constructor returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CWaitCursor::~CWaitCursor() {
    Restore();
}

void CWaitCursor::Restore() {
    // Override cursors form a stack. The flag makes Restore() and the destructor after it pop once
    // between them; a second pop would take off someone else's cursor.
    if (!m_active) return;
    m_active = false;
    QGuiApplication::restoreOverrideCursor();
}

void UpdateThemePane(CWorkspaceHost& host, std::int32_t value) {
    if (CPane* pane = host.GetPaneMng().GetPane(CAppPaneMng::PANE_THEME)) pane->Update(UPD_THEMES, value);
}

void UpdateActivePane(CWorkspaceHost& host, std::int32_t code, std::int32_t value) {
    CAppPaneMng& panes = host.GetPaneMng();
    if (CPane* pane = panes.GetPane(static_cast<std::uint32_t>(panes.GetActive()))) pane->Update(code, value);
}

std::string UiTextBytes(txt::UiTextId id) {
    const CAppTextList* texts = AppServices().GetTextList();
    const char* text = texts ? texts->GetText(id) : nullptr;
    return text ? text : "";
}

std::uint8_t NativeCharset(CWorkspaceHost& host) {
    return host.GetDscMng().GetLngDscMng()->GetNative().GetFont(0).GetCharset();
}

QString NativeThemeName(CWorkspaceHost& host, const CThemeDsc& theme) {
    return lexorin::Decode(theme.GetName(0), NativeCharset(host));
}

QFont ScreenFont(const CLngDsc* lng, const QFont& fallback) {
    if (!lng) return fallback;
    const CFontDsc& f = lng->GetFont(0);
    return lexorin::MakeFont(f.GetFaceName(), f.GetCharset(), f.GetSize());
}

// ---- edits in a code page ----

TCodePageValidator::TCodePageValidator(QLineEdit* edit, std::uint8_t charset, std::size_t maxBytes)
    : QValidator(edit), m_charset(charset), m_maxBytes(maxBytes) {
    // The edit asks before a change is made; its length before the change
    // is the one it last told of.
    const auto keep = [this](const QString& text) {
        std::string bytes;
        // SIZE_MAX marks a text the code page cannot hold: no new length exceeds it, so the length
        // test lets any encodable replacement through.
        m_currentBytes = lexorin::Encode(text, m_charset, bytes) ? bytes.size() : SIZE_MAX;
    };
    keep(edit->text());
    connect(edit, &QLineEdit::textChanged, this, keep);
}

// Suppose 10 bytes fit and the edit holds 12: a change to 11 or 12 passes, one to 13 is refused.
// Once the text is down to 10, 11 is refused too. The code page is tested first, because only an
// encoded text has a length to compare.
QValidator::State TCodePageValidator::validate(QString& input, int&) const {
    std::string bytes;
    if (!lexorin::Encode(input, m_charset, bytes)) {
        m_lastRefusal = REFUSED_CHARSET;
        return Invalid;
    }
    // A text that came too long from its file may still lose letters.
    if (!CUTEditSession::Fits(bytes, m_maxBytes) && bytes.size() > m_currentBytes) {
        m_lastRefusal = REFUSED_LENGTH;
        return Invalid;
    }
    m_lastRefusal = REFUSED_NONE;
    return Acceptable;
}

void LimitToCodePage(QLineEdit* edit, std::uint8_t charset, std::size_t maxBytes) {
    // setValidator() does not delete the validator it replaces, so that is done here; the old one
    // must not serve another edit as well.
    if (QObject* old = const_cast<QValidator*>(edit->validator())) old->deleteLater();
    auto* validator = new TCodePageValidator(edit, charset, maxBytes);
    edit->setValidator(validator);
    // The validator is the connection's context, so the handler goes when its validator is deleted
    // and tips do not pile up after a replacement. The reason is the one validate() last left;
    // anything but a charset refusal is shown as too long.
    QObject::connect(edit, &QLineEdit::inputRejected, validator, [edit, validator] {
        const txt::UiTextId id = validator->GetLastRefusal() == TCodePageValidator::REFUSED_CHARSET
                                     ? TXT_CHARSET_REFUSED
                                     : TXT_TOO_LONG;
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), UiText(id), edit);
    });
}

}  // namespace dlgparts
