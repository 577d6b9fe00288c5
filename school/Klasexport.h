#pragma once

#include "Klasoverzicht.h"

#include <QList>
#include <QString>

// The class overview as a workbook (.xlsx): one sheet named after the
// classroom, a row per child in the order the overview shows them (those
// that need attention first), shares as percentages, the trend in
// percentage points, and the rules beneath. Replaces what was at `pad` in
// one step; false (and nothing left at `pad`) when it could not be written.
bool bewaarKlasoverzicht(const QString& pad, const QString& klas,
                         const QList<Klasoverzicht::Kind>& kinderen);
