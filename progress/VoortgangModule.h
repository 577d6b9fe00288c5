#pragma once

#include <QString>

// The progress window for grown-ups is a module beside the executable (with
// Qt Charts, libxlsxwriter and what they bring), loaded only by `onthoudtal
// --voortgang` and `--voortgang-export`, so that starting the game loads none
// of it.

// Shows the progress window of the player's history, on `kind` when that
// child has one (else on the first), and runs until it is closed; returns
// the exit code. `bron`: where the history is a copy, where it came from
// (see Kopiebron), else null.
#define ONTHOUDTAL_VOORTGANG_ENTRY "onthoudtal_voortgang"
class Kopiebron;
using VoortgangEntry = int (*)(const QString& kind, Kopiebron* bron);

// Writes the player's history (or `kind`'s alone, when not empty) to `pad`,
// a workbook or CSV by its extension, without a window; returns the exit
// code after one line on the error output where it failed. Needs a
// QCoreApplication only.
#define ONTHOUDTAL_VOORTGANG_EXPORT_ENTRY "onthoudtal_voortgang_export"
using VoortgangExportEntry = int (*)(const QString& pad, const QString& kind);

// Writes the report on paper of the player's history (or `kind`'s alone) as
// a PDF at `pad`, one A4 page per child, without a window; returns the exit
// code as the export does. Needs a QGuiApplication (the offscreen platform
// will do).
#define ONTHOUDTAL_VOORTGANG_RAPPORT_ENTRY "onthoudtal_voortgang_rapport"
using VoortgangRapportEntry = int (*)(const QString& pad, const QString& kind);

// The module's file name in the program folder.
#define ONTHOUDTAL_VOORTGANG_MODULE "onthoudtal-voortgang.so"
