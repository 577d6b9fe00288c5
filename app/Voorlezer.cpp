/*
 * Plays a number's digits from sounds held in memory, following a plan of start times in
 * milliseconds. Call laad first to fill the sounds; lees then sets the plan and clock, and tik
 * plays what is due and arms the timer for the next moment until the plan ends or stop is called.
 */
#include "Voorlezer.h"

#include "SoundPlayer.h"

#include <QTimer>

Voorlezer::Voorlezer(SoundPlayer& geluid, QObject* parent) : QObject(parent), m_geluid(geluid)
{
    m_timer = new QTimer(this);
    // Each tik arms the timer anew for the time that remains, so delays do not add up.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Voorlezer::tik);
}

void Voorlezer::laad(const QString& programmaMap)
{
    for (int cijfer = 0; cijfer < 10; ++cijfer) {
        m_midden[cijfer] = LaadGeluid(programmaMap, QStringLiteral("cijfer%1.wav").arg(cijfer));
        m_laatste[cijfer] =
            LaadGeluid(programmaMap, QStringLiteral("cijfer%1-laatste.wav").arg(cijfer));
    }
}

void Voorlezer::lees(const QString& nummer)
{
    m_plan = Vormregels::luisterplan(nummer);
    m_volgende = 0;
    // Set before the direct call below, because tik does nothing while this is false.
    m_bezig = true;
    m_klok.start();
    tik();
}

void Voorlezer::stop()
{
    // An interrupted number never emits uitgesproken.
    m_timer->stop();
    m_bezig = false;
}

bool Voorlezer::bezig() const
{
    return m_bezig;
}

void Voorlezer::tik()
{
    if (!m_bezig)
        return;
    const qint64 nu = m_klok.elapsed();
    // A digit whose second is past by more than its own second was missed
    // (the program was held up): it is not spoken late over the next one.
    while (m_volgende < m_plan.cijfers.size() && m_plan.cijfers[m_volgende].startMs <= nu) {
        const Vormregels::Uitspraak& uitspraak = m_plan.cijfers[m_volgende++];
        if (nu - uitspraak.startMs < Vormregels::msPerCijfer)
            m_geluid.startFromMemory(uitspraak.laatste ? m_laatste[uitspraak.cijfer]
                                                       : m_midden[uitspraak.cijfer]);
    }
    if (m_volgende == m_plan.cijfers.size() && nu >= m_plan.aftelStartMs) {
        // Cleared before the signal, so that a directly connected slot finds bezig() false and can
        // start another number.
        m_bezig = false;
        Q_EMIT uitgesproken();
        return;
    }
    planVolgende();
}

void Voorlezer::planVolgende()
{
    const qint64 volgendMoment = m_volgende < m_plan.cijfers.size()
                                     ? m_plan.cijfers[m_volgende].startMs
                                     : m_plan.aftelStartMs;
    // A moment at 2000 ms seen at 1300 ms gives a wait of 700 ms; one already past gives 0, not a
    // negative interval.
    m_timer->start(static_cast<int>(std::max<qint64>(0, volgendMoment - m_klok.elapsed())));
}
