#include "platform/Help.h"

namespace lexorin {

void ShowHelpContext(QWidget* owner, const std::string& helpFile, int contextId) {
    // The help window that shows the file's topics is not part of the program
    // yet; until it is, a help request has no visible effect.
    (void)owner;
    (void)helpFile;
    (void)contextId;
}

}  // namespace lexorin
