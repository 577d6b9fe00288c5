#pragma once

#include <QString>
#include <QStringList>

class QSqlQuery;

// The tables of the progress history, made in one place: a new file, a
// renewed one and one brought up from an older version all get them from
// here.
//
// To change them (a column more, say): raise `versie`, add the step that
// brings a file of the version before up to it at the end of the steps in
// VoortgangSchema.cpp, and name a new column in its table's list of
// columns below. A new file is made by the first tables and then every
// step, so a new file and an upgraded one are the same.
namespace VoortgangSchema
{

// Kept in the file's user_version. A file of a higher version was written
// by a newer game.
constexpr int versie = 2;

// Every column of each table, in the table's order: what a renewal copies.
extern const QString oefeningKolommen;
extern const QString reeksKolommen;
// The columns of the exercise's form, at the end of oefeningKolommen, and
// the columns before them, which are all a file of version 1 has (its rows
// are of the game's own form).
extern const QStringList vormKolommen;
extern const QString eersteOefeningKolommen;

// Makes the tables, in a transaction the caller holds; user_version is left
// to the caller. False at the first statement that fails.
bool maak(QSqlQuery& query);

// Whether a file of version `van` can be brought up to `versie`.
bool kanBijwerken(int van);

// Brings the tables of a file of version `van` up to `versie` and sets its
// user_version, in a transaction the caller holds.
bool werkBij(QSqlQuery& query, int van);

// Sets the file's user_version to `versie`.
bool zetVersie(QSqlQuery& query);

} // namespace VoortgangSchema
