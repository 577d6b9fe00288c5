#include "GedeeldeScores.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace scorehelper
{

namespace
{

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    bool open() const { return m_fd >= 0; }
    // Closes now, to see the error of a delayed write.
    bool sluit()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool isGewoonBestand(int fd)
{
    struct stat status {
    };
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Waits a short, bounded time: a child must never see the game freeze.
Uitkomst neemSlot(int fd, std::chrono::milliseconds wacht)
{
    using klok = std::chrono::steady_clock;
    const klok::time_point tot = klok::now() + wacht;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Uitkomst::Bijgewerkt;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Uitkomst::BestandsFout;
        if (klok::now() >= tot)
            return Uitkomst::GeenSlot;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The current file, or a new table when there is none yet. Only a plain
// file with one name is read: a hard link planted here could otherwise make
// the helper copy a file of its caller into the list everybody reads.
bool leesHuidige(int map, ScoreRecords& tabel)
{
    Descriptor bestand(
        ::openat(map, scoreBestandNaam, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!bestand.open())
        return errno == ENOENT;
    struct stat status {
    };
    if (::fstat(bestand.fd(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return false;
    std::string bytes(grootsteScoreBestand, '\0');
    std::size_t gelezen = 0;
    while (gelezen < bytes.size()) {
        const ssize_t n = ::read(bestand.fd(), bytes.data() + gelezen, bytes.size() - gelezen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        gelezen += static_cast<std::size_t>(n);
    }
    bytes.resize(gelezen);
    leesScoreRecords(bytes, tabel);
    return true;
}

bool schrijfAlles(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the new file beside the old one and renames it over the old one
// only when complete and on disk: readers see the old or the new list,
// never half of one.
bool vervang(int map, std::string_view inhoud)
{
    // The lock is held, so a new file still there was left by a helper that
    // was killed: it is nobody's work any more. (unlinkat never follows a
    // link; it removes the link itself.)
    ::unlinkat(map, nieuwBestandNaam, 0);
    Descriptor nieuw(::openat(map, nieuwBestandNaam,
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              0664));
    if (!nieuw.open())
        return false;
    const bool geschreven =
        schrijfAlles(nieuw.fd(), inhoud) && ::fsync(nieuw.fd()) == 0 && nieuw.sluit();
    if (!geschreven || ::renameat(map, nieuwBestandNaam, map, scoreBestandNaam) != 0) {
        ::unlinkat(map, nieuwBestandNaam, 0);
        return false;
    }
    // The rename itself on disk too; a failure here no longer loses the list.
    ::fsync(map);
    return true;
}

} // namespace

Uitkomst werkScoresBij(const char* mapPad, std::span<const ScoreRecord> kandidaten,
                       std::chrono::milliseconds slotWacht)
{
    Descriptor map(::open(mapPad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!map.open())
        return Uitkomst::BestandsFout;

    Descriptor slot(::openat(map.fd(), slotBestandNaam,
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             0664));
    if (!slot.open() || !isGewoonBestand(slot.fd()))
        return Uitkomst::BestandsFout;
    if (const Uitkomst slotUitkomst = neemSlot(slot.fd(), slotWacht);
        slotUitkomst != Uitkomst::Bijgewerkt)
        return slotUitkomst;

    ScoreRecords tabel{};
    if (!leesHuidige(map.fd(), tabel))
        return Uitkomst::BestandsFout;
    for (const ScoreRecord& kandidaat : kandidaten)
        rangschikScore(tabel, kandidaat);
    if (!vervang(map.fd(), schrijfScoreRecords(tabel)))
        return Uitkomst::BestandsFout;
    return Uitkomst::Bijgewerkt;
}

} // namespace scorehelper
