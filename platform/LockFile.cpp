#include "LockFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The lock's contents are a few short lines; anything longer is not a lock
// of ours, and is judged by its age alone.
constexpr qsizetype largestLock = 4096;

QByteArray programName(pid_t pid)
{
    char target[4096];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return {};
    const QByteArray path(target, length);
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray contents()
{
    const pid_t pid = ::getpid();
    return QByteArray::number(pid) + '\n' + programName(pid) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// The lock's lines as they are now at the name; nothing for anything but a
// plain file.
std::optional<QByteArray> readLock(const QByteArray& name, struct stat* info = nullptr)
{
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {
    };
    std::optional<QByteArray> lines;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[largestLock];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got >= 0)
            lines = QByteArray(buffer, got);
        if (info)
            *info = status;
    }
    ::close(fd);
    return lines;
}

bool isRunning(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Whether the lock in these lines belongs to a game of this computer that is
// gone: a process no longer running (or its number taken by another
// program), or one from before the computer started.
bool holderIsGone(const QByteArray& lines)
{
    // A lock read while its game is still writing it (seen through a network
    // mount, where the holder's flock does not reach) would name a process
    // by part of its number or name: judged by its age alone.
    if (lines.count('\n') < 3)
        return false;
    const QList<QByteArray> fields = lines.split('\n');
    const auto field = [&](qsizetype i) { return i < fields.size() ? fields[i] : QByteArray(); };
    const QByteArray host = field(2);
    bool sameHost = host.isEmpty() || host == QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (sameHost && !field(3).isEmpty() && !machine.isEmpty() && field(3) != machine)
        sameHost = false;
    if (!sameHost)
        return false;
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!field(4).isEmpty() && !boot.isEmpty() && field(4) != boot)
        return true;
    bool ok = false;
    const qint64 pid = field(0).toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (!isRunning(pid_t(pid)))
        return true;
    const QByteArray running = programName(pid_t(pid));
    return !running.isEmpty() && !field(1).isEmpty() && running != field(1);
}

} // namespace

LockFile::LockFile(QString path, std::chrono::milliseconds staleAfter)
    : m_path(std::move(path)), m_staleAfter(staleAfter)
{
}

LockFile::~LockFile()
{
    unlock();
}

LockFile::Result LockFile::lock(std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    for (;;) {
        const Result result = tryOnce();
        if (result != Result::Busy || deadline.hasExpired())
            return result;
        // Short, uneven naps: with several games saving at once most of a
        // longer, growing nap would be spent asleep while the lock is free,
        // and the games would wake in step.
        const qint64 nap =
            std::min<qint64>(QRandomGenerator::global()->bounded(1, 12), deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(nap, 0)));
    }
}

LockFile::Result LockFile::tryOnce()
{
    if (isLocked())
        return Result::Locked;
    const QByteArray name = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(name.constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return Result::Failed;
            if (attempt == 0 && removeIfStale())
                continue;
            return Result::Busy;
        }
        // Held for as long as the lock: a game on this computer that judges
        // the lock stale cannot remove it while this one lives.
        ::flock(fd, LOCK_EX | LOCK_NB);
        const QByteArray lines = contents();
        qint64 done = 0;
        while (done < lines.size()) {
            const ssize_t written =
                ::write(fd, lines.constData() + done, size_t(lines.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += written;
        }
        if (done != lines.size()) {
            ::unlink(name.constData());
            ::close(fd);
            return Result::Failed;
        }
        ::fdatasync(fd);
        m_fd = fd;
        m_lines = lines;
        return Result::Locked;
    }
    return Result::Busy;
}

bool LockFile::removeIfStale()
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat before {
    };
    // A pipe, device, folder or link is no lock of a game: it is never
    // opened, and never taken for a lock that can be taken over.
    if (::lstat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return false;
    // A lock that cannot be read is judged by its age alone.
    struct stat info = before;
    const std::optional<QByteArray> lines = readLock(name, &info);
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    const qint64 age = QDateTime::currentMSecsSinceEpoch() - modified;
    const bool stale = (lines && lines->size() < largestLock && holderIsGone(*lines)) ||
                       (m_staleAfter.count() > 0 && std::abs(age) > m_staleAfter.count());
    if (!stale)
        return false;
    // A holder on this computer keeps its flock: this fails while it lives.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A game with a private umask leaves a lock others cannot read: old
        // enough, it goes as long as it is the one that was looked at.
        struct stat now {
        };
        return !lines && errno == EACCES && ::lstat(name.constData(), &now) == 0 &&
               S_ISREG(now.st_mode) && now.st_ino == info.st_ino &&
               now.st_mtim.tv_sec == info.st_mtim.tv_sec &&
               now.st_mtim.tv_nsec == info.st_mtim.tv_nsec && ::unlink(name.constData()) == 0;
    }
    // The lock judged may have gone meanwhile, and another game's lock taken
    // its name. Only its lines tell them apart: a network mount numbers its
    // files by name, so the new lock has the old one's inode number.
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && readLock(name) == lines &&
                         ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

void LockFile::unlock()
{
    if (m_fd < 0)
        return;
    // Removed only while it is still ours: a game that took it over as
    // stale now holds a lock of its own at the name.
    const QByteArray name = QFile::encodeName(m_path);
    if (readLock(name) == m_lines)
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
}
