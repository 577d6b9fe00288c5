#pragma once

#include "Oefenverslag.h"

#include <QString>

#include <algorithm>

// Which series an exercise belongs to. The exercise counter runs on within a
// series; anything else is the start of a new one (a game reset makes the
// counter start again). Keys come from a clock and always rise.
struct ReeksVolger {
    qint64 reeks = 0;
    QString naam;
    int grootte = 0;
    int laatsteVolgnummer = 0;
    bool loopt = false;

    // Gives v its series key and state; true when v starts a new series.
    bool volg(Oefenverslag& v, qint64 nu)
    {
        const bool nieuw = !loopt || v.volgnummer != laatsteVolgnummer + 1 || v.naam != naam ||
                           v.reeksGrootte != grootte;
        if (nieuw) {
            reeks = std::max(nu, reeks + 1);
            naam = v.naam;
            grootte = v.reeksGrootte;
        }
        laatsteVolgnummer = v.volgnummer;
        loopt = v.volgnummer < v.reeksGrootte;
        v.reeks = reeks;
        v.reeksStand = loopt ? ReeksStand::Bezig : ReeksStand::Af;
        return nieuw;
    }
};
