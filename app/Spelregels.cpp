/*
 * Turns random draws, digit counts and scores into the game's numbers, and keeps no state between
 * calls. Random values come in as arguments, so a fixed draw gives a fixed result; trekNummer
 * alone fetches its own draws, repeating probeerNummer until one attempt carries text.
 */
#include "Spelregels.h"

#include "RandomSource.h"

#include <cmath>

namespace Spelregels {

int trekGeheel(double r, int a, int b)
{
    // With r = 0.5, a = 1 and b = 3 this is floor(2.5) = 2; r must stay below 1, or b + 1 could
    // come out.
    return static_cast<int>(std::floor(r * (b - a + 1) + a));
}

int niveauVoorCijfers(int cijfers)
{
    return cijfers - 3;
}

int volgendBeeldNr(int nr, int stap)
{
    const int volgend = nr + stap;
    // From picture 12 with step 3, 15 exceeds 13, so picture 3 follows.
    return volgend > aantalOefenBeelden ? stap : volgend;
}

NummerPoging probeerNummer(double r, int cijfers)
{
    NummerPoging poging;
    double ondergrens = 0;
    if (cijfers == 4) {
        // Four-digit numbers are computed in single precision: a draw close
        // to 1 then rounds up to a fifth digit and is refused below.
        poging.nummer = static_cast<double>(static_cast<float>(r) * 10000.0f + 1.0f);
        ondergrens = 1000;
    } else {
        const double bereik = std::pow(10.0, cijfers);
        poging.nummer = r * bereik + 1;
        ondergrens = bereik / 10;
    }
    // Five digits give a lower bound of 10000: r = 0.05 yields 5001 and is refused, since it would
    // have too few digits.
    const double geheel = std::floor(poging.nummer);
    if (poging.nummer < ondergrens || geheel >= 10 * ondergrens)
        return poging;
    poging.tekst = QString::number(static_cast<qint64>(geheel));
    return poging;
}

Nummer trekNummer(RandomSource& random, int cijfers)
{
    for (;;) {
        random.reseedFromClock();
        const NummerPoging poging = probeerNummer(random.next(), cijfers);
        if (poging.tekst)
            return {poging.nummer, *poging.tekst};
    }
}

bool isToegestaneToets(int tekenCode)
{
    constexpr int backspace = 8;
    return (tekenCode >= '0' && tekenCode <= '9') || tekenCode == backspace;
}

int puntenNaJuistAntwoord(int punten, int niveau, double secondenOver)
{
    const double som = secondenOver + (punten + niveau);
    return static_cast<int>(std::nearbyint(som));
}

QString schuifTitel(const QString& titel)
{
    if (titel.isEmpty())
        return titel;
    // An empty title has returned already, so at(0) has a character to read.
    return titel.mid(1) + titel.at(0);
}

QString beginTitel()
{
    return QString(30, QLatin1Char(' ')) + programmaTitel;
}

} // namespace Spelregels
