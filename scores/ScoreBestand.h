#pragma once

#include "ScoreTabel.h"

#include <QString>

// Reads the score file at pad into the table by the reading rule: entries
// after the last record read keep their values. False, with the table as it
// was, when the file is missing, unreadable or not a plain file (a link at
// its name is not followed).
bool leesScoreBestand(const QString& pad, ScoreTabel& tabel);

// How a read of a list went.
enum class Lijst {
    Heel, // ten records, the last ended by a line end
    // Read the same, short, each time: an older list that held fewer than
    // ten, or a network mount that keeps showing an old size.
    Kort,
    // Read the same on every try, but not as any game writes a list: empty,
    // garbage, or cut inside a record. Read by the reading rule all the same.
    Beschadigd,
    Geen, // missing, unreadable, not a plain file, or not read the same twice
};

// Reads the list at pad into the table as leesScoreBestand does, but reads
// it again when it comes out cut short or empty: a writer may be swapping it.
// Geen leaves the table as it was.
Lijst leesLijst(const QString& pad, ScoreTabel& tabel);

// Keeps the damaged list at pad as `<pad>.beschadigd` (its first
// grootsteBeschadigdeKopie bytes), replacing an older copy, before the list
// is written anew. False when the copy could not be written.
bool bewaarBeschadigdeLijst(const QString& pad);
constexpr qint64 grootsteBeschadigdeKopie = 1024 * 1024;

// Replaces the file at pad with the table's ten records, atomically. A failed
// save leaves the old file as it was and returns false.
bool schrijfScoreBestand(const QString& pad, const ScoreTabel& tabel);

// The score file of one player or one program folder, Data/scores1.dat:
// where it lives, reading and writing.
class ScoreBestand
{
public:
    // The file of the program in programFolder. Where that folder cannot be
    // written, the scores are kept in userDataFolder (seeded from the
    // program's file on first use); an empty userDataFolder means the
    // platform's standard per-user data folder.
    explicit ScoreBestand(QString programFolder, QString userDataFolder = QString());

    // Reads the file into the table by the reading rule: entries after the
    // last record read keep their values. A missing or unreadable file
    // leaves the table as it was.
    void lees(ScoreTabel& tabel) const;
    // Replaces the file with the table's ten records, atomically. A failed
    // save leaves the old file as it was and returns false.
    bool bewaar(const ScoreTabel& tabel) const;

    // The file that is read and written.
    QString pad() const;

    // Data/scores1.dat in the program folder, and scores1.dat in the user's
    // data folder.
    QString programmaBestand() const;
    QString gebruikersBestand() const;

private:
    bool programmaMapBeschrijfbaar() const;

    QString m_programmaMap;
    QString m_gebruikersMap;
};
