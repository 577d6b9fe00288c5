#pragma once

// A way of keeping the top-10 table whose saves are held until the test lets
// them go, then written into a plain file as a game's own folder is; another
// game's entries may come in with them.

#include "MapWeg.h"
#include "ScoreWeg.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class VastgehoudenWeg final : public ScoreWeg
{
public:
    explicit VastgehoudenWeg(const QString& bestand) : m_weg(bestand, QString()) {}

    QString bestand() const override { return m_weg.bestand(); }

    ScoreUitkomst rangschik(const QList<ScoreRegel>& nieuw) override
    {
        std::unique_lock slot(m_slot);
        ++m_begonnen;
        m_veranderd.notify_all();
        // Bounded, so that a save made on the test's own thread ends the
        // test with a failure instead of hanging it.
        if (!m_veranderd.wait_for(slot, std::chrono::seconds(10), [this] { return m_los; }))
            m_teLaat = true;
        m_gezien.append(nieuw);
        const QList<ScoreRegel> alles = m_anderSpel + nieuw;
        m_anderSpel.clear();
        slot.unlock();
        const ScoreUitkomst uitkomst = m_weg.rangschik(alles);
        slot.lock();
        ++m_klaar;
        m_veranderd.notify_all();
        return uitkomst;
    }

    // Another game's entries, saved with the next save let go.
    void zetAnderSpel(const QList<ScoreRegel>& regels)
    {
        const std::lock_guard slot(m_slot);
        m_anderSpel = regels;
    }

    // Lets every save, held or to come, go.
    void laatGaan()
    {
        const std::lock_guard slot(m_slot);
        m_los = true;
        m_veranderd.notify_all();
    }

    // Waits until n saves have begun.
    bool wachtOpBegin(int n)
    {
        std::unique_lock slot(m_slot);
        return m_veranderd.wait_for(slot, std::chrono::seconds(10),
                                    [this, n] { return m_begonnen >= n; });
    }

    int klaar()
    {
        const std::lock_guard slot(m_slot);
        return m_klaar;
    }
    // Whether a save was held longer than any test lets it: it waited on
    // the thread that was to let it go.
    bool teLaat()
    {
        const std::lock_guard slot(m_slot);
        return m_teLaat;
    }
    // The entries of every save, in the order they came.
    QList<QList<ScoreRegel>> gezien()
    {
        const std::lock_guard slot(m_slot);
        return m_gezien;
    }

private:
    MapWeg m_weg;
    std::mutex m_slot;
    std::condition_variable m_veranderd;
    QList<ScoreRegel> m_anderSpel;
    QList<QList<ScoreRegel>> m_gezien;
    int m_begonnen = 0;
    int m_klaar = 0;
    bool m_los = false;
    bool m_teLaat = false;
};
