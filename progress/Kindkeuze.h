#pragma once

#include <QStringList>

// The children a name given on the command line (or by the class overview)
// means: the one of exactly that name, else every one whose name differs
// from it only in case, as a parent types "anna" for the "Anna" the window
// lists. An empty name means every child.
QStringList kiesKinderen(const QStringList& namen, const QString& kind);
