// onthoudtal-scores: enters scores into the top 10 that every account of the
// computer shares. Installed setgid games, so that only it can write the
// shared folder; the game hands it candidates on standard input, one per line
// (name TAB score TAB level LF), and reads the exit status (see Uitkomst).
// It trusts nothing from its caller: not the environment, not the open
// descriptors, not a byte of the input.

#include "GedeeldeScores.h"
#include "Kandidaten.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ONTHOUDTAL_SHARED_SCORE_DIR
#error "ONTHOUDTAL_SHARED_SCORE_DIR must name the shared score folder"
#endif

using namespace scorehelper;

namespace
{

constexpr std::chrono::milliseconds slotWacht{400};

void meld(const std::string& tekst)
{
    const std::string regel = "onthoudtal-scores: " + tekst + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, regel.data(), regel.size());
}

// A caller may start the helper with 0, 1 or 2 closed: a file opened later
// would then take that number, and a message meant for stderr would land in
// the score file. They are pointed at /dev/null first; everything else the
// caller left open is closed.
void zetDescriptorsKlaar()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int leeg = ::open("/dev/null", O_RDWR);
            if (leeg != fd)
                std::_Exit(static_cast<int>(Uitkomst::BestandsFout));
        }
    }
    ::close_range(3, ~0U, 0);
}

// Signals the caller set up or sends (an interrupt in the middle of the
// write) are held until the end, and an exceeded file size limit turns
// into a failed write instead of killing the helper with its new file lying
// about.
void zetSignalenKlaar()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t alle;
    sigfillset(&alle);
    sigprocmask(SIG_SETMASK, &alle, nullptr);
}

// Reads standard input up to one byte past the cap, so that a longer input
// is seen as too long and not cut to a valid one.
bool leesInvoer(std::string& invoer)
{
    return leesHoogstens(STDIN_FILENO, grootsteInvoer + 1, invoer);
}

int helper(int argc)
{
    zetDescriptorsKlaar();
    zetSignalenKlaar();
    ::clearenv();

    // The games group is needed only for the folder: the input is read and
    // checked with the caller's own group, and the games group taken back
    // for the files alone.
    const gid_t spelGroep = ::getegid();
    if (::setegid(::getgid()) != 0)
        return static_cast<int>(Uitkomst::BestandsFout);

    if (argc > 1) {
        meld("geen argumenten verwacht; kandidaten komen op standaardinvoer");
        return static_cast<int>(Uitkomst::Geweigerd);
    }
    std::string invoer;
    if (!leesInvoer(invoer)) {
        meld("standaardinvoer niet leesbaar");
        return static_cast<int>(Uitkomst::Geweigerd);
    }
    std::string waarom;
    const auto kandidaten = leesKandidaten(invoer, &waarom);
    if (!kandidaten) {
        meld("geweigerd: " + waarom);
        return static_cast<int>(Uitkomst::Geweigerd);
    }

    if (::setegid(spelGroep) != 0)
        return static_cast<int>(Uitkomst::BestandsFout);
    const Uitkomst uitkomst = werkScoresBij(ONTHOUDTAL_SHARED_SCORE_DIR, *kandidaten, slotWacht);
    if (uitkomst == Uitkomst::GeenSlot)
        meld("de scores zijn bezet");
    else if (uitkomst == Uitkomst::BestandsFout)
        meld("kan " ONTHOUDTAL_SHARED_SCORE_DIR "/scores1.dat niet veilig lezen of schrijven");
    return static_cast<int>(uitkomst);
}

} // namespace

int main(int argc, char**)
{
    // Nothing here is meant to throw; should memory run out, the caller gets
    // a plain failure and the list stays as it was.
    try {
        return helper(argc);
    } catch (...) {
        return static_cast<int>(Uitkomst::BestandsFout);
    }
}
