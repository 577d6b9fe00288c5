#pragma once

#include "ProgramTitle.h"

#include <QString>

#include <optional>

class RandomSource;

// The rules of the game, free of widgets.
namespace Spelregels {

using ::programmaTitel;
constexpr int aantalStartBeelden = 9;
constexpr int aantalOefenBeelden = 13;
constexpr int aftelTikken = 10;

// A whole number from a to b out of r in [0, 1): the whole part of
// r × (b − a + 1) + a.
int trekGeheel(double r, int a, int b);

// The level of a number by its digits: 4 → 1 … 7 → 4, and for a length that
// follows the child 3 → 0, 8 → 5, 9 → 6.
int niveauVoorCijfers(int cijfers);

// The exercise picture after nr with the given step: past the last picture
// the count starts again at the step itself, not at the remainder.
int volgendBeeldNr(int nr, int stap);

// One attempt at drawing a number of the given length (3 to 9) from r: the
// value drawn, and its digits when the attempt is accepted.
struct NummerPoging {
    double nummer = 0;
    std::optional<QString> tekst;
};
NummerPoging probeerNummer(double r, int cijfers);

// Draws until an attempt is accepted, reseeding before every draw.
struct Nummer {
    double waarde = 0;
    QString tekst;
};
Nummer trekNummer(RandomSource& random, int cijfers);

// Only digits and backspace may reach the answer box.
bool isToegestaneToets(int tekenCode);

// The score after a right answer: level plus the seconds left, rounded to
// the nearest whole number with a half going to the even one.
int puntenNaJuistAntwoord(int punten, int niveau, double secondenOver);

// The scrolling window title: the first character moves to the end.
QString schuifTitel(const QString& titel);
// The title text at every game reset: 30 spaces and the program title.
QString beginTitel();

} // namespace Spelregels
