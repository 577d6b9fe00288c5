#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

HelperRun runHelper(const QString& program, const QByteArray& input, std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    QProcess process;
    // Nothing of the caller's environment reaches a helper that may run
    // with other rights than the caller's.
    process.setProcessEnvironment(QProcessEnvironment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setProgram(program);
    process.start(QIODevice::WriteOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return {HelperRun::End::Failed, -1};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
        process.kill();
        process.waitForFinished(1000);
        return {HelperRun::End::TimedOut, -1};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {HelperRun::End::Failed, -1};
    return {HelperRun::End::Exited, process.exitCode()};
}
