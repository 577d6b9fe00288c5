#pragma once

#include "Oefenverslag.h"

#include <QDate>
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

// The day a fixture class is looked at: Thursday 12 March 2026; the week
// began on Monday the 9th.
inline const QDate fixtureDag(2026, 3, 12);

inline QDateTime op(int dag, int uur = 10)
{
    return QDateTime(QDate(2026, 3, dag), QTime(uur, 0));
}

// A class of four children whose figures and marks the overview must show.
inline QList<Oefenverslag> fixtureKlas()
{
    QList<Oefenverslag> klas;
    // Anna falls three series in a row: 9, 8, 6, 5 right out of 10.
    klas += reeksVan("Anna", op(2), "+++++++++-");
    klas += reeksVan("Anna", op(3), "++++++++--");
    klas += reeksVan("Anna", op(10), "++++++----");
    klas += reeksVan("Anna", op(11), "+++++-----");
    // Bram rises, then falls twice: no mark.
    klas += reeksVan("Bram", op(4), "+++++-----");
    klas += reeksVan("Bram", op(5), "++++++----");
    klas += reeksVan("Bram", op(9), "++++------");
    klas += reeksVan("Bram", op(12, 9), "+++-------");
    // Cas falls, with a series left after two answers in between, which
    // does not count.
    klas += reeksVan("Cas", op(2), "+++++++++-");
    klas += reeksVan("Cas", op(3), "++++++++--");
    klas += reeksVan("Cas", op(4), "--");
    klas += reeksVan("Cas", op(5), "+++++++---");
    klas += reeksVan("Cas", op(6), "++++++----");
    // Dewi played only last week, two short series: no share yet.
    klas += reeksVan("Dewi", op(6), "+++");
    klas += reeksVan("Dewi", op(6, 11), "++");
    return klas;
}
