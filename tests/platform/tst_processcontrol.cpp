// Ending the program from the farewell's timer: the process is gone at once,
// whatever the libraries would still do on an orderly way out (closing the
// audio device waits on the sound server).

#include "ProcessControl.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

const char* const endArgument = "--ends-from-a-timer";

// The program under test: its way out hangs for ever once main() returns or
// exit() runs, as a sound server that never answers would make it hang.
int endingProgram(int argc, char** argv)
{
    std::atexit([] {
        for (;;)
            pause();
    });
    QApplication app(argc, argv);
    QtProcessControl process;
    QTimer::singleShot(0, [&process] { process.exitNow(); });
    QApplication::exec();
    return 3;
}

} // namespace

class ProcessControlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endingFromATimerSkipsAWayOutThatHangs()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(endArgument)});
        QVERIFY(program.waitForStarted());
        const bool ended = program.waitForFinished(20000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], endArgument) == 0)
        return endingProgram(argc, argv);
    QCoreApplication app(argc, argv);
    ProcessControlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processcontrol.moc"
