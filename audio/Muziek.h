#pragma once

#include <QString>

class frmMuziek;

// The tunes: numbers 1 to 7 can be chosen in the tune menu, 8 is the default.
QString muziekBestand(int tuneNumber);
// <working folder>/Geluid/<file> of a tune; empty for an unknown number.
QString muziekPad(const QString& workingFolder, int tuneNumber);

// Reads the default tune ahead, so that StartMuziek starts it at once.
void BereidMuziekVoor(frmMuziek& holder);
// Plays the default tune from its beginning.
void StartMuziek(frmMuziek& holder);
// Stops a playing tune, plays a stopped one, leaves any other state alone.
void MuziekAanUit(frmMuziek& holder);
// Plays the tune whose number stands in txtMuziek, from its beginning, 20 times.
void KiesMuziek(frmMuziek& holder);
