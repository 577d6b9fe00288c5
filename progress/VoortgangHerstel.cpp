#include "VoortgangHerstel.h"

#include "VoortgangBestand.h"
#include "VoortgangSchema.h"

#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <optional>

using namespace VoortgangBestand;

namespace
{

// Reads the rows of a table that can still be read from a damaged file: a
// scan in key order that, where it breaks off, looks key by key for the next
// row it can reach (for tables whose keys are counted from 1).
struct Leesuitkomst {
    bool fouten = false; // some rows could not be read
    bool bezet = false;  // another program held the file: nothing may be concluded
};

Leesuitkomst leesWatKan(QSqlDatabase& db, const QString& tabel, const QString& kolommen,
                        const std::function<void(const QSqlQuery&)>& rij, bool sleutelsZoeken)
{
    Leesuitkomst uitkomst;
    qint64 hoogste = -1;
    {
        QSqlQuery max(db);
        if (max.exec(QStringLiteral("SELECT max(id) FROM ") + tabel) && max.next())
            hoogste = max.value(0).toLongLong();
    }
    // Without a known highest key the search gives up after a long empty
    // stretch.
    constexpr qint64 zoekAfstand = 20000;
    qint64 vanaf = 0;
    while (true) {
        std::optional<qint64> laatste;
        {
            QSqlQuery scan(db);
            scan.setForwardOnly(true);
            // The first pass walks the table from its first leaf without
            // a seek: in a file cut short, seeking fails at once while a
            // plain walk reads every row up to the cut.
            if (vanaf == 0) {
                scan.prepare(QStringLiteral("SELECT ") + kolommen + QStringLiteral(" FROM ") +
                             tabel);
            } else {
                scan.prepare(QStringLiteral("SELECT ") + kolommen + QStringLiteral(" FROM ") +
                             tabel + QStringLiteral(" WHERE id >= ? ORDER BY id"));
                scan.addBindValue(vanaf);
            }
            if (scan.exec()) {
                while (scan.next()) {
                    laatste = scan.value(0).toLongLong();
                    rij(scan);
                }
            }
            if (!scan.lastError().isValid())
                return uitkomst;
            uitkomst.fouten = true;
            if (isBezet(foutCode(scan.lastError()))) {
                uitkomst.bezet = true;
                return uitkomst;
            }
        }
        if (!sleutelsZoeken)
            return uitkomst;
        const qint64 begin = laatste ? *laatste + 1 : vanaf + 1;
        const qint64 grens = hoogste >= 0 ? hoogste : begin + zoekAfstand;
        qint64 gevonden = -1;
        QSqlQuery los(db);
        los.prepare(QStringLiteral("SELECT id FROM ") + tabel + QStringLiteral(" WHERE id = ?"));
        // Where not even a row just read can be sought, no key can: the
        // search would only spend its whole stretch on errors.
        if (laatste) {
            los.bindValue(0, *laatste);
            if (!los.exec() || !los.next())
                return uitkomst;
        }
        for (qint64 sleutel = begin; sleutel <= grens && gevonden < 0; ++sleutel) {
            los.bindValue(0, sleutel);
            if (los.exec() && los.next())
                gevonden = sleutel;
        }
        if (gevonden < 0)
            return uitkomst;
        vanaf = gevonden;
    }
}

} // namespace

namespace VoortgangHerstel
{

Uitkomst vernieuw(const QString& pad, const QString& verbinding)
{
    Uitkomst uitkomst;
    struct Rij {
        QVariantList waarden;
    };
    QList<Rij> reeksen;
    QList<Rij> oefeningRijen;
    Leesuitkomst gelezen;
    {
        const QString lezer = verbinding + QStringLiteral("-lezer");
        {
            QSqlDatabase oud = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lezer);
            oud.setDatabaseName(pad);
            oud.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + gewoneOpties);
            if (oud.open()) {
                // SQLite refuses a file cut shorter than its header says;
                // this lets the rows still there be read.
                QSqlQuery(oud).exec(QStringLiteral("PRAGMA writable_schema=ON"));
                const auto bewaar = [](QList<Rij>& doel, int kolommen) {
                    return [&doel, kolommen](const QSqlQuery& q) {
                        Rij rij;
                        for (int i = 0; i < kolommen; ++i)
                            rij.waarden.append(q.value(i));
                        doel.append(rij);
                    };
                };
                const Leesuitkomst r =
                    leesWatKan(oud, QStringLiteral("reeks"), VoortgangSchema::reeksKolommen,
                               bewaar(reeksen, 4), false);
                gelezen =
                    leesWatKan(oud, QStringLiteral("oefening"), VoortgangSchema::oefeningKolommen,
                               bewaar(oefeningRijen, 14), true);
                gelezen.fouten = gelezen.fouten || r.fouten;
                gelezen.bezet = gelezen.bezet || r.bezet;
                oud.close();
            } else {
                gelezen.fouten = true;
                gelezen.bezet = isBezet(foutCode(oud.lastError()));
            }
        }
        QSqlDatabase::removeDatabase(lezer);
    }
    // Another program holds the file: it is not renewed from a part.
    if (gelezen.bezet) {
        uitkomst.soort = Uitkomst::Soort::Bezet;
        return uitkomst;
    }

    // The new file is made beside the old one and takes its place whole.
    const QString nieuw = pad + QStringLiteral(".nieuw");
    bool ok = true;
    for (const QString& rest : {nieuw, nieuw + QStringLiteral("-journal")}) {
        // Removing a link or a pipe takes away the name, not what it
        // points at; a folder stays and the file is not renewed.
        QFile::remove(rest);
        ok = ok && soortOp(rest) == Soort::Niets;
    }
    if (ok) {
        ok = false;
        const QString schrijver = verbinding + QStringLiteral("-schrijver");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), schrijver);
            db.setDatabaseName(nieuw);
            if (db.open()) {
                QSqlQuery query(db);
                ok = query.exec(QStringLiteral("BEGIN"));
                ok = ok && VoortgangSchema::maak(query);
                const auto zetIn = [&](const QString& tabel, const QString& kolommen, int aantal,
                                       const QList<Rij>& rijen) {
                    QSqlQuery invoer(db);
                    QStringList vraagtekens;
                    for (int i = 0; i < aantal; ++i)
                        vraagtekens.append(QStringLiteral("?"));
                    invoer.prepare(QStringLiteral("INSERT OR IGNORE INTO ") + tabel +
                                   QStringLiteral(" (") + kolommen + QStringLiteral(") VALUES (") +
                                   vraagtekens.join(QLatin1Char(',')) + QLatin1Char(')'));
                    for (const Rij& rij : rijen) {
                        for (int i = 0; i < aantal; ++i)
                            invoer.bindValue(i, rij.waarden.value(i));
                        // A row that broke apart in the damage is left out.
                        invoer.exec();
                    }
                };
                if (ok) {
                    zetIn(QStringLiteral("reeks"), VoortgangSchema::reeksKolommen, 4, reeksen);
                    zetIn(QStringLiteral("oefening"), VoortgangSchema::oefeningKolommen, 14,
                          oefeningRijen);
                    // Series whose own row was lost: what their exercises tell.
                    ok = query.exec(
                        QStringLiteral("INSERT OR IGNORE INTO reeks (id, naam, grootte, status) "
                                       "SELECT reeks, min(naam), max(reeks_grootte), "
                                       "CASE WHEN max(volgnummer) >= max(reeks_grootte) THEN 'af' "
                                       "ELSE 'afgebroken' END FROM oefening GROUP BY reeks"));
                }
                ok =
                    ok && VoortgangSchema::zetVersie(query) && query.exec(QStringLiteral("COMMIT"));
                if (!ok)
                    uitkomst.fout = foutCode(query.lastError());
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(schrijver);
    }

    if (ok) {
        // A file read whole is in the new one. Of a damaged one, the last
        // is kept aside, for whoever can still get more out of it.
        const QString opzij = pad + QStringLiteral(".beschadigd");
        for (const char* deel : {"", "-wal"}) {
            const QString achter = QLatin1String(deel);
            QFile::remove(opzij + achter);
            // A damaged file that cannot be kept aside (a folder in the way)
            // is not given up for the part that could be read.
            if (gelezen.fouten && soortOp(pad + achter) != Soort::Niets)
                ok = ok && QFile::rename(pad + achter, opzij + achter);
        }
        if (ok) {
            for (const char* deel : {"", "-wal", "-shm", "-journal"})
                QFile::remove(pad + QLatin1String(deel));
            ok = QFile::rename(nieuw, pad);
        }
    }
    if (!ok) {
        QFile::remove(nieuw);
        return uitkomst;
    }
    uitkomst.soort = Uitkomst::Soort::Vernieuwd;
    return uitkomst;
}

} // namespace VoortgangHerstel
