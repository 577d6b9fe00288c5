#pragma once

#include "Opdrachtregel.h"

// The program's ways in besides the game, each in a module of its own that
// only they load: the history's export for a script, the progress window
// and the class overview for grown-ups. Each returns the program's exit
// status: 1, after one Dutch line on the error output, where its module
// cannot be had.

// Writes the history to opdracht.bestand; makes its own application, with
// no window system.
int exporteerVoortgang(int argc, char* argv[], const Opdracht& opdracht);
// Under a running QApplication.
int toonVoortgang(const Opdracht& opdracht);
int toonKlasoverzicht();
