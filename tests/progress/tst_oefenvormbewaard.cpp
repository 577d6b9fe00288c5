// The form of every exercise (length following the child, backwards, heard)
// kept in the history file: written and read back, an older file brought up
// with its rows as the game's own form, a damaged file renewed with it, and
// an older game's file on a network home read without it.
#include "DatabaseLogboek.h"
#include "VoortgangDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Every row these tests write carries this one name, so a single oefeningen(kim) can be compared
// with the whole list written.
const QString kim = QStringLiteral("Kim");

// Vorm{} with all three false is the game's own form. The order of the fields matters:
// aDamagedFileIsRenewedWithEveryExercisesForm fills them by position.
struct Vorm {
    bool vanzelf = false;
    bool achterstevoren = false;
    bool luisteren = false;
};

// A series of `aantal` right answers of `cijfers` digits in one form.
QList<Oefenverslag> reeks(qint64 sleutel, int cijfers, Vorm vorm, int aantal = 5)
{
    QList<Oefenverslag> lijst;
    for (int i = 1; i <= aantal; ++i) {
        Oefenverslag v;
        // Series start ten minutes apart and answers twenty seconds apart: key 1 runs from 9:10:20
        // to 9:11:40, key 2 starts at 9:20:20. Rising keys therefore give rising times, and whole
        // seconds survive the ISO text that maakVersie1 stores.
        v.tijdstip = QDateTime(QDate(2026, 2, 1), QTime(9, 0)).addSecs(sleutel * 600 + i * 20);
        v.naam = kim;
        v.cijfers = cijfers;
        v.niveau = 1;
        // One digit repeated, a different one for each answer: with six digits the first is 222222
        // and the fifth 666666. Beyond eight answers the character would run past '9'.
        v.nummer = QString(cijfers, QLatin1Char('1' + static_cast<char>(i)));
        v.antwoord = v.nummer;
        v.juist = true;
        v.secondenOver = 5;
        v.punten = 6;
        v.score = 6 * i;
        v.vanzelf = vorm.vanzelf;
        v.achterstevoren = vorm.achterstevoren;
        v.luisteren = vorm.luisteren;
        v.reeks = sleutel;
        v.reeksGrootte = aantal;
        v.volgnummer = i;
        // Every row says Af, the first ones too, which agrees with the single 'af' that
        // maakVersie1 stores for a whole series.
        v.reeksStand = ReeksStand::Af;
        lijst.append(v);
    }
    return lijst;
}

// Stops at the first row refused and hands the result back, because a QVERIFY in here would leave
// only this helper and not the test calling it. Number 1 in a series is what tells the database
// that a new one begins.
bool schrijf(VoortgangDatabase& db, const QList<Oefenverslag>& lijst)
{
    for (const Oefenverslag& v : lijst) {
        if (!db.schrijf(v, v.volgnummer == 1))
            return false;
    }
    return true;
}

// A history file as the game wrote it before the form was kept (version 1),
// holding `rijen`, all of the game's own form.
void maakVersie1(const QString& pad, const QList<Oefenverslag>& rijen)
{
    const QString naam = QStringLiteral("versie1");
    {
        // The connection and its query live in this inner block so that both are gone before
        // removeDatabase, which warns when a connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // No column here holds vanzelf, achterstevoren or luisteren, so only rows made with an
        // empty Vorm can come back equal. The version is set in the file itself through
        // user_version.
        for (const char* opdracht : {
                 "CREATE TABLE reeks (id INTEGER PRIMARY KEY, naam TEXT NOT NULL, grootte "
                 "INTEGER NOT NULL, status TEXT NOT NULL CHECK (status IN ('bezig', 'af', "
                 "'afgebroken')))",
                 "CREATE TABLE oefening (id INTEGER PRIMARY KEY, tijdstip TEXT NOT NULL, naam "
                 "TEXT NOT NULL, cijfers INTEGER NOT NULL, niveau INTEGER NOT NULL, nummer TEXT "
                 "NOT NULL, antwoord TEXT NOT NULL, juist INTEGER NOT NULL, seconden_over "
                 "INTEGER NOT NULL, punten INTEGER NOT NULL, score INTEGER NOT NULL, reeks "
                 "INTEGER NOT NULL, reeks_grootte INTEGER NOT NULL, volgnummer INTEGER NOT NULL)",
                 "CREATE INDEX oefening_per_naam ON oefening (naam, id)",
                 "CREATE INDEX reeks_per_naam ON reeks (naam, status)",
                 "PRAGMA user_version=1",
             })
            QVERIFY2(q.exec(QString::fromLatin1(opdracht)), opdracht);
        for (const Oefenverslag& v : rijen) {
            // A series gets its row when its first exercise passes, so `rijen` must hold number 1
            // of each series, and no key twice, as the key is the primary key.
            if (v.volgnummer == 1) {
                q.prepare(QStringLiteral("INSERT INTO reeks VALUES (?, ?, ?, 'af')"));
                q.addBindValue(v.reeks);
                q.addBindValue(v.naam);
                q.addBindValue(v.reeksGrootte);
                QVERIFY(q.exec());
            }
            q.prepare(QStringLiteral("INSERT INTO oefening (tijdstip, naam, cijfers, niveau, "
                                     "nummer, antwoord, juist, seconden_over, punten, score, "
                                     "reeks, reeks_grootte, volgnummer) VALUES (?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?)"));
            // Bound by position, thirteen values for thirteen columns: the order must follow the
            // column list above. The id is left out, so SQLite numbers the rows in the order of
            // `rijen`.
            for (const QVariant& w :
                 {QVariant(v.tijdstip.toString(Qt::ISODate)), QVariant(v.naam), QVariant(v.cijfers),
                  QVariant(v.niveau), QVariant(v.nummer), QVariant(v.antwoord),
                  QVariant(v.juist ? 1 : 0), QVariant(v.secondenOver), QVariant(v.punten),
                  QVariant(v.score), QVariant(v.reeks), QVariant(v.reeksGrootte),
                  QVariant(v.volgnummer)})
                q.addBindValue(w);
            QVERIFY(q.exec());
        }
        // The statement is released first, so that nothing is still active on the connection when
        // it closes.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
}

// Content only, without the file's time: equal prints mean the same bytes.
QByteArray vingerafdruk(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

} // namespace

class OefenvormBewaardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this slot with the test of the same name by its _data ending, and runs that
    // test once for each row added.
    void aChildsSpanReadBackIsTheSpanOfTheFormAskedFor_data();
    void aChildsSpanReadBackIsTheSpanOfTheFormAskedFor();
    void anOlderFileIsBroughtUpWithItsRowsAsTheGamesOwnForm();
    void aDamagedFileIsRenewedWithEveryExercisesForm();
    void anOlderGamesFileOnANetworkHomeIsReadAsTheGamesOwnForm();
};

void OefenvormBewaardTest::aChildsSpanReadBackIsTheSpanOfTheFormAskedFor_data()
{
    QTest::addColumn<bool>("achterstevoren");
    QTest::addColumn<bool>("luisteren");
    QTest::addColumn<int>("span");
    // The spans match the lengths written in the test, 6, 4 and 5 digits. They all differ, so a
    // span taken from the wrong form shows up.
    QTest::newRow("forward seen") << false << false << 6;
    QTest::newRow("backwards") << true << false << 4;
    QTest::newRow("forward heard") << false << true << 5;
    // One series was backwards and another heard, but none was both, so neither may count here and
    // the span is 0.
    QTest::newRow("backwards heard: none yet") << true << true << 0;
}

void OefenvormBewaardTest::aChildsSpanReadBackIsTheSpanOfTheFormAskedFor()
{
    QFETCH(bool, achterstevoren);
    QFETCH(bool, luisteren);
    QFETCH(int, span);
    QTemporaryDir map;
    QList<Oefenverslag> geschreven = reeks(1, 6, {});
    geschreven += reeks(2, 4, {.vanzelf = true, .achterstevoren = true});
    geschreven += reeks(3, 5, {.luisteren = true});
    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
        QVERIFY(schrijf(db, geschreven));
    }
    // A new game, with nothing of the last one in memory.
    VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
    // The test does not call open() on this database itself; the rows are read only after
    // bereidVoor() has run.
    DatabaseLogboek logboek(db);
    logboek.bereidVoor();
    QCOMPARE(db.oefeningen(kim), geschreven);
    QCOMPARE(logboek.cijferSpan(kim, achterstevoren, luisteren), span);
}

void OefenvormBewaardTest::anOlderFileIsBroughtUpWithItsRowsAsTheGamesOwnForm()
{
    QTemporaryDir map;
    const QList<Oefenverslag> oud = reeks(1, 5, {});
    maakVersie1(map.filePath(QStringLiteral("voortgang.sqlite")), oud);
    // Both flags differ from the old rows' form, so a flag lost in writing to the upgraded file
    // would show in the last comparison.
    const QList<Oefenverslag> nieuw = reeks(2, 4, {.achterstevoren = true, .luisteren = true});
    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
        QCOMPARE(db.oefeningen(kim), oud);
        QVERIFY(schrijf(db, nieuw));
    }
    // A second opening meets the file already brought up, and must leave old and new rows as they
    // were.
    VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(db.oefeningen(kim), oud + nieuw);
}

void OefenvormBewaardTest::aDamagedFileIsRenewedWithEveryExercisesForm()
{
    // Rows from before the upgrade keep their shorter records in the file:
    // the leaves read by hand hold both kinds.
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QList<Oefenverslag> alle;
    // Forty series of five make 200 rows in the old layout; the loop below adds 200 in the new
    // one.
    for (int i = 1; i <= 40; ++i)
        alle += reeks(i, 5, {});
    maakVersie1(pad, alle);
    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
        for (int i = 41; i <= 80; ++i) {
            // The remainders run through all eight combinations of the flags: 41 has none, 42 is
            // vanzelf and achterstevoren, 45 achterstevoren and luisteren, 60 all three.
            const QList<Oefenverslag> r = reeks(i, 5, {i % 2 == 0, i % 3 == 0, i % 5 == 0});
            QVERIFY(schrijf(db, r));
            alle += r;
        }
    }
    {
        QFile f(pad);
        // ReadWrite keeps the contents and starts at byte 0, where WriteOnly alone would empty the
        // file. The zeros cover exactly SQLite's 100-byte header; the rest of the file stays, for
        // the rows to be recovered from.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QCOMPARE(f.write(QByteArray(100, '\0')), 100);
    }
    VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
    // Vernieuwd, not Klaar, tells that the file was renewed; all 400 rows must still be there, in
    // order and with their flags.
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Vernieuwd);
    QCOMPARE(db.oefeningen(kim), alle);
}

void OefenvormBewaardTest::anOlderGamesFileOnANetworkHomeIsReadAsTheGamesOwnForm()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    // SQLite creates a missing file but not a missing folder, so this comes before maakVersie1.
    QVERIFY(QDir().mkpath(map));
    // An older game's single file at the top, which only that game writes.
    const QString oudPad = map + QStringLiteral("/voortgang.sqlite");
    const QList<Oefenverslag> oud = reeks(1, 5, {});
    maakVersie1(oudPad, oud);
    const QByteArray vooraf = vingerafdruk(oudPad);
    const QList<Oefenverslag> nieuw = reeks(2, 4, {.achterstevoren = true});
    // Set only while the database is constructed, so that the name does not reach other tests in
    // this process.
    qputenv("ONTHOUDTAL_COMPUTER", "klas-a");
    VoortgangDatabase db(map, VoortgangDatabase::Schijf::Netwerk);
    qunsetenv("ONTHOUDTAL_COMPUTER");
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    QVERIFY(schrijf(db, nieuw));
    // The old rows come from the file at the top and the new ones from this computer's own, in one
    // list with the earlier times first.
    QCOMPARE(db.oefeningen(kim), oud + nieuw);
    // Unlike on a local disk, opening must not bring the old file up to the new layout: not a byte
    // of it may change.
    QCOMPARE(vingerafdruk(oudPad), vooraf);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(OefenvormBewaardTest)
#include "tst_oefenvormbewaard.moc"
