#pragma once

#include "ScoreTabel.h"

#include <QString>

// Reads the score file at pad into the table by the reading rule: entries
// after the last record read keep their values. False, with the table as it
// was, when the file is missing, unreadable or not a plain file (a link at
// its name is not followed).
bool leesScoreBestand(const QString& pad, ScoreTabel& tabel);

// Reads the list at pad as leesScoreBestand does, but only as a whole list:
// one read cut short or empty (a writer swapping the file, a network mount
// that still knows an old size) is read again. A list that reads short the
// same way twice is an older, shorter one and is read by the reading rule.
// False, with the table as it was, when the file never reads whole or steady,
// or when leesScoreBestand would give nothing.
bool leesLijst(const QString& pad, ScoreTabel& tabel);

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
