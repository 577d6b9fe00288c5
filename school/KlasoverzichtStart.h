#pragma once

#include "SchoolInstelling.h"

#include <QString>

// `onthoudtal --klas`: shows the class overview of the computer's classroom
// and runs until it is closed; returns the exit code. With a school's server
// the children of the classroom come from there (read on a thread of its
// own, through the teacher's login in libpq's own files); without one, the
// children of this computer's history. `programma` is the game itself, which
// shows a child's progress with --voortgang.
int toonKlasoverzicht(const SchoolInstelling& instelling, const QString& programma);
