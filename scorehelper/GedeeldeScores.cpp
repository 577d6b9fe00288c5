#include "GedeeldeScores.h"

#include <cerrno>
#include <cstdio>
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
    std::string bytes;
    if (!leesHoogstens(bestand.fd(), grootsteScoreBestand, bytes))
        return false;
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

enum class Reserve { Gewisseld, NietBruikbaar, Mislukt };

// The package lays a spare file beside the list, owned like the list by
// root. Written in place and then swapped with the list in one step, it
// keeps both files root's: a file made anew would belong to whichever account
// ran the helper, and that account could then edit or lock away everybody's
// list.
Reserve viaReserve(int map, std::string_view inhoud)
{
    Descriptor reserve(
        ::openat(map, nieuwBestandNaam, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!reserve.open())
        return Reserve::NietBruikbaar;
    // Emptied only once it is known to be the spare and nothing else.
    struct stat status {
    };
    if (::fstat(reserve.fd(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return Reserve::NietBruikbaar;
    if (::ftruncate(reserve.fd(), 0) != 0 || !schrijfAlles(reserve.fd(), inhoud) ||
        ::fsync(reserve.fd()) != 0 || !reserve.sluit())
        return Reserve::Mislukt;
    if (::renameat2(map, nieuwBestandNaam, map, scoreBestandNaam, RENAME_EXCHANGE) != 0) {
        // No list yet, or a file system that cannot swap: the written spare
        // takes the list's place as a whole.
        if ((errno != ENOENT && errno != EINVAL && errno != ENOSYS) ||
            ::renameat(map, nieuwBestandNaam, map, scoreBestandNaam) != 0)
            return Reserve::Mislukt;
    }
    ::fsync(map);
    return Reserve::Gewisseld;
}

// Writes the new list beside the old one and puts it in the old one's place
// only when complete and on disk: readers see the old or the new list,
// never half of one.
bool vervang(int map, std::string_view inhoud)
{
    switch (viaReserve(map, inhoud)) {
    case Reserve::Gewisseld:
        return true;
    case Reserve::Mislukt:
        return false;
    case Reserve::NietBruikbaar:
        break;
    }
    // Without a usable spare, a new file. The lock is held, so whatever
    // stands under its name was left by a helper that was killed, or is no
    // plain file: it is nobody's work. (unlinkat never follows a link; it
    // removes the link itself.)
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

bool leesHoogstens(int fd, std::size_t grens, std::string& bytes)
{
    bytes.assign(grens, '\0');
    std::size_t gelezen = 0;
    while (gelezen < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + gelezen, bytes.size() - gelezen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        gelezen += static_cast<std::size_t>(n);
    }
    bytes.resize(gelezen);
    return true;
}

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
