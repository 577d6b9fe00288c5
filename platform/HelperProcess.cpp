#include "HelperProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

HelperRun runHelper(const QString& program, const QByteArray& input)
{
    QProcess process;
    // Nothing of the caller's environment reaches a helper that may run
    // with other rights than the caller's.
    process.setProcessEnvironment(QProcessEnvironment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setProgram(program);
    process.start(QIODevice::WriteOnly);
    if (!process.waitForStarted(-1))
        return {HelperRun::End::Failed, -1};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1))
        return {HelperRun::End::Failed, -1};
    if (process.exitStatus() != QProcess::NormalExit)
        return {HelperRun::End::Failed, -1};
    return {HelperRun::End::Exited, process.exitCode()};
}
