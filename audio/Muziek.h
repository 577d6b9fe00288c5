#pragma once

#include <QString>

class MediaPlayer;

// The tunes: numbers 1 to 7 can be chosen in the tune menu, 8 is the default.
QString muziekBestand(int tuneNumber);
// <working folder>/Geluid/<file> of a tune; empty for an unknown number.
QString muziekPad(const QString& workingFolder, int tuneNumber);

// What the music procedures drive: the program's one media player, the
// working folder whose Geluid folder holds the tunes, and the number of the
// tune chosen in the tune menu (7 until one is chosen).
struct Achtergrondmuziek {
    MediaPlayer& speler;
    QString werkMap;
    double muziekNummer = 7;
};

// Reads the default tune ahead, so that StartMuziek starts it at once.
void BereidMuziekVoor(Achtergrondmuziek& muziek);
// Plays the default tune from its beginning.
void StartMuziek(Achtergrondmuziek& muziek);
// Stops a playing tune, plays a stopped one, leaves any other state alone.
void MuziekAanUit(Achtergrondmuziek& muziek);
// Plays the chosen tune from its beginning, 20 times; a number that is no
// tune keeps the current one.
void KiesMuziek(Achtergrondmuziek& muziek);
