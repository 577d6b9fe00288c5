#pragma once

#include "Oefenverslag.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A child's history erased on one computer, where other computers keep
// files of their own that this one may not write: a mark in this computer's
// folder that every reader applies (rows of that child from before the mark
// are not shown) and that each computer applies to its own file when it next
// opens it. A mark keeps a hash of the name, not the name itself.
struct Wismerk {
    QByteArray naamHash;
    QDateTime tot; // rows recorded before this moment are erased
};

// Per hash of a name, the latest moment before which its rows are erased.
using Wisgrenzen = QHash<QByteArray, QDateTime>;

QByteArray wisHash(const QString& naam);

// Leaves a mark in `map` (a file of its own, so that no two programs write
// one file). False where it could not be written.
bool legWismerk(const QString& map, const QString& naam, const QDateTime& tot);

// The marks' files in a folder, and one mark. Only a plain file is read;
// anything else at a mark's name, or a mark that cannot be read, is nothing.
QStringList wismerkBestanden(const QString& map);
std::optional<Wismerk> leesWismerk(const QString& bestand);

bool isGewist(const Oefenverslag& v, const Wisgrenzen& grenzen);
