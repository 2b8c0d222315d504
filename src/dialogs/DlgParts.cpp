#include "dialogs/DlgParts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/Color.h"
#include "workspace/Colors.h"
#include "workspace/WorkspaceHost.h"

using lexorin::ColorFromRef;

TPanelShape::TPanelShape(QWidget* parent, std::uint32_t color) : QWidget(parent), m_color(color) {}

void TPanelShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(m_color));
}

int TTitleBand::BandHeight() const {
    return QFontMetrics(font()).height() + 4;
}

void TTitleBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(lexorin::kTitleColor));
    p.setPen(QColor(0x40, 0x30, 0x30));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, text());
}

TFieldLabel::TFieldLabel(QWidget* parent, std::uint32_t background) : QLabel(parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromRef(background));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setIndent(3);
    setMargin(0);
    setContentsMargins(0, 1, 0, 1);
}

int TFieldLabel::LabelHeight() const {
    // The field below covers the lower third: the text keeps the rest.
    return (QFontMetrics(font()).height() + 2) * 3 / 2 + 1;
}

int ListHeightForRows(QListWidget* list, int rows, bool checkable) {
    // A row as the list would draw it, measured on a probe of its own.
    auto* probe = new QListWidgetItem(QStringLiteral("Xg"));
    if (checkable) {
        probe->setFlags(probe->flags() | Qt::ItemIsUserCheckable);
        probe->setCheckState(Qt::Checked);
    }
    const QSignalBlocker block(list);
    list->insertItem(0, probe);
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    delete list->takeItem(0);
    return rows * rowHeight + 2 * list->frameWidth();
}

CWaitCursor::CWaitCursor(const CWorkspaceHost& host) : m_active(true) {
    QGuiApplication::setOverrideCursor(host.GetBusyCursor());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CWaitCursor::~CWaitCursor() {
    Restore();
}

void CWaitCursor::Restore() {
    if (!m_active) return;
    m_active = false;
    QGuiApplication::restoreOverrideCursor();
}
