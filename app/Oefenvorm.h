#pragma once

#include <QList>
#include <QString>

// The forms an exercise can take beside the game's own (a number of the
// length chosen, shown, typed as shown): a length that follows the child
// ("Vanzelf"), the number typed backwards ("Achterstevoren") and the number
// spoken instead of shown ("Luisteren"). The rules here hold no widgets.

enum class Lengtekeuze { Vast, Vanzelf };

struct Oefenvorm {
    Lengtekeuze lengte = Lengtekeuze::Vast;
    bool achterstevoren = false;
    bool luisteren = false;

    // The game's own form: a fixed length, shown, typed as shown.
    bool isGewoon() const { return *this == Oefenvorm{}; }
    bool operator==(const Oefenvorm&) const = default;
};

// What a new game starts with: the form, and whether the music goes softer
// while a number is remembered.
struct Oefenkeuzes {
    Oefenvorm vorm;
    bool muziekZachter = false;
    bool operator==(const Oefenkeuzes&) const = default;
};

namespace Vormregels
{

constexpr int kortsteLengte = 3;
constexpr int langsteLengte = 9;

// The first length of a series with "Vanzelf": the span the child's history
// shows (0 when it shows none), kept between the shortest and the longest.
int startLengte(int span);

// Where the following length stands: the length of the next number and how
// many answers in a row were right at it.
struct Lengtestand {
    int cijfers = kortsteLengte;
    int juistOpRij = 0;
    bool operator==(const Lengtestand&) const = default;
};
// Two right in a row make the next number one digit longer, one wrong one
// digit shorter; a staircase of this kind settles where about 71 % of the
// answers are right.
Lengtestand naAntwoord(Lengtestand stand, bool juist);

// The level written to the top 10 with "Vanzelf": that of the longest number
// answered right in the game, 0 while none was.
int niveauVoorTop10(int langsteJuist);

// The answer the child must type for a number: the number itself, or its
// digits in reverse order.
QString verwachtAntwoord(const QString& nummer, bool achterstevoren);
bool isJuist(const QString& antwoord, const QString& nummer, bool achterstevoren);

// A heard number: one digit a second from the start, the last spoken with a
// falling pitch; the countdown starts, and the child may type, one second
// after the last digit began.
constexpr int msPerCijfer = 1000;
struct Uitspraak {
    int startMs = 0;
    int cijfer = 0;
    bool laatste = false;
    bool operator==(const Uitspraak&) const = default;
};
struct Luisterplan {
    QList<Uitspraak> cijfers;
    int aftelStartMs = 0;
    bool operator==(const Luisterplan&) const = default;
};
Luisterplan luisterplan(const QString& nummer);

// The form of one game, fixed at its reset: where a following length stands
// and the longest number answered right so far.
class Vormspel
{
public:
    Vormspel() = default;
    // `span`: the child's span in this form as its history shows it (0: none).
    Vormspel(const Oefenvorm& vorm, int span);

    const Oefenvorm& vorm() const { return m_vorm; }
    bool volgtHetKind() const { return m_vorm.lengte == Lengtekeuze::Vanzelf; }
    // The length of the next number when it follows the child.
    int volgendeCijfers() const { return m_stand.cijfers; }
    // The level whose points a right answer to a number of `cijfers` digits
    // earns: that of its own length when the length follows the child, the
    // game's level otherwise.
    int niveauVoorPunten(int cijfers, int spelNiveau) const;
    // The level the top 10 keeps for this game.
    int niveauVoorTop10(int spelNiveau) const;

    // After every judged answer.
    void beoordeeld(int cijfers, bool juist);

private:
    Oefenvorm m_vorm;
    Lengtestand m_stand;
    int m_langsteJuist = 0;
};

} // namespace Vormregels
