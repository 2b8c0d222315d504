/*
 * Wraps a message number and its two parameters in an event of one registered type.
 */
#include "platform/Messages.h"

#include <QCoreApplication>

namespace lexorin {

CPostedMessage::CPostedMessage(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type CPostedMessage::EventType() {
    // Registered once, at the first call, since each registration yields a new type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostMessage(QObject* receiver, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam) {
    // Qt's queue takes ownership and deletes the event.
    if (receiver) QCoreApplication::postEvent(receiver, new CPostedMessage(message, wParam, lParam));
}

const CPostedMessage* AsPostedMessage(const QEvent* e) {
    return e && e->type() == CPostedMessage::EventType() ? static_cast<const CPostedMessage*>(e) : nullptr;
}

}  // namespace lexorin
