/*
 * Passes a help request to the help viewer; without an application object it does nothing.
 */
#include "platform/Help.h"

#include <QApplication>

#include "platform/HelpViewer.h"

namespace lexorin {

void ShowHelpContext(QWidget* owner, const std::string& helpFile, int contextId) {
    if (!qApp) return;
    OpenHelpViewer()->ShowContext(owner, helpFile, contextId);
}

}  // namespace lexorin
