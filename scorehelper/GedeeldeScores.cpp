#include "GedeeldeScores.h"

#include "Reserve.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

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
    Descriptor(Descriptor&& ander) noexcept : m_fd(std::exchange(ander.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& ander) noexcept
    {
        std::swap(m_fd, ander.m_fd);
        return *this;
    }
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

using klok = std::chrono::steady_clock;

// Waits a short, bounded time: a child must never see the game freeze.
Uitkomst neemSlot(int fd, klok::time_point tot)
{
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

// A plain file with this one name: a hard link planted here could otherwise
// make the helper copy a file of its caller into the list everybody reads,
// or write the list into it.
bool isEigenBestand(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// The current file (kept open, to mark its rest once it is swapped out), or
// a new table when there is none yet.
bool leesHuidige(int map, ScoreRecords& tabel, Descriptor& bestand, struct stat& status)
{
    bestand = Descriptor(
        ::openat(map, scoreBestandNaam, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!bestand.open())
        return errno == ENOENT;
    if (::fstat(bestand.fd(), &status) != 0 || !isEigenBestand(status))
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

struct Reserve {
    Descriptor bestand{-1};
    const char* naam = nullptr;
};

// The spare to write, once it has rested; nothing usable and no time left
// end the run. A spare is only ever a file the package laid: anything else
// under its name (a link, a folder, a second name of the list) is passed by.
Uitkomst kiesRustigeReserve(int map, const struct stat& lijst, klok::time_point tot,
                            Reserve& gekozen)
{
    std::array<Reserve, reserveNamen.size()> reserves;
    std::array<ReserveStand, reserveNamen.size()> standen{};
    std::size_t aantal = 0;
    for (const char* naam : reserveNamen) {
        Descriptor bestand(
            ::openat(map, naam, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status {
        };
        if (!bestand.open() || ::fstat(bestand.fd(), &status) != 0 || !isEigenBestand(status) ||
            (status.st_dev == lijst.st_dev && status.st_ino == lijst.st_ino))
            continue;
        standen[aantal] = ReserveStand{status.st_size == 0, status.st_ctim};
        reserves[aantal] = Reserve{std::move(bestand), naam};
        ++aantal;
    }
    timespec nu{};
    ::clock_gettime(CLOCK_REALTIME, &nu);
    const std::optional<ReserveKeus> keus =
        kiesReserve(std::span(standen.data(), aantal), nu, rustTijd);
    if (!keus)
        return Uitkomst::BestandsFout;
    if (klok::now() + keus->wacht > tot)
        return Uitkomst::GeenSlot;
    std::this_thread::sleep_for(keus->wacht);
    gekozen = std::move(reserves[keus->index]);
    return Uitkomst::Bijgewerkt;
}

// Writes the new list into the spare and swaps the two in one step, once the
// new list is complete and on disk: readers see the old or the new list,
// never half of one, and both files stay root's.
bool vervang(int map, Reserve& reserve, std::string_view inhoud)
{
    if (::ftruncate(reserve.bestand.fd(), 0) != 0 || !schrijfAlles(reserve.bestand.fd(), inhoud) ||
        ::fsync(reserve.bestand.fd()) != 0 || !reserve.bestand.sluit())
        return false;
    if (::renameat2(map, reserve.naam, map, scoreBestandNaam, RENAME_EXCHANGE) != 0) {
        // No list yet, or a file system that cannot swap: the written spare
        // takes the list's place as a whole, and the package lays the spare
        // again at its next configuration.
        if ((errno != ENOENT && errno != EINVAL && errno != ENOSYS) ||
            ::renameat(map, reserve.naam, map, scoreBestandNaam) != 0)
            return false;
    }
    // The swap itself on disk too; a failure here no longer loses the list.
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
    const klok::time_point tot = klok::now() + slotWacht;
    Descriptor map(::open(mapPad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!map.open())
        return Uitkomst::BestandsFout;

    // Never made here: a lock file of the caller's would let it lock
    // everybody out.
    Descriptor slot(::openat(map.fd(), slotBestandNaam,
                             O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!slot.open() || !isGewoonBestand(slot.fd()))
        return Uitkomst::BestandsFout;
    if (const Uitkomst slotUitkomst = neemSlot(slot.fd(), tot);
        slotUitkomst != Uitkomst::Bijgewerkt)
        return slotUitkomst;

    ScoreRecords tabel{};
    Descriptor lijst(-1);
    struct stat lijstStatus {
    };
    if (!leesHuidige(map.fd(), tabel, lijst, lijstStatus))
        return Uitkomst::BestandsFout;
    for (const ScoreRecord& kandidaat : kandidaten)
        rangschikScore(tabel, kandidaat);

    Reserve reserve;
    if (const Uitkomst keus = kiesRustigeReserve(map.fd(), lijstStatus, tot, reserve);
        keus != Uitkomst::Bijgewerkt)
        return keus;
    if (!vervang(map.fd(), reserve, schrijfScoreRecords(tabel)))
        return Uitkomst::BestandsFout;
    // The old list now stands under the spare's name: its rest begins now,
    // whatever the file system does with a renamed file's times.
    if (lijst.open())
        ::futimens(lijst.fd(), nullptr);
    return Uitkomst::Bijgewerkt;
}

} // namespace scorehelper
