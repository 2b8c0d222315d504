// Drives the modal dialogs a test opens: the action runs on the next modal
// widget once it is shown, from the event loop that the dialog runs.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

// Runs `action` on the next modal widget that becomes active within
// `timeoutMs`. Call it before the code that opens the dialog. A dialog that
// does not come is no later test's business: the watch ends with its time.
inline void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs = 10000) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto* deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(timer, &QObject::destroyed, [deadline] { delete deadline; });
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, action, timeoutMs] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (deadline->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace testsupport
