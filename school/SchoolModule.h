#pragma once

#include "SchoolInstelling.h"

#include <QString>

#include <memory>

// Everything that talks to a school's server (and so libpq) is a module
// beside the executable, loaded only where the administrator set a server,
// by the class overview, and by a progress window on the server's copy: a
// game without a server loads none of it.
class Kopiebron;
class Logboek;
class ScoreWeg;

// The game's side of the server: the exercises and the scores go through it.
class SchoolDienst
{
public:
    virtual ~SchoolDienst() = default;
    // Records in the local history first and hands every exercise to the
    // server as well.
    virtual Logboek& logboek() = 0;
    // One way for a save to the classroom's top 10.
    virtual std::unique_ptr<ScoreWeg> scoreWeg() = 0;
};

#define ONTHOUDTAL_SCHOOL_MODULE "onthoudtal-school.so"

// A new SchoolDienst for the player whose data folder is `map`, recording
// locally in `lokaal` (which must outlive it); the caller owns it.
#define ONTHOUDTAL_SCHOOL_DIENST_ENTRY "onthoudtal_school_dienst"
using SchoolDienstEntry = SchoolDienst* (*)(const SchoolInstelling& instelling, const QString& map,
                                            Logboek& lokaal);

// `onthoudtal --klas`, see KlasoverzichtStart.h.
#define ONTHOUDTAL_KLASOVERZICHT_ENTRY "onthoudtal_klasoverzicht"
using KlasoverzichtEntry = int (*)(const SchoolInstelling& instelling, const QString& programma);

// The way back to the server for a progress window on its copy (see
// ServerKopie.h); the caller owns it.
#define ONTHOUDTAL_SERVERKOPIE_ENTRY "onthoudtal_serverkopie"
using ServerKopieEntry = Kopiebron* (*)(const SchoolInstelling& instelling);

// Set by the class overview in the environment of a progress window it
// starts on the server's copy, to the classroom the overview shows.
inline constexpr const char* serverKopieKenmerk = "ONTHOUDTAL_SERVERKOPIE";
