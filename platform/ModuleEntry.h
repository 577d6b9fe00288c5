#pragma once

#include <QString>

// Parts of the program built as modules beside the executable and loaded
// only when needed, so that starting the game does not load their libraries.

// The function `name` of the module at `path`, loading the module (which then
// stays loaded); null, with the reason in `error`, where that fails.
QFunctionPointer moduleEntry(const QString& path, const char* name, QString& error);

// The path of a module that lies beside the running program.
QString modulePath(const char* fileName);
