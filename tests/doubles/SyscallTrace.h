#pragma once

// The system calls of a program as `strace -y` writes them, one a line, each
// descriptor followed by its path in angle brackets.

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

// Whether the file that the first line matching `rename` renames (its first
// capture: the name, or the end of the path, it had) was flushed to the disk
// (fsync or fdatasync on a descriptor of it) before that line.
inline bool flushedBeforeRename(const QByteArray& trace, const QRegularExpression& rename)
{
    const QStringList lines = QString::fromUtf8(trace).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch found = rename.match(lines[i]);
        if (!found.hasMatch())
            continue;
        const QString descriptor = found.captured(1) + QLatin1String(">)");
        for (qsizetype before = 0; before < i; ++before) {
            if (lines[before].contains(QLatin1String("sync(")) &&
                lines[before].contains(descriptor))
                return true;
        }
        return false;
    }
    return false;
}
