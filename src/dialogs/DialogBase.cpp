#include "dialogs/DialogBase.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/Color.h"
#include "workspace/Colors.h"
#include "workspace/WorkspaceHost.h"

TDialogBase::TDialogBase(CWorkspaceHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_host(host) {
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, lexorin::ColorFromRef(lexorin::kFormColor));
    setPalette(pal);
    setAutoFillBackground(true);
    // Every dialog speaks in the first UI font once start-up has read it, and
    // in the platform's font before.
    setFont(m_host.GetUiFont(0));
}

void TDialogBase::CentreOnOwner() {
    QRect area;
    if (QWidget* owner = parentWidget()) {
        area = owner->window()->frameGeometry();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->geometry();
    }
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void TDialogBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (m_escapeResult) done(m_escapeResult);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDialogBase::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (isVisible()) done(kCancel);
}

// QDialog rejects on Escape with result 0, which no caller knows; the
// dialog's own Escape rule above replaces it.
void TDialogBase::reject() {
    if (m_escapeResult) done(m_escapeResult);
}
