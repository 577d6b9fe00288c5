/*
 * Keeps the practice history in an SQLite file, one named Qt connection per object. open() closes
 * what was open, has controleer judge the file, and from that verdict creates the schema, repairs
 * the file through VoortgangHerstel, or opens it read-only. Writes run in a transaction and leave
 * their result code in m_laatsteFout. On a shared disk the object writes only this computer's own
 * file, while m_thuis joins in the other computers' histories for reading and keeps the erase
 * marks.
 */
#include "VoortgangDatabase.h"

#include "ComputerFolder.h"
#include "Netwerkthuis.h"
#include "OefeningRijen.h"
#include "VoortgangBestand.h"
#include "VoortgangHerstel.h"
#include "VoortgangSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

using namespace VoortgangBestand;

namespace
{

// An empty text is stored as one: a null QString would be bound as NULL.
QString tekst(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString nieuweVerbindingsNaam()
{
    // Qt keeps connections by name for the whole process, so two objects with one name would take
    // over each other's connection.
    static std::atomic<int> teller{0};
    return QStringLiteral("voortgang-%1").arg(++teller);
}

} // namespace

VoortgangDatabase::VoortgangDatabase(QString map, Schijf schijf)
    : m_dataMap(std::move(map)), m_verbinding(nieuweVerbindingsNaam())
{
    // The kind of disk is settled first, as the folder, the journal mode and the existence of
    // m_thuis all follow from it. On a network disk the file lies in a folder under computers/,
    // elsewhere directly in the data folder.
    m_netwerk = schijf == Schijf::Bepalen ? gedeeldMetAndereComputers(m_dataMap)
                                          : schijf == Schijf::Netwerk;
    m_map = m_netwerk && !m_dataMap.isEmpty()
                ? m_dataMap + QStringLiteral("/computers/") + computerNaam()
                : m_dataMap;
    if (m_netwerk)
        m_thuis = std::make_unique<Netwerkthuis>(m_dataMap, m_map);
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
    return m_map + QLatin1Char('/') + VoortgangBestand::naam;
}

QSqlDatabase VoortgangDatabase::verbinding() const
{
    // With false Qt does not open a closed connection as a side effect, which would make isOpen()
    // answer true for it.
    return QSqlDatabase::database(m_verbinding, false);
}

bool VoortgangDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_verbinding) && verbinding().isOpen();
}

bool VoortgangDatabase::bestaatNog() const
{
    // An open connection does not tell that its file was removed or replaced by a link, so the
    // name itself is looked at.
    return soortOp(pad()) == Soort::GewoonBestand;
}

bool VoortgangDatabase::alleenGewoneBestanden() const
{
    // SQLite finds these companions by name beside the file, so a link or folder at one of them
    // rules out opening as much as one at the file itself. A missing one is no objection.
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
        // This copy has to be gone before removeDatabase below, as Qt requires that no object
        // still uses the connection; hence the inner block.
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
    m_opening = openBestand();
    return m_opening;
}

VoortgangDatabase::Opening VoortgangDatabase::openBestand()
{
    sluit();
    if (m_map.isEmpty() || !maakEigenSchrijfMap(m_dataMap, m_map) || !alleenGewoneBestanden())
        return Opening::Onbruikbaar;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        db.setConnectOptions(gewoneOpties);
    }
    // Looked up before SQLite opens the name, since that can create the file.
    const bool bestond = QFileInfo::exists(pad());
    const Controle controle = bestond ? controleer() : Controle::Leeg;
    Opening opening = Opening::Onbruikbaar;
    switch (controle) {
    case Controle::Goed:
        opening = Opening::Klaar;
        break;
    case Controle::Bezet:
        return Opening::Bezet;
    case Controle::Nieuwer: {
        // Nothing of this game's goes into it, not even a journal mode.
        sluit();
        // Connection options count only at opening, so read-only takes a fresh connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + gewoneOpties);
        return db.open() ? Opening::Nieuwer : Opening::Onbruikbaar;
    }
    case Controle::Leeg:
        if (maakSchema()) {
            opening = Opening::Klaar;
            break;
        }
        // A lock is no damage: the file is left as it is for a later opening instead of being
        // renewed.
        if (isBezet(m_laatsteFout))
            return Opening::Bezet;
        opening = vernieuw();
        break;
    case Controle::Stuk:
        opening = vernieuw();
        break;
    }
    // Only a file opened for writing can lose its marked rows; a newer game's file and one open
    // for reading only are left alone.
    if (m_netwerk && (opening == Opening::Klaar || opening == Opening::Vernieuwd))
        m_thuis->pasWismerkenToe(verbinding(), eigenNamen());
    return opening;
}

QString VoortgangDatabase::journalModus() const
{
    // WAL needs memory shared by all processes that use the file, which computers on a network
    // disk do not have; there the rollback journal serves.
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
    // Takes the error of the last statement, so it must run before query is used again. Busy is
    // kept apart because Stuk leads to a renewal of the file.
    const auto mislukt = [&] {
        m_laatsteFout = foutCode(query.lastError());
        return isBezet(m_laatsteFout) ? Controle::Bezet : Controle::Stuk;
    };
    // Before anything else: a newer game's file, damaged or not, is that
    // game's to repair or change.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return mislukt();
    const int versie = query.value(0).toInt();
    if (versie > VoortgangSchema::versie)
        return Controle::Nieuwer;
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return mislukt();
    if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
        return Controle::Stuk;
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return mislukt();
    const int objecten = query.value(0).toInt();
    // A file of zero bytes has version 0 and no objects: it needs a schema, not a repair. Version
    // 0 with objects in it goes on to kanBijwerken.
    if (objecten == 0 && versie == 0)
        return Controle::Leeg;
    if (!VoortgangSchema::kanBijwerken(versie))
        return Controle::Stuk;
    // A real write: a file that cannot be written is renewed as one that
    // can, while it can still be read.
    if (!query.exec(journalModus()))
        return mislukt();
    // IMMEDIATE takes the write lock at once, so another writer shows up here and not halfway
    // through the update. The journal mode comes before it, as SQLite cannot switch to or from WAL
    // inside a transaction.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return mislukt();
    if (!VoortgangSchema::werkBij(query, versie) || !query.exec(QStringLiteral("COMMIT"))) {
        const Controle uitkomst = mislukt();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return uitkomst;
    }
    // This setting belongs to the connection and not to the file, so it is set again at each
    // opening.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_laatsteFout = 0;
    return Controle::Goed;
}

bool VoortgangDatabase::maakSchema()
{
    QSqlDatabase db = verbinding();
    // For a file that did not exist controleer was not called, and the connection is still closed.
    if (!db.isOpen() && !db.open()) {
        m_laatsteFout = foutCode(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    // Tables and version go in as one transaction, so a creation that breaks off leaves the file
    // empty and the next open() can try again.
    bool ok = query.exec(journalModus()) && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    ok = ok && VoortgangSchema::maak(query) && VoortgangSchema::zetVersie(query) &&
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
    // The repair is given the path and the connection name, so the file must be closed and the
    // name free by then.
    sluit();
    const VoortgangHerstel::Uitkomst herstel = VoortgangHerstel::vernieuw(pad(), m_verbinding);
    if (herstel.fout != 0)
        m_laatsteFout = herstel.fout;
    using Soort = VoortgangHerstel::Uitkomst::Soort;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
        db.setDatabaseName(pad());
        switch (herstel.soort) {
        case Soort::Bezet:
            db.setConnectOptions(gewoneOpties);
            db.open();
            return Opening::Bezet;
        case Soort::Mislukt:
            // Still worth showing what is there.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + gewoneOpties);
            if (QFileInfo::exists(pad()) && db.open())
                return Opening::AlleenLezen;
            break;
        case Soort::Vernieuwd:
            db.setConnectOptions(gewoneOpties);
            break;
        }
    }
    // Reached when there is no file or it does not even open for reading. sluit() waits until the
    // block above has let go of its copy of the connection.
    if (herstel.soort == Soort::Mislukt) {
        sluit();
        return Opening::Onbruikbaar;
    }
    // The renewed file passes the same checks as any other. A verdict other than Goed, busy
    // included, ends as Onbruikbaar and does not start another repair.
    return controleer() == Controle::Goed ? Opening::Vernieuwd : Opening::Onbruikbaar;
}

std::optional<VoortgangHerstel::Melding> VoortgangDatabase::herstelmelding() const
{
    return VoortgangHerstel::leesMelding(pad());
}

void VoortgangDatabase::vergeetHerstelmelding()
{
    VoortgangHerstel::vergeetMelding(pad());
}

bool VoortgangDatabase::schrijf(const Oefenverslag& v, bool nieuweReeks)
{
    // One transaction holds all that an exercise changes: the series left behind, the new series,
    // the exercise and the end of its series. A failure undoes them together, so the same exercise
    // can be offered again without being stored twice.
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
            "seconden_over, punten, score, reeks, reeks_grootte, volgnummer, vanzelf, "
            "achterstevoren, luisteren) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // A time with a fixed offset gives the 25 characters that leesTijdstip reads without the
        // general parser.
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
        query.addBindValue(v.vanzelf ? 1 : 0);
        query.addBindValue(v.achterstevoren ? 1 : 0);
        query.addBindValue(v.luisteren ? 1 : 0);
        ok = query.exec();
    }
    // Exercise 10 of 10 ends the series, the same limit ReeksVolger uses for loopt. In a series of
    // one, the row inserted above goes from 'bezig' to 'af' within the same transaction.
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
    // The test on 'bezig' keeps a finished series finished; a key that matches no row still counts
    // as success.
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
        if (!m_thuis->legWismerk(naam))
            return false;
        // Opening also runs pasWismerkenToe. A file that does not exist is not created just to
        // erase from it.
        if (!isOpen() && QFileInfo::exists(pad()))
            open();
        // The mark already stands, so the erase counts as done even if the rows cannot be deleted
        // here yet.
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
    // The -wal file can still hold pages with the erased rows; this moves its content into the
    // main file and cuts it to nothing.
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
    // First without regard to case, then exactly: the order naamVoor follows for names compared
    // outside SQL.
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

Netwerkthuis::EigenBestand VoortgangDatabase::eigenBestand() const
{
    // The open flag is a snapshot, while the two functions query the live connection. They hold
    // this, so the value must not outlive the object.
    return {isOpen(), pad(), [this] { return eigenNamen(); },
            [this](const QString& naam) { return eigenOefeningen(naam); }};
}

QStringList VoortgangDatabase::namen() const
{
    // m_thuis exists only when m_netwerk is set, so this test also guards the pointer.
    return m_netwerk ? m_thuis->namen(eigenBestand()) : eigenNamen();
}

QList<Oefenverslag> VoortgangDatabase::oefeningen(const QString& naam) const
{
    return m_netwerk ? m_thuis->oefeningen(naam, eigenBestand()) : eigenOefeningen(naam);
}
