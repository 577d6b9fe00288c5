#pragma once

#include <QString>

#include <array>

// One entry of the top-10 table.
struct ScoreRegel {
    QString Naam;
    double Score = 0;
    double Niveau = 0;

    friend bool operator==(const ScoreRegel&, const ScoreRegel&) = default;
};

// The ten best scores, best first. A new table holds "", 0, 0 everywhere.
using ScoreTabel = std::array<ScoreRegel, 10>;

// Ranks a candidate into the table: placed directly below every equal score;
// not placed unless strictly greater than position 10. Returns whether it
// was placed.
bool rangschikScore(ScoreTabel& tabel, const QString& naam, double score, double niveau);

// The line of the top-10 list for position n (1 to 10).
QString lijstRegel(int positie, const ScoreRegel& regel);

// A number as the list writes it: plain digits, a fraction after a point, no
// sign. Anything that is not a positive finite number is 0. (The file leaves
// out the 0 before the point of a number below 1.)
QString getalTekst(double getal);
