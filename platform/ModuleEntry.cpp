#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QLibrary>

QFunctionPointer moduleEntry(const QString& path, const char* name, QString& error)
{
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
