#include "DataFile.h"

#include <QFile>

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

} // namespace

std::optional<QByteArray> readDataFile(const QString& path, qint64 maxBytes, Overlong overlong)
{
    if (path.isEmpty() || maxBytes < 0)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening, so that no device is ever opened; checked
    // again on what was opened, in case the name changed in between. Without
    // waiting, the open of a pipe returns at once instead of blocking.
    struct stat info {
    };
    if (::stat(name.constData(), &info) != 0 || !isPlainFile(info))
        return std::nullopt;
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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
