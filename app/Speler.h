#pragma once

#include <QString>

// The player's name: the program's one program-wide value. The start-up sets
// it once; the ranking and the farewell screen read it.
extern QString strNaam;

// The name used where the player gave none.
inline QString standaardNaam()
{
    return QStringLiteral("vriendje");
}
