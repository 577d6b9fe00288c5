#include "ProcessControl.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{

const int eindSignalen[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may do next to nothing: it only tells the event loop,
// through a pipe, which signal came. The one write end is shared by the
// process's handlers, since a handler gets no argument to find it by.
std::atomic<int> signaalPijp{-1};

extern "C" void meldSignaal(int signaal)
{
    const int bewaard = errno;
    const unsigned char byte = static_cast<unsigned char>(signaal);
    const int fd = signaalPijp.load();
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = bewaard;
}

} // namespace

QtProcessControl::QtProcessControl() = default;

QtProcessControl::~QtProcessControl()
{
    if (m_pijp[1] < 0)
        return;
    for (const int signaal : eindSignalen)
        std::signal(signaal, SIG_DFL);
    signaalPijp.store(-1);
    ::close(m_pijp[0]);
    ::close(m_pijp[1]);
}

void QtProcessControl::bijHetEinde(std::function<void()> stap)
{
    m_stappen.push_back(std::move(stap));
}

void QtProcessControl::eindigOokBijSignalen()
{
    if (m_pijp[1] >= 0 || ::pipe2(m_pijp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_melder = new QSocketNotifier(m_pijp[0], QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(m_pijp[0], &byte, 1) == 1)
            eindig(byte);
    });
    signaalPijp.store(m_pijp[1]);
    struct sigaction actie {
    };
    actie.sa_handler = meldSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    for (const int signaal : eindSignalen)
        sigaction(signaal, &actie, nullptr);
}

void QtProcessControl::exitNow()
{
    eindig(0);
}

void QtProcessControl::eindig(int signaal)
{
    // A step that lets events in (a signal meanwhile, say) must not start
    // the way out a second time.
    if (m_bezig)
        return;
    m_bezig = true;
    for (const auto& stap : m_stappen)
        stap();
    // Ends here, without unwinding: leaving the event loop would run every
    // destructor on the way out, and closing the audio device waits on the
    // sound server, which has kept a finished game alive for seconds. What
    // must be kept was written by the steps above; the score file is saved
    // after every judged answer, and the window system takes the windows
    // away the moment the process is gone.
    std::fflush(nullptr);
    if (signaal != 0) {
        std::signal(signaal, SIG_DFL);
        std::raise(signaal);
    }
    std::_Exit(EXIT_SUCCESS);
}
