/*
 * Starts a separate program with a tune, waits until it reports on its standard output, sends it a
 * signal and checks that the signal ended it.
 */
#include "AudioFixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

// SDL would catch these signals and turn them into quit events the game never
// reads; the desktop's request to end the game must still end it.
class TstSignalen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheGameWhileMusicPlays_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalEndsTheGameWhileMusicPlays()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString tune = dir.filePath(QStringLiteral("noot.mid"));
        {
            // The block closes the file, so the tune is complete on disk before the program
            // starts.
            QFile file(tune);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fixtures::midiNote(8));
        }
        QProcess game;
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(QStringLiteral(ONTHOUDTAL_SIGNAL_PROBE), {tune});
        QVERIFY(game.waitForStarted(10000));
        QByteArray said;
        // Output can arrive in pieces, so it is gathered up to the line end; ten seconds without
        // any ends the wait.
        while (!said.contains('\n') && game.waitForReadyRead(10000))
            said += game.readAllStandardOutput();
        QCOMPARE(said.trimmed(), QByteArray("klaar 1 2"));

        QCOMPARE(::kill(static_cast<pid_t>(game.processId()), signal), 0);

        const bool ended = game.waitForFinished(10000);
        // Clears away a surviving process before the check below leaves the test.
        if (!ended) {
            game.kill();
            game.waitForFinished(10000);
        }
        QVERIFY2(ended, "the game ignored the signal");
        // On Unix, QProcess reports death by a signal as CrashExit; a program that caught it and
        // exited by itself would give NormalExit.
        QCOMPARE(game.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(TstSignalen)
#include "tst_signalen.moc"
