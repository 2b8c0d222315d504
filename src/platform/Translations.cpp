/*
 * Keeps up to two translators installed in the application, each owned by a function-local static.
 * Installing clears both, then loads Qt's texts and the help window's; only the latter decides the
 * result.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace lexorin {

namespace {

// The help window's texts (translations/lexorin_<language>.qm, built into the
// program) and Qt's own (qtbase_<language>.qm of the Qt installation).
std::unique_ptr<QTranslator>& Own() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
std::unique_ptr<QTranslator>& Qt() {
    static std::unique_ptr<QTranslator> t;
    return t;
}

std::unique_ptr<QTranslator> Load(const QLocale& locale, const QString& name, const QString& folder) {
    auto t = std::make_unique<QTranslator>();
    if (!t->load(locale, name, QStringLiteral("_"), folder)) return nullptr;
    QCoreApplication::installTranslator(t.get());
    return t;
}

}  // namespace

bool InstallPlatformTranslations(const QLocale& locale) {
    RemovePlatformTranslations();
    // The earlier translators are already gone here, so a switch to English takes effect.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return false;
    Qt() = Load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Own() = Load(locale, QStringLiteral("lexorin"), QStringLiteral(":/i18n"));
    return Own() != nullptr;
}

void RemovePlatformTranslations() {
    for (auto* t : {&Own(), &Qt()}) {
        // The application holds a plain pointer, so it must let go before reset deletes the
        // translator.
        if (*t) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

}  // namespace lexorin
