#pragma once

#include "Oefenverslag.h"
#include "Voortgangscijfers.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// A child's history in a few sentences, for a parent who reads nothing else:
// how much was played, whether it goes better, the longest number that
// succeeds and where the mistakes are. No widgets here.
namespace Voortgangsamenvatting
{

// Right answers over the seven days up to `vandaag` and over the days before.
struct Weekvergelijking {
    int juistDezeWeek = 0;
    int totaalDezeWeek = 0;
    int juistDaarvoor = 0;
    int totaalDaarvoor = 0;
    bool operator==(const Weekvergelijking&) const = default;
};
Weekvergelijking vergelijkWeek(const QList<Oefenverslag>& oefeningen, const QDate& vandaag);
// The same per number of digits: a child who moves on to longer numbers gets
// more wrong without getting worse, so a trend compares like with like.
QMap<int, Weekvergelijking> vergelijkWeekPerCijfers(const QList<Oefenverslag>& oefeningen,
                                                    const QDate& vandaag);

// How this week's share right compares with before: five points either way
// is within what one lucky or unlucky answer moves.
enum class Trend { Beter, Gelijk, Minder };
Trend trend(const Weekvergelijking& w);
QString trendTekst(Trend t); // "het gaat beter", ...

// Where in the number the digits typed wrongly are: a part holding two thirds
// of them, else spread. Answers left empty when the time ran out say nothing
// about a place and are left out.
enum class Foutplek {
    Geen,
    EersteCijfer,
    EersteTwee,
    LaatsteCijfer,
    LaatsteTwee,
    Midden,
    Verspreid
};
Foutplek waarFouten(const QList<Oefenverslag>& oefeningen);

// "Cijferspan: 4 cijfers", or while it is not known, what is still needed:
// "Cijferspan: nog niet bekend. 5 cijfers: 2 van de 3 goed, nog 2 keer
// oefenen nodig", or once the tries are there but too few succeed:
// "Cijferspan: 5 cijfers lukt nog niet altijd: 13 van de laatste 20 goed, 16 nodig".
QString spanTekst(const QList<Oefenverslag>& oefeningen);
// The span per form played, one line each, every line naming its form
// ("Cijferspan achterstevoren, gezien: 4 cijfers"), and where the length
// followed the child in that form, the staircase's estimate with one
// decimal ("met Vanzelf ongeveer 4,3 cijfers"). A child who played only the
// game's own form gets spanTekst.
QString spanTekstPerVorm(const QList<Oefenverslag>& oefeningen);
// The same in a few words, as the span's chart is titled.
QString spanKop(const QList<Oefenverslag>& oefeningen);

// The three questions a parent asks, answered in words: how it goes (how
// much was played, the share right this week), whether it goes better (at
// the same number of digits; empty where there is nothing to compare) and
// what is hard (the span, where the mistakes are).
struct Antwoorden {
    QString hoe;
    QString beter;
    QString moeilijk;
};
Antwoorden antwoorden(const QString& naam, const QList<Oefenverslag>& oefeningen,
                      const QDate& vandaag);

// The whole summary of `naam`'s exercises, as plain text: the three answers
// one after the other.
QString samenvatting(const QString& naam, const QList<Oefenverslag>& oefeningen,
                     const QDate& vandaag);

// The view per number of digits: "73% (11 van 15)" or "niet geoefend" for
// this week, and whether the child is ready for one digit more by the
// span's rule ("ja", or what is still missing), as `klaarRegel` says.
QString dezeWeekTekst(const Voortgangscijfers::CijfersStand& stand);
QString klaarVraag(int cijfers); // "Klaar voor 5?"; "Lukt 7 zeker?" at the longest
QString klaarAntwoord(const Voortgangscijfers::CijfersStand& stand);
extern const QString klaarRegel;

// One week of the last eight: "9 t/m 15 maart" and "73% (11 van 15)", or
// "niet geoefend".
QString weekNaam(const Voortgangscijfers::WeekAandeel& week);
QString weekGoedTekst(const Voortgangscijfers::WeekAandeel& week);

// One child in the overview of all children: the day last played ("3 maart
// 2026"), this week's share right as the summary counts it, and the span
// as the span's chart is titled, in a few words.
struct KindRegel {
    QString laatst;
    QString dezeWeek;
    QString span;
    bool operator==(const KindRegel&) const = default;
};
KindRegel kindRegel(const QList<Oefenverslag>& oefeningen, const QDate& vandaag);

// An answer as a series' exercises show it: rich text with every wrong
// digit marked (bold, underlined, red) and a missing one as a marked "_";
// the same in words for a screen reader ("5687: fout op plaats 3 en 4").
QString antwoordGemarkeerd(const QString& nummer, const QString& antwoord);
QString antwoordInWoorden(const QString& nummer, const QString& antwoord);

} // namespace Voortgangsamenvatting
