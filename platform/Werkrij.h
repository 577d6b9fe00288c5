#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// Work the window must not wait for (a disk, a lock, a helper program), done
// in the order it was handed in on one thread of its own. Everything a step
// opens with a thread of its own in mind (a database connection) is made and
// used there.
class Werkrij
{
public:
    explicit Werkrij(const QString& naam);
    // Lets every step handed in run to its end first.
    ~Werkrij();
    Werkrij(const Werkrij&) = delete;
    Werkrij& operator=(const Werkrij&) = delete;

    // Runs stap after every step handed in before it.
    void zetIn(std::function<void()> stap);

    // Waits until every step handed in so far has run, at most grens; true
    // when they all have.
    bool wachtTotKlaar(std::chrono::milliseconds grens);

private:
    void werk();

    std::mutex m_slot;
    std::condition_variable m_nieuw;
    std::condition_variable m_klaar;
    std::deque<std::function<void()>> m_rij;
    bool m_bezig = false;
    bool m_stoppen = false;
    std::unique_ptr<QThread> m_draad;
};
