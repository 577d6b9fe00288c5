#pragma once

#include <QDateTime>
#include <QString>

// How a series of exercises ended, as far as it is known.
enum class ReeksStand { Bezig, Af, Afgebroken };

// One judged exercise, as the progress history keeps it.
struct Oefenverslag {
    QDateTime tijdstip; // when the answer was judged, with the local offset
    QString naam;       // the player
    int cijfers = 0;    // digits of the number shown
    int niveau = 0;     // level of the game (points of a right answer)
    QString nummer;     // the number shown
    QString antwoord;   // the answer as the box held it
    bool juist = false;
    int secondenOver = 0; // 0 when the countdown ran out
    int punten = 0;       // points this answer earned
    int score = 0;        // running score of the game after it

    // The form of the exercise, all false for the game's own: the length
    // followed the child ("Vanzelf"), the number was to be typed backwards,
    // the number was heard instead of seen.
    bool vanzelf = false;
    bool achterstevoren = false;
    bool luisteren = false;

    // The series it belongs to: its key (given by the recorder), size, the
    // place of this exercise in it, and how the series ended.
    qint64 reeks = 0;
    int reeksGrootte = 0;
    int volgnummer = 0;
    ReeksStand reeksStand = ReeksStand::Bezig;

    bool operator==(const Oefenverslag&) const = default;
};
