/*
 * Steps pass through a queue to one thread, which runs them one by one. m_slot guards the queue
 * and both flags. It is released while a step runs, so zetIn() can add work meanwhile, even from
 * within a step.
 */
#include "Werkrij.h"

#include <QThread>

Werkrij::Werkrij(const QString& naam) : m_draad(QThread::create([this] { werk(); }))
{
    m_draad->setObjectName(naam);
    m_draad->start();
}

Werkrij::~Werkrij()
{
    {
        const std::lock_guard slot(m_slot);
        m_stoppen = true;
    }
    m_nieuw.notify_all();
    m_draad->wait();
}

void Werkrij::zetIn(std::function<void()> stap)
{
    {
        const std::lock_guard slot(m_slot);
        m_rij.push_back(std::move(stap));
    }
    m_nieuw.notify_one();
}

bool Werkrij::wachtTotKlaar(std::chrono::milliseconds grens)
{
    std::unique_lock slot(m_slot);
    return m_klaar.wait_for(slot, grens, [this] { return m_rij.empty() && !m_bezig; });
}

void Werkrij::werk()
{
    std::unique_lock slot(m_slot);
    for (;;) {
        m_nieuw.wait(slot, [this] { return m_stoppen || !m_rij.empty(); });
        // Stopping ends the loop only once the queue is empty: with three steps left, all three
        // still run.
        if (m_rij.empty())
            return;
        std::function<void()> stap = std::move(m_rij.front());
        m_rij.pop_front();
        m_bezig = true;
        slot.unlock();
        stap();
        slot.lock();
        m_bezig = false;
        if (m_rij.empty())
            m_klaar.notify_all();
    }
}
