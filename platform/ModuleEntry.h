#pragma once

#include <QString>

// Parts of the program built as modules beside the executable and loaded
// only when needed, so that starting the game does not load their libraries.

// The function `name` of the module at `path`, loading the module (which then
// stays loaded); null, with the reason in `error`, where that fails.
QFunctionPointer moduleEntry(const QString& path, const char* name, QString& error);

// The path of a module that lies beside the running program.
QString modulePath(const char* fileName);

// Writes "onthoudtal: <what>: <error>" on the error output.
void reportModuleFailure(const char* what, const QString& error);

// The function `name`, of the type `Entry` the module declares it with, of
// the module `fileName` beside the running program; null where it cannot be
// had, after one line on the error output saying `what` could not be used.
template <typename Entry>
Entry moduleEntryBeside(const char* fileName, const char* name, const char* what)
{
    QString error;
    const auto entry = reinterpret_cast<Entry>(moduleEntry(modulePath(fileName), name, error));
    if (entry == nullptr)
        reportModuleFailure(what, error);
    return entry;
}
