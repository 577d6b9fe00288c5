/*
 * Turns calls on a logboek into steps on a work queue that passes them to the inner logboek;
 * asking the digit span and closing also wait, for a bounded time. After closing, new records are
 * dropped and the span is 0.
 */
#include "LogboekWerker.h"

#include "Oefenverslag.h"
#include "Werkrij.h"

#include <atomic>
#include <memory>

LogboekWerker::LogboekWerker(Logboek& binnen)
    : m_binnen(binnen), m_rij(std::make_unique<Werkrij>(QStringLiteral("geschiedenis")))
{
}

LogboekWerker::~LogboekWerker()
{
    sluit();
    m_rij.reset();
}

void LogboekWerker::legVast(const Oefenverslag& verslag)
{
    if (m_gesloten)
        return;
    m_rij->zetIn([this, verslag] { m_binnen.legVast(verslag); });
}

void LogboekWerker::bereidVoor()
{
    if (m_gesloten)
        return;
    m_rij->zetIn([this] { m_binnen.bereidVoor(); });
}

int LogboekWerker::cijferSpan(const QString& naam, bool achterstevoren, bool luisteren)
{
    if (m_gesloten)
        return 0;
    // Shared with the step: it may still run after the wait gave up.
    auto span = std::make_shared<std::atomic<int>>(0);
    // The name is captured by value, since the step can outlive this call.
    m_rij->zetIn([this, span, naam, achterstevoren, luisteren] {
        span->store(m_binnen.cijferSpan(naam, achterstevoren, luisteren));
    });
    return m_rij->wachtTotKlaar(spanGrens) ? span->load() : 0;
}

void LogboekWerker::sluit()
{
    if (m_gesloten)
        return;
    // Set before the step is queued, so the destructor's call after an explicit one queues nothing
    // more.
    m_gesloten = true;
    m_rij->zetIn([this] { m_binnen.sluit(); });
    m_rij->wachtTotKlaar(eindGrens);
}

bool LogboekWerker::wachtTotKlaar(std::chrono::milliseconds grens)
{
    return m_rij->wachtTotKlaar(grens);
}
