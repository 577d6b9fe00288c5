#pragma once

#include "Oefenverslag.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A child's history erased on one computer, where other computers keep
// files of their own that this one may not write: a mark in this computer's
// folder that every reader applies (rows of that child from before the mark
// are not shown) and that each computer applies to its own file when it next
// opens it. A mark keeps a hash of the name, not the name itself.
struct Wismerk {
    QByteArray naamHash;
    QDateTime tot; // rows recorded before this moment are erased
};

QByteArray wisHash(const QString& naam);

// Leaves a mark in `map` (a file of its own, so that no two programs write
// one file). False where it could not be written.
bool legWismerk(const QString& map, const QString& naam, const QDateTime& tot);

// The marks in these folders. Only plain files are read; anything else at a
// mark's name, or a mark that cannot be read, is passed over.
QList<Wismerk> leesWismerken(const QStringList& mappen);

bool isGewist(const Oefenverslag& v, const QList<Wismerk>& merken);
