#pragma once

#include "ScoreTabel.h"

#include <QList>
#include <QString>

// How an attempt to rank entries into the stored table ended.
enum class ScoreUitkomst {
    Bewaard,      // every entry was ranked and the file written
    Bezet,        // another game held the table longer than the wait allows
    Onbereikbaar, // the folder is gone, read-only or full, or the file unreadable
    Geweigerd,    // the entries were refused as they are; trying again will not help
};

// One way of keeping the top-10 table: the file every game reads, and the
// update that ranks new entries into it while no other game can come between
// its read and its write.
class ScoreWeg
{
public:
    virtual ~ScoreWeg() = default;

    // The file that holds the table.
    virtual QString bestand() const = 0;

    // Reads the file, ranks the entries into it in the given order, and
    // writes it back, as one step.
    virtual ScoreUitkomst rangschik(const QList<ScoreRegel>& nieuw) = 0;

protected:
    ScoreWeg() = default;
};
