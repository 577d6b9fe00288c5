#include "AndereGeschiedenissen.h"

#include "DataFile.h"
#include "OefeningRijen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <atomic>

namespace
{

// Far more than years of daily play (a year of a hundred answers a day
// takes about 4 MB): a file with its journal and log larger than this is not
// read, and is remembered as unreadable until it changes.
constexpr qint64 maxBestand = 32LL * 1024 * 1024;
// New files are read for so long in one reading; those left for lack of time
// are read at the next.
constexpr qint64 leestijdMs = 1000;
constexpr int pogingen = 5;
const char* const bijbestanden[] = {"-journal", "-wal"};

// Nothing where the name holds anything but a plain file or cannot be read;
// an empty array where nothing lies there (a journal the other computer just
// took away included).
std::optional<QByteArray> leesBestand(const QString& pad)
{
    if (pathKind(pad) == PathKind::Missing)
        return QByteArray();
    if (const auto inhoud = readDataFile(pad, maxBestand, Overlong::Refuse, Links::Refuse))
        return inhoud;
    if (pathKind(pad) == PathKind::Missing)
        return QByteArray();
    return std::nullopt;
}

// A link, pipe or folder at one of the names: never read, not now nor later.
bool nietTeLezen(const QString& bestand)
{
    for (const QString& pad : {bestand, bestand + QLatin1String(bijbestanden[0]),
                               bestand + QLatin1String(bijbestanden[1])}) {
        if (pathKind(pad) == PathKind::Other)
            return true;
    }
    return false;
}

// What tells that a file changed. Times over sshfs are kept to the second,
// and a new row often fits in a page the file had: so also the head of the
// file, whose change counter SQLite raises with every transaction, and that
// of the log, which holds its salts and its checkpoint count.
QByteArray kenmerkVan(const QString& bestand)
{
    QByteArray kenmerk;
    for (const QString& pad : {bestand, bestand + QLatin1String(bijbestanden[0]),
                               bestand + QLatin1String(bijbestanden[1])}) {
        const QFileInfo info(pad);
        kenmerk += QStringLiteral("%1/%2/%3:")
                       .arg(info.exists() || info.isSymLink())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .toLatin1();
        kenmerk += readDataFile(pad, 100, Overlong::ReadStart, Links::Refuse).value_or("-") + ';';
    }
    return kenmerk;
}

bool binnenGrens(const QString& bestand)
{
    qint64 samen = 0;
    for (const QString& pad : {bestand, bestand + QLatin1String(bijbestanden[0]),
                               bestand + QLatin1String(bijbestanden[1])})
        samen += QFileInfo(pad).size();
    return samen <= maxBestand;
}

struct Opname {
    QByteArray hoofd;
    QByteArray bij[2];
    bool operator==(const Opname&) const = default;
};

std::optional<Opname> neemOp(const QString& bestand)
{
    Opname opname;
    // The journal before the file: a rollback journal that goes away while
    // the file is read leaves a file that may be half written, and the
    // second reading tells.
    for (int i = 0; i < 2; ++i) {
        const auto bij = leesBestand(bestand + QLatin1String(bijbestanden[i]));
        if (!bij)
            return std::nullopt;
        opname.bij[i] = *bij;
    }
    const auto hoofd = leesBestand(bestand);
    if (!hoofd)
        return std::nullopt;
    opname.hoofd = *hoofd;
    return opname;
}

QString nieuweVerbindingsNaam()
{
    static std::atomic<int> teller{0};
    return QStringLiteral("andere-geschiedenis-%1").arg(++teller);
}

} // namespace

AndereGeschiedenissen::AndereGeschiedenissen() = default;
AndereGeschiedenissen::~AndereGeschiedenissen() = default;

QList<QList<Oefenverslag>> AndereGeschiedenissen::lees(const QStringList& bestanden)
{
    QList<QList<Oefenverslag>> gelezen;
    QHash<QString, Kopie> nu;
    QElapsedTimer klok;
    klok.start();
    for (const QString& bestand : bestanden) {
        const QByteArray kenmerk = kenmerkVan(bestand);
        const auto oud = m_kopieen.constFind(bestand);
        if (oud != m_kopieen.constEnd() && oud->kenmerk == kenmerk) {
            if (oud->rijen)
                gelezen.append(*oud->rijen);
            nu.insert(bestand, *oud);
            continue;
        }
        if (klok.elapsed() > leestijdMs)
            continue;
        const auto rijen = binnenGrens(bestand) ? leesKopie(bestand) : std::nullopt;
        if (rijen)
            gelezen.append(*rijen);
        nu.insert(bestand, {kenmerk, rijen});
    }
    m_kopieen = nu;
    return gelezen;
}

std::optional<QList<Oefenverslag>> AndereGeschiedenissen::leesKopie(const QString& bestand)
{
    if (!m_werkMap) {
        m_werkMap = std::make_unique<QTemporaryDir>();
        if (!m_werkMap->isValid()) {
            m_werkMap.reset();
            return std::nullopt;
        }
    }
    const QString kopie = m_werkMap->filePath(QStringLiteral("kopie.sqlite"));
    for (int poging = 0; poging < pogingen; ++poging) {
        if (poging > 0)
            QThread::msleep(20 * poging);
        if (nietTeLezen(bestand))
            return std::nullopt;
        const auto eerste = neemOp(bestand);
        const auto tweede = eerste ? neemOp(bestand) : std::nullopt;
        if (!tweede || !(*eerste == *tweede))
            continue;
        if (eerste->hoofd.isEmpty())
            return QList<Oefenverslag>();

        bool geschreven = true;
        for (int i = -1; i < 2; ++i) {
            const QString pad = i < 0 ? kopie : kopie + QLatin1String(bijbestanden[i]);
            const QByteArray& inhoud = i < 0 ? eerste->hoofd : eerste->bij[i];
            QFile::remove(pad);
            if (i >= 0 && inhoud.isEmpty())
                continue;
            QFile f(pad);
            geschreven =
                geschreven && f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
        }
        std::optional<QList<Oefenverslag>> rijen;
        const QString verbinding = nieuweVerbindingsNaam();
        {
            // The copy is this program's own: SQLite may roll back a journal
            // that was caught in the middle of a write, or read a log in.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
            db.setDatabaseName(kopie);
            if (geschreven && db.open()) {
                QSqlQuery check(db);
                if (check.exec(QStringLiteral("PRAGMA quick_check")) && check.next() &&
                    check.value(0).toString() == QLatin1String("ok"))
                    rijen = leesOefeningen(db, QString());
                check.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(verbinding);
        for (const char* deel : {"", "-journal", "-wal", "-shm"})
            QFile::remove(kopie + QLatin1String(deel));
        if (rijen)
            return rijen;
    }
    return std::nullopt;
}
