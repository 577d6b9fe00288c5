// What another account may lay where the game keeps its score files, in a
// shared folder or in the player's own: a link, a named pipe or a folder at
// the list, its lock, the pending file, its lock or the merge mark. Nothing is
// written through, nothing hangs, and the entries wait where the list cannot
// be used.

#include "MapWeg.h"
#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "ScoreOpslag.h"
#include "StepDeadline.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString schrijver = QStringLiteral(ONTHOUDTAL_SCORESCHRIJVER);
const QByteArray werkstuk = "Mijn werkstuk over uilen.\n";

QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

void schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    QFile bestand(pad);
    if (bestand.open(QIODevice::WriteOnly))
        bestand.write(bytes);
}

bool isLink(const QString& pad)
{
    struct stat info {
    };
    return ::lstat(QFile::encodeName(pad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The suite may run from a clone in a folder other accounts cannot enter (a
// new home on Debian is 0700): another account runs a copy of the game's
// saving laid in the test's own folder, which it can reach.
QString schrijverVoorAnderen(const QTemporaryDir& basis)
{
    const QString kopie = basis.filePath(QStringLiteral("scoreschrijver"));
    if (!QFileInfo::exists(kopie) && QFile::copy(schrijver, kopie))
        QFile::setPermissions(kopie, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther);
    return kopie;
}

QStringList namen(const ScoreTabel& tabel)
{
    QStringList lijst;
    for (const ScoreRegel& regel : tabel) {
        if (regel.Score > 0)
            lijst.append(regel.Naam + QLatin1Char(':') + getalTekst(regel.Score));
    }
    return lijst;
}

} // namespace

class VreemdeBestandenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foreignThingsAtTheGamesNamesAreNeitherOpenedNorWrittenThrough_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("soort");
        QTest::addColumn<ScoreUitkomst>("uitkomst");
        QTest::addColumn<bool>("wacht");
        const QString lijst = QStringLiteral("gedeeld/scores1.dat");
        const QString slot = QStringLiteral("gedeeld/scores1.dat.lock");
        const QString wachtend = QStringLiteral("eigen/wachtende-scores.dat");
        const QString wachtSlot = QStringLiteral("eigen/wachtende-scores.dat.lock");
        using U = ScoreUitkomst;
        // The list in another's hands is left alone: the entry waits.
        QTest::newRow("list: link to a private file") << lijst << "link" << U::Onbereikbaar << true;
        QTest::newRow("list: link to nothing yet")
            << lijst << "dangling" << U::Onbereikbaar << true;
        QTest::newRow("list: named pipe") << lijst << "pipe" << U::Onbereikbaar << true;
        QTest::newRow("list: folder") << lijst << "folder" << U::Onbereikbaar << true;
        // No game holds the lock, but nothing that is not a lock is taken
        // for one: busy, as long as it lies there.
        QTest::newRow("lock: named pipe") << slot << "pipe" << U::Bezet << true;
        QTest::newRow("lock: link to a private file") << slot << "link" << U::Bezet << true;
        QTest::newRow("lock: link to nothing yet") << slot << "dangling" << U::Bezet << true;
        // The player's own pending file and its lock: the save goes on.
        QTest::newRow("pending file: link to a private file")
            << wachtend << "link" << U::Bewaard << false;
        QTest::newRow("pending file: named pipe") << wachtend << "pipe" << U::Bewaard << false;
        QTest::newRow("pending lock: named pipe") << wachtSlot << "pipe" << U::Bewaard << false;
        QTest::newRow("pending lock: link to nothing yet")
            << wachtSlot << "dangling" << U::Bewaard << false;
    }

    void foreignThingsAtTheGamesNamesAreNeitherOpenedNorWrittenThrough()
    {
        QFETCH(QString, naam);
        QFETCH(QString, soort);
        QFETCH(ScoreUitkomst, uitkomst);
        QFETCH(bool, wacht);
        QTemporaryDir basis;
        for (const char* map : {"gedeeld", "eigen", "prive"})
            QVERIFY(QDir(basis.path()).mkdir(QString::fromLatin1(map)));
        const QString prive = basis.filePath(QStringLiteral("prive/werkstuk.txt"));
        const QString nogNiet = basis.filePath(QStringLiteral("prive/nog-niet.txt"));
        schrijfBytes(prive, werkstuk);
        const QString pad = basis.filePath(naam);
        const QByteArray padBytes = QFile::encodeName(pad);
        if (soort == "link")
            QVERIFY(QFile::link(prive, pad));
        else if (soort == "dangling")
            QVERIFY(QFile::link(nogNiet, pad));
        else if (soort == "pipe")
            QCOMPARE(::mkfifo(padBytes.constData(), 0666), 0);
        else
            QVERIFY(QDir().mkdir(pad));

        ScoreOpslag opslag(ScoreOpslag::Plaats::BeheerdersMap,
                           std::make_unique<MapWeg>(
                               basis.filePath(QStringLiteral("gedeeld/scores1.dat")), QString()),
                           basis.filePath(QStringLiteral("eigen")), QString());
        {
            const StepDeadline deadline;
            QCOMPARE(opslag.bewaar({ScoreRegel{QStringLiteral("Bram"), 7, 1}}), uitkomst);
            QCOMPARE(namen(opslag.wachtend()),
                     wacht ? QStringList{QStringLiteral("Bram:7")} : QStringList());
            ScoreTabel getoond{};
            opslag.lees(getoond);
            QCOMPARE(namen(getoond), QStringList{QStringLiteral("Bram:7")});
        }
        QCOMPARE(leesBytes(prive), werkstuk);
        QVERIFY(!QFileInfo::exists(nogNiet));
        // What another account laid in the shared folder stays as it was.
        if (naam.startsWith(QLatin1String("gedeeld/")) && soort != "folder")
            QVERIFY(soort == "pipe" ? QFileInfo(pad).exists() && !QFileInfo(pad).isFile()
                                    : isLink(pad));
    }

    void aLeftOverMergeMarkLinkIsNotWrittenThrough()
    {
        QTemporaryDir basis;
        const QString eigen = basis.filePath(QStringLiteral("eigen"));
        QVERIFY(QDir().mkpath(eigen));
        ScoreTabel oud{};
        oud[0] = {QStringLiteral("Noor"), 12, 1};
        schrijfBytes(eigen + QStringLiteral("/scores1.dat"), schrijfScoreRecords(oud));
        const QString doel = basis.filePath(QStringLiteral("nog-niet.txt"));
        QVERIFY(QFile::link(doel, eigen + QStringLiteral("/scores1.dat.samengevoegd")));
        ScoreOpslag opslag(
            ScoreOpslag::Plaats::BeheerdersMap,
            std::make_unique<MapWeg>(basis.filePath(QStringLiteral("scores1.dat")), QString()),
            eigen, QString());
        opslag.neemOudeLijstOp(eigen + QStringLiteral("/scores1.dat"));
        QVERIFY(!QFileInfo::exists(doel));
    }

    // A pupil whose umask keeps files private leaves a lock the others cannot
    // read when the game dies; it still goes once it is old.
    void anUnreadableLockIsTakenOverWhenOld()
    {
        if (::geteuid() != 0)
            QSKIP("acting as a second account needs root");
        QTemporaryDir basis;
        QVERIFY(::chmod(QFile::encodeName(basis.path()).constData(), 0755) == 0);
        const QString gedeeld = basis.filePath(QStringLiteral("gedeeld"));
        const QString eigen = basis.filePath(QStringLiteral("eigen"));
        for (const QString& map : {gedeeld, eigen}) {
            QVERIFY(QDir().mkdir(map));
            QVERIFY(::chmod(QFile::encodeName(map).constData(), 0777) == 0);
        }
        const QString slot = gedeeld + QStringLiteral("/scores1.dat.lock");
        {
            QFile bestand(slot);
            QVERIFY(bestand.open(QIODevice::WriteOnly));
            bestand.write("4242\nonthoudtal\nelders\n\n\n");
            QVERIFY(bestand.flush());
            QVERIFY(bestand.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                        QFileDevice::FileModificationTime));
        }
        QVERIFY(::chmod(QFile::encodeName(slot).constData(), 0600) == 0);
        QProcess spel;
        spel.setWorkingDirectory(basis.path());
        spel.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups"), schrijverVoorAnderen(basis),
                    QStringLiteral("eenmaal"), gedeeld, eigen, QStringLiteral("Lotte"),
                    QStringLiteral("9")});
        QVERIFY(spel.waitForFinished(20000));
        QCOMPARE(spel.readAllStandardOutput().trimmed(), QByteArray("uitkomst 0 wachtend 0"));
    }

    // Two pupils in one group share the administrator's folder, group-writable
    // as the README advises. Pupil A lays a link from the list to a file of
    // pupil B; B's next answer must not write B's own file.
    void onePupilsLinkNeverMakesAnotherPupilsGameWriteThatPupilsFile()
    {
        if (::geteuid() != 0)
            QSKIP("making two accounts needs root");
        QTemporaryDir basis;
        QVERIFY(::chmod(QFile::encodeName(basis.path()).constData(), 0755) == 0);
        const QString tag = QString::number(QCoreApplication::applicationPid());
        const QString klas = QStringLiteral("otklas") + tag;
        const QString a = QStringLiteral("otleerla") + tag;
        const QString b = QStringLiteral("otleerlb") + tag;
        QStringList gemaakt;
        bool groepGemaakt = false;
        const auto ruimOp = qScopeGuard([&] {
            for (const QString& account : gemaakt)
                QProcess::execute(QStringLiteral("userdel"), {account});
            if (groepGemaakt)
                QProcess::execute(QStringLiteral("groupdel"), {klas});
        });
        QCOMPARE(QProcess::execute(QStringLiteral("groupadd"), {klas}), 0);
        groepGemaakt = true;
        for (const QString& account : {a, b}) {
            QCOMPARE(QProcess::execute(QStringLiteral("useradd"),
                                       {QStringLiteral("-M"), QStringLiteral("-g"), klas, account}),
                     0);
            gemaakt << account;
        }
        const auto als = [&basis](const QString& account, const QStringList& opdracht) {
            QProcess proces;
            proces.setWorkingDirectory(basis.path());
            proces.start(QStringLiteral("runuser"),
                         QStringList{QStringLiteral("-u"), account, QStringLiteral("--")} +
                             opdracht);
            proces.waitForFinished(20000);
            return proces.exitCode() == 0 ? proces.readAllStandardOutput().trimmed()
                                          : QByteArray("mislukt");
        };

        // The shared folder: root's, the class's group, 2775.
        const QString gedeeld = basis.filePath(QStringLiteral("gedeeld"));
        QVERIFY(QDir().mkdir(gedeeld));
        const struct group* groep = ::getgrnam(klas.toUtf8().constData());
        QVERIFY(groep);
        QCOMPARE(::chown(QFile::encodeName(gedeeld).constData(), 0, groep->gr_gid), 0);
        QCOMPARE(::chmod(QFile::encodeName(gedeeld).constData(), 02775), 0);
        // B's own folder, with B's work and B's game data.
        const QString thuisB = basis.filePath(QStringLiteral("b"));
        QVERIFY(QDir().mkdir(thuisB));
        const QString werkB = thuisB + QStringLiteral("/werkstuk.txt");
        schrijfBytes(werkB, werkstuk);
        QCOMPARE(QProcess::execute(QStringLiteral("chown"),
                                   {QStringLiteral("-R"), b + QLatin1Char(':') + klas, thuisB}),
                 0);

        const QString lijst = gedeeld + QStringLiteral("/scores1.dat");
        const QStringList spelB{schrijverVoorAnderen(basis), QStringLiteral("eenmaal"), gedeeld,
                                thuisB + QStringLiteral("/data"), QStringLiteral("Bram")};
        QCOMPARE(als(b, spelB + QStringList{QStringLiteral("5")}),
                 QByteArray("uitkomst 0 wachtend 0"));
        QVERIFY(QFileInfo(lijst).isFile());

        // A swaps the list for a link to B's work: B's game leaves both alone
        // and keeps the entry waiting.
        QCOMPARE(als(a, {QStringLiteral("ln"), QStringLiteral("-sfn"), werkB, lijst}),
                 QByteArray());
        QVERIFY(isLink(lijst));
        QCOMPARE(als(b, spelB + QStringList{QStringLiteral("7")}),
                 QByteArray("uitkomst 2 wachtend 1"));
        QCOMPARE(leesBytes(werkB), werkstuk);
        QVERIFY(isLink(lijst));

        // A lays a named pipe as the list's lock: B's game does not wait for it.
        QCOMPARE(als(a, {QStringLiteral("rm"), lijst}), QByteArray());
        QCOMPARE(als(a, {QStringLiteral("mkfifo"), lijst + QStringLiteral(".lock")}), QByteArray());
        QCOMPARE(als(b, spelB + QStringList{QStringLiteral("6")}),
                 QByteArray("uitkomst 1 wachtend 2"));
        QCOMPARE(leesBytes(werkB), werkstuk);

        // Once the pipe is gone the waiting entries go in.
        QCOMPARE(als(a, {QStringLiteral("rm"), lijst + QStringLiteral(".lock")}), QByteArray());
        QCOMPARE(als(b, spelB + QStringList{QStringLiteral("2")}),
                 QByteArray("uitkomst 0 wachtend 0"));
        ScoreTabel tabel{};
        QVERIFY(leesScoreBestand(lijst, tabel));
        QCOMPARE(namen(tabel), (QStringList{"Bram:7", "Bram:6", "Bram:2"}));
    }
};

QTEST_GUILESS_MAIN(VreemdeBestandenTest)
#include "tst_vreemdebestanden.moc"
