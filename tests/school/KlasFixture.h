#pragma once

#include "Oefenverslag.h"

#include <QDateTime>
#include <QList>

// A series of a child as the history keeps it: one exercise per answer, at
// one-minute steps from `begin`, right where `antwoorden` holds a '+'.
inline QList<Oefenverslag> reeksVan(const QString& naam, const QDateTime& begin,
                                    const QByteArray& antwoorden, int cijfers = 5)
{
    QList<Oefenverslag> reeks;
    for (int i = 0; i < antwoorden.size(); ++i) {
        Oefenverslag v;
        v.naam = naam;
        v.tijdstip = begin.addSecs(60 * i);
        v.cijfers = cijfers;
        v.niveau = cijfers - 3;
        v.nummer = QString(cijfers, QLatin1Char('4'));
        v.juist = antwoorden.at(i) == '+';
        v.antwoord = v.juist ? v.nummer : QStringLiteral("1");
        v.reeks = begin.toMSecsSinceEpoch();
        v.reeksGrootte = 10;
        v.volgnummer = i + 1;
        v.reeksStand = i + 1 == 10 ? ReeksStand::Af : ReeksStand::Bezig;
        reeks.append(v);
    }
    return reeks;
}
