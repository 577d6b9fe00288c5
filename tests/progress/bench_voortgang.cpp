// Speed of the progress history: opening the window (and the database at the
// start of a game) on 100,000 recorded exercises, and the time recording adds
// to one judged answer.
#include "DatabaseLogboek.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "Voortgangsrapport.h"
#include "frmVoortgang.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

// Times the history code against one large SQLite file that is filled before the first
// measurement. QtTest runs initTestCase first and the other slots in order of declaration, so they
// can rely on the folder in m_groot. The database and window measurements open that file in place,
// the network one copies it, and the report only writes its PDF beside it. Recording uses a
// separate folder, so the large file keeps its 100,000 rows. Preparation stays outside the
// benchmark blocks, which are repeated as often as QtTest needs.
class VoortgangBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void openingTheDatabaseOn100000Exercises();
    void openingTheWindowOn100000Exercises();
    void recordingOneJudgedAnswer();
    void readingTwoComputersOf100000ExercisesOnANetworkHome();
    void reportOfAClassOf30ChildrenWith200DaysEach();

private:
    TestPlatform m_platform;
    QString m_groot;
};

void VoortgangBench::initTestCase()
{
    // One child, 10,000 series of ten over 200 days, written in one go.
    m_groot = m_platform.programFolder() + QStringLiteral("/groot");
    {
        // Opened and closed first because the inserts below create no tables: the file and its
        // schema must already be there. The scope ends this connection before the second one
        // starts writing.
        VoortgangDatabase db(m_groot);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    }
    {
        // The block makes db and both queries go out of scope before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vul"));
        db.setDatabaseName(m_groot + QStringLiteral("/voortgang.sqlite"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // One transaction for all 110,000 rows (100,000 exercises and 10,000 series); without it
        // SQLite would commit each insert separately, which is far slower.
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QSqlQuery reeks(db);
        reeks.prepare(QStringLiteral("INSERT INTO reeks VALUES (?, 'Lotte', 10, 'af')"));
        q.prepare(QStringLiteral(
            "INSERT INTO oefening (tijdstip, naam, cijfers, niveau, nummer, antwoord, juist, "
            "seconden_over, punten, score, reeks, reeks_grootte, volgnummer) "
            "VALUES (?, 'Lotte', ?, ?, ?, ?, ?, ?, ?, ?, ?, 10, ?)"));
        const QDateTime begin(QDate(2025, 6, 1), QTime(9, 0), Qt::OffsetFromUTC, 7200);
        int score = 0;
        // Everything follows from i, so each run gets the same data. For i = 12: series index 1,
        // level 2, five digits, number 1234579 cut to 12345. 12 divides by 3, so the answer is
        // wrong and stored one digit short as 1234; the score stays at 14 from the two right
        // answers before it, worth 7 each.
        for (int i = 0; i < 100000; ++i) {
            const int reeksNr = i / 10;
            const int niveau = 1 + reeksNr % 4;
            const int cijfers = niveau + 3;
            const QString nummer = QString::number(1234567 + i).left(cijfers);
            const bool juist = i % 3 != 0;
            // The first exercise of each ten starts a new series: its row goes in before the
            // exercises that carry its number, and the running score returns to 0.
            if (i % 10 == 0) {
                score = 0;
                reeks.bindValue(0, reeksNr + 1);
                QVERIFY(reeks.exec());
            }
            score += juist ? niveau + 5 : 0;
            // 500 exercises a day, 20 seconds apart: i = 1234 falls two days and 4680 seconds
            // after the start, on 3 June at 10:18. The fixed offset of two hours keeps the clock
            // times free of daylight saving and is written into the text.
            q.bindValue(0, begin.addSecs(qint64(i / 500) * 86400 + (i % 500) * 20).toString(Qt::ISODate));
            q.bindValue(1, cijfers);
            q.bindValue(2, niveau);
            q.bindValue(3, nummer);
            q.bindValue(4, juist ? nummer : nummer.left(cijfers - 1));
            q.bindValue(5, juist ? 1 : 0);
            q.bindValue(6, 5);
            q.bindValue(7, juist ? niveau + 5 : 0);
            q.bindValue(8, score);
            q.bindValue(9, reeksNr + 1);
            q.bindValue(10, i % 10 + 1);
            QVERIFY(q.exec());
        }
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("COMMIT")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vul"));
}

void VoortgangBench::openingTheDatabaseOn100000Exercises()
{
    // The object is made and destroyed inside the block, so each round opens the file afresh and
    // closing it counts too.
    QBENCHMARK {
        VoortgangDatabase db(m_groot);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    }
}

void VoortgangBench::openingTheWindowOn100000Exercises()
{
    // Opened once outside the block, so that only building, loading and drawing the window are
    // timed.
    VoortgangDatabase db(m_groot);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    QBENCHMARK {
        frmVoortgang scherm(db, m_platform.dialogs);
        scherm.show();
        // Drawn once, charts and all.
        const QPixmap beeld = scherm.grab();
        QVERIFY(!beeld.isNull());
    }
    // The timed windows are gone by now, so another is built to confirm that the window really
    // holds the whole history and not a part of it.
    frmVoortgang scherm(db, m_platform.dialogs);
    QCOMPARE(scherm.oefeningen().size(), 100000);
}

void VoortgangBench::recordingOneJudgedAnswer()
{
    VoortgangDatabase db(m_platform.programFolder() + QStringLiteral("/klein"));
    DatabaseLogboek logboek(db);
    Oefenverslag v;
    v.tijdstip = QDateTime::currentDateTime();
    v.naam = QStringLiteral("Lotte");
    v.nummer = v.antwoord = QStringLiteral("12345");
    v.cijfers = 5;
    v.niveau = 2;
    v.juist = true;
    v.reeksGrootte = 30;
    int volgnummer = 0;
    QBENCHMARK {
        v.volgnummer = volgnummer++ % 30 + 1;
        logboek.legVast(v);
    }
    QCOMPARE(logboek.wachtend(), 0);
}

// What the window reads on a network home where the child played as much on
// two other computers: both files copied aside, checked and read together,
// then once more with nothing changed.
void VoortgangBench::readingTwoComputersOf100000ExercisesOnANetworkHome()
{
    const QString thuis = m_platform.programFolder() + QStringLiteral("/netwerk");
    for (const char* computer : {"a", "b"}) {
        const QString map = thuis + QStringLiteral("/computers/") + QLatin1String(computer);
        QVERIFY(QDir().mkpath(map));
        // QtTest may run the function again for more rounds.
        QFile::remove(map + QStringLiteral("/voortgang.sqlite"));
        // QFile::copy refuses to overwrite, so a file left by an earlier round would make this
        // check fail.
        QVERIFY(QFile::copy(m_groot + QStringLiteral("/voortgang.sqlite"),
                            map + QStringLiteral("/voortgang.sqlite")));
    }
    // A third name, so that neither a nor b is this computer's own folder.
    qputenv("ONTHOUDTAL_COMPUTER", "c");
    // A new object each round, so nothing an earlier object kept in memory shortens the reading.
    // The two files are identical, yet 200,000 exercises are expected: equal rows from different
    // computers both count, while the name is listed once.
    QBENCHMARK {
        VoortgangDatabase db(thuis, VoortgangDatabase::Schijf::Netwerk);
        QCOMPARE(db.namen(), QStringList{QStringLiteral("Lotte")});
        QCOMPARE(db.oefeningen(QStringLiteral("Lotte")).size(), 200000);
    }
    VoortgangDatabase db(thuis, VoortgangDatabase::Schijf::Netwerk);
    // Called before the clock starts, so that the first access of this new object is not part of
    // the reported time.
    db.namen();
    QElapsedTimer klok;
    klok.start();
    QCOMPARE(db.oefeningen(QStringLiteral("Lotte")).size(), 200000);
    qInfo("again, the files unchanged: %lld ms", static_cast<long long>(klok.elapsed()));
    // The environment belongs to the whole process; the next function should not run as computer
    // c.
    qunsetenv("ONTHOUDTAL_COMPUTER");
}

void VoortgangBench::reportOfAClassOf30ChildrenWith200DaysEach()
{
    // A series of 10 a day for 200 days, for each of 30 children: the
    // teacher's PDF of the whole class, a page per child.
    QList<KindGeschiedenis> klas;
    const QDateTime begin(QDate(2025, 6, 1), QTime(9, 0));
    for (int kind = 0; kind < 30; ++kind) {
        KindGeschiedenis geschiedenis{QStringLiteral("Kind %1").arg(kind + 1), {}};
        for (int dag = 0; dag < 200; ++dag)
            for (int i = 0; i < 10; ++i) {
                Oefenverslag v;
                v.tijdstip = begin.addDays(dag).addSecs(20 * i);
                v.naam = geschiedenis.naam;
                // One digit more every 50 days, from 4 on day 0 to 7 on day 199, which is as many
                // as the text 1234567 can supply; the level runs from 1 to 4 with it.
                v.cijfers = 4 + dag / 50;
                v.niveau = v.cijfers - 3;
                v.nummer = QStringLiteral("1234567").left(v.cijfers);
                // Every fourth exercise is wrong, shifted by day and child so that the pages
                // differ: child 0 misses three of ten on day 0 (i = 0, 4, 8) and two on day 1 (i =
                // 3, 7).
                v.juist = (dag + i + kind) % 4 != 0;
                v.antwoord = v.juist ? v.nummer : v.nummer.left(v.cijfers - 1);
                v.reeks = dag + 1;
                v.reeksGrootte = 10;
                v.volgnummer = i + 1;
                v.reeksStand = ReeksStand::Af;
                geschiedenis.oefeningen.append(v);
            }
        klas.append(geschiedenis);
    }
    const QString pad = m_groot + QStringLiteral("/klas.pdf");
    // Measured in a single run over all 60,000 exercises. The date passed is the day after the
    // last exercises.
    QBENCHMARK_ONCE {
        QVERIFY(Voortgangsrapport::bewaarPdf(pad, klas, begin.date().addDays(200)));
    }
}

QTEST_MAIN(VoortgangBench)
#include "bench_voortgang.moc"
