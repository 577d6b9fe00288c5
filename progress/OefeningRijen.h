#pragma once

#include "Oefenverslag.h"

#include <QList>
#include <QString>

class QSqlDatabase;

// The exercises of a history file, in the order they were written, each with
// how its series ended: one player's, or every player's where `naam` is
// null. Empty where the file cannot be read.
QList<Oefenverslag> leesOefeningen(const QSqlDatabase& db, const QString& naam);

// The form's columns (VoortgangSchema::vormKolommen) as a select list for a
// history file: a file of an older game has none, and its rows were of the
// game's own form, so each missing one reads as 0.
QString vormVelden(const QSqlDatabase& db);

// The order of names the window lists them in (as the file's own query
// sorts them): without regard to the case of plain letters, then exactly.
bool naamVoor(const QString& a, const QString& b);
