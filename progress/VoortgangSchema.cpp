#include "VoortgangSchema.h"

#include <QSqlQuery>

#include <array>
#include <span>

namespace
{

// The tables as version 1 made them. The text is kept as SQLite stores it
// in the file: a change here changes every new file.
constexpr std::array eersteTabellen = {
    "CREATE TABLE reeks ("
    " id INTEGER PRIMARY KEY,"
    " naam TEXT NOT NULL,"
    " grootte INTEGER NOT NULL,"
    " status TEXT NOT NULL CHECK (status IN ('bezig', 'af', 'afgebroken')))",
    "CREATE TABLE oefening ("
    " id INTEGER PRIMARY KEY,"
    " tijdstip TEXT NOT NULL,"
    " naam TEXT NOT NULL,"
    " cijfers INTEGER NOT NULL,"
    " niveau INTEGER NOT NULL,"
    " nummer TEXT NOT NULL,"
    " antwoord TEXT NOT NULL,"
    " juist INTEGER NOT NULL,"
    " seconden_over INTEGER NOT NULL,"
    " punten INTEGER NOT NULL,"
    " score INTEGER NOT NULL,"
    " reeks INTEGER NOT NULL,"
    " reeks_grootte INTEGER NOT NULL,"
    " volgnummer INTEGER NOT NULL)",
    "CREATE INDEX oefening_per_naam ON oefening (naam, id)",
    "CREATE INDEX reeks_per_naam ON reeks (naam, status)",
};

// The step to version n + 1 is stappen[n - 1]: the statements that bring a
// file of version n up. A column added to a table that holds rows needs a
// default (ALTER TABLE ... ADD COLUMN ... NOT NULL DEFAULT ...).
using Stap = std::span<const char* const>;

// Version 2: the form of every exercise. A row written before it was an
// exercise of the game's own form, which the defaults say.
constexpr std::array naarVersie2 = {
    "ALTER TABLE oefening ADD COLUMN vanzelf INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE oefening ADD COLUMN achterstevoren INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE oefening ADD COLUMN luisteren INTEGER NOT NULL DEFAULT 0",
};

constexpr std::array<Stap, VoortgangSchema::versie - 1> stappen = {Stap(naarVersie2)};

bool voerUit(QSqlQuery& query, Stap opdrachten)
{
    for (const char* opdracht : opdrachten) {
        if (!query.exec(QString::fromLatin1(opdracht)))
            return false;
    }
    return true;
}

} // namespace

namespace VoortgangSchema
{

const QString eersteOefeningKolommen = QStringLiteral(
    "id, tijdstip, naam, cijfers, niveau, nummer, antwoord, juist, seconden_over, punten, score, "
    "reeks, reeks_grootte, volgnummer");
const QStringList vormKolommen{QStringLiteral("vanzelf"), QStringLiteral("achterstevoren"),
                               QStringLiteral("luisteren")};
const QString oefeningKolommen =
    eersteOefeningKolommen + QStringLiteral(", ") + vormKolommen.join(QStringLiteral(", "));
const QString reeksKolommen = QStringLiteral("id, naam, grootte, status");

bool maak(QSqlQuery& query)
{
    if (!voerUit(query, eersteTabellen))
        return false;
    for (const Stap stap : stappen) {
        if (!voerUit(query, stap))
            return false;
    }
    return true;
}

bool kanBijwerken(int van)
{
    return van >= 1 && van <= versie;
}

bool werkBij(QSqlQuery& query, int van)
{
    if (!kanBijwerken(van))
        return false;
    for (int v = van; v < versie; ++v) {
        if (!voerUit(query, stappen[static_cast<std::size_t>(v - 1)]))
            return false;
    }
    return zetVersie(query);
}

bool zetVersie(QSqlQuery& query)
{
    return query.exec(QStringLiteral("PRAGMA user_version=%1").arg(versie));
}

} // namespace VoortgangSchema
