#pragma once

// A small history whose figures are worked out by hand in the tests.
//
// Lotte, day 1 (2 March 2026):
//   series 1, level 1, 3 exercises, finished: 1234 right (6 s left, +7),
//     5678 typed 5687 (3rd and 4th place wrong), 9012 right (10 s, +11): 18
//   series 2, level 2, 3 exercises, finished: 12345 typed 1245 (shorter: 3rd,
//     4th, 5th place wrong), 67890 timed out with nothing typed (every place
//     wrong), 24680 typed 246801 (longer: no place wrong, still wrong): 0
// Lotte, day 2 (3 March 2026):
//   series 3, level 1, left after 2 of 3: 4321 right (5 s, +6), 8765 right
//     (4 s, +5)
//   series 4, level 1, finished: 1111 (9 s, +10), 2222 (8 s, +9),
//     3333 (7 s, +8), all right: 27
// Zoë "Tijger", de 2e: two exercises of a series of 10 she has not finished.

#include "Oefenverslag.h"

#include <QDateTime>
#include <QList>
#include <QPair>

namespace VoortgangFixture
{

// Local time, as the game records it (and as it comes back from the file).
inline QDateTime om(int dag, int uur, int minuut)
{
    return QDateTime(QDate(2026, 3, dag), QTime(uur, minuut));
}

inline Oefenverslag oefening(const QDateTime& tijdstip, const QString& naam, qint64 reeks,
                             int grootte, int volgnummer, ReeksStand stand, int niveau,
                             const QString& nummer, const QString& antwoord, int secondenOver,
                             int punten, int score)
{
    Oefenverslag v;
    v.tijdstip = tijdstip;
    v.naam = naam;
    v.cijfers = static_cast<int>(nummer.size());
    v.niveau = niveau;
    v.nummer = nummer;
    v.antwoord = antwoord;
    v.juist = nummer == antwoord;
    v.secondenOver = secondenOver;
    v.punten = punten;
    v.score = score;
    v.reeks = reeks;
    v.reeksGrootte = grootte;
    v.volgnummer = volgnummer;
    v.reeksStand = stand;
    return v;
}

inline const QString lotte = QStringLiteral("Lotte");
inline const QString zoe = QStringLiteral("Zo\u00EB \"Tijger\", de 2e");

inline QList<Oefenverslag> lottes()
{
    const auto af = ReeksStand::Af;
    const auto afgebroken = ReeksStand::Afgebroken;
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    return {
        oefening(om(2, 16, 0), lotte, 101, 3, 1, af, 1, s("1234"), s("1234"), 6, 7, 7),
        oefening(om(2, 16, 1), lotte, 101, 3, 2, af, 1, s("5678"), s("5687"), 3, 0, 7),
        oefening(om(2, 16, 2), lotte, 101, 3, 3, af, 1, s("9012"), s("9012"), 10, 11, 18),
        oefening(om(2, 16, 10), lotte, 102, 3, 1, af, 2, s("12345"), s("1245"), 2, 0, 0),
        oefening(om(2, 16, 11), lotte, 102, 3, 2, af, 2, s("67890"), QString(), 0, 0, 0),
        oefening(om(2, 16, 12), lotte, 102, 3, 3, af, 2, s("24680"), s("246801"), 1, 0, 0),
        oefening(om(3, 9, 30), lotte, 103, 3, 1, afgebroken, 1, s("4321"), s("4321"), 5, 6, 6),
        oefening(om(3, 9, 31), lotte, 103, 3, 2, afgebroken, 1, s("8765"), s("8765"), 4, 5, 11),
        oefening(om(3, 9, 40), lotte, 104, 3, 1, af, 1, s("1111"), s("1111"), 9, 10, 10),
        oefening(om(3, 9, 41), lotte, 104, 3, 2, af, 1, s("2222"), s("2222"), 8, 9, 19),
        oefening(om(3, 9, 42), lotte, 104, 3, 3, af, 1, s("3333"), s("3333"), 7, 8, 27),
    };
}

inline QList<Oefenverslag> zoes()
{
    const auto bezig = ReeksStand::Bezig;
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    QList<Oefenverslag> lijst{
        oefening(om(4, 15, 0), zoe, 201, 10, 1, bezig, 3, s("123456"), s("123456"), 7, 10, 10),
        oefening(om(4, 15, 1), zoe, 201, 10, 2, bezig, 3, s("654321"), s("=1+1"), 2, 0, 10),
    };
    // The length follows her, and she types backwards.
    lijst[1].vanzelf = true;
    lijst[1].achterstevoren = true;
    return lijst;
}

// Tries per length as patterns, J right and F wrong, oldest first, one minute
// apart.
inline QList<Oefenverslag> pogingen(const QList<QPair<int, QString>>& patronen)
{
    QList<Oefenverslag> lijst;
    int minuut = 0;
    for (const auto& [cijfers, patroon] : patronen) {
        for (const QChar teken : patroon) {
            Oefenverslag v;
            v.tijdstip = om(5, 10, 0).addSecs(60 * minuut++);
            v.cijfers = cijfers;
            v.juist = teken == QLatin1Char('J');
            lijst.append(v);
        }
    }
    return lijst;
}

} // namespace VoortgangFixture
