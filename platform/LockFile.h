#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// A lock file beside a file that several games update: created exclusively,
// naming the process, host and boot that hold it, as QLockFile writes it, so
// that games of earlier versions and this one keep out of each other's way.
// Unlike QLockFile it never opens anything at its name but a plain file:
// another account may lay a pipe, a device or a link there in a folder it
// can write, and opening a pipe waits for ever.
class LockFile
{
public:
    enum class Result {
        Locked,
        Busy,   // held by another game, or something other than a lock lies there
        Failed, // the folder cannot be written
    };

    // A lock older than staleAfter belongs to a game that hangs or died on
    // another computer and is taken over; one of a game on this computer
    // that no longer runs is taken over at once.
    LockFile(QString path, std::chrono::milliseconds staleAfter);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Tries until the lock is held or the wait is over.
    Result lock(std::chrono::milliseconds wait);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    Result tryOnce();
    bool removeIfStale();

    QString m_path;
    std::chrono::milliseconds m_staleAfter;
    int m_fd = -1;
    QByteArray m_lines;
};
