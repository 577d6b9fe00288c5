// The history in a home folder on a network file system, as a school mounts
// it: two "computers" (two mounts of one folder) write into one pupil's
// history at once. Run by over-sshfs.sh, which names the mounts in
// ONTHOUDTAL_NETWERKMAPPEN; without them the test skips.

#include "NetworkFolder.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace
{

constexpr int oefeningenPerComputer = 40;

QStringList netwerkmappen()
{
    return qEnvironmentVariable("ONTHOUDTAL_NETWERKMAPPEN")
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// One computer's game: every answer written, a busy file tried again later
// as the game's own writer does.
int schrijfAlsComputer(const QString& map, const QString& naam)
{
    VoortgangDatabase geschiedenis(map);
    for (int poging = 0; geschiedenis.open() == VoortgangDatabase::Opening::Bezet; ++poging) {
        if (poging > 400)
            return 2;
        QThread::msleep(25);
    }
    const qint64 reeks = naam == QLatin1String("A") ? 1 : 2;
    for (int i = 1; i <= oefeningenPerComputer; ++i) {
        const Oefenverslag v = VoortgangFixture::oefening(
            VoortgangFixture::om(2, 10, 0).addSecs(i), naam, reeks, oefeningenPerComputer, i,
            ReeksStand::Bezig, 3, QStringLiteral("123"), QStringLiteral("123"), 5, 10, 10 * i);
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

// SQLite's header: bytes 18 and 19 are 2 in a file with a write-ahead log,
// 1 with a rollback journal.
QByteArray kopVersies(const QString& bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(20).mid(18, 2);
}

} // namespace

class NetwerkgeschiedenisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFolderOverSshfsIsANetworkFolder();
    void twoComputersWritingAtOnceKeepEveryRowWithoutALog();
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

void NetwerkgeschiedenisTest::twoComputersWritingAtOnceKeepEveryRowWithoutALog()
{
    const QStringList mappen = netwerkmappen();
    if (mappen.size() < 2)
        QSKIP("two mounts of one folder needed (run by over-sshfs.sh)");
    const QString sub = QStringLiteral("/home-%1").arg(QCoreApplication::applicationPid());
    QList<QProcess*> computers;
    const QStringList namen{QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--schrijf"), mappen[i] + sub, namen[i]});
        computers << p;
    }
    for (QProcess* p : computers) {
        QVERIFY(p->waitForFinished(240000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    const QString bestand = mappen[0] + sub + QStringLiteral("/voortgang.sqlite");
    QCOMPARE(kopVersies(bestand), QByteArray("\x01\x01", 2));
    QVERIFY(!QFile::exists(bestand + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(bestand + QStringLiteral("-shm")));

    VoortgangDatabase geschiedenis(mappen[1] + sub);
    QCOMPARE(geschiedenis.open(), VoortgangDatabase::Opening::Klaar);
    for (const QString& naam : namen) {
        const QList<Oefenverslag> rijen = geschiedenis.oefeningen(naam);
        QCOMPARE(rijen.size(), oefeningenPerComputer);
        for (int i = 0; i < rijen.size(); ++i)
            QCOMPARE(rijen[i].volgnummer, i + 1);
    }
    geschiedenis.sluit();
    QCOMPARE(kopVersies(bestand), QByteArray("\x01\x01", 2));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = app.arguments();
    if (argumenten.size() == 4 && argumenten[1] == QLatin1String("--schrijf"))
        return schrijfAlsComputer(argumenten[2], argumenten[3]);
    NetwerkgeschiedenisTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netwerkgeschiedenis.moc"
