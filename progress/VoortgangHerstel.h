#pragma once

#include <QString>

// The repair of a damaged history file, or of one this account can no longer
// write: everything that can still be read from it goes into a new file that
// takes its place whole; a damaged file is kept aside, for whoever can still
// get more out of it by hand.
namespace VoortgangHerstel
{

struct Uitkomst {
    enum class Soort {
        Vernieuwd, // the new file lies in the old one's place
        Bezet,     // another program holds the file: nothing was touched
        Mislukt,   // no new file could be laid: the old one is as it was
    };
    Soort soort = Soort::Mislukt;
    int fout = 0; // SQLite's result code where writing the new file failed
};

// `verbinding` names the connections the repair opens for itself, and is
// free for the caller again once it returns; the file itself must be closed.
Uitkomst vernieuw(const QString& pad, const QString& verbinding);

} // namespace VoortgangHerstel
