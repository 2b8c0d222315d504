// Context help: the help file's topic for a context id, in the help window.
#pragma once

#include <string>

class QWidget;

namespace lexorin {

// Opens the topic of the context id from the help file in the program's one
// help window, above the given window; a missing file or context is reported
// in the help window itself. Context 0 opens the file's first page.
void ShowHelpContext(QWidget* owner, const std::string& helpFile, int contextId);

}  // namespace lexorin
