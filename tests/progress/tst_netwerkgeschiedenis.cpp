// A pupil's home folder on a network file system, as a school mounts it: two
// "computers" (two mounts of one folder, with the default caches) play at
// once, erase, and keep what waits for the school. Run by over-sshfs.sh,
// which names the mounts in ONTHOUDTAL_NETWERKMAPPEN; without them the test
// skips.

#include "NetworkFolder.h"
#include "RijenTelling.h"
#include "SchoolPost.h"
#include "ScoreOpslag.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

namespace
{

constexpr int oefeningenPerComputer = 40;
const QString kind = QStringLiteral("Sam");

// sshfs keeps names and sizes for 20 seconds by default: what one mount
// wrote may take that long to show through the other.
constexpr int cacheWachtMs = 60000;

QStringList netwerkmappen()
{
    return qEnvironmentVariable("ONTHOUDTAL_NETWERKMAPPEN")
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// One computer's game: the child answers every two seconds of its clock,
// the two computers taking turns; every answer written, a busy file tried
// again later as the game's own writer does.
int schrijfAlsComputer(const QString& map, int computer)
{
    VoortgangDatabase geschiedenis(map);
    if (!geschiedenis.opNetwerk())
        return 4;
    for (int poging = 0; geschiedenis.open() != VoortgangDatabase::Opening::Klaar; ++poging) {
        if (poging > 400)
            return 2;
        QThread::msleep(25);
    }
    for (int i = 1; i <= oefeningenPerComputer; ++i) {
        const Oefenverslag v = VoortgangFixture::oefening(
            VoortgangFixture::om(2, 10, 0).addSecs(2 * i + computer), kind, 1,
            oefeningenPerComputer, i, ReeksStand::Bezig, 3, QString::number(computer * 1000 + i),
            QStringLiteral("1"), 5, 10, 10 * i);
        int poging = 0;
        while (!geschiedenis.schrijf(v, i == 1)) {
            if (++poging > 400)
                return 3;
            QThread::msleep(10);
        }
    }
    geschiedenis.sluit();
    return 0;
}

// As the progress window of the given computer: erase the child and say how
// many of her exercises are still shown.
int wisAlsComputer(const QString& map)
{
    VoortgangDatabase geschiedenis(map);
    geschiedenis.open();
    if (!geschiedenis.wis(kind))
        return 1;
    std::printf("%d\n", static_cast<int>(geschiedenis.oefeningen(kind).size()));
    return 0;
}

int openAlsComputer(const QString& map)
{
    VoortgangDatabase geschiedenis(map);
    return geschiedenis.open() == VoortgangDatabase::Opening::Klaar ? 0 : 1;
}

QByteArray kopVersies(const QString& bestand)
{
    QFile f(bestand);
    return f.open(QIODevice::ReadOnly) ? f.read(20).mid(18, 2) : QByteArray();
}

QProcess* alsComputer(QObject* ouder, const QString& computer, const QStringList& argumenten)
{
    auto* p = new QProcess(ouder);
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("ONTHOUDTAL_COMPUTER"), computer);
    p->setProcessEnvironment(omgeving);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), argumenten);
    return p;
}

} // namespace

class NetwerkgeschiedenisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFolderOverSshfsIsANetworkFolder();
    void twoComputersPlayingAtOnceKeepEveryExerciseAndEraseEverywhere();
    void whatWaitsForTheSchoolWaitsInThisComputersOwnFolder();
};

void NetwerkgeschiedenisTest::aFolderOverSshfsIsANetworkFolder()
{
    const QStringList mappen = netwerkmappen();
    if (mappen.isEmpty())
        QSKIP("no network folder given (run by over-sshfs.sh)");
    QVERIFY(opNetwerkschijf(mappen.first()));
    // The history's folder is made after the check's answer is asked.
    QVERIFY(opNetwerkschijf(mappen.first() + QStringLiteral("/nog/niet/gemaakt")));
    QTemporaryDir lokaal;
    QVERIFY(!opNetwerkschijf(lokaal.path()));
}

void NetwerkgeschiedenisTest::twoComputersPlayingAtOnceKeepEveryExerciseAndEraseEverywhere()
{
    const QStringList mappen = netwerkmappen();
    if (mappen.size() < 2)
        QSKIP("two mounts of one folder needed (run by over-sshfs.sh)");
    const QString sub =
        QStringLiteral("/home-%1/onthoudtal").arg(QCoreApplication::applicationPid());
    const QStringList computers{QStringLiteral("a"), QStringLiteral("b")};
    QList<QProcess*> spelen;
    for (int i = 0; i < 2; ++i)
        spelen << alsComputer(
            this, computers[i],
            {QStringLiteral("--schrijf"), mappen[i] + sub, QString::number(i + 1)});
    for (QProcess* p : spelen) {
        QVERIFY(p->waitForFinished(240000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    for (int i = 0; i < 2; ++i) {
        const QString eigen = mappen[i] + sub + QStringLiteral("/computers/") + computers[i] +
                              QStringLiteral("/voortgang.sqlite");
        QCOMPARE(kopVersies(eigen), QByteArray("\x01\x01", 2));
        QCOMPARE(rijenIn(eigen), oefeningenPerComputer);
    }
    QVERIFY(!QFile::exists(mappen[0] + sub + QStringLiteral("/voortgang.sqlite")));

    // A third computer reads through either mount: every exercise once, in
    // the order they were judged.
    qputenv("ONTHOUDTAL_COMPUTER", "c");
    for (const QString& map : mappen) {
        VoortgangDatabase lezer(map + sub);
        QList<Oefenverslag> rijen;
        QDeadlineTimer grens(cacheWachtMs);
        while ((rijen = lezer.oefeningen(kind)).size() < 2 * oefeningenPerComputer &&
               !grens.hasExpired())
            QThread::msleep(500);
        QCOMPARE(rijen.size(), 2 * oefeningenPerComputer);
        QSet<QString> gezien;
        for (int i = 0; i < rijen.size(); ++i) {
            gezien.insert(rijen[i].nummer);
            QVERIFY(i == 0 || rijen[i - 1].tijdstip < rijen[i].tijdstip);
        }
        QCOMPARE(gezien.size(), 2 * oefeningenPerComputer);
        QVERIFY(rijen[0].reeks != rijen[1].reeks);
    }
    qunsetenv("ONTHOUDTAL_COMPUTER");

    // Erased on A: gone from what A shows at once, B's exercises too.
    QProcess* wis =
        alsComputer(this, QStringLiteral("a"), {QStringLiteral("--wis"), mappen[0] + sub});
    QVERIFY(wis->waitForFinished(60000));
    QCOMPARE(wis->exitCode(), 0);
    QCOMPARE(wis->readAllStandardOutput().trimmed(), QByteArray("0"));
    const QString vanB = mappen[1] + sub + QStringLiteral("/computers/b/voortgang.sqlite");
    QCOMPARE(rijenIn(vanB), oefeningenPerComputer);
    // B drops them from its own file when it next opens (as soon as its
    // mount shows A's mark).
    QDeadlineTimer grens(cacheWachtMs);
    do {
        QProcess* open =
            alsComputer(this, QStringLiteral("b"), {QStringLiteral("--open"), mappen[1] + sub});
        QVERIFY(open->waitForFinished(60000));
        QCOMPARE(open->exitCode(), 0);
    } while (rijenIn(vanB) != 0 && !grens.hasExpired() && (QThread::msleep(500), true));
    QCOMPARE(rijenIn(vanB), 0);
}

void NetwerkgeschiedenisTest::whatWaitsForTheSchoolWaitsInThisComputersOwnFolder()
{
    const QStringList mappen = netwerkmappen();
    if (mappen.isEmpty())
        QSKIP("no network folder given (run by over-sshfs.sh)");
    const QString map =
        mappen[0] + QStringLiteral("/wacht-%1").arg(QCoreApplication::applicationPid());
    const QString eigen = map + QStringLiteral("/computers/a");
    qputenv("ONTHOUDTAL_COMPUTER", "a");
    {
        SchoolPost post({QStringLiteral("host=192.0.2.1"), QStringLiteral("klas")}, map);
        SchoolZending z;
        z.id = QUuid::createUuid();
        z.klas = QStringLiteral("klas");
        z.oefening.naam = kind;
        QVERIFY(post.leg({z}));
        QCOMPARE(post.wachtrij().bestand(), eigen + QStringLiteral("/school-wachtend.jsonl"));
        QVERIFY(QFile::exists(eigen + QStringLiteral("/school-wachtend.jsonl")));
        QVERIFY(!QFile::exists(map + QStringLiteral("/school-wachtend.jsonl")));
    }
    const ScoreOpslag scores(ScoreOpslag::Plaats::GebruikersMap, nullptr, map, QString());
    QCOMPARE(scores.wachtendBestand(), eigen + QStringLiteral("/wachtende-scores.dat"));
    qunsetenv("ONTHOUDTAL_COMPUTER");
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = app.arguments();
    if (argumenten.size() == 4 && argumenten[1] == QLatin1String("--schrijf"))
        return schrijfAlsComputer(argumenten[2], argumenten[3].toInt());
    if (argumenten.size() == 3 && argumenten[1] == QLatin1String("--wis"))
        return wisAlsComputer(argumenten[2]);
    if (argumenten.size() == 3 && argumenten[1] == QLatin1String("--open"))
        return openAlsComputer(argumenten[2]);
    NetwerkgeschiedenisTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netwerkgeschiedenis.moc"
