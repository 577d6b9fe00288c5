// The school's store on a real PostgreSQL server, started for the test by
// met-server.sh: the roles' rights, the top 10's ranking, names kept as
// typed, thirty computers at once, and a server that goes away mid-series.
#include "KlasFixture.h"
#include "Klasoverzicht.h"
#include "SchoolFixture.h"
#include "SchoolPost.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "ScoreBestand.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace
{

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

const QString groep3a = QStringLiteral("groep 3a");
const QString groep3b = QStringLiteral("groep 3b");

// The server said no for good, in the schema's words.
bool weigert(const SchoolVerbinding& v)
{
    return v.geweigerd() && v.fout().contains(QLatin1String("hoort niet bij klas"));
}

qint64 telling(SchoolVerbinding& v, const char* sql, const QStringList& parameters = {})
{
    const auto rijen = v.voerUit(sql, parameters);
    return rijen && !rijen->isEmpty() ? rijen->first().first().toLongLong() : -1;
}

void server(const QString& wat)
{
    QCOMPARE(QProcess::execute(omgeving("ONTHOUDTAL_TEST_SERVER"), {wat}), 0);
}

} // namespace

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
    void erasingAChildRemovesEverythingOfIt();
    void classroomLoginReadsAndWritesOnlyItsOwnClassroom();
    void loginTiedToNoClassroomIsRefusedEverything();
    void refusedEntryHoldsUpNothingBehindIt_data();
    void refusedEntryHoldsUpNothingBehindIt();
    void classTotalledOnTheServerGivesTheFiguresOfEveryExercise();
};

void SchoolServerTest::initTestCase()
{
    if (leerling().isEmpty())
        QSKIP("runs beside a server of its own: met-server.sh");
}

void SchoolServerTest::pupilLoginOnlyAddsAndReadsItsTopTen_data()
{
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
    QTest::newRow("erase a child") << "SELECT onthoudtal.wis_kind('Anna')";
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
    QVERIFY2(SchoolServer::stuur(kind, oefeningZending(QStringLiteral("3a"), "Anna", 1)),
             qPrintable(kind.fout()));
    QVERIFY(SchoolServer::stuur(kind, scoreZending(QStringLiteral("3a"), "Anna", 12)));
    QVERIFY(SchoolServer::top10(kind, QStringLiteral("3a")));
    const qint64 oefeningen = telling(beheerder, "SELECT count(*) FROM onthoudtal.oefening");
    const qint64 scores = telling(beheerder, "SELECT count(*) FROM onthoudtal.topscore");

    QVERIFY(!kind.voerUit(sql.toUtf8().constData()));
    QVERIFY(kind.fout().contains(QLatin1String("permission denied")));
    QCOMPARE(telling(beheerder, "SELECT count(*) FROM onthoudtal.oefening"), oefeningen);
    QCOMPARE(telling(beheerder, "SELECT count(*) FROM onthoudtal.topscore"), scores);
}

void SchoolServerTest::topTenKeepsTheTenBestEarlierAboveEqual()
{
    const QString klas = QStringLiteral("rangorde");
    SchoolVerbinding kind(leerling());
    ScoreTabel verwacht{};
    const QList<double> scores{30, 25, 25, 20, 12, 12, 40, 8, 9, 10, 11, 25, 0, 8, 41, 7};
    for (qsizetype i = 0; i < scores.size(); ++i) {
        const QString naam = QStringLiteral("kind %1").arg(i);
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, naam, scores[i], 1 + i % 4)));
        rangschikScore(verwacht, naam, scores[i], 1 + i % 4);
    }
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
    // The tenth's score again stays out; the same entry sent again is taken once.
    const SchoolZending gelijk = scoreZending(klas, QStringLiteral("gelijk"), verwacht[9].Score);
    const SchoolZending hoog = scoreZending(klas, QStringLiteral("hoog"), 50);
    for (const SchoolZending& z : {gelijk, hoog, hoog})
        QVERIFY(SchoolServer::stuur(kind, z));
    rangschikScore(verwacht, QStringLiteral("hoog"), 50, 2);
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
    // Another classroom's list is its own.
    QCOMPARE(SchoolServer::top10(kind, QStringLiteral("leeg lokaal")), ScoreTabel{});
}

void SchoolServerTest::namesAreKeptAsTyped_data()
{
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
    QCOMPARE(terug->first().tijdstip.toMSecsSinceEpoch(),
             oefening.oefening.tijdstip.toMSecsSinceEpoch());
    QCOMPARE(terug->first().antwoord, oefening.oefening.antwoord);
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
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ONTHOUDTAL_SCHOOLLEERLING),
                 {leerling(), map.filePath(QString::number(c)), klas, QString::number(c),
                  QString::number(antwoorden)});
        QVERIFY(p->waitForStarted());
        processen.push_back(std::move(p));
    }
    for (auto& p : processen)
        p->write("\n");
    for (auto& p : processen) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->readAllStandardOutput().trimmed(), QByteArray("wachtend 0"));
        QCOMPARE(p->exitCode(), 0);
    }

    SchoolVerbinding juf(leerkracht());
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas}),
             computers * antwoorden);
    QCOMPARE(telling(juf,
                     "SELECT count(*) FROM (SELECT DISTINCT kind, volgnummer FROM "
                     "onthoudtal.oefening WHERE klas = $1) t",
                     {klas}),
             computers * antwoorden);
    // Every score differs: the ten best are the last ten of the last five
    // computers, best first.
    ScoreTabel verwacht{};
    for (int c = 1; c <= computers; ++c)
        for (int i = 1; i <= antwoorden; ++i)
            rangschikScore(verwacht, QStringLiteral("kind %1").arg(c), c * 1000 + i, 2);
    SchoolVerbinding kind(leerling());
    QCOMPARE(SchoolServer::top10(kind, klas), verwacht);
}

void SchoolServerTest::serverStoppedMidSeriesThenAgainLosesAndDoublesNothing()
{
    const QString klas = QStringLiteral("onderbroken");
    QTemporaryDir map;
    SchoolPost post({leerling(), klas}, map.path());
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
    QCOMPARE(post.wachtrij().lees()->size(), 12);
    server(QStringLiteral("start"));
    geef(15, 20);
    // A reply lost on the way: the server has the entry, the computer still
    // holds it and sends it again.
    const SchoolZending verloren = post.wachtrij().lees()->first();
    QVERIFY(post.ronde());
    QVERIFY(post.leg({verloren}));
    QVERIFY(post.ronde());
    QCOMPARE(post.wachtrij().lees()->size(), 0);
    // Restarted while the game had nothing to send: its kept connection is
    // dead, and the next entry still goes up at once.
    server(QStringLiteral("stop"));
    server(QStringLiteral("start"));
    QVERIFY(post.leg({post.wachtrij().lees()->value(0, verloren)}));
    QVERIFY(post.ronde());

    SchoolVerbinding juf(leerkracht());
    QCOMPARE(telling(juf,
                     "SELECT count(DISTINCT volgnummer) FROM onthoudtal.oefening WHERE klas = $1",
                     {klas}),
             20);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas}), 20);
    ScoreTabel verwacht{};
    for (int i = 1; i <= 20; ++i)
        rangschikScore(verwacht, QStringLiteral("Bram"), 8 * i, 2);
    ScoreTabel kopie{};
    QVERIFY(leesScoreBestand(post.topBestand(), kopie));
    QCOMPARE(kopie, verwacht);
}

void SchoolServerTest::erasingAChildRemovesEverythingOfIt()
{
    SchoolVerbinding kind(leerling());
    SchoolVerbinding juf(leerkracht());
    for (const QString& klas : {QStringLiteral("wis 1"), QStringLiteral("wis 2")}) {
        QVERIFY(SchoolServer::stuur(kind, oefeningZending(klas, "Wim", 1)));
        QVERIFY(SchoolServer::stuur(kind, oefeningZending(klas, "Wies", 1)));
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, "Wim", 30)));
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, "Wies", 20)));
    }
    const auto gewist = juf.voerUit("SELECT onthoudtal.wis_kind($1)", {QStringLiteral("Wim")});
    QVERIFY2(gewist, qPrintable(juf.fout()));
    QCOMPARE(gewist->first().first(), QStringLiteral("2"));
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wim'"), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.topscore WHERE naam = 'Wim'"), 0);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE kind = 'Wies'"), 2);
    const auto top = SchoolServer::top10(kind, QStringLiteral("wis 1"));
    QCOMPARE((*top)[0], (ScoreRegel{QStringLiteral("Wies"), 20, 2}));
    // A teacher reads and erases, but changes no list by hand.
    QVERIFY(!juf.voerUit("DELETE FROM onthoudtal.topscore"));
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
    QCOMPARE((*eigen)[0], (ScoreRegel{QStringLiteral("Anna"), 31, 2}));
    const auto oefeningenVan = [&](const QString& klas) {
        return telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas});
    };
    const qint64 in3b = oefeningenVan(groep3b);

    // Dropping to the bare pupil role leaves the login what it is.
    QVERIFY(a.voerUit("SET ROLE onthoudtal_leerling"));
    QVERIFY(!SchoolServer::top10(a, groep3b));
    QVERIFY2(weigert(a), qPrintable(a.fout()));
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
    // A child whose home folder went from 3b's computer to 3a's with 3b's
    // entries still waiting.
    QTest::newRow("another classroom's exercise") << oefeningZending(groep3b, "Bas", 1);
    QTest::newRow("another classroom's score") << scoreZending(groep3b, "Bas", 77);
    QTest::newRow("a name longer than the server keeps")
        << oefeningZending(groep3a, QString(201, QLatin1Char('x')), 1);
}

void SchoolServerTest::refusedEntryHoldsUpNothingBehindIt()
{
    QFETCH(SchoolZending, geweigerd);
    QTemporaryDir map;
    SchoolPost post({omgeving("ONTHOUDTAL_TEST_LOKAAL_A"), groep3a}, map.path());
    const QString kind = QStringLiteral("Achter ") + QString::fromLatin1(QTest::currentDataTag());
    const SchoolZending oefening = oefeningZending(groep3a, kind, 1);
    QVERIFY(post.leg({geweigerd, oefening, scoreZending(groep3a, kind, 1000)}));
    QVERIFY(post.ronde());
    QCOMPARE(post.wachtrij().lees()->size(), 0);

    SchoolVerbinding juf(leerkracht());
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE id = $1::uuid",
                     {oefening.id.toString(QUuid::WithoutBraces)}),
             1);
    QCOMPARE(telling(juf, "SELECT count(*) FROM onthoudtal.oefening WHERE id = $1::uuid",
                     {geweigerd.id.toString(QUuid::WithoutBraces)}),
             0);
    ScoreTabel kopie{};
    QVERIFY(leesScoreBestand(post.topBestand(), kopie));
    QVERIFY(std::any_of(kopie.begin(), kopie.end(), [&](const ScoreRegel& r) {
        return r == ScoreRegel{kind, 1000, 2};
    }));
}

void SchoolServerTest::classTotalledOnTheServerGivesTheFiguresOfEveryExercise()
{
    QList<Oefenverslag> klas = fixtureKlas();
    // Eva: 21 tries at six digits, the first wrong, 16 right: her last twenty
    // (which cut her first series) give a span of six, all 21 would not. Her
    // last series began on Sunday and ran past midnight into this week.
    klas += reeksVan("Eva", op(5), "+++++", 5);
    klas += reeksVan("Eva", op(6), "-+++++-", 6);
    klas += reeksVan("Eva", op(7), "+++++-+", 6);
    klas += reeksVan("Eva", QDateTime(QDate(2026, 3, 8), QTime(23, 57)), "++-+-++", 6);
    const QString naam = QStringLiteral("overzicht");
    SchoolVerbinding kind(leerling());
    for (const Oefenverslag& v : std::as_const(klas)) {
        SchoolZending z = oefeningZending(naam, v.naam, v.volgnummer);
        z.oefening = v;
        QVERIFY2(SchoolServer::stuur(kind, z), qPrintable(kind.fout()));
    }

    SchoolVerbinding juf(leerkracht());
    const auto samenvattingen = SchoolServer::klasSamenvattingen(juf, naam, fixtureDag);
    QVERIFY2(samenvattingen, qPrintable(juf.fout()));
    const auto oefeningen = SchoolServer::klasOefeningen(juf, naam);
    QVERIFY(oefeningen);
    QCOMPARE(*samenvattingen, Klasoverzicht::samenvattingen(*oefeningen, fixtureDag));
    const QList<Klasoverzicht::Kind> overzicht = Klasoverzicht::kinderen(*samenvattingen);
    QCOMPARE(overzicht, Klasoverzicht::kinderen(*oefeningen, fixtureDag));
    QCOMPARE(overzicht, Klasoverzicht::kinderen(klas, fixtureDag));
    QCOMPARE(overzicht.size(), 5);
    QCOMPARE(overzicht[4].span, 6);
    QCOMPARE(overzicht[4].reeksenDezeWeek, 1);
}

QTEST_GUILESS_MAIN(SchoolServerTest)
#include "tst_schoolserver.moc"
