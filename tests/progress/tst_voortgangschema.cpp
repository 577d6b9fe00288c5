// The history file's tables: what a new file holds is what a renewal of a
// damaged one copies, column for column; a file a newer game wrote is only
// read.
#include "DatabaseLogboek.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "VoortgangSchema.h"
#include "frmVoortgang.h"

#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Looks at the history file from two sides: through VoortgangDatabase as the game does, and
// through a plain SQLite connection of its own. The first test lets the game create a file and
// compares its tables with the lists in VoortgangSchema. The second raises the file's version
// behind the game's back, then opens, shows and records, and compares the bytes before and after.
// Each side has to close the file before the other takes over, hence the blocks.
QStringList kolommenVan(const QSqlDatabase& db, const QString& tabel)
{
    QStringList kolommen;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabel))) {
        while (query.next())
            kolommen.append(query.value(1).toString());
    }
    return kolommen;
}

// The same place gives an equal record each time, so a test can build the expected row again
// instead of keeping it.
Oefenverslag oefening(int volgnummer)
{
    Oefenverslag v;
    v.tijdstip = QDateTime(QDate(2026, 1, 5), QTime(10, volgnummer));
    v.naam = QStringLiteral("Sem");
    v.nummer = QStringLiteral("12345");
    v.antwoord = v.nummer;
    v.cijfers = 5;
    v.niveau = 1;
    v.juist = true;
    v.reeks = 1;
    v.reeksGrootte = 10;
    v.volgnummer = volgnummer;
    return v;
}

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class VoortgangSchemaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aNewFileHoldsExactlyTheColumnsARenewalCopies();
    void aNewerGamesHistoryIsOnlyReadAndNeverChanged();
};

void VoortgangSchemaTest::aNewFileHoldsExactlyTheColumnsARenewalCopies()
{
    QTemporaryDir map;
    {
        VoortgangDatabase nieuw(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(nieuw.open(), VoortgangDatabase::Opening::Klaar);
    }
    const QString verbinding = QStringLiteral("schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
        db.setDatabaseName(map.filePath(QStringLiteral("voortgang.sqlite")));
        QVERIFY(db.open());
        // The lists in VoortgangSchema are single strings, so the separator and the order of the
        // columns count as well as the names.
        const QString scheiding = QStringLiteral(", ");
        QCOMPARE(kolommenVan(db, QStringLiteral("oefening")).join(scheiding),
                 VoortgangSchema::oefeningKolommen);
        QCOMPARE(kolommenVan(db, QStringLiteral("reeks")).join(scheiding),
                 VoortgangSchema::reeksKolommen);
        QSqlQuery versie(db);
        QVERIFY(versie.exec(QStringLiteral("PRAGMA user_version")) && versie.next());
        QCOMPARE(versie.value(0).toInt(), VoortgangSchema::versie);
        db.close();
    }
    // Comes after the block, when the query and the connection object are gone; Qt warns if a
    // connection is removed while in use.
    QSqlDatabase::removeDatabase(verbinding);
}

void VoortgangSchemaTest::aNewerGamesHistoryIsOnlyReadAndNeverChanged()
{
    TestPlatform platform;
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
        QVERIFY(db.schrijf(oefening(1), true));
    }
    // What a newer game might have made of it.
    const QString verbinding = QStringLiteral("nieuwer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE oefening ADD COLUMN vorm TEXT")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE doel (id INTEGER PRIMARY KEY, tekst TEXT)")));
        // One above the version this game knows; the added column and table go with it.
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(VoortgangSchema::versie + 1)));
        // In this mode SQLite keeps changes in the main file and not in a -wal file beside it, so
        // the bytes read next hold everything.
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
    const QByteArray vooraf = inhoud(pad);

    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        DatabaseLogboek logboek(db);
        logboek.bereidVoor();
        QCOMPARE(db.opening(), VoortgangDatabase::Opening::Nieuwer);
        // Shown as far as this game knows the columns.
        QCOMPARE(db.namen(), QStringList{QStringLiteral("Sem")});
        // Equal to the row as first written: the added column does not disturb the reading.
        QCOMPARE(db.oefeningen(QStringLiteral("Sem")), QList<Oefenverslag>{oefening(1)});
        frmVoortgang scherm(db, platform.dialogs);
        QVERIFY(!scherm.lblGeschiedenis->isHidden());
        QVERIFY(scherm.lblGeschiedenis->text().contains(QStringLiteral("nieuwere versie")));
        // This run's answers are kept aside.
        logboek.legVast(oefening(2));
        // The answer waits in the logbook, since the file may not be written.
        QCOMPARE(logboek.wachtend(), 1);
    }
    // Compared after the block, so that closing the database is covered too.
    QCOMPARE(inhoud(pad), vooraf);
    // A newer version must not be taken for damage, which would have put the file aside.
    QVERIFY(!QFile::exists(pad + QStringLiteral(".beschadigd")));
}

QTEST_MAIN(VoortgangSchemaTest)
#include "tst_voortgangschema.moc"
