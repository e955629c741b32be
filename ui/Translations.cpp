/*
 * Loads translators for the system locale, Qt's and then the program's, and installs those that
 * were found.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void installFrom(QCoreApplication& application, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    // For de_AT and qtbase this looks for qtbase_de_AT.qm, then qtbase_de.qm; a translator that
    // loads nothing is deleted at once.
    if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(QCoreApplication& application) {
    // Once, though the program may make its application twice (see main).
    static const bool compiledIn = [] {
        Q_INIT_RESOURCE(torvane_translations);
        return true;
    }();
    static_cast<void>(compiledIn);
    installFrom(application, QStringLiteral("qtbase"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, so Qt searches it first.
    installFrom(application, QStringLiteral("torvane"), QStringLiteral(":/translations"));
}
