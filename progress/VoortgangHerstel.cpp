#include "VoortgangHerstel.h"

#include "DataFile.h"
#include "OefeningRijen.h"
#include "SqliteBladen.h"
#include "VoortgangBestand.h"
#include "VoortgangSchema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSet>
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

struct Rij {
    QVariantList waarden;
};

// A row written before the form was kept has its first 14 fields only, also
// in a file that was brought up since: SQLite leaves old records as they were.
constexpr int oudeOefeningVelden = 14;
constexpr int oefeningVelden = 17;
constexpr int reeksVelden = 4;

bool isTekst(const QVariant& w)
{
    return w.typeId() == QMetaType::QString;
}

bool isGetal(const QVariant& w)
{
    return w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Int;
}

// An exercise whose every field came through the damage: a row torn by it
// may read back with its fields blank, zero or shifted, and would otherwise
// be shown as a series of its own.
bool isHeleOefening(const QVariantList& w)
{
    if (w.size() < oefeningVelden)
        return false;
    for (const int i : {1, 2, 5, 6}) {
        if (!isTekst(w[i]))
            return false;
    }
    for (int i = 3; i < oefeningVelden; ++i) {
        if (i != 5 && i != 6 && !isGetal(w[i]))
            return false;
    }
    for (int i = oudeOefeningVelden; i < oefeningVelden; ++i) {
        if (w[i].toLongLong() != 0 && w[i].toLongLong() != 1)
            return false;
    }
    const qint64 reeks = w[11].toLongLong();
    const qint64 grootte = w[12].toLongLong();
    const qint64 volgnummer = w[13].toLongLong();
    return QDateTime::fromString(w[1].toString(), Qt::ISODate).isValid() &&
           (w[7].toLongLong() == 0 || w[7].toLongLong() == 1) && reeks > 0 && grootte > 0 &&
           volgnummer >= 1 && volgnummer <= grootte;
}

bool isHeleReeks(const QVariantList& w)
{
    static const QSet<QString> standen{QStringLiteral("bezig"), QStringLiteral("af"),
                                       QStringLiteral("afgebroken")};
    return w.size() == reeksVelden && isTekst(w[1]) && isGetal(w[2]) && isTekst(w[3]) &&
           w[2].toLongLong() > 0 && standen.contains(w[3].toString());
}

// Adds the rows SQLite could no longer reach through the tree: those of the
// leaf pages that the rows read so far do not hold already.
void voegBladenToe(const QString& pad, QList<Rij>& oefeningen, QList<Rij>& reeksen)
{
    const auto sleutels = [](const QList<Rij>& rijen) {
        QSet<qint64> set;
        for (const Rij& rij : rijen)
            set.insert(rij.waarden.value(0).toLongLong());
        return set;
    };
    QSet<qint64> bekendeOefeningen = sleutels(oefeningen);
    QSet<qint64> bekendeReeksen = sleutels(reeksen);
    for (SqliteBladen::Rij& rij : SqliteBladen::lees(pad, VoortgangHerstel::maxRijen)) {
        // The key of both tables is the rowid; the record holds NULL for it.
        if (rij.waarden.isEmpty() || !rij.waarden[0].isNull())
            continue;
        rij.waarden[0] = rij.sleutel;
        if (rij.waarden.size() == oudeOefeningVelden) {
            while (rij.waarden.size() < oefeningVelden)
                rij.waarden.append(qint64(0));
        }
        if (rij.waarden.size() == oefeningVelden && isHeleOefening(rij.waarden)) {
            if (!bekendeOefeningen.contains(rij.sleutel)) {
                bekendeOefeningen.insert(rij.sleutel);
                oefeningen.append({rij.waarden});
            }
        } else if (isHeleReeks(rij.waarden) && !bekendeReeksen.contains(rij.sleutel)) {
            bekendeReeksen.insert(rij.sleutel);
            reeksen.append({rij.waarden});
        }
    }
}

// The names a damaged file is kept under: voortgang.sqlite.beschadigd, then
// .beschadigd.2 and on. Where all are taken the oldest gives way; nothing
// where something other than a plain file lies at one of them.
std::optional<QString> opzijNaam(const QString& pad)
{
    QString oudste;
    QDateTime oudsteTijd;
    for (int n = 1; n <= VoortgangHerstel::maxBewaard; ++n) {
        const QString naam = pad + QStringLiteral(".beschadigd") +
                             (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        const Soort soort = soortOp(naam);
        const Soort wal = soortOp(naam + QStringLiteral("-wal"));
        if (soort == Soort::Anders || wal == Soort::Anders)
            return std::nullopt;
        if (soort == Soort::Niets && wal == Soort::Niets)
            return naam;
        const QDateTime tijd =
            QFileInfo(soort == Soort::Niets ? naam + QStringLiteral("-wal") : naam).lastModified();
        if (oudste.isEmpty() || tijd < oudsteTijd) {
            oudste = naam;
            oudsteTijd = tijd;
        }
    }
    return oudste;
}

QString meldingPad(const QString& pad)
{
    return pad + QStringLiteral(".hersteld");
}

} // namespace

namespace VoortgangHerstel
{

Uitkomst vernieuw(const QString& pad, const QString& verbinding)
{
    Uitkomst uitkomst;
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
                               bewaar(reeksen, reeksVelden), false);
                // A file of version 1 has no form columns.
                const QString oefeningKolommen = VoortgangSchema::eersteOefeningKolommen +
                                                 QStringLiteral(", ") + vormVelden(oud);
                gelezen = leesWatKan(oud, QStringLiteral("oefening"), oefeningKolommen,
                                     bewaar(oefeningRijen, oefeningVelden), true);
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
    if (gelezen.fouten) {
        voegBladenToe(pad, oefeningRijen, reeksen);
        // A row that broke apart in the damage is left out.
        oefeningRijen.removeIf([](const Rij& rij) { return !isHeleOefening(rij.waarden); });
        reeksen.removeIf([](const Rij& rij) { return !isHeleReeks(rij.waarden); });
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
                        // A row the table refuses is left out.
                        invoer.exec();
                    }
                };
                if (ok) {
                    zetIn(QStringLiteral("reeks"), VoortgangSchema::reeksKolommen, reeksVelden,
                          reeksen);
                    zetIn(QStringLiteral("oefening"), VoortgangSchema::oefeningKolommen,
                          oefeningVelden, oefeningRijen);
                    // Series whose own row was lost: what their exercises tell.
                    ok = query.exec(
                        QStringLiteral("INSERT OR IGNORE INTO reeks (id, naam, grootte, status) "
                                       "SELECT reeks, min(naam), max(reeks_grootte), "
                                       "CASE WHEN max(volgnummer) >= max(reeks_grootte) THEN 'af' "
                                       "ELSE 'afgebroken' END FROM oefening GROUP BY reeks"));
                    // A series that lost answers in the damage was not played
                    // to its end as far as the history can tell.
                    ok = ok && (!gelezen.fouten ||
                                query.exec(QStringLiteral(
                                    "UPDATE reeks SET status = 'afgebroken' WHERE status = 'af' "
                                    "AND grootte > (SELECT count(DISTINCT volgnummer) FROM "
                                    "oefening WHERE oefening.reeks = reeks.id)")));
                    ok = ok && query.exec(QStringLiteral("SELECT count(*) FROM oefening")) &&
                         query.next();
                    if (ok)
                        uitkomst.gelezen = query.value(0).toInt();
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

    if (ok && gelezen.fouten) {
        // A file read whole is in the new one. A damaged one is kept aside,
        // for whoever can still get more out of it; one that cannot be
        // (something else in the way) is not given up for the part that
        // could be read.
        const std::optional<QString> opzij = opzijNaam(pad);
        ok = opzij.has_value();
        for (const char* deel : {"", "-wal"}) {
            const QString achter = QLatin1String(deel);
            if (!ok)
                break;
            QFile::remove(*opzij + achter);
            if (soortOp(pad + achter) != Soort::Niets)
                ok = QFile::rename(pad + achter, *opzij + achter);
        }
        if (ok)
            uitkomst.bewaard = *opzij;
    }
    if (ok) {
        for (const char* deel : {"", "-wal", "-shm", "-journal"})
            QFile::remove(pad + QLatin1String(deel));
        ok = QFile::rename(nieuw, pad);
    }
    if (!ok) {
        QFile::remove(nieuw);
        return uitkomst;
    }
    uitkomst.soort = Uitkomst::Soort::Vernieuwd;
    if (!uitkomst.bewaard.isEmpty()) {
        const QJsonObject melding{{QStringLiteral("gelezen"), uitkomst.gelezen},
                                  {QStringLiteral("bewaard"), uitkomst.bewaard}};
        replaceFile(meldingPad(pad), QJsonDocument(melding).toJson(QJsonDocument::Compact));
    }
    return uitkomst;
}

std::optional<Melding> leesMelding(const QString& pad)
{
    const auto inhoud = readDataFile(meldingPad(pad), 64 * 1024, Overlong::Refuse, Links::Refuse);
    if (!inhoud)
        return std::nullopt;
    const QJsonObject melding = QJsonDocument::fromJson(*inhoud).object();
    const QString bewaard = melding.value(QStringLiteral("bewaard")).toString();
    if (bewaard.isEmpty())
        return std::nullopt;
    return Melding{melding.value(QStringLiteral("gelezen")).toInt(), bewaard};
}

void vergeetMelding(const QString& pad)
{
    if (soortOp(meldingPad(pad)) == Soort::GewoonBestand)
        QFile::remove(meldingPad(pad));
}

} // namespace VoortgangHerstel
