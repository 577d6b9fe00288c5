#include "LogboekWerker.h"

#include "Oefenverslag.h"
#include "Werkrij.h"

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

void LogboekWerker::sluit()
{
    if (m_gesloten)
        return;
    m_gesloten = true;
    m_rij->zetIn([this] { m_binnen.sluit(); });
    m_rij->wachtTotKlaar(eindGrens);
}

bool LogboekWerker::wachtTotKlaar(std::chrono::milliseconds grens)
{
    return m_rij->wachtTotKlaar(grens);
}
