// The texts of the platform in the language of the system, as the system's
// own windows would show them: the help window, and Qt's own texts (the
// menus of the edit fields and the text views). The program's own texts are
// the UI texts of its native language; these belong to the platform it runs
// on, and follow the locale as the system's would.
#pragma once

#include <QLocale>

namespace lexorin {

// Installs the translations of the platform's texts for the locale's
// language into the application; English needs none. Returns whether a
// translation of the help window was found. Installing again replaces the
// earlier ones.
bool InstallPlatformTranslations(const QLocale& locale = QLocale::system());
// Takes them out again: the texts are English.
void RemovePlatformTranslations();

}  // namespace lexorin
