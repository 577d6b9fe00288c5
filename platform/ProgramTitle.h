#pragma once

#include <QString>

// The program's title, built into the titles of its windows and boxes.
inline const QString programmaTitel = QStringLiteral("Onthoudtal");
