#pragma once

#include <QString>

#include <optional>

// The repair of a damaged history file, or of one this account can no longer
// write: everything that can still be read from it goes into a new file that
// takes its place whole. What SQLite can no longer reach through the file's
// tree is read from the leaf pages themselves; a row the damage tore is left
// out. A damaged file is kept aside, for whoever can still get more out of it
// by hand, and a note beside the new file tells the progress window.
namespace VoortgangHerstel
{

// Damaged files kept at most: voortgang.sqlite.beschadigd, .beschadigd.2 …
// up to .beschadigd.5; a sixth takes the place of the oldest.
constexpr int maxBewaard = 5;
// Rows read from the leaf pages at most: decades of daily play.
constexpr qsizetype maxRijen = 2'000'000;

struct Uitkomst {
    enum class Soort {
        Vernieuwd, // the new file lies in the old one's place
        Bezet,     // another program holds the file: nothing was touched
        Mislukt,   // no new file could be laid: the old one is as it was
    };
    Soort soort = Soort::Mislukt;
    int fout = 0;    // SQLite's result code where writing the new file failed
    int gelezen = 0; // exercises in the new file
    QString bewaard; // where the damaged file was kept; empty where it was read whole
};

// `verbinding` names the connections the repair opens for itself, and is
// free for the caller again once it returns; the file itself must be closed.
Uitkomst vernieuw(const QString& pad, const QString& verbinding);

// What the last renewal of a damaged file at `pad` left for the window to
// say, until it is forgotten.
struct Melding {
    int gelezen = 0;
    QString bewaard;
};
std::optional<Melding> leesMelding(const QString& pad);
void vergeetMelding(const QString& pad);

} // namespace VoortgangHerstel
