#pragma once

#include "Oefenverslag.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// The progress history: one SQLite file in the player's own data folder,
// written in write-ahead-log mode, one transaction per exercise, so that a
// program that is killed never damages what was written before.
class VoortgangDatabase
{
public:
    // The file voortgang.sqlite in `map`.
    explicit VoortgangDatabase(QString map);
    ~VoortgangDatabase();
    VoortgangDatabase(const VoortgangDatabase&) = delete;
    VoortgangDatabase& operator=(const VoortgangDatabase&) = delete;

    // The player's own data folder, or "" where there is no home folder.
    static QString standaardMap();
    QString pad() const;

    enum class Opening {
        Klaar,       // usable as it was, or made new where there was none
        Vernieuwd,   // damaged or not writable: renewed with what could be read
        Bezet,       // locked by another program: open, writes are tried later
        AlleenLezen, // could be neither written nor renewed: only read
        Onbruikbaar  // no database could be had at all
    };
    // Opens the file, making, repairing or renewing it as needed; in the
    // thread that calls it, which is the only one that may use it after.
    // Onbruikbaar, touching nothing, where alleenGewoneBestanden() fails.
    Opening open();
    // Moves everything written into the file itself (out of the write-ahead
    // log) and closes it.
    void sluit();
    bool isOpen() const;
    // False once the file has gone from under an open connection (or
    // something else has taken its name).
    bool bestaatNog() const;
    // True when at each of the history's names (the file, its -wal, -shm
    // and -journal) lies either nothing or a plain file. A link, a pipe, a
    // device or a folder there is never opened, followed or moved: a pipe
    // would hold the open for ever, a link would have the history written
    // into whatever file it points at.
    bool alleenGewoneBestanden() const;

    // Each in one transaction; false when nothing was written.
    bool schrijf(const Oefenverslag& verslag, bool nieuweReeks);
    bool markeerAfgebroken(qint64 reeks);
    bool wis(const QString& naam);

    // The names recorded, in alphabetical order, and one player's exercises
    // in the order they were judged.
    QStringList namen() const;
    QList<Oefenverslag> oefeningen(const QString& naam) const;

    // The SQLite result code of the last failure, 0 after a success.
    int laatsteFout() const { return m_laatsteFout; }

private:
    enum class Controle { Goed, Leeg, Bezet, Stuk };
    Controle controleer();
    bool maakSchema();
    Opening vernieuw();
    QSqlDatabase verbinding() const;

    QString m_map;
    QString m_verbinding;
    mutable int m_laatsteFout = 0;
};
