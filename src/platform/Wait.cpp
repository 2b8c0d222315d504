/*
 * Handles the pending events once, then lets a single-shot timer quit a nested event loop.
 */
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace lexorin {

void TimedWait(std::uint32_t ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ms == 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // QTimer takes an int, so longer waits are capped.
    timer.start(static_cast<int>(ms > 0x7FFFFFFFu ? 0x7FFFFFFFu : ms));
    loop.exec();
}

}  // namespace lexorin
