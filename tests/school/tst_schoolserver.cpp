// The school's store on a real PostgreSQL server, started for the test by
// met-server.sh: the roles' rights, the top 10's ranking, names kept as
// typed, the game's rules held against a pupil's login, times across zones,
// thirty computers at once, and a server that goes away mid-series.
#include "KlasFixture.h"
#include "Klasoverzicht.h"
#include "SchoolFixture.h"
#include "SchoolPost.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "ScoreBestand.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <memory>

namespace
{

// The connection strings and the path of the server script come from the environment. An unset
// variable gives an empty string, which initTestCase uses to tell that no test server is there.
QString omgeving(const char* naam)
{
    return qEnvironmentVariable(naam);
}

QString leerling()
{
    return omgeving("ONTHOUDTAL_TEST_LEERLING");
}
QString leerkracht()
{
    return omgeving("ONTHOUDTAL_TEST_LEERKRACHT");
}

// The tests for tied logins count on lokaal_3a belonging to groep 3a, and on the login in
// ONTHOUDTAL_TEST_LOKAAL_B belonging to groep 3b, before the first test runs.
const QString groep3a = QStringLiteral("groep 3a");
const QString groep3b = QStringLiteral("groep 3b");

// The server said no to the classroom, in the schema's words.
bool weigert(const SchoolVerbinding& v)
{
    // The kind of refusal and the server's text must both match, so an Instelling refusal with
    // another cause does not pass for a classroom refusal.
    return v.weigering() == SchoolVerbinding::Weigering::Instelling &&
           v.fout().contains(QLatin1String("hoort niet bij klas"));
}

// A classroom made long ago, for exercises of fixed dates.
void klasSinds(const QString& klas, const QString& datum)
{
    // Runs as the administrator, on a connection that lives as long as this call. A failing
    // QVERIFY returns from this helper alone: the test is marked failed, but its caller carries
    // on.
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    // The upsert lets the rows of a data-driven test reuse one classroom name: the second row
    // finds the classroom there already and just moves its date, where a plain INSERT would stop
    // on the duplicate name.
    QVERIFY(beheerder.voerUit("INSERT INTO onthoudtal.klas (naam, aangemaakt) VALUES ($1, "
                              "$2::timestamptz) ON CONFLICT (naam) DO UPDATE SET aangemaakt = "
                              "excluded.aangemaakt",
                              {klas, datum}));
}

// Reads the first column of the first row as a number. A failed query or an empty result gives -1,
// which no count(*) can return, so an expected 0 is not met by a query that went wrong.
qint64 telling(SchoolVerbinding& v, const char* sql, const QStringList& parameters = {})
{
    const auto rijen = v.voerUit(sql, parameters);
    return rijen && !rijen->isEmpty() ? rijen->first().first().toLongLong() : -1;
}

// Takes "stop" or "start" and waits for the script to end. QProcess::execute returns a negative
// number when the script cannot be started or crashes, so comparing with 0 catches that as well as
// a failing exit code.
void server(const QString& wat)
{
    QCOMPARE(QProcess::execute(omgeving("ONTHOUDTAL_TEST_SERVER"), {wat}), 0);
}

} // namespace

// Qt Test runs the slots in the order declared here and calls a slot once for each row of its
// _data slot. There is no init or cleanup slot, so what one test stores is still there for the
// next. That is why many tests use a classroom name of their own, and why moving a slot that works
// in groep 3a or groep 3b can change the result of another.
class SchoolServerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pupilLoginOnlyAddsAndReadsItsTopTen_data();
    void pupilLoginOnlyAddsAndReadsItsTopTen();
    void topTenKeepsTheTenBestEarlierAboveEqual();
    void namesAreKeptAsTyped_data();
    void namesAreKeptAsTyped();
    void thirtyComputersAtOnceLoseNothingAndDoubleNothing();
    void serverStoppedMidSeriesThenAgainLosesAndDoublesNothing();
    void erasingAChildStaysInItsClassroomUnlessAskedEverywhere();
    void serverTakesOnlyWhatTheGameCanMake_data();
    void serverTakesOnlyWhatTheGameCanMake();
    void floodOfEntriesWaitsForTheNextMinute();
    void timesKeepTheirMomentAcrossZones();
    void untiedClassroomKeepsItsEntriesWaitingAndTellsTheTeacher();
    void refusedLoginAndUnknownNameAreToldAndRetriedOncePerMinute_data();
    void refusedLoginAndUnknownNameAreToldAndRetriedOncePerMinute();
    void classroomLoginReadsAndWritesOnlyItsOwnClassroom();
    void loginTiedToNoClassroomIsRefusedEverything();
    void refusedEntryHoldsUpNothingBehindIt_data();
    void refusedEntryHoldsUpNothingBehindIt();
    void classTotalledOnTheServerGivesTheFiguresOfEveryExercise();
};

void SchoolServerTest::initTestCase()
{
    // A skip in initTestCase skips the whole class, so an ordinary test run without the server
    // does not count as a failure.
    if (leerling().isEmpty())
        QSKIP("runs beside a server of its own: met-server.sh");
}

void SchoolServerTest::pupilLoginOnlyAddsAndReadsItsTopTen_data()
{
    // Each row is one statement that the server must refuse the pupil's login for lack of rights.
    // They range from reading and changing tables to calling the teacher's functions, creating
    // objects and taking on another login. The erasing rows name 3a and Anna, which the test fills
    // first, so a right granted by mistake would have something to remove.
    QTest::addColumn<QString>("sql");
    QTest::newRow("read a child's history") << "SELECT * FROM onthoudtal.oefening";
    QTest::newRow("read the lists' table") << "SELECT * FROM onthoudtal.topscore";
    QTest::newRow("read the score ids") << "SELECT * FROM onthoudtal.ingezonden_score";
    QTest::newRow("change the top 10") << "UPDATE onthoudtal.topscore SET score = 999";
    QTest::newRow("add to the top 10 by hand")
        << "INSERT INTO onthoudtal.topscore (klas, naam, score, niveau) VALUES ('3a','x',99,1)";
    QTest::newRow("erase the top 10") << "DELETE FROM onthoudtal.topscore";
    QTest::newRow("erase exercises") << "DELETE FROM onthoudtal.oefening";
    QTest::newRow("empty a table") << "TRUNCATE onthoudtal.oefening";
    QTest::newRow("erase a child") << "SELECT onthoudtal.wis_kind('3a', 'Anna')";
    QTest::newRow("erase a name everywhere") << "SELECT onthoudtal.wis_kind_overal('Anna')";
    QTest::newRow("take a name out of a top 10") << "SELECT onthoudtal.wis_uit_top10('3a', 'Anna')";
    QTest::newRow("read what waits refused") << "SELECT * FROM onthoudtal.klas_geweigerd('3a')";
    QTest::newRow("read the entries a minute") << "SELECT * FROM onthoudtal.aanvoer";
    QTest::newRow("a class's series")
        << "SELECT * FROM onthoudtal.klas_reeksen('3a', now(), now())";
    QTest::newRow("a class's last tries") << "SELECT * FROM onthoudtal.klas_pogingen('3a', 20)";
    QTest::newRow("lock a classroom") << "SELECT onthoudtal.klas_vergrendeld('3a')";
    QTest::newRow("put a function in the way")
        << "CREATE FUNCTION public.now() RETURNS timestamptz LANGUAGE sql AS 'SELECT NULL'";
    QTest::newRow("a table of its own in the schema") << "CREATE TABLE onthoudtal.x (a int)";
    QTest::newRow("read the logins' classrooms") << "SELECT * FROM onthoudtal.klas_login";
    QTest::newRow("tie itself to a classroom")
        << "INSERT INTO onthoudtal.klas_login VALUES (session_user, 'groep 3b')";
    QTest::newRow("tie itself through the function")
        << "SELECT onthoudtal.klas_login(session_user, 'groep 3b')";
    QTest::newRow("take another login's ties") << "UPDATE onthoudtal.klas_login SET rol = 'x'";
    QTest::newRow("become another classroom's login") << "SET SESSION AUTHORIZATION lokaal_3b";
    QTest::newRow("take another classroom's role") << "SET ROLE lokaal_3b";
}

void SchoolServerTest::pupilLoginOnlyAddsAndReadsItsTopTen()
{
    QFETCH(QString, sql);
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    SchoolVerbinding kind(leerling());
    // What the pupil's login may do is tried first, on the same connection. Without that, a login
    // that could do nothing at all would pass every row.
    QVERIFY2(SchoolServer::stuur(kind, oefeningZending(QStringLiteral("3a"), "Anna", 1)),
             qPrintable(kind.fout()));
    QVERIFY(SchoolServer::stuur(kind, scoreZending(QStringLiteral("3a"), "Anna", 12)));
    QVERIFY(SchoolServer::top10(kind, QStringLiteral("3a")));
    // The administrator does the counting, because the pupil's login may not read these tables.
    const qint64 oefeningen = telling(beheerder, "SELECT count(*) FROM onthoudtal.oefening");
    const qint64 scores = telling(beheerder, "SELECT count(*) FROM onthoudtal.topscore");

    QVERIFY(!kind.voerUit(sql.toUtf8().constData()));
    // A statement can also fail on a typing error or a missing table. Asking for "permission
    // denied" makes sure it was the rights that stopped it.
    QVERIFY(kind.fout().contains(QLatin1String("permission denied")));
    QCOMPARE(telling(beheerder, "SELECT count(*) FROM onthoudtal.oefening"), oefeningen);
    QCOMPARE(telling(beheerder, "SELECT count(*) FROM onthoudtal.topscore"), scores);
}

void SchoolServerTest::topTenKeepsTheTenBestEarlierAboveEqual()
{
    const QString klas = QStringLiteral("rangorde");
    SchoolVerbinding kind(leerling());
    // The expected list is built with rangschikScore, fed the same scores in the same order as the
    // server, so both rankings must agree on ties as well as on height.
    ScoreTabel verwacht{};
    // Sixteen scores for ten places, with ties on 25, 12 and 8. The list ends as 41, 40, 30, 25,
    // 25, 25, 20, 12, 12, 11. The three 25s belong to kind 1, kind 2 and kind 11, in the order
    // they came in.
    const QList<double> scores{30, 25, 25, 20, 12, 12, 40, 8, 9, 10, 11, 25, 0, 8, 41, 7};
    for (qsizetype i = 0; i < scores.size(); ++i) {
        const QString naam = QStringLiteral("kind %1").arg(i);
        // Levels run 1, 2, 3, 4 and start again, so a score stored beside the wrong level shows up
        // in the comparison too.
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, naam, scores[i], 1 + i % 4)));
        rangschikScore(verwacht, naam, scores[i], 1 + i % 4);
    }
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
    // The tenth's score again stays out; the same entry sent again is taken once.
    const SchoolZending gelijk = scoreZending(klas, QStringLiteral("gelijk"), verwacht[9].Score);
    // The tenth score is 11 at this point. The server accepts another 11 without error, yet the
    // list must stay as it was.
    QVERIFY(SchoolServer::stuur(kind, gelijk));
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
    // Fifty goes above the 41 at the top and pushes the 11 out. The same entry, with the same id,
    // is sent twice and both sends succeed, while the expected list ranks it once.
    const SchoolZending hoog = scoreZending(klas, QStringLiteral("hoog"), 50);
    for (const SchoolZending& z : {hoog, hoog})
        QVERIFY(SchoolServer::stuur(kind, z));
    rangschikScore(verwacht, QStringLiteral("hoog"), 50, 2);
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
    // Another classroom's list is its own.
    QCOMPARE(SchoolServer::top10(kind, QStringLiteral("leeg lokaal")), ScoreTabel{});
}

void SchoolServerTest::namesAreKeptAsTyped_data()
{
    // Each name holds characters that mean something to SQL, to the escaping of text or to the
    // character set. The last row goes beyond Latin-1 with Ĳ as a single character.
    QTest::addColumn<QString>("naam");
    QTest::newRow("quotes") << QStringLiteral("Jan \"de\" 'Vries'");
    QTest::newRow("backslashes") << QStringLiteral("a\\b\\\\c\\'");
    QTest::newRow("sql") << QStringLiteral("x'); DROP TABLE onthoudtal.oefening; --");
    QTest::newRow("sql words") << QStringLiteral("SELECT * FROM pg_authid WHERE 1=1 OR ''=''");
    QTest::newRow("semicolons and dollars") << QStringLiteral("a;b;$$;$1");
    QTest::newRow("accents") << QStringLiteral("Zoë Ĳsbrand-Çelik");
}

void SchoolServerTest::namesAreKeptAsTyped()
{
    QFETCH(QString, naam);
    // A classroom per row keeps the names apart, so the list of children can be compared with
    // exactly one name and the first place in the top 10 must be this child's.
    const QString klas = QStringLiteral("namen ") + QString::fromLatin1(QTest::currentDataTag());
    SchoolVerbinding kind(leerling());
    SchoolVerbinding juf(leerkracht());
    const SchoolZending oefening = oefeningZending(klas, naam, 1);
    QVERIFY(SchoolServer::stuur(kind, oefening));
    QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, naam, 17)));

    const auto top = SchoolServer::top10(kind, klas);
    QVERIFY(top);
    QCOMPARE((*top)[0].Naam, naam);
    QCOMPARE(SchoolServer::kinderen(juf, klas), QStringList{naam});
    const auto terug = SchoolServer::oefeningen(juf, klas, naam);
    QVERIFY(terug);
    QCOMPARE(terug->size(), 1);
    QCOMPARE(terug->first().naam, naam);
    // Compared as milliseconds since the epoch, because the same moment may come back written in
    // another time zone.
    QCOMPARE(terug->first().tijdstip.toMSecsSinceEpoch(),
             oefening.oefening.tijdstip.toMSecsSinceEpoch());
    QCOMPARE(terug->first().antwoord, oefening.oefening.antwoord);
    // Shows that the table outlived the row whose name contains DROP TABLE. Were it gone, telling
    // would give -1.
    QVERIFY(telling(juf, "SELECT count(*) FROM onthoudtal.oefening") > 0);
}

void SchoolServerTest::thirtyComputersAtOnceLoseNothingAndDoubleNothing()
{
    const QString klas = QStringLiteral("dertig");
    constexpr int computers = 30;
    constexpr int antwoorden = 20;
    QTemporaryDir map;
    std::vector<std::unique_ptr<QProcess>> processen;
    for (int c = 1; c <= computers; ++c) {
        // Each process plays one computer, with a folder of its own below the temporary one, so no
        // two share a file of waiting entries.
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ONTHOUDTAL_SCHOOLLEERLING),
                 {leerling(), map.filePath(QString::number(c)), klas, QString::number(c),
                  QString::number(antwoorden)});
        QVERIFY(p->waitForStarted());
        processen.push_back(std::move(p));
    }
    // The newline goes out only after all thirty processes are running, so that their sending
    // overlaps instead of following the order in which they were started.
    for (auto& p : processen)
        p->write("\n");
    for (auto& p : processen) {
        // Each process gets up to two minutes. Its output must say that nothing is left waiting,
        // and its exit code must be 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->readAllStandardOutput().trimmed(), QByteArray("wachtend 0"));
        QCOMPARE(p->exitCode(), 0);
    }

    SchoolVerbinding juf(leerkracht());
    // Thirty computers with twenty answers make 600 rows. The next check counts the different
    // pairs of child and answer number. Both are needed: one lost answer and one stored twice
    // would still add up to 600.
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas}),
             computers * antwoorden);
    QCOMPARE(telling(juf,
                     "SELECT count(*) FROM (SELECT DISTINCT kind, volgnummer FROM "
                     "onthoudtal.oefening WHERE klas = $1) t",
                     {klas}),
             computers * antwoorden);
    // Every score differs: the ten best are the last ten of the last
    // computers, best first.
    ScoreTabel verwacht{};
    // Computer 30 makes 300.01 to 300.20, so the list runs from 300.20 down to 300.11. Since no
    // two scores are equal, the order in which the computers reached the server cannot change the
    // outcome.
    for (int c = 1; c <= computers; ++c)
        for (int i = 1; i <= antwoorden; ++i)
            rangschikScore(verwacht, QStringLiteral("kind %1").arg(c), c * 10 + i / 100.0, 2);
    SchoolVerbinding kind(leerling());
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
}

void SchoolServerTest::serverStoppedMidSeriesThenAgainLosesAndDoublesNothing()
{
    const QString klas = QStringLiteral("onderbroken");
    QTemporaryDir map;
    // The post is not started here, so the test decides when a round is sent by calling ronde
    // itself.
    SchoolPost post({leerling(), klas}, map.path());
    // Every answer lays down two entries, an exercise and a score of 8 times its number, so the
    // queue grows by two per answer.
    const auto geef = [&](int van, int tot) {
        for (int i = van; i <= tot; ++i)
            QVERIFY(post.leg(
                {oefeningZending(klas, "Bram", i, 7, 20), scoreZending(klas, "Bram", 8 * i)}));
    };
    geef(1, 8);
    QVERIFY(post.ronde());
    server(QStringLiteral("stop"));
    geef(9, 14);
    QVERIFY(!post.ronde());
    // Answers 9 to 14 are six answers of two entries each. Those of 1 to 8 went up in the first
    // round and must not be waiting any more.
    QCOMPARE(post.wachtrij().lees()->size(), 12);
    server(QStringLiteral("start"));
    geef(15, 20);
    // A reply lost on the way: the server has the entry, the computer still
    // holds it and sends it again.
    const SchoolZending verloren = post.wachtrij().lees()->first();
    QVERIFY(post.ronde());
    // The server took this entry in the round before. Laying it down again with the same id
    // imitates the lost reply, and the counts at the end show that it was not stored a second
    // time.
    QVERIFY(post.leg({verloren}));
    QVERIFY(post.ronde());
    QCOMPARE(post.wachtrij().lees()->size(), 0);
    // Restarted while the game had nothing to send: its kept connection is
    // dead, and the next entry still goes up at once.
    server(QStringLiteral("stop"));
    server(QStringLiteral("start"));
    // The queue was just found empty, so value(0, verloren) falls back to verloren. The server
    // knows that entry already, which gives the round something to send without changing the
    // expected totals.
    QVERIFY(post.leg({post.wachtrij().lees()->value(0, verloren)}));
    QVERIFY(post.ronde());

    SchoolVerbinding juf(leerkracht());
    // Twenty different answer numbers mean nothing was lost, and twenty rows in the next check
    // mean nothing was doubled.
    QCOMPARE(telling(juf,
                     "SELECT count(DISTINCT volgnummer) FROM onthoudtal.oefening WHERE klas = $1",
                     {klas}),
             20);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas}), 20);
    ScoreTabel verwacht{};
    for (int i = 1; i <= 20; ++i)
        rangschikScore(verwacht, QStringLiteral("Bram"), 8 * i, 2);
    // The post keeps a copy of the top 10 in a file on the computer. After the last round it must
    // hold the real ranking, from 160 (8 x 20) down to 88 (8 x 11).
    ScoreTabel kopie{};
    QVERIFY(leesScoreBestand(post.topBestand(), kopie));
    QCOMPARE(kopie, verwacht);
}

void SchoolServerTest::erasingAChildStaysInItsClassroomUnlessAskedEverywhere()
{
    // Two children called Wim, in two classrooms.
    SchoolVerbinding kind(leerling());
    SchoolVerbinding juf(leerkracht());
    const QString wis1 = QStringLiteral("wis 1");
    const QString wis2 = QStringLiteral("wis 2");
    for (const QString& klas : {wis1, wis2}) {
        QVERIFY(SchoolServer::stuur(kind, oefeningZending(klas, "Wim", 1)));
        QVERIFY(SchoolServer::stuur(kind, oefeningZending(klas, "Wies", 1)));
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, "Wim", 30)));
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, "Wies", 20)));
    }
    const auto van = [&](const char* sql, const QString& klas) {
        return telling(juf, sql, {klas});
    };
    const char* wimsOefeningen =
        "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wim' AND klas = $1";
    const char* wimsScores =
        "SELECT count(*) FROM onthoudtal.topscore WHERE naam = 'Wim' AND klas = $1";

    // Wim has one exercise and one score in this classroom and the answer is 1, so the result
    // counts the exercises erased and not the scores.
    QCOMPARE(SchoolServer::wisKind(juf, wis1, QStringLiteral("Wim")), 1);
    QCOMPARE(van(wimsOefeningen, wis1), 0);
    QCOMPARE(van(wimsScores, wis1), 0);
    QCOMPARE(van(wimsOefeningen, wis2), 1);
    QCOMPARE(van(wimsScores, wis2), 1);
    QCOMPARE((*SchoolServer::top10(kind, wis1))[0], (ScoreRegel{QStringLiteral("Wies"), 20, 2}));

    // A made-up name out of a top 10: its exercises stay.
    const auto uitLijst = juf.voerUit("SELECT onthoudtal.wis_uit_top10($1, 'Wies')", {wis2});
    QVERIFY2(uitLijst, qPrintable(juf.fout()));
    QCOMPARE((*SchoolServer::top10(kind, wis2))[0], (ScoreRegel{QStringLiteral("Wim"), 30, 2}));
    // Wies has one exercise in each classroom. Taking her name out of the top 10 of wis 2 must
    // leave both.
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wies'"), 2);

    // A child that moved class, erased everywhere by explicit choice.
    QVERIFY(SchoolServer::stuur(kind, oefeningZending(wis1, "Wim", 2)));
    // Two exercises go: the one just sent to wis 1 and the one that the first erasure left in wis
    // 2.
    QCOMPARE(SchoolServer::wisKind(juf, wis1, QStringLiteral("Wim"), SchoolServer::Wissen::Overal),
             2);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wim'"), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.topscore WHERE naam = 'Wim'"), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wies'"), 2);
    // A teacher reads and erases, but changes no list by hand; a pupil's
    // login erases nothing.
    QVERIFY(!juf.voerUit("DELETE FROM onthoudtal.topscore"));
    QVERIFY(!SchoolServer::wisKind(kind, wis2, QStringLiteral("Wies")));
    QVERIFY(!kind.voerUit("SELECT onthoudtal.wis_uit_top10($1, 'Wim')", {wis2}));
}

void SchoolServerTest::serverTakesOnlyWhatTheGameCanMake_data()
{
    QTest::addColumn<SchoolZending>("zending");
    QTest::addColumn<bool>("genomen");
    const QString klas = QStringLiteral("regels");
    const auto score = [&](double punten, double niveau) {
        return scoreZending(klas, QStringLiteral("Rik"), punten, niveau);
    };
    // The highest score is 30 x (level + 10), which at level 4 is 30 x 14 = 420. The next row goes
    // one point over it.
    QTest::newRow("score a series of 30 earns") << score(420, 4) << true;
    QTest::newRow("score above 30 x (level + 10)") << score(421, 4) << false;
    QTest::newRow("a huge score") << score(999999999, 4) << false;
    // PostgreSQL sorts NaN above every other number, so if it were stored it would head the top
    // 10.
    QTest::newRow("score not a number") << score(qQNaN(), 2) << false;
    QTest::newRow("three digits following the child: level 0") << score(300, 0) << true;
    // Level 6 is the highest and gives 30 x 16 = 480, the ceiling for any series. That is why a
    // running score of 481 is refused further down.
    QTest::newRow("nine digits following the child: level 6") << score(480, 6) << true;
    QTest::newRow("score at level -1") << score(10, -1) << false;
    QTest::newRow("score at level 7") << score(10, 7) << false;
    QTest::newRow("score at level 2.5") << score(10, 2.5) << false;

    // Starts from an exercise the server accepts and lets the row change it. Each refused row
    // changes a single field, so the refusal can only come from that field. The parameter is auto
    // because every lambda has a type of its own.
    const auto oefening = [&](auto wijzig) {
        SchoolZending z = oefeningZending(klas, QStringLiteral("Rik"), 3);
        wijzig(z.oefening);
        return z;
    };
    QTest::newRow("an exercise as the game makes it") << oefening([](Oefenverslag&) {}) << true;
    QTest::newRow("a clock a few minutes ahead")
        << oefening([](Oefenverslag& v) { v.tijdstip = QDateTime::currentDateTime().addSecs(240); })
        << true;
    QTest::newRow("dated 2099") << oefening([](Oefenverslag& v) {
        v.tijdstip = QDateTime(QDate(2099, 1, 1), QTime(9, 0));
    }) << false;
    // The test sets the classroom's start at thirty days ago, so sixty days ago falls before it
    // existed.
    QTest::newRow("dated long before the classroom")
        << oefening([](Oefenverslag& v) { v.tijdstip = QDateTime::currentDateTime().addDays(-60); })
        << false;
    QTest::newRow("number not digits")
        << oefening([](Oefenverslag& v) { v.nummer = QStringLiteral("abcde"); }) << false;
    QTest::newRow("number of 7 digits said to have 5")
        << oefening([](Oefenverslag& v) { v.nummer = QStringLiteral("1234567"); }) << false;
    QTest::newRow("level 9") << oefening([](Oefenverslag& v) { v.niveau = 9; }) << false;
    QTest::newRow("series -5") << oefening([](Oefenverslag& v) { v.reeks = -5; }) << false;
    QTest::newRow("answer 21 of a series of 20")
        << oefening([](Oefenverslag& v) { v.volgnummer = 21; }) << false;
    QTest::newRow("more points than an answer earns")
        << oefening([](Oefenverslag& v) { v.punten = 13; }) << false;
    QTest::newRow("running score beyond a series")
        << oefening([](Oefenverslag& v) { v.score = 481; }) << false;
    QTest::newRow("a three-digit answer after longer ones")
        << oefening([](Oefenverslag& v) {
               // The running score may exceed what this level could reach alone: 400 is more than
               // 30 x 10 = 300, because earlier answers in the series were longer. The points of
               // this one answer do follow its own level, 0 + 10 = 10.
               v.nummer = QStringLiteral("123");
               v.antwoord = v.nummer;
               v.cijfers = 3;
               v.niveau = 0;
               v.punten = 10;
               v.score = 400;
           })
        << true;
}

void SchoolServerTest::serverTakesOnlyWhatTheGameCanMake()
{
    QFETCH(SchoolZending, zending);
    QFETCH(bool, genomen);
    // The classroom existed a month before.
    klasSinds(zending.klas, QDateTime::currentDateTimeUtc().addDays(-30).toString(Qt::ISODate));
    SchoolVerbinding kind(omgeving("ONTHOUDTAL_TEST_LEERLING"));
    QCOMPARE(SchoolServer::stuur(kind, zending), genomen);
    if (!genomen) {
        // Zending means the entry itself is wrong, as opposed to Instelling for a login or
        // classroom that does not fit.
        QVERIFY2(kind.weigering() == SchoolVerbinding::Weigering::Zending, qPrintable(kind.fout()));
        QVERIFY(kind.reden().startsWith(QLatin1String("de server van de school weigert het")));
    }
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    const QString id = zending.id.toString(QUuid::WithoutBraces);
    // An exercise leaves its id in one table and a score in the other, so adding the two counts
    // works for both kinds of entry. A refused entry must leave no trace in either.
    QCOMPARE(
        telling(beheerder, "SELECT count(*) FROM onthoudtal.oefening WHERE id = $1::uuid", {id}) +
            telling(beheerder,
                    "SELECT count(*) FROM onthoudtal.ingezonden_score WHERE id = $1::uuid", {id}),
        genomen ? 1 : 0);
}

void SchoolServerTest::floodOfEntriesWaitsForTheNextMinute()
{
    // Ten thousand made-up names would bury a class; a minute takes no more
    // than a classroom could make, and the rest may come later.
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    const qint64 perMinuut = telling(beheerder, "SELECT onthoudtal.max_per_minuut()");
    // The test with thirty computers stores 30 x 20 = 600 exercises in one classroom. A lower
    // limit could hold back a class that is simply busy.
    QVERIFY(perMinuut >= 600);
    SchoolVerbinding kind(leerling());
    const QString vloed = QStringLiteral("vloed");
    // Goes round a second time at most, and only when the first try ran across the turn of a
    // minute.
    for (int poging = 0;; ++poging) {
        const int minuut = QTime::currentTime().minute();
        // One statement makes the server call voeg_oefening_toe once for each number of the
        // series, which uses up the whole minute's allowance in a single trip. The rows differ in
        // id and child's name.
        const auto stroom = kind.voerUit(
            "SELECT count(*) FROM generate_series(1, $2::int) g WHERE "
            "onthoudtal.voeg_oefening_toe(gen_random_uuid(), $1, 'verzonnen ' || g, now(), 5, 2, "
            "'12345', '12345', true, 5, 7, 7, g, 1, 1, true)",
            {vloed, QString::number(perMinuut)});
        QVERIFY2(stroom, qPrintable(kind.fout()));
        const bool genomen = SchoolServer::stuur(kind, oefeningZending(vloed, "Anna", 1));
        // If the minute changed on the way, part of the flood counted for the old minute and
        // Anna's entry may rightly have been taken, so that try says nothing.
        if (QTime::currentTime().minute() != minuut && poging == 0)
            continue; // the flood straddled two minutes
        QVERIFY(!genomen);
        // Even sets this refusal apart from Zending: nothing is wrong with the entry, and it may
        // be offered again later.
        QVERIFY2(kind.weigering() == SchoolVerbinding::Weigering::Even, qPrintable(kind.fout()));
        break;
    }
    // Another classroom is not held up.
    QVERIFY2(SchoolServer::stuur(kind, oefeningZending(QStringLiteral("na de vloed"), "Bas", 1)),
             qPrintable(kind.fout()));
}

void SchoolServerTest::timesKeepTheirMomentAcrossZones()
{
    // The server runs in UTC; this computer in Amsterdam, an hour ahead in
    // winter and two in summer.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Amsterdam");
    tzset();
    // The guard puts the zone back even when a QVERIFY returns early, so later tests do not run in
    // Amsterdam time. A null value means that TZ was not set, which differs from set but empty,
    // hence the choice between unsetting and restoring.
    const auto terug = qScopeGuard([&] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    const QString klas = QStringLiteral("tijdzone");
    SchoolZending z = oefeningZending(klas, QStringLiteral("Tijn"), 1);
    z.oefening.tijdstip = QDateTime::currentDateTime().addSecs(-3600);
    // Makes sure the change of zone took hold. With an offset of zero, local time and UTC would
    // read the same and the checks below would pass whatever happened to the zone.
    QVERIFY(z.oefening.tijdstip.offsetFromUtc() != 0);
    SchoolVerbinding kind(leerling());
    QVERIFY2(SchoolServer::stuur(kind, z), qPrintable(kind.fout()));
    // Through the pending file too.
    QTemporaryDir map;
    SchoolPost post({leerling(), klas}, map.path());
    // The first exercise goes straight to the server. This one is first written to the file of
    // waiting entries and read back, which is a second place where a zone could get lost.
    SchoolZending gewacht = oefeningZending(klas, QStringLiteral("Tijn"), 2);
    gewacht.oefening.tijdstip = z.oefening.tijdstip.addSecs(60);
    QVERIFY(post.leg({gewacht}));
    QVERIFY(post.ronde());

    SchoolVerbinding juf(leerkracht());
    // The server itself works out the milliseconds since the epoch, so the comparison does not
    // depend on how a date is written as text or read back.
    const auto rijen =
        juf.voerUit("SELECT (extract(epoch FROM tijdstip) * 1000)::bigint FROM onthoudtal.oefening "
                    "WHERE klas = $1 ORDER BY volgnummer",
                    {klas});
    QVERIFY(rijen);
    QCOMPARE(rijen->size(), 2);
    QCOMPARE(rijen->at(0).first().toLongLong(), z.oefening.tijdstip.toMSecsSinceEpoch());
    QCOMPARE(rijen->at(1).first().toLongLong(), gewacht.oefening.tijdstip.toMSecsSinceEpoch());
}

void SchoolServerTest::untiedClassroomKeepsItsEntriesWaitingAndTellsTheTeacher()
{
    // groep 3a's login on a computer set to groep 4b.
    const QString groep4b = QStringLiteral("groep 4b");
    QTemporaryDir map;
    SchoolPost post({omgeving("ONTHOUDTAL_TEST_LOKAAL_A"), groep4b}, map.path());
    // Three answers with an exercise and a score each make the six entries that must still be
    // waiting after the refused round.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(post.leg({oefeningZending(groep4b, "Noor", i), scoreZending(groep4b, "Noor", i)}));
    QVERIFY(!post.ronde());
    QVERIFY(post.geweigerd());
    QCOMPARE(post.wachtrij().lees()->size(), 6);

    SchoolVerbinding juf(leerkracht());
    // The report must show up for both classrooms: the one the computer is set to and the one its
    // login belongs to. The number reported is 3, matching the three answers and not the six
    // entries.
    for (const QString& klas : {groep4b, groep3a}) {
        const auto gemeld = SchoolServer::geweigerd(juf, klas);
        QVERIFY2(gemeld, qPrintable(juf.fout()));
        QCOMPARE(gemeld->size(), 1);
        QCOMPARE(gemeld->first().klas, groep4b);
        QCOMPARE(gemeld->first().aantal, 3);
        QCOMPARE(gemeld->first().reden,
                 QStringLiteral("login lokaal_3a hoort niet bij klas groep 4b"));
    }
    QCOMPARE(SchoolServer::geweigerd(juf, groep3b)->size(), 0);

    // The administrator ties the login: everything goes up, nothing waits,
    // nothing is reported any more.
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    QVERIFY(beheerder.voerUit("SELECT onthoudtal.klas_login('lokaal_3a', $1)", {groep4b}));
    // Undoes the tie however the test ends, so later tests find lokaal_3a tied as before. The
    // guard is declared after the connection it uses, so it runs while that connection still
    // exists.
    const auto ontkoppel = qScopeGuard([&] {
        beheerder.voerUit("DELETE FROM onthoudtal.klas_login WHERE rol = 'lokaal_3a' AND klas = $1",
                          {groep4b});
    });
    // Nothing is laid down again: the entries refused earlier are still in the queue and go up as
    // soon as the login fits.
    QVERIFY(post.ronde());
    QCOMPARE(post.wachtrij().lees()->size(), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {groep4b}),
             3);
    QCOMPARE(SchoolServer::geweigerd(juf, groep4b)->size(), 0);
}

void SchoolServerTest::refusedLoginAndUnknownNameAreToldAndRetriedOncePerMinute_data()
{
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("reden");
    const QString a = omgeving("ONTHOUDTAL_TEST_LOKAAL_A");
    QTest::newRow("wrong password") << a + QStringLiteral(" password=fout")
                                    << QStringLiteral("de server weigert de login van lokaal_3a");
    // Keeps the part before " user=" and drops the rest, including the real login's password. For
    // example, "host=h user=u password=p" becomes "host=h user=onbekend password=fout".
    QTest::newRow("unknown login") << a.section(QStringLiteral(" user="), 0, 0) +
                                          QStringLiteral(" user=onbekend password=fout")
                                   << QStringLiteral("de server weigert de login van onbekend");
    // Names ending in .invalid are reserved and do not resolve, so this row does not depend on the
    // network the test runs in.
    QTest::newRow("unknown server name")
        << QStringLiteral("host=onthoudtal-server.invalid dbname=onthoudtal user=lokaal_3a")
        << QStringLiteral("de naam van de server, onthoudtal-server.invalid, is onbekend");
}

void SchoolServerTest::refusedLoginAndUnknownNameAreToldAndRetriedOncePerMinute()
{
    QFETCH(QString, verbinding);
    QFETCH(QString, reden);
    SchoolVerbinding v(verbinding);
    QVERIFY(!v.verbind());
    QVERIFY2(v.reden().startsWith(reden), qPrintable(v.reden()));
    // Also true for the unknown server name, where no login was ever tried. Both causes are
    // handled as one that trying again soon will not cure.
    QVERIFY(v.loginGeweigerd());

    // The cause goes to the error output and the journal once, not at
    // every retry.
    QTemporaryDir map;
    QStringList gemeld;
    {
        // Has a folder of its own below the temporary one, so its waiting entry is not among the
        // five counted for the second post.
        SchoolPost handmatig({verbinding, groep3a}, map.filePath(QStringLiteral("handmatig")));
        handmatig.meld = [&gemeld](const QString& oorzaak) { gemeld << oorzaak; };
        QVERIFY(handmatig.leg({oefeningZending(groep3a, "Anna", 1)}));
        // Three failing rounds, one report: the same cause is passed to meld the first time and
        // kept quiet after that.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!handmatig.ronde());
    }
    QCOMPARE(gemeld.size(), 1);
    QVERIFY2(gemeld.first().startsWith(reden), qPrintable(gemeld.first()));

    SchoolPost post({verbinding, groep3a}, map.path());
    post.meld = nullptr;
    post.start();
    // Once started, the post makes its first round by itself, even with an empty queue. The failed
    // round counts as a round.
    QTRY_COMPARE(post.rondes(), 1);
    // New answers bring no new try: the server would say no again.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(post.leg({oefeningZending(groep3a, "Anna", i)}));
    // Long enough for a round set off by the new answers to show, and far below the minute after
    // which a retry is due.
    QTest::qWait(1500);
    QCOMPARE(post.rondes(), 1);
    QCOMPARE(post.wachtrij().lees()->size(), 5);
}

void SchoolServerTest::classroomLoginReadsAndWritesOnlyItsOwnClassroom()
{
    SchoolVerbinding a(omgeving("ONTHOUDTAL_TEST_LOKAAL_A"));
    SchoolVerbinding b(omgeving("ONTHOUDTAL_TEST_LOKAAL_B"));
    SchoolVerbinding juf(leerkracht());
    QVERIFY2(SchoolServer::stuur(a, oefeningZending(groep3a, "Anna", 1)), qPrintable(a.fout()));
    QVERIFY(SchoolServer::stuur(a, scoreZending(groep3a, "Anna", 31)));
    QVERIFY(SchoolServer::stuur(b, scoreZending(groep3b, "Bas", 23)));
    const auto eigen = SchoolServer::top10(a, groep3a);
    QVERIFY2(eigen, qPrintable(a.fout()));
    // Anna's 31 leads only as long as nothing higher is stored in groep 3a.
    // refusedEntryHoldsUpNothingBehindIt stores 300 there, so it has to stay behind this test in
    // the class.
    QCOMPARE((*eigen)[0], (ScoreRegel{QStringLiteral("Anna"), 31, 2}));
    const auto oefeningenVan = [&](const QString& klas) {
        return telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas});
    };
    // Counted beforehand and compared after the refusals, so the check does not depend on what
    // groep 3b held already.
    const qint64 in3b = oefeningenVan(groep3b);

    // Dropping to the bare pupil role leaves the login what it is.
    QVERIFY(a.voerUit("SET ROLE onthoudtal_leerling"));
    QVERIFY(!SchoolServer::top10(a, groep3b));
    QVERIFY2(weigert(a), qPrintable(a.fout()));
    // Had this 99 been stored, it would stand above the 23 of Bas. The checks below find Bas first
    // and the second place empty.
    QVERIFY(!SchoolServer::stuur(a, scoreZending(groep3b, "Anna", 99)));
    QVERIFY(weigert(a));
    QVERIFY(!SchoolServer::stuur(a, oefeningZending(groep3b, "Anna", 2)));
    QVERIFY(weigert(a));

    QCOMPARE(oefeningenVan(groep3b), in3b);
    const auto vanB = SchoolServer::top10(b, groep3b);
    QVERIFY(vanB);
    QCOMPARE((*vanB)[0], (ScoreRegel{QStringLiteral("Bas"), 23, 2}));
    QCOMPARE((*vanB)[1].Score, 0.0);
    // The refusals cost the connection nothing.
    QVERIFY(SchoolServer::top10(a, groep3a));
}

void SchoolServerTest::loginTiedToNoClassroomIsRefusedEverything()
{
    SchoolVerbinding los(omgeving("ONTHOUDTAL_TEST_LOKAAL_LOS"));
    SchoolVerbinding juf(leerkracht());
    const qint64 klassen = telling(juf, "SELECT count(*) FROM onthoudtal.klas");
    // A classroom that exists, one that does not and a name that looks like a wildcard. None may
    // be read or written, and the new name must not add a classroom, which the count taken above
    // verifies at the end.
    for (const QString& klas : {groep3a, QStringLiteral("nieuw lokaal"), QStringLiteral("*")}) {
        QVERIFY(!SchoolServer::top10(los, klas));
        QVERIFY2(weigert(los), qPrintable(los.fout()));
        QVERIFY(!SchoolServer::stuur(los, scoreZending(klas, "Los", 50)));
        QVERIFY(weigert(los));
        QVERIFY(!SchoolServer::stuur(los, oefeningZending(klas, "Los", 1)));
        QVERIFY(weigert(los));
    }
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Los'"), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.topscore WHERE naam = 'Los'"), 0);
    // Not even a classroom made by naming it.
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.klas"), klassen);
}

void SchoolServerTest::refusedEntryHoldsUpNothingBehindIt_data()
{
    QTest::addColumn<SchoolZending>("geweigerd");
    // True when the entry must stay in the queue, false when the post must drop it.
    QTest::addColumn<bool>("blijftWachten");
    // A child whose home folder went from 3b's computer to 3a's with 3b's
    // entries still waiting: right once the login is tied, so kept.
    QTest::newRow("another classroom's exercise") << oefeningZending(groep3b, "Bas", 1) << true;
    QTest::newRow("another classroom's score") << scoreZending(groep3b, "Bas", 77) << true;
    // Wrong whatever the setting: dropped.
    QTest::newRow("a name longer than the server keeps")
        << oefeningZending(groep3a, QString(201, QLatin1Char('x')), 1) << false;
    QTest::newRow("a score no series earns") << scoreZending(groep3a, "Bas", 9999) << false;
}

void SchoolServerTest::refusedEntryHoldsUpNothingBehindIt()
{
    QFETCH(SchoolZending, geweigerd);
    QFETCH(bool, blijftWachten);
    QTemporaryDir map;
    SchoolPost post({omgeving("ONTHOUDTAL_TEST_LOKAAL_A"), groep3a}, map.path());
    // A name per row, so the score found in the shared list of groep 3a at the end belongs to this
    // row and not to an earlier one.
    const QString kind = QStringLiteral("Achter ") + QString::fromLatin1(QTest::currentDataTag());
    const SchoolZending oefening = oefeningZending(groep3a, kind, 1);
    // The refused entry lies in front on purpose: the two good ones behind it must reach the
    // server in the same round.
    QVERIFY(post.leg({geweigerd, oefening, scoreZending(groep3a, kind, 300)}));
    // A round succeeds when nothing is left waiting. A dropped entry therefore counts as success,
    // although the server refused it, and a kept one makes the round fail.
    QCOMPARE(post.ronde(), !blijftWachten);
    const auto wachtend = post.wachtrij().lees();
    QCOMPARE(wachtend->size(), blijftWachten ? 1 : 0);
    if (blijftWachten)
        QCOMPARE(wachtend->first(), geweigerd);

    SchoolVerbinding juf(leerkracht());
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE id = $1::uuid",
                     {oefening.id.toString(QUuid::WithoutBraces)}),
             1);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE id = $1::uuid",
                     {geweigerd.id.toString(QUuid::WithoutBraces)}),
             0);
    ScoreTabel kopie{};
    QVERIFY(leesScoreBestand(post.topBestand(), kopie));
    // Looks anywhere in the list, because earlier tests and rows have put scores in groep 3a too,
    // among them others of 300.
    QVERIFY(std::any_of(kopie.begin(), kopie.end(), [&](const ScoreRegel& r) {
        return r == ScoreRegel{kind, 300, 2};
    }));
    // What waits is not reported once it is gone.
    SchoolVerbinding a(omgeving("ONTHOUDTAL_TEST_LOKAAL_A"));
    // A count of 0 withdraws the report for groep 3b, which the rows with another classroom's
    // entries left behind.
    QVERIFY(SchoolServer::meldWachtend(a, groep3b, 0));
}

void SchoolServerTest::classTotalledOnTheServerGivesTheFiguresOfEveryExercise()
{
    QList<Oefenverslag> klas = fixtureKlas();
    // Eva: 21 tries at six digits, the first wrong, 16 right: her last twenty
    // (which cut her first series) give a span of six, all 21 would not. Her
    // last series began on Sunday and ran past midnight into this week.
    klas += reeksVan("Eva", op(5), "+++++", 5);
    // Over her last twenty tries at six digits Eva has 16 of 20 right, or 80 percent. Over all 21
    // it would be about 76 percent, so a total that does not cut off at twenty gives another span.
    klas += reeksVan("Eva", op(6), "-+++++-", 6);
    klas += reeksVan("Eva", op(7), "+++++-+", 6);
    klas += reeksVan("Eva", QDateTime(QDate(2026, 3, 8), QTime(23, 57)), "++-+-++", 6);
    const QString naam = QStringLiteral("overzicht");
    // The fixture's exercises carry fixed dates in 2026. A classroom made at this moment would be
    // younger than they are, and the server would refuse them.
    klasSinds(naam, QStringLiteral("2026-01-01T00:00:00Z"));
    SchoolVerbinding kind(leerling());
    for (const Oefenverslag& v : std::as_const(klas)) {
        SchoolZending z = oefeningZending(naam, v.naam, v.volgnummer);
        // Replaces the whole exercise with the fixture's and keeps the entry's own id, by which
        // the server recognises it.
        z.oefening = v;
        QVERIFY2(SchoolServer::stuur(kind, z), qPrintable(kind.fout()));
    }

    SchoolVerbinding juf(leerkracht());
    const auto samenvattingen = SchoolServer::klasSamenvattingen(juf, naam, fixtureDag);
    QVERIFY2(samenvattingen, qPrintable(juf.fout()));
    const auto oefeningen = SchoolServer::klasOefeningen(juf, naam);
    QVERIFY(oefeningen);
    // The totals made by the server must equal those worked out here from every exercise read
    // back. The lines after it compare the overview along three routes: the server's totals, the
    // exercises read back and the list that was sent.
    QCOMPARE(*samenvattingen, Klasoverzicht::samenvattingen(*oefeningen, fixtureDag));
    const QList<Klasoverzicht::Kind> overzicht = Klasoverzicht::kinderen(*samenvattingen);
    QCOMPARE(overzicht, Klasoverzicht::kinderen(*oefeningen, fixtureDag));
    QCOMPARE(overzicht, Klasoverzicht::kinderen(klas, fixtureDag));
    QCOMPARE(overzicht.size(), 5);
    QCOMPARE(overzicht[4].span, 6);
    // The series that began on Sunday counts for this week, because its last answers fell after
    // midnight.
    QCOMPARE(overzicht[4].reeksenDezeWeek, 1);

    // The totals follow what is erased: a child, and (by hand) the answers
    // of Eva's last series that fell in this week, and her first answer at
    // six digits moved to a length of its own.
    QCOMPARE(SchoolServer::wisKind(juf, naam, QStringLiteral("Bram")), 40);
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    // Takes away the answers from the start of this week on and leaves Sunday's part of the
    // series, so the series must stop counting for this week. The time is sent in UTC, marked as
    // such, so the server's own zone plays no part.
    QVERIFY(beheerder.voerUit(
        "DELETE FROM onthoudtal.oefening WHERE klas = $1 AND kind = 'Eva' "
        "AND tijdstip >= $2::timestamptz",
        {naam, Klasoverzicht::weekBegin(fixtureDag).toUTC().toString(Qt::ISODateWithMs)}));
    // The number changes together with the length, so that seven digits still go with a length of
    // 7. The row is found by the time of the first answer of that series.
    QVERIFY(beheerder.voerUit("UPDATE onthoudtal.oefening SET cijfers = 7, nummer = '4444444' "
                              "WHERE klas = $1 AND kind = 'Eva' AND tijdstip = $2::timestamptz",
                              {naam, op(6).toUTC().toString(Qt::ISODate)}));
    const auto daarna = SchoolServer::klasSamenvattingen(juf, naam, fixtureDag);
    QVERIFY2(daarna, qPrintable(juf.fout()));
    const auto oefeningenDaarna = SchoolServer::klasOefeningen(juf, naam);
    QVERIFY(oefeningenDaarna);
    QCOMPARE(*daarna, Klasoverzicht::samenvattingen(*oefeningenDaarna, fixtureDag));
    QCOMPARE(daarna->size(), 4);
    const QList<Klasoverzicht::Kind> kinderenDaarna = Klasoverzicht::kinderen(*daarna);
    // Looked up by name, because with Bram erased the places in the list have shifted.
    const auto eva = std::find_if(kinderenDaarna.begin(), kinderenDaarna.end(),
                                  [](const auto& k) { return k.naam == QLatin1String("Eva"); });
    QVERIFY(eva != kinderenDaarna.end());
    QCOMPARE(eva->reeksenDezeWeek, 0);
}

// Runs the tests under QCoreApplication, without a display, which still gives the started post and
// the waiting checks an event loop. The moc file is included below because the class with Q_OBJECT
// is defined in this source file.
QTEST_GUILESS_MAIN(SchoolServerTest)
#include "tst_schoolserver.moc"
