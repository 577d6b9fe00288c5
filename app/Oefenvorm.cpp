/*
 * Holds the rules for the forms of exercise as plain functions, with Vormspel keeping the state of
 * one game. Each judged answer goes through beoordeeld, which moves the length by naAntwoord; the
 * next number's length and the levels are then read from that state.
 */
#include "Oefenvorm.h"

#include "Spelregels.h"

#include <algorithm>

namespace Vormregels
{

int startLengte(int span)
{
    if (span <= 0)
        return kortsteLengte;
    return std::clamp(span, kortsteLengte, langsteLengte);
}

Lengtestand naAntwoord(Lengtestand stand, bool juist)
{
    // Either change of length restarts the count: {5, 1} becomes {6, 0} when right and {4, 0} when
    // wrong. At the limits only the count changes, so {3, 1} wrong gives {3, 0}.
    if (!juist)
        return {std::max(stand.cijfers - 1, kortsteLengte), 0};
    if (stand.juistOpRij + 1 >= 2)
        return {std::min(stand.cijfers + 1, langsteLengte), 0};
    return {stand.cijfers, stand.juistOpRij + 1};
}

int niveauVoorTop10(int langsteJuist)
{
    if (langsteJuist < kortsteLengte)
        return 0;
    return Spelregels::niveauVoorCijfers(std::min(langsteJuist, langsteLengte));
}

QString verwachtAntwoord(const QString& nummer, bool achterstevoren)
{
    if (!achterstevoren)
        return nummer;
    QString omgekeerd = nummer;
    std::reverse(omgekeerd.begin(), omgekeerd.end());
    return omgekeerd;
}

bool isJuist(const QString& antwoord, const QString& nummer, bool achterstevoren)
{
    return antwoord == verwachtAntwoord(nummer, achterstevoren);
}

Luisterplan luisterplan(const QString& nummer)
{
    Luisterplan plan;
    for (qsizetype i = 0; i < nummer.size(); ++i) {
        const int cijfer = nummer.at(i).digitValue();
        if (cijfer < 0)
            continue;
        // Timed by the digits kept so far, so a skipped character leaves no pause: "47-2" starts
        // at 0, 1000 and 2000 ms, with the countdown at 3000.
        plan.cijfers.append({static_cast<int>(plan.cijfers.size()) * msPerCijfer, cijfer, false});
    }
    if (!plan.cijfers.isEmpty())
        plan.cijfers.last().laatste = true;
    plan.aftelStartMs = static_cast<int>(plan.cijfers.size()) * msPerCijfer;
    return plan;
}

Vormspel::Vormspel(const Oefenvorm& vorm, int span) : m_vorm(vorm), m_stand{startLengte(span), 0} {}

int Vormspel::niveauVoorPunten(int cijfers, int spelNiveau) const
{
    return volgtHetKind() ? Spelregels::niveauVoorCijfers(cijfers) : spelNiveau;
}

int Vormspel::niveauVoorTop10(int spelNiveau) const
{
    return volgtHetKind() ? Vormregels::niveauVoorTop10(m_langsteJuist) : spelNiveau;
}

void Vormspel::beoordeeld(int cijfers, bool juist)
{
    if (juist)
        m_langsteJuist = std::max(m_langsteJuist, cijfers);
    if (volgtHetKind())
        m_stand = naAntwoord(m_stand, juist);
}

} // namespace Vormregels
