/*
 * Loads Qt's Dutch qtbase texts and installs them only once loading has succeeded.
 */
#include "QtVertaling.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool laadQtVertaling(QTranslator& vertaling)
{
    if (!vertaling.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Installing takes no ownership: the caller must keep the translator alive.
    QCoreApplication::installTranslator(&vertaling);
    return true;
}
