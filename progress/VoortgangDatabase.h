#pragma once

#include "Netwerkthuis.h"
#include "Oefenverslag.h"
#include "VoortgangHerstel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlDatabase;

// The progress history: one SQLite file in the player's own data folder,
// written in write-ahead-log mode, one transaction per exercise, so that a
// program that is killed never damages what was written before.
//
// Where the data folder lies on a network file system (a school's homes, a
// pupil logged in on two computers at once), each computer writes a file of
// its own, in its own folder under the data folder, with a rollback journal
// (the log's shared memory works on one computer only); reading gathers
// every computer's file, and erasing leaves a mark for the files of the
// others.
class VoortgangDatabase
{
public:
    enum class Schijf {
        Bepalen, // as the file system of `map` says
        Lokaal,
        Netwerk,
    };
    // The file voortgang.sqlite in `map`, or in this computer's folder under
    // it on a network file system.
    explicit VoortgangDatabase(QString map, Schijf schijf = Schijf::Bepalen);
    ~VoortgangDatabase();
    VoortgangDatabase(const VoortgangDatabase&) = delete;
    VoortgangDatabase& operator=(const VoortgangDatabase&) = delete;

    // The player's own data folder, or "" where there is no home folder.
    static QString standaardMap();
    // This computer's own file.
    QString pad() const;
    bool opNetwerk() const { return m_netwerk; }

    enum class Opening {
        Klaar,       // usable as it was, or made new where there was none
        Vernieuwd,   // damaged or not writable: renewed with what could be read
        Bezet,       // locked by another program: open, writes are tried later
        AlleenLezen, // could be neither written nor renewed: only read
        Onbruikbaar, // no database could be had at all
        Nieuwer,     // written by a newer game: only read, as far as this one
                     // knows its tables, and never written nor renewed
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

    // Each in one transaction; false when nothing was written. On a network
    // file system erasing succeeds once the mark for the other computers'
    // files is laid: this computer's rows go at once, or else when the file
    // is next opened.
    bool schrijf(const Oefenverslag& verslag, bool nieuweReeks);
    bool markeerAfgebroken(qint64 reeks);
    bool wis(const QString& naam);

    // The names recorded, in alphabetical order, and one player's exercises
    // in the order they were judged; on a network file system those of every
    // computer, even where this one's own file is not open.
    QStringList namen() const;
    QList<Oefenverslag> oefeningen(const QString& naam) const;

    // How the last open() went; Onbruikbaar before the first.
    Opening opening() const { return m_opening; }
    // What the last renewal of a damaged file left to say (how many
    // exercises it read back, where the damaged file was kept), until it is
    // forgotten.
    std::optional<VoortgangHerstel::Melding> herstelmelding() const;
    void vergeetHerstelmelding();

    // The SQLite result code of the last failure, 0 after a success.
    int laatsteFout() const { return m_laatsteFout; }

private:
    enum class Controle { Goed, Leeg, Bezet, Stuk, Nieuwer };
    Opening openBestand();
    Controle controleer();
    bool maakSchema();
    Opening vernieuw();
    QSqlDatabase verbinding() const;
    QString journalModus() const;
    bool wisEigen(const QString& naam);
    Netwerkthuis::EigenBestand eigenBestand() const;
    QStringList eigenNamen() const;
    QList<Oefenverslag> eigenOefeningen(const QString& naam) const;

    QString m_dataMap;
    bool m_netwerk = false;
    QString m_map;                         // where this computer's own file lies
    std::unique_ptr<Netwerkthuis> m_thuis; // on a network file system only
    QString m_verbinding;
    mutable int m_laatsteFout = 0;
    Opening m_opening = Opening::Onbruikbaar;
};
