#pragma once

#include "Klasoverzicht.h"
#include "Oefenverslag.h"
#include "SchoolZending.h"
#include "ScoreTabel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SchoolVerbinding;

// What the game and the class overview ask of the school's server, each one
// call of the functions the schema gives the two roles.
namespace SchoolServer
{

// Enters one exercise or score; true once the server has it (also when it
// had it already).
bool stuur(SchoolVerbinding& verbinding, const SchoolZending& zending);

// A classroom's top 10 as the table the screens show.
std::optional<ScoreTabel> top10(SchoolVerbinding& verbinding, const QString& klas);

// For a teacher: the children of a classroom, and one child's exercises in
// that classroom in the order they were judged (series left unfinished are
// marked as left early).
std::optional<QStringList> kinderen(SchoolVerbinding& verbinding, const QString& klas);
std::optional<QList<Oefenverslag>> oefeningen(SchoolVerbinding& verbinding, const QString& klas,
                                              const QString& kind);
// Every exercise of a classroom in one call, per child, with only the name,
// time, digits, right or wrong and series filled in.
std::optional<QList<Oefenverslag>> klasOefeningen(SchoolVerbinding& verbinding,
                                                  const QString& klas);
// The classrooms a teacher's overview can show, by name.
std::optional<QStringList> klassen(SchoolVerbinding& verbinding);
// What the class overview's figures need of every child of a classroom,
// totalled on the server; `vandaag` fixes the week.
std::optional<QList<Klasoverzicht::Samenvatting>>
klasSamenvattingen(SchoolVerbinding& verbinding, const QString& klas, QDate vandaag);

// A computer tells the server how many of its entries for `klas` wait
// because its login is refused there (0: none any more).
bool meldWachtend(SchoolVerbinding& verbinding, const QString& klas, int aantal);

// Entries waiting on computers of a classroom that the server refuses, as
// the computers told it, newest first.
std::optional<QList<Klasoverzicht::Geweigerd>> geweigerd(SchoolVerbinding& verbinding,
                                                         const QString& klas);

// Erases a child's exercises and top-10 entries in one classroom or, for a
// child that moved class, under that name everywhere; the number of
// exercises erased.
enum class Wissen { InKlas, Overal };
std::optional<qint64> wisKind(SchoolVerbinding& verbinding, const QString& klas,
                              const QString& kind, Wissen waar = Wissen::InKlas);

} // namespace SchoolServer
