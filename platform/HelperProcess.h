#pragma once

#include <QByteArray>
#include <QString>

// How a run of a helper program ended.
struct HelperRun {
    enum class End {
        Exited, // ended by itself; exitCode holds its status
        Failed, // missing, not executable, or it crashed
    };
    End end = End::Failed;
    int exitCode = -1;
};

// Runs program with no arguments and an empty environment, writes input to
// its standard input and closes it, and waits for its end, however long it
// takes: a helper killed half-way may already have done its work, and only
// its own answer tells whether it did. Its output is thrown away. Blocks:
// never call it on the window's thread.
HelperRun runHelper(const QString& program, const QByteArray& input);
