// Window messages between the program's own windows, posted as Qt events.
// Like posted messages they arrive after the current handler returns, in the
// order they were posted, and are dropped with a receiver that is deleted.
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

namespace lexorin {

// The message numbers the windows exchange.
inline constexpr std::uint32_t WM_APP_PANE_SWITCH = 1124;  // to the main window
inline constexpr std::uint32_t WM_APP_REQUEST = 1125;      // to the main window and the learning frame
inline constexpr std::uint32_t MM_MCINOTIFY = 953;         // end of a sound, to the notify window

class CPostedMessage : public QEvent {
public:
    CPostedMessage(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);

    // The one event type every posted message travels as.
    static QEvent::Type EventType();

    std::uint32_t Message() const { return m_message; }
    std::intptr_t WParam() const { return m_wParam; }
    std::intptr_t LParam() const { return m_lParam; }

private:
    std::uint32_t m_message;
    std::intptr_t m_wParam;
    std::intptr_t m_lParam;
};

// Queues the message for the receiver; safe to call from any thread.
void PostMessage(QObject* receiver, std::uint32_t message, std::intptr_t wParam = 0,
                 std::intptr_t lParam = 0);

// The posted message an event carries, or null when it is another event.
const CPostedMessage* AsPostedMessage(const QEvent* e);

}  // namespace lexorin
