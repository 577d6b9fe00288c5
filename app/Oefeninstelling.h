#pragma once

#include "Oefenvorm.h"

#include <QString>

#include <functional>

// What a new game starts with, as a school or a parent set it once in the
// section [Oefenen] of the settings: Lengte=vast|vanzelf,
// Achterstevoren=ja|nee, Luisteren=ja|nee, MuziekZachter=ja|nee. A value the
// account set for itself goes before the administrator's; a value that is
// neither of its two words counts as not set.
using Instellingwaarde = std::function<QString(const QString& sleutel)>;
Oefenkeuzes oefenkeuzesUit(const Instellingwaarde& eigen, const Instellingwaarde& systeem);

// From the account's own settings file and the administrator's.
Oefenkeuzes leesOefenkeuzes();
