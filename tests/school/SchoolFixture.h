#pragma once

#include "Oefenverslag.h"
#include "SchoolZending.h"

#include <QDateTime>
#include <QUuid>

// An exercise and a score as a game hands them to the school's post.
inline SchoolZending oefeningZending(const QString& klas, const QString& kind, int volgnummer,
                                     qint64 reeks = 1, int grootte = 20, bool juist = true)
{
    SchoolZending z;
    z.id = QUuid::createUuid();
    z.klas = klas;
    Oefenverslag& v = z.oefening;
    v.tijdstip = QDateTime::currentDateTime().addSecs(volgnummer);
    v.naam = kind;
    v.cijfers = 5;
    v.niveau = 2;
    v.nummer = QStringLiteral("48213");
    v.antwoord = juist ? v.nummer : QStringLiteral("48231");
    v.juist = juist;
    v.secondenOver = juist ? 6 : 0;
    v.punten = juist ? 8 : 0;
    v.score = 8 * volgnummer;
    v.reeks = reeks;
    v.reeksGrootte = grootte;
    v.volgnummer = volgnummer;
    v.reeksStand = volgnummer == grootte ? ReeksStand::Af : ReeksStand::Bezig;
    return z;
}

inline SchoolZending scoreZending(const QString& klas, const QString& naam, double score,
                                  double niveau = 2)
{
    SchoolZending z;
    z.soort = SchoolZending::Soort::Score;
    z.id = QUuid::createUuid();
    z.klas = klas;
    z.score = {naam, score, niveau};
    return z;
}
