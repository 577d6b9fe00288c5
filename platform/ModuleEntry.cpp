#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

QFunctionPointer moduleEntry(const QString& path, const char* name, QString& error)
{
    // Loading opens the file as it is: a named pipe in a module's place would
    // hold the game for ever. A link is followed, as the program folder is
    // the installer's to lay out.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        error = QStringLiteral("%1 is geen gewoon bestand").arg(path);
        return nullptr;
    }
    QLibrary module(path);
    const QFunctionPointer entry = module.resolve(name);
    if (entry == nullptr)
        error = module.errorString();
    return entry;
}

QString modulePath(const char* fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fileName);
}

void reportModuleFailure(const char* what, const QString& error)
{
    std::fprintf(stderr, "onthoudtal: %s: %s\n", what, error.toLocal8Bit().constData());
}
