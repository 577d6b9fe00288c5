#include "DataFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool isPlainFile(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        // A short write is a disk that filled up: the next one says why.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Six letters or digits, as the clean-up of leftovers beside a score file
// recognises them.
QByteArray passingName(const QByteArray& name)
{
    static constexpr char tekens[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray passing = name + '.';
    for (int i = 0; i < 6; ++i)
        passing += tekens[QRandomGenerator::system()->bounded(int(sizeof tekens - 1))];
    return passing;
}

} // namespace

std::optional<QByteArray> readDataFile(const QString& path, qint64 maxBytes, Overlong overlong,
                                       Links links)
{
    if (path.isEmpty() || maxBytes < 0)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening, so that no device is ever opened; checked
    // again on what was opened, in case the name changed in between. Without
    // waiting, the open of a pipe returns at once instead of blocking.
    struct stat info {
    };
    const int looked =
        links == Links::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    if (looked != 0 || !isPlainFile(info))
        return std::nullopt;
    const int noFollow = links == Links::Follow ? 0 : O_NOFOLLOW;
    const Descriptor file(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !isPlainFile(info))
        return std::nullopt;
    if (overlong == Overlong::Refuse && info.st_size > maxBytes)
        return std::nullopt;

    // One byte past the cap tells a file that grew while it was read.
    const qint64 wanted = overlong == Overlong::Refuse ? maxBytes + 1 : maxBytes;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(wanted, info.st_size)));
    char block[64 * 1024];
    while (bytes.size() < wanted) {
        const auto asked =
            static_cast<size_t>(std::min<qint64>(sizeof block, wanted - bytes.size()));
        const ssize_t got = ::read(file.get(), block, asked);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(block, static_cast<qsizetype>(got));
    }
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

PathKind pathKind(const QString& path)
{
    struct stat info {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return isPlainFile(info) ? PathKind::PlainFile : PathKind::Other;
}

bool replaceFile(const QString& path, const QByteArray& bytes, Ownership ownership)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return false;
    QByteArray passing;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 20; ++attempt) {
        passing = passingName(name);
        // Created here, exclusively: a name another account laid in advance
        // (a link, a pipe) is never opened.
        fd =
            ::open(passing.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    struct stat old {
    };
    bool ok = true;
    if (ownership == Ownership::Shared && ::lstat(name.constData(), &old) == 0 && isPlainFile(old))
        ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    struct stat written {
    };
    // Flushed before the rename: a network file system or a crash must never
    // show the new name with only part of its bytes.
    ok = ok && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0 &&
         ::fstat(fd, &written) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(passing.constData(), name.constData()) == 0) {
        // The rename itself reaches the disk with the folder.
        const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).path()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() >= 0)
            ::fsync(folder.get());
        if (ownership == Ownership::Shared)
            return true;
        // What was renamed is whatever stood at the passing name by then: in
        // a folder others can write, another account may have put a link
        // there. It goes again, and the user is told.
        struct stat now {
        };
        if (::lstat(name.constData(), &now) == 0 && isPlainFile(now) &&
            now.st_dev == written.st_dev && now.st_ino == written.st_ino)
            return true;
        if (::lstat(name.constData(), &now) == 0 && S_ISLNK(now.st_mode))
            ::unlink(name.constData());
        return false;
    }
    ::unlink(passing.constData());
    return false;
}

Claim layNewFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return Claim::Failed;
    const Descriptor fd(
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return errno == EEXIST ? Claim::Taken : Claim::Failed;
    // The name is ours even should the bytes not all arrive.
    writeAll(fd.get(), bytes.constData(), bytes.size());
    ::fsync(fd.get());
    return Claim::Laid;
}
