#include "VoortgangDatabase.h"

#include "AndereGeschiedenissen.h"
#include "ComputerFolder.h"
#include "OefeningRijen.h"
#include "Samenvoegen.h"
#include "Wismerken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace
{

const QString bestandsNaam = QStringLiteral("voortgang.sqlite");
constexpr int schemaVersie = 1;

// SQLite's primary result codes that matter here.
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadOnly = 8;

// A lock held by another program must not hold up the answer check: a write
// that cannot have the file at once is kept for later instead.
const QString gewoneOpties = QStringLiteral("QSQLITE_BUSY_TIMEOUT=50");

const char* const schema[] = {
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

const QString oefeningKolommen = QStringLiteral(
    "id, tijdstip, naam, cijfers, niveau, nummer, antwoord, juist, seconden_over, punten, score, "
    "reeks, reeks_grootte, volgnummer");
const QString reeksKolommen = QStringLiteral("id, naam, grootte, status");

int foutCode(const QSqlError& fout)
{
    // Extended result codes carry the primary code in their low byte.
    bool ok = false;
    const int code = fout.nativeErrorCode().toInt(&ok);
    if (ok)
        return code & 0xFF;
    return fout.type() == QSqlError::NoError ? 0 : -1;
}

bool isBezet(int code)
{
    return code == sqliteBusy || code == sqliteLocked;
}

// An empty text is stored as one: a null QString would be bound as NULL.
QString tekst(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Without following a link: what lies at the name itself.
enum class Soort { Niets, GewoonBestand, Anders };

Soort soortOp(const QString& pad)
{
    const QFileInfo info(pad);
    if (info.isSymLink())
        return Soort::Anders;
    if (!info.exists())
        return Soort::Niets;
    return info.isFile() ? Soort::GewoonBestand : Soort::Anders;
}

QString nieuweVerbindingsNaam()
{
    static std::atomic<int> teller{0};
    return QStringLiteral("voortgang-%1").arg(++teller);
}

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

VoortgangDatabase::VoortgangDatabase(QString map, Schijf schijf)
    : m_dataMap(std::move(map)), m_verbinding(nieuweVerbindingsNaam())
{
    m_netwerk = schijf == Schijf::Bepalen ? gedeeldMetAndereComputers(m_dataMap)
                                          : schijf == Schijf::Netwerk;
    m_map = m_netwerk && !m_dataMap.isEmpty()
                ? m_dataMap + QStringLiteral("/computers/") + computerNaam()
                : m_dataMap;
    if (m_netwerk)
        m_andere = std::make_unique<AndereGeschiedenissen>();
}

VoortgangDatabase::~VoortgangDatabase()
{
    sluit();
}

QString VoortgangDatabase::standaardMap()
{
    // The scores of an installed game live in the same folder.
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return basis.isEmpty() ? QString() : basis + QStringLiteral("/onthoudtal");
}

QString VoortgangDatabase::pad() const
{
    return m_map + QLatin1Char('/') + bestandsNaam;
}

QSqlDatabase VoortgangDatabase::verbinding() const
{
    return QSqlDatabase::database(m_verbinding, false);
}

bool VoortgangDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_verbinding) && verbinding().isOpen();
}

bool VoortgangDatabase::bestaatNog() const
{
    return soortOp(pad()) == Soort::GewoonBestand;
}

bool VoortgangDatabase::alleenGewoneBestanden() const
{
    for (const char* deel : {"", "-wal", "-shm", "-journal"}) {
        if (soortOp(pad() + QLatin1String(deel)) == Soort::Anders)
            return false;
    }
    return true;
}

void VoortgangDatabase::sluit()
{
    if (!QSqlDatabase::contains(m_verbinding))
        return;
    {
        QSqlDatabase db = verbinding();
        // A copy of the file alone, or a lost -wal, must not lose the
        // session. Closing the last connection would do the same, but not
        // while the progress window of another process has it open.
        if (db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_verbinding);
}

VoortgangDatabase::Opening VoortgangDatabase::open()
{
    sluit();
    if (m_map.isEmpty() || !maakEigenSchrijfMap(m_dataMap, m_map) || !alleenGewoneBestanden())
        return Opening::Onbruikbaar;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        db.setConnectOptions(gewoneOpties);
    }
    const bool bestond = QFileInfo::exists(pad());
    const Controle controle = bestond ? controleer() : Controle::Leeg;
    Opening opening = Opening::Onbruikbaar;
    switch (controle) {
    case Controle::Goed:
        opening = Opening::Klaar;
        break;
    case Controle::Bezet:
        return Opening::Bezet;
    case Controle::Leeg:
        if (maakSchema()) {
            opening = Opening::Klaar;
            break;
        }
        if (isBezet(m_laatsteFout))
            return Opening::Bezet;
        opening = vernieuw();
        break;
    case Controle::Stuk:
        opening = vernieuw();
        break;
    }
    if (m_netwerk && (opening == Opening::Klaar || opening == Opening::Vernieuwd))
        pasWismerkenToe();
    return opening;
}

QString VoortgangDatabase::journalModus() const
{
    return m_netwerk ? QStringLiteral("PRAGMA journal_mode=DELETE")
                     : QStringLiteral("PRAGMA journal_mode=WAL");
}

VoortgangDatabase::Controle VoortgangDatabase::controleer()
{
    QSqlDatabase db = verbinding();
    if (!db.open()) {
        m_laatsteFout = foutCode(db.lastError());
        return isBezet(m_laatsteFout) ? Controle::Bezet : Controle::Stuk;
    }
    QSqlQuery query(db);
    const auto mislukt = [&] {
        m_laatsteFout = foutCode(query.lastError());
        return isBezet(m_laatsteFout) ? Controle::Bezet : Controle::Stuk;
    };
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return mislukt();
    if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
        return Controle::Stuk;
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return mislukt();
    const int objecten = query.value(0).toInt();
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return mislukt();
    const int versie = query.value(0).toInt();
    if (objecten == 0 && versie == 0)
        return Controle::Leeg;
    if (versie != schemaVersie)
        return Controle::Stuk;
    // A real write: a file that cannot be written is renewed as one that
    // can, while it can still be read.
    if (!query.exec(journalModus()))
        return mislukt();
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return mislukt();
    if (!query.exec(QStringLiteral("PRAGMA user_version=%1").arg(schemaVersie)) ||
        !query.exec(QStringLiteral("COMMIT"))) {
        const Controle uitkomst = mislukt();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return uitkomst;
    }
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_laatsteFout = 0;
    return Controle::Goed;
}

bool VoortgangDatabase::maakSchema()
{
    QSqlDatabase db = verbinding();
    if (!db.isOpen() && !db.open()) {
        m_laatsteFout = foutCode(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    bool ok = query.exec(journalModus()) && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const char* opdracht : schema)
        ok = ok && query.exec(QString::fromLatin1(opdracht));
    ok = ok && query.exec(QStringLiteral("PRAGMA user_version=%1").arg(schemaVersie)) &&
         query.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        m_laatsteFout = foutCode(query.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_laatsteFout = 0;
    return true;
}

VoortgangDatabase::Opening VoortgangDatabase::vernieuw()
{
    sluit();
    struct Rij {
        QVariantList waarden;
    };
    QList<Rij> reeksen;
    QList<Rij> oefeningRijen;
    Leesuitkomst gelezen;
    {
        const QString lezer = m_verbinding + QStringLiteral("-lezer");
        {
            QSqlDatabase oud = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lezer);
            oud.setDatabaseName(pad());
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
                const Leesuitkomst r = leesWatKan(oud, QStringLiteral("reeks"), reeksKolommen,
                                                  bewaar(reeksen, 4), false);
                gelezen = leesWatKan(oud, QStringLiteral("oefening"), oefeningKolommen,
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
    if (gelezen.bezet) {
        // Another program holds the file: it is not renewed from a part.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        db.setConnectOptions(gewoneOpties);
        db.open();
        return Opening::Bezet;
    }

    // The new file is made beside the old one and takes its place whole.
    const QString nieuw = pad() + QStringLiteral(".nieuw");
    bool ok = true;
    for (const QString& rest : {nieuw, nieuw + QStringLiteral("-journal")}) {
        // Removing a link or a pipe takes away the name, not what it
        // points at; a folder stays and the file is not renewed.
        QFile::remove(rest);
        ok = ok && soortOp(rest) == Soort::Niets;
    }
    if (ok) {
        ok = false;
        const QString schrijver = m_verbinding + QStringLiteral("-schrijver");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), schrijver);
            db.setDatabaseName(nieuw);
            if (db.open()) {
                QSqlQuery query(db);
                ok = query.exec(QStringLiteral("BEGIN"));
                for (const char* opdracht : schema)
                    ok = ok && query.exec(QString::fromLatin1(opdracht));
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
                    zetIn(QStringLiteral("reeks"), reeksKolommen, 4, reeksen);
                    zetIn(QStringLiteral("oefening"), oefeningKolommen, 14, oefeningRijen);
                    // Series whose own row was lost: what their exercises tell.
                    ok = query.exec(
                        QStringLiteral("INSERT OR IGNORE INTO reeks (id, naam, grootte, status) "
                                       "SELECT reeks, min(naam), max(reeks_grootte), "
                                       "CASE WHEN max(volgnummer) >= max(reeks_grootte) THEN 'af' "
                                       "ELSE 'afgebroken' END FROM oefening GROUP BY reeks"));
                }
                ok = ok && query.exec(QStringLiteral("PRAGMA user_version=%1").arg(schemaVersie)) &&
                     query.exec(QStringLiteral("COMMIT"));
                if (!ok)
                    m_laatsteFout = foutCode(query.lastError());
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(schrijver);
    }

    if (ok) {
        // A file read whole is in the new one. Of a damaged one, the last
        // is kept aside, for whoever can still get more out of it.
        const QString opzij = pad() + QStringLiteral(".beschadigd");
        for (const char* deel : {"", "-wal"}) {
            const QString naam = QLatin1String(deel);
            QFile::remove(opzij + naam);
            // A damaged file that cannot be kept aside (a folder in the way)
            // is not given up for the part that could be read.
            if (gelezen.fouten && soortOp(pad() + naam) != Soort::Niets)
                ok = ok && QFile::rename(pad() + naam, opzij + naam);
        }
        if (ok) {
            for (const char* deel : {"", "-wal", "-shm", "-journal"})
                QFile::remove(pad() + QLatin1String(deel));
            ok = QFile::rename(nieuw, pad());
        }
    }
    if (!ok) {
        QFile::remove(nieuw);
        // Still worth showing what is there.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
            db.setDatabaseName(pad());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + gewoneOpties);
            if (QFileInfo::exists(pad()) && db.open())
                return Opening::AlleenLezen;
        }
        sluit();
        return Opening::Onbruikbaar;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        db.setConnectOptions(gewoneOpties);
    }
    return controleer() == Controle::Goed ? Opening::Vernieuwd : Opening::Onbruikbaar;
}

bool VoortgangDatabase::schrijf(const Oefenverslag& v, bool nieuweReeks)
{
    if (!isOpen()) {
        m_laatsteFout = -1;
        return false;
    }
    QSqlDatabase db = verbinding();
    QSqlQuery query(db);
    bool ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (ok && nieuweReeks) {
        // A series of this player still running was left for this one.
        query.prepare(QStringLiteral(
            "UPDATE reeks SET status = 'afgebroken' WHERE naam = ? AND status = 'bezig'"));
        query.addBindValue(tekst(v.naam));
        ok = query.exec();
        query.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO reeks (id, naam, grootte, status) VALUES (?, ?, ?, 'bezig')"));
        query.addBindValue(v.reeks);
        query.addBindValue(tekst(v.naam));
        query.addBindValue(v.reeksGrootte);
        ok = ok && query.exec();
    }
    if (ok) {
        query.prepare(QStringLiteral(
            "INSERT INTO oefening (tijdstip, naam, cijfers, niveau, nummer, antwoord, juist, "
            "seconden_over, punten, score, reeks, reeks_grootte, volgnummer) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(tekst(v.tijdstip.toString(Qt::ISODate)));
        query.addBindValue(tekst(v.naam));
        query.addBindValue(v.cijfers);
        query.addBindValue(v.niveau);
        query.addBindValue(tekst(v.nummer));
        query.addBindValue(tekst(v.antwoord));
        query.addBindValue(v.juist ? 1 : 0);
        query.addBindValue(v.secondenOver);
        query.addBindValue(v.punten);
        query.addBindValue(v.score);
        query.addBindValue(v.reeks);
        query.addBindValue(v.reeksGrootte);
        query.addBindValue(v.volgnummer);
        ok = query.exec();
    }
    if (ok && v.volgnummer >= v.reeksGrootte) {
        query.prepare(QStringLiteral("UPDATE reeks SET status = 'af' WHERE id = ?"));
        query.addBindValue(v.reeks);
        ok = query.exec();
    }
    ok = ok && query.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        m_laatsteFout = foutCode(query.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    m_laatsteFout = 0;
    return true;
}

bool VoortgangDatabase::markeerAfgebroken(qint64 reeks)
{
    if (!isOpen())
        return false;
    QSqlQuery query(verbinding());
    query.prepare(
        QStringLiteral("UPDATE reeks SET status = 'afgebroken' WHERE id = ? AND status = 'bezig'"));
    query.addBindValue(reeks);
    const bool ok = query.exec();
    m_laatsteFout = ok ? 0 : foutCode(query.lastError());
    return ok;
}

bool VoortgangDatabase::wis(const QString& naam)
{
    if (m_netwerk) {
        // The other computers' files are theirs to write: they, and every
        // reader meanwhile, go by the mark.
        if (!maakEigenSchrijfMap(m_dataMap, m_map) ||
            !legWismerk(m_map, naam, QDateTime::currentDateTimeUtc()))
            return false;
        if (!isOpen() && QFileInfo::exists(pad()))
            open();
        if (isOpen())
            wisEigen(naam);
        return true;
    }
    return wisEigen(naam);
}

bool VoortgangDatabase::wisEigen(const QString& naam)
{
    if (!isOpen())
        return false;
    QSqlDatabase db = verbinding();
    QSqlQuery query(db);
    // Erased means gone from the file too, not only from the tables.
    query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    bool ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& tabel : {QStringLiteral("oefening"), QStringLiteral("reeks")}) {
        query.prepare(QStringLiteral("DELETE FROM ") + tabel + QStringLiteral(" WHERE naam = ?"));
        query.addBindValue(naam);
        ok = ok && query.exec();
    }
    ok = ok && query.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        m_laatsteFout = foutCode(query.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    m_laatsteFout = 0;
    return true;
}

QStringList VoortgangDatabase::eigenNamen() const
{
    QStringList namen;
    if (!isOpen())
        return namen;
    QSqlQuery query(verbinding());
    if (!query.exec(QStringLiteral(
            "SELECT DISTINCT naam FROM oefening ORDER BY naam COLLATE NOCASE, naam"))) {
        m_laatsteFout = foutCode(query.lastError());
        return namen;
    }
    while (query.next())
        namen.append(query.value(0).toString());
    return namen;
}

QList<Oefenverslag> VoortgangDatabase::eigenOefeningen(const QString& naam) const
{
    if (!isOpen())
        return {};
    return leesOefeningen(verbinding(), naam);
}

QStringList VoortgangDatabase::wismerkMappen() const
{
    return QStringList{m_map} + andereComputerMappen(m_dataMap, m_map);
}

QList<QList<Oefenverslag>> VoortgangDatabase::andereBestanden() const
{
    // A file left at the top by a game that kept one file for all computers
    // is read as one more computer's.
    QStringList bestanden{m_dataMap + QLatin1Char('/') + bestandsNaam};
    for (const QString& map : andereComputerMappen(m_dataMap, m_map))
        bestanden.append(map + QLatin1Char('/') + bestandsNaam);
    // This computer's own, where it is not open (a window only looking).
    if (!isOpen())
        bestanden.append(pad());
    return m_andere->lees(bestanden);
}

QStringList VoortgangDatabase::namen() const
{
    if (!m_netwerk)
        return eigenNamen();
    const QList<Wismerk> merken = leesWismerken(wismerkMappen());
    QSet<QString> gezien;
    QStringList namen;
    const auto neem = [&](const Oefenverslag& v) {
        if (!gezien.contains(v.naam) && !isGewist(v, merken)) {
            gezien.insert(v.naam);
            namen.append(v.naam);
        }
    };
    for (const QString& naam : eigenNamen()) {
        if (!merken.isEmpty()) {
            for (const Oefenverslag& v : eigenOefeningen(naam))
                neem(v);
        } else {
            gezien.insert(naam);
            namen.append(naam);
        }
    }
    for (const QList<Oefenverslag>& rijen : andereBestanden())
        for (const Oefenverslag& v : rijen)
            neem(v);
    std::sort(namen.begin(), namen.end(), naamVoor);
    return namen;
}

QList<Oefenverslag> VoortgangDatabase::oefeningen(const QString& naam) const
{
    if (!m_netwerk)
        return eigenOefeningen(naam);
    const QList<Wismerk> merken = leesWismerken(wismerkMappen());
    const auto bewaar = [&](const QList<Oefenverslag>& rijen) {
        QList<Oefenverslag> uit;
        for (const Oefenverslag& v : rijen)
            if (v.naam == naam && !isGewist(v, merken))
                uit.append(v);
        return uit;
    };
    QList<QList<Oefenverslag>> bestanden;
    for (const QList<Oefenverslag>& rijen : andereBestanden())
        bestanden.append(bewaar(rijen));
    bestanden.append(bewaar(eigenOefeningen(naam)));
    return voegSamen(bestanden);
}

void VoortgangDatabase::pasWismerkenToe()
{
    const QList<Wismerk> merken = leesWismerken(wismerkMappen());
    QStringList geraakt;
    for (const QString& naam : eigenNamen()) {
        const QByteArray hash = wisHash(naam);
        if (std::any_of(merken.cbegin(), merken.cend(),
                        [&](const Wismerk& merk) { return merk.naamHash == hash; }))
            geraakt.append(naam);
    }
    if (geraakt.isEmpty())
        return;
    QSqlDatabase db = verbinding();
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return; // busy: readers go by the marks until the next opening
    bool ok = true;
    for (const QString& naam : std::as_const(geraakt)) {
        QSqlQuery rijen(db);
        rijen.prepare(QStringLiteral("SELECT id, tijdstip FROM oefening WHERE naam = ?"));
        rijen.addBindValue(naam);
        ok = ok && rijen.exec();
        QList<qint64> weg;
        Oefenverslag v;
        v.naam = naam;
        while (ok && rijen.next()) {
            v.tijdstip = QDateTime::fromString(rijen.value(1).toString(), Qt::ISODate);
            if (isGewist(v, merken))
                weg.append(rijen.value(0).toLongLong());
        }
        QSqlQuery wis(db);
        wis.prepare(QStringLiteral("DELETE FROM oefening WHERE id = ?"));
        for (const qint64 id : std::as_const(weg)) {
            wis.bindValue(0, id);
            ok = ok && wis.exec();
        }
        if (!weg.isEmpty()) {
            wis.prepare(QStringLiteral("DELETE FROM reeks WHERE naam = ? AND id NOT IN "
                                       "(SELECT reeks FROM oefening WHERE naam = ?)"));
            wis.addBindValue(naam);
            wis.addBindValue(naam);
            ok = ok && wis.exec();
        }
    }
    if (!ok || !query.exec(QStringLiteral("COMMIT")))
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}
