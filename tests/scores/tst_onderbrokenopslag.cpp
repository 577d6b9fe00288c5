// A save killed in its very last step, at the rename that swaps the new score
// file in (the kill injected with strace), and the next save after it.

#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "SyscallTrace.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>

namespace
{

// First argument that turns this binary into the program under test. The tests start their own
// executable with it, so strace can trace or kill a real save in a separate process while the test
// process lives on to look at the files.
const char* const saveArgument = "--bewaar";

ScoreTabel tabelMet(const QString& naam, double score)
{
    ScoreTabel tabel;
    tabel[0] = {naam, score, 1};
    return tabel;
}

// The program under test: saves a table of one entry into the program folder
// given.
int bewaarProgramma(const QString& map, const QString& naam, double score)
{
    // The user folder lies inside the given folder too, so a save stays within the test's
    // temporary folder whichever of the two it picks. The result becomes the exit code: 0 for a
    // save that succeeded.
    return ScoreBestand(map, map + QStringLiteral("/gebruiker")).bewaar(tabelMet(naam, score)) ? 0
                                                                                               : 1;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

// The pattern needs a dot after "dat", so scores1.dat itself is not counted, only files named
// after it.
QStringList overblijvers(const QString& data)
{
    return QDir(data).entryList({QStringLiteral("scores1.dat.*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class OnderbrokenOpslagTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A crash or a network file system must never show the new name with
    // only part of its bytes: the new file reaches the disk before it is
    // renamed over the list.
    void aSaveFlushesTheNewListBeforeTheRename()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir programma;
        QVERIFY(QDir().mkpath(programma.filePath(QStringLiteral("Data"))));
        const QString spoor = programma.filePath(QStringLiteral("spoor"));
        QProcess gevolgd;
        gevolgd.setProcessChannelMode(QProcess::ForwardedChannels);
        // With -y strace prints the path behind each file descriptor, which ties a flush to the
        // file it flushed; -f also follows threads and child processes.
        gevolgd.start(strace,
                      {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                       QStringLiteral("-o"), spoor, QStringLiteral("-e"),
                       QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2"),
                       QCoreApplication::applicationFilePath(), QString::fromLatin1(saveArgument),
                       programma.path(), QStringLiteral("nieuw"), QStringLiteral("9")});
        QVERIFY(gevolgd.waitForFinished(60000));
        // strace passes on the exit code of the program it traced, so 0 means that the save itself
        // reported success.
        QCOMPARE(gevolgd.exitCode(), 0);

        // Matches rename, renameat and renameat2 and captures the full source path, which must end
        // in six letters or digits, such as Data/scores1.dat.aB3xZ9.
        const QRegularExpression hernoemd(
            QStringLiteral("rename(?:at2?)?\\(.*\"([^\"]*/scores1\\.dat\\.[A-Za-z0-9]{6})\","));
        QVERIFY2(flushedBeforeRename(leesBytes(spoor), hernoemd), leesBytes(spoor).constData());
    }

    // Runs three saves in turn: one that succeeds, one killed at its rename, and one that must
    // both store its table and remove what the killed one left.
    void saveKilledAtTheRenameLeavesTheOldFileAndTheNextSaveClearsUp()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir programma;
        const QString data = programma.filePath(QStringLiteral("Data"));
        QVERIFY(QDir().mkpath(data));
        const QString scores = data + QStringLiteral("/scores1.dat");
        // Without an earlier score file there would be nothing to prove untouched after the kill.
        QVERIFY(ScoreBestand(programma.path()).bewaar(tabelMet(QStringLiteral("oud"), 5)));
        const QByteArray oud = leesBytes(scores);

        QProcess gedood;
        gedood.setProcessChannelMode(QProcess::ForwardedChannels);
        // The injection sends SIGKILL at the first rename call of any of the three kinds. The
        // trace goes to /dev/null because only the kill matters here, and no exit code is checked
        // since the save cannot end normally.
        gedood.start(strace,
                     {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                      QStringLiteral("/dev/null"), QStringLiteral("-e"),
                      QStringLiteral("trace=rename,renameat,renameat2"), QStringLiteral("-e"),
                      QStringLiteral("inject=rename,renameat,renameat2:signal=SIGKILL:when=1"),
                      QCoreApplication::applicationFilePath(), QString::fromLatin1(saveArgument),
                      programma.path(), QStringLiteral("nieuw"), QStringLiteral("9")});
        QVERIFY(gedood.waitForStarted());
        QVERIFY(gedood.waitForFinished(60000));
        // The rename never happened: the score file is the old one, and the
        // new one lies beside it under its passing name.
        QCOMPARE(leesBytes(scores), oud);
        const QStringList achtergelaten = overblijvers(data);
        QCOMPARE(achtergelaten.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("\\Ascores1\\.dat\\.[A-Za-z0-9]{6}\\z"))
                     .match(achtergelaten.first())
                     .hasMatch(),
                 qPrintable(achtergelaten.first()));

        // The next game, a while later.
        QFile achter(data + QLatin1Char('/') + achtergelaten.first());
        QVERIFY(achter.open(QIODevice::ReadWrite));
        // The leftover is made ten minutes old because a save leaves a fresh one alone: it could
        // belong to a save still running. The file has to be open for its time to be set.
        QVERIFY(achter.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                   QFileDevice::FileModificationTime));
        achter.close();
        QProcess volgende;
        volgende.setProcessChannelMode(QProcess::ForwardedChannels);
        volgende.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(saveArgument), programma.path(),
                        QStringLiteral("later"), QStringLiteral("12")});
        QVERIFY(volgende.waitForFinished(60000));
        QCOMPARE(volgende.exitCode(), 0);
        QCOMPARE(overblijvers(data), QStringList());
        // The whole file is compared: "later",12,1 followed by nine empty records, with nothing of
        // "oud" or "nieuw" in it.
        QCOMPARE(leesBytes(scores), schrijfScoreRecords(tabelMet(QStringLiteral("later"), 12)));
    }
};

int main(int argc, char** argv)
{
    // Five arguments are the program name, the save argument, the folder, the name and the score.
    // This comes before QTest::qExec, which would otherwise try to read them as test options.
    if (argc == 5 && std::strcmp(argv[1], saveArgument) == 0)
        return bewaarProgramma(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               std::atof(argv[4]));
    QCoreApplication app(argc, argv);
    OnderbrokenOpslagTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onderbrokenopslag.moc"
