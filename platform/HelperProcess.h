#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// How a run of a helper program ended.
struct HelperRun {
    enum class End {
        Exited,   // ended by itself; exitCode holds its status
        TimedOut, // still running at the deadline: it was killed
        Failed,   // missing, not executable, or it crashed
    };
    End end = End::Failed;
    int exitCode = -1;
};

// Runs program with no arguments and an empty environment, writes input to
// its standard input and closes it, and waits at most `wait` for its end.
// Its output is thrown away.
HelperRun runHelper(const QString& program, const QByteArray& input,
                    std::chrono::milliseconds wait);
