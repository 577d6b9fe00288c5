#pragma once

#include "Oefenverslag.h"
#include "Oefenvorm.h"
#include "Spelregels.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One game on the exercise screen as plain values: the number to remember,
// the countdown, the running score and count, the series length, the level
// and the player. It judges an answer by the game's rules and knows nothing
// of widgets, sounds or files: the screen shows it and turns the child's
// actions into calls on it, so a table of cases can play a game without one.
class Spelstand
{
public:
    // What judging one answer came to.
    struct Oordeel {
        QString antwoord;          // as the answer box held it
        bool juist = false;        // the number itself, character for character
        int verdiend = 0;          // points the answer added to the score
        bool reeksVoorbij = false; // it was the last exercise of the series

        bool operator==(const Oordeel&) const = default;
    };

    // The game reset: score and count back to 0, at the level and series
    // length the settings give.
    void nieuwSpel(int niveau, int reeksLengte);
    // The number drawn for the next exercise.
    void zetNummer(const Spelregels::Nummer& nummer);
    // A new exercise's countdown: ten seconds left, the first tick next.
    void startAftellen();
    // One tick of the countdown: the seconds left go down by one. Returns
    // the tick's number, 1 to 10 (the progress bar's value); at the tenth
    // the time is up and the next countdown starts again at 1.
    int tik();
    // Judges the answer against the number: counts the exercise and adds
    // the level and the seconds left for a right one.
    Oordeel oordeel(const QString& antwoord);
    // The history's record of the answer just judged.
    Oefenverslag verslag(const Oordeel& oordeel, const QDateTime& tijdstip) const;
    // The level the top 10 keeps for this game.
    int niveauVoorTop10() const { return vorm.niveauVoorTop10(Niveau); }

    // The number to remember, as drawn and as its digits.
    double Nummer = 0;
    QString opdracht;
    // Seconds left on the countdown; nothing before the first exercise.
    int secondenOver = 0;
    // The number of the next countdown tick; unset until the first exercise.
    std::optional<int> TikTeller;
    qint16 Punten = 0;
    // Exercises judged in this game.
    qint16 OefeningTeller = 0;
    int reeksLengte = 10;
    // 1 to 4 for 4 to 7 digits: the points of a right answer.
    qint16 Niveau = 2;
    QString naam;
    // The form of the game: the game's own unless another was chosen.
    Vormregels::Vormspel vorm;
};
