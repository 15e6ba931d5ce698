/*
 * Sets Chinese as Qt's default locale and loads the matching texts for Qt's own dialogs.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void UseChineseLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

bool InstallQtTranslations()
{
    // Once per run; the translator goes with the application.
    static QPointer<QTranslator> installed;
    // The pointer clears itself when the application deletes the translator, so a new application
    // object gets its own.
    if (installed) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Nothing is remembered on failure, so a later call tries again.
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
