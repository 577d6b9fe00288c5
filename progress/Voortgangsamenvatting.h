#pragma once

#include "Oefenverslag.h"

#include <QDate>
#include <QList>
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
// "Cijferspan: nog niet bekend. 5 cijfers: 13 van de laatste 20 goed, 16 nodig".
QString spanTekst(const QList<Oefenverslag>& oefeningen);

// The whole summary of `naam`'s exercises, as plain text.
QString samenvatting(const QString& naam, const QList<Oefenverslag>& oefeningen,
                     const QDate& vandaag);

} // namespace Voortgangsamenvatting
