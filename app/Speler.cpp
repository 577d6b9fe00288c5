/*
 * Gives the shared player name its storage, empty until something assigns it.
 */
#include "Speler.h"

QString strNaam;
