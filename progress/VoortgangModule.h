#pragma once

// The progress window for grown-ups is a module beside the executable (with
// Qt Charts and what it brings), loaded only by `onthoudtal --voortgang`, so
// that starting the game loads none of it.

// The one function the module exports: shows the progress window of the
// player's history and runs until it is closed; returns the exit code.
#define ONTHOUDTAL_VOORTGANG_ENTRY "onthoudtal_voortgang"
using VoortgangEntry = int (*)();

// The module's file name in the program folder.
#define ONTHOUDTAL_VOORTGANG_MODULE "onthoudtal-voortgang.so"
