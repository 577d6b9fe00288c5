#pragma once

// Guards a step that must come back at once, such as reading a data file that
// was replaced by a named pipe or by a link to an endless device. Should the
// step wait, the test process ends with SIGALRM after the given seconds; should
// it grow without end, its allocations fail once it has taken a gigabyte more.
// Either way the suite neither hangs nor takes the machine's memory.

#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

class StepDeadline
{
public:
    explicit StepDeadline(unsigned seconds = 20, rlim_t extraBytes = rlim_t(1) << 30)
    {
        m_capped = getrlimit(RLIMIT_AS, &m_old) == 0;
        const rlim_t inUse = addressSpaceInUse();
        if (m_capped && inUse > 0 &&
            (m_old.rlim_cur == RLIM_INFINITY || inUse + extraBytes < m_old.rlim_cur)) {
            rlimit cap = m_old;
            cap.rlim_cur = inUse + extraBytes;
            m_capped = setrlimit(RLIMIT_AS, &cap) == 0;
        } else {
            m_capped = false;
        }
        std::signal(SIGALRM, &timeUp);
        alarm(seconds);
    }
    ~StepDeadline()
    {
        alarm(0);
        if (m_capped)
            setrlimit(RLIMIT_AS, &m_old);
    }
    StepDeadline(const StepDeadline&) = delete;
    StepDeadline& operator=(const StepDeadline&) = delete;

private:
    static void timeUp(int)
    {
        static const char message[] = "FAIL! : a step that must come back at once did not\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }

    static rlim_t addressSpaceInUse()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray pages = statm.readLine().split(' ').value(0);
        return static_cast<rlim_t>(pages.toULongLong()) *
               static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    }

    rlimit m_old{};
    bool m_capped = false;
};
