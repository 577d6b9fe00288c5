/*
 * Carries one game through its exercises: nieuwSpel resets it, then each exercise runs zetNummer,
 * startAftellen, tik and oordeel. The verdict uses the seconds left by the last tick, and verslag
 * reads the score and count that oordeel has just updated, so it must follow oordeel and precede
 * the next zetNummer.
 */
#include "Spelstand.h"

void Spelstand::nieuwSpel(int niveau, int reeksLengte)
{
    OefeningTeller = 0;
    Punten = 0;
    Niveau = static_cast<qint16>(niveau);
    // The parameter hides the field of the same name, hence this->.
    this->reeksLengte = reeksLengte;
}

void Spelstand::zetNummer(const Spelregels::Nummer& nummer)
{
    Nummer = nummer.waarde;
    opdracht = nummer.tekst;
}

void Spelstand::startAftellen()
{
    TikTeller = 1;
    secondenOver = Spelregels::aftelTikken;
}

int Spelstand::tik()
{
    const int stand = TikTeller.value_or(1);
    // Tick 3 leaves 7 seconds; tick 10 leaves 0 and sets the counter back to 1.
    secondenOver = Spelregels::aftelTikken - stand;
    TikTeller = stand == Spelregels::aftelTikken ? 1 : stand + 1;
    return stand;
}

Spelstand::Oordeel Spelstand::oordeel(const QString& antwoord)
{
    Oordeel uitkomst;
    uitkomst.antwoord = antwoord;
    ++OefeningTeller;
    uitkomst.juist = Vormregels::isJuist(antwoord, opdracht, vorm.vorm().achterstevoren);
    const int cijfers = static_cast<int>(opdracht.size());
    if (uitkomst.juist) {
        // The old score is kept to find the gain: from 20, with level 2 and 7 seconds left, the
        // score becomes 29 and verdiend 9.
        const int voor = Punten;
        Punten = static_cast<qint16>(Spelregels::puntenNaJuistAntwoord(
            Punten, vorm.niveauVoorPunten(cijfers, Niveau), secondenOver));
        uitkomst.verdiend = Punten - voor;
    }
    // Told of wrong answers too, and only after the points are settled.
    vorm.beoordeeld(cijfers, uitkomst.juist);
    uitkomst.reeksVoorbij = OefeningTeller == reeksLengte;
    return uitkomst;
}

Oefenverslag Spelstand::verslag(const Oordeel& oordeel, const QDateTime& tijdstip) const
{
    Oefenverslag verslag;
    verslag.tijdstip = tijdstip;
    verslag.naam = naam;
    verslag.nummer = opdracht;
    verslag.cijfers = static_cast<int>(opdracht.size());
    verslag.niveau = vorm.niveauVoorPunten(verslag.cijfers, Niveau);
    verslag.vanzelf = vorm.volgtHetKind();
    verslag.achterstevoren = vorm.vorm().achterstevoren;
    verslag.luisteren = vorm.vorm().luisteren;
    verslag.antwoord = oordeel.antwoord;
    verslag.juist = oordeel.juist;
    verslag.secondenOver = secondenOver;
    verslag.punten = oordeel.verdiend;
    verslag.score = Punten;
    verslag.reeksGrootte = reeksLengte;
    verslag.volgnummer = OefeningTeller;
    return verslag;
}
