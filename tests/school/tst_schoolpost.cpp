// The game's side of a school's server, without a server: what waits in the
// pending file, the exercise recorder and the score way in front of the
// post, the settings, and a server that takes the connection but never
// answers.
#include "SchoolFixture.h"
#include "SchoolInstelling.h"
#include "SchoolPost.h"
#include "ScoreOpslag.h"
#include "ServerLogboek.h"
#include "ServerWeg.h"
#include "TestDoubles.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class SchoolPostTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pendingEntriesKeepEveryFieldAndSkipALineCutShort();
    void aPipeAtThePendingLockIsNeverOpened();
    void recorderKeepsTheLocalHistoryAndGivesEachSeriesItsKey();
    void serverThatNeverAnswersHoldsUpNeitherAnswerNorSaveNorEnd();
    void serverComesFirstAndItsListShowsASaveAtOnce();
    void accountMayNameItsClassroomButNotTheServer();
};

void SchoolPostTest::pendingEntriesKeepEveryFieldAndSkipALineCutShort()
{
    QTemporaryDir map;
    SchoolWachtrij wachtrij(map.filePath(QStringLiteral("wachtend.jsonl")));
    const QString raar = QStringLiteral("Zoë \"x\"\\n'; DROP TABLE y; --\n,\t");
    const QList<SchoolZending> zendingen{oefeningZending(raar, raar, 3, 1700000000123, 10, false),
                                         scoreZending(QStringLiteral("3a"), raar, 42.5, 3),
                                         oefeningZending(QStringLiteral("3a"), "Anna", 10, 5, 10)};
    QVERIFY(wachtrij.voegToe(zendingen.mid(0, 2)));
    QVERIFY(wachtrij.voegToe(zendingen.mid(2)));
    QCOMPARE(wachtrij.lees(), zendingen);

    // A crash in the middle of a line, and the next game adding after it.
    QFile bestand(wachtrij.bestand());
    QVERIFY(bestand.open(QIODevice::Append));
    bestand.write(zendingNaarRegel(zendingen[0]).left(30));
    bestand.close();
    const SchoolZending later = scoreZending(QStringLiteral("3a"), "Bo", 9);
    QVERIFY(wachtrij.voegToe({later}));
    QCOMPARE(wachtrij.lees(), zendingen + QList<SchoolZending>{later});

    QVERIFY(wachtrij.haalWeg({zendingen[0].id, later.id}));
    QCOMPARE(wachtrij.lees(), zendingen.mid(1, 2));
    QVERIFY(wachtrij.haalWeg({zendingen[1].id, zendingen[2].id}));
    QCOMPARE(wachtrij.lees(), QList<SchoolZending>{});
}

// Another program's pipe at the lock's name would hold the sending thread
// (and every exercise after it) for ever if it were opened.
void SchoolPostTest::aPipeAtThePendingLockIsNeverOpened()
{
    QTemporaryDir map;
    SchoolWachtrij wachtrij(map.filePath(QStringLiteral("wachtend.jsonl")));
    QCOMPARE(
        mkfifo(QFile::encodeName(wachtrij.bestand() + QStringLiteral(".lock")).constData(), 0600),
        0);
    const SchoolZending zending = scoreZending(QStringLiteral("3a"), "Bo", 9);
    QVERIFY(!wachtrij.voegToe({zending}));
    QVERIFY(!wachtrij.haalWeg({zending.id}));
    QVERIFY(!QFile::exists(wachtrij.bestand()));
}

void SchoolPostTest::recorderKeepsTheLocalHistoryAndGivesEachSeriesItsKey()
{
    QTemporaryDir map;
    SchoolPost post({QStringLiteral("host=127.0.0.1 port=1"), QStringLiteral("3a")}, map.path());
    RecordingLogboek lokaal;
    qint64 tijd = 1000;
    ServerLogboek logboek(lokaal, post, [&tijd] { return tijd; });
    // A series of three played to its end, one of ten left after two, and a
    // series of ten whose counter started again.
    const QList<std::pair<int, int>> gespeeld{{1, 3}, {2, 3}, {3, 3}, {1, 10}, {2, 10}, {1, 10}};
    for (const auto& [volgnummer, grootte] : gespeeld)
        logboek.legVast(oefeningZending(QString(), "Anna", volgnummer, 0, grootte).oefening);

    QCOMPARE(lokaal.verslagen.size(), gespeeld.size());
    const QList<SchoolZending> wachtend = *post.wachtrij().lees();
    QCOMPARE(wachtend.size(), gespeeld.size());
    QList<qint64> reeksen;
    QList<ReeksStand> standen;
    for (const SchoolZending& z : wachtend) {
        QCOMPARE(z.klas, QStringLiteral("3a"));
        reeksen << z.oefening.reeks;
        standen << z.oefening.reeksStand;
    }
    QCOMPARE(reeksen, (QList<qint64>{1000, 1000, 1000, 1001, 1001, 1002}));
    QCOMPARE(standen[2], ReeksStand::Af);
    QCOMPARE(standen[4], ReeksStand::Bezig);
    QCOMPARE(QSet<QUuid>({wachtend[0].id, wachtend[1].id, wachtend[5].id}).size(), 3);
}

void SchoolPostTest::serverThatNeverAnswersHoldsUpNeitherAnswerNorSaveNorEnd()
{
    // Listens, so the connection is made, but never accepts or answers.
    const StilleServer stil;
    QVERIFY(stil.poort > 0);
    QTemporaryDir map;
    RecordingLogboek lokaal;
    {
        SchoolPost post(
            {QStringLiteral("host=127.0.0.1 port=%1 dbname=x user=x connect_timeout=600")
                 .arg(stil.poort),
             QStringLiteral("3a")},
            map.path(), std::chrono::hours(1));
        ServerLogboek logboek(lokaal, post);
        logboek.bereidVoor();
        ScoreOpslag opslag(ScoreOpslag::Plaats::Server, std::make_unique<ServerWeg>(post),
                           map.path(), QString());
        // Twenty answers of a series and their saves while the post's thread
        // waits on the server.
        for (int i = 1; i <= 20; ++i) {
            logboek.legVast(oefeningZending(QString(), "Anna", i).oefening);
            QCOMPARE(opslag.bewaar({ScoreRegel{QStringLiteral("Anna"), 8.0 * i, 2}}),
                     ScoreUitkomst::Bewaard);
        }
        QCOMPARE(lokaal.verslagen.size(), 20);
        QCOMPARE(post.wachtrij().lees()->size(), 40);
        QCOMPARE(post.geslaagd(), 0);
        ScoreTabel getoond{};
        opslag.lees(getoond);
        QCOMPARE(getoond[0].Score, 160.0);
        // Ending the game does not wait for the server either: the thread
        // gives up at once (the test would stall for an hour otherwise, as
        // it would had any of the above waited for the server).
    }
    QCOMPARE(SchoolWachtrij(map.filePath(QStringLiteral("school-wachtend.jsonl"))).lees()->size(),
             40);
}

void SchoolPostTest::serverComesFirstAndItsListShowsASaveAtOnce()
{
    QTemporaryDir map;
    SchoolPost post({QStringLiteral("host=127.0.0.1 port=1"), QStringLiteral("3a")}, map.path());
    ScorePlaatsen plaatsen;
    plaatsen.programmaMap = map.filePath(QStringLiteral("programma"));
    plaatsen.gebruikersMap = map.path();
    plaatsen.beheerdersMap = map.filePath(QStringLiteral("gedeeld"));
    plaatsen.server = [&post] { return std::make_unique<ServerWeg>(post); };
    ScoreOpslag opslag = ScoreOpslag::kies(plaatsen);
    QCOMPARE(opslag.plaats(), ScoreOpslag::Plaats::Server);
    QCOMPARE(opslag.pad(), post.topBestand());

    QCOMPARE(opslag.bewaar({{QStringLiteral("Anna"), 12, 1}, {QStringLiteral("Bo"), 0, 1}}),
             ScoreUitkomst::Bewaard);
    ScoreTabel tabel{};
    opslag.lees(tabel);
    QCOMPARE(tabel[0], (ScoreRegel{QStringLiteral("Anna"), 12, 1}));
    // A score of 0 never goes to the server.
    QCOMPARE(post.wachtrij().lees()->size(), 1);
    QCOMPARE(post.wachtrij().lees()->first().score.Naam, QStringLiteral("Anna"));
}

void SchoolPostTest::accountMayNameItsClassroomButNotTheServer()
{
    QTemporaryDir systeem, eigen;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systeem.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, eigen.path());
    const auto schrijf = [](const QString& map, const QByteArray& tekst) {
        QVERIFY(QDir().mkpath(map + QStringLiteral("/onthoudtal")));
        QFile f(map + QStringLiteral("/onthoudtal/onthoudtal.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    };
    QVERIFY(!SchoolInstelling::lees().aan());
    schrijf(systeem.path(), "[School]\nServer=service=onthoudtal\nKlas=groep3a\n");
    QCOMPARE(SchoolInstelling::lees().klas, QStringLiteral("groep3a"));
    schrijf(eigen.path(), "[School]\nServer=host=evil.example\nKlas=groep4b\n");
    const SchoolInstelling instelling = SchoolInstelling::lees();
    QCOMPARE(instelling.server, QStringLiteral("service=onthoudtal"));
    QCOMPARE(instelling.klas, QStringLiteral("groep4b"));
}

QTEST_GUILESS_MAIN(SchoolPostTest)
#include "tst_schoolpost.moc"
