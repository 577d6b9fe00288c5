#pragma once

#include "ScoreTabel.h"
#include "ScoreWeg.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The places a top-10 table may live, as the start-up finds them.
struct ScorePlaatsen {
    // The program folder: Data/scores1.dat, and beside an installed program
    // the helper that writes the computer's shared table.
    QString programmaMap = {};
    // The player's own data folder: entries waiting to be saved, and the
    // table an earlier version kept for this player. Empty: the platform's
    // standard per-user data folder.
    QString gebruikersMap = {};
    // An administrator's shared folder, for instance on a network share
    // every pupil's computer mounts. Empty when none is set.
    QString beheerdersMap = {};
    // The folder the helper writes, readable by all.
    QString helperMap = {};
    // The school's server, where the administrator set one: makes the way to
    // the classroom's top 10 on it. Comes before every folder.
    std::function<std::unique_ptr<ScoreWeg>()> server = {};
};

// The score store: where the top-10 table is kept and how new entries get
// into it. Chosen once at start-up; the screens read and save through it.
//
// A save that cannot reach the table (another game holds it too long, the
// shared folder is gone, read-only or full) is not lost and not reported:
// the entries wait in the player's own pending file, are shown in the list
// meanwhile, and go into the table with the next save that reaches it.
class ScoreOpslag
{
public:
    enum class Plaats {
        Server,        // the classroom's list on the school's server
        BeheerdersMap, // the administrator's shared folder
        Helper,        // the installed program's table, written by the helper
        ProgrammaMap,  // a program folder this game may write
        GebruikersMap, // only where none of those: the player's own folder
    };

    // In this order of precedence: an administrator's shared folder; the
    // helper, when it lies beside the program and its folder exists; a
    // writable program folder; the player's own folder. A table an earlier
    // version kept in the player's folder joins the waiting entries once.
    static ScoreOpslag kies(const ScorePlaatsen& plaatsen);

    ScoreOpslag(Plaats plaats, std::unique_ptr<ScoreWeg> weg, QString gebruikersMap,
                QString startBestand);
    ScoreOpslag(ScoreOpslag&&) noexcept;
    ScoreOpslag& operator=(ScoreOpslag&&) noexcept;
    ~ScoreOpslag();

    // Reads the table into tabel by the reading rule (a missing file reads
    // as the table laid down with the program; a shared folder that went away
    // as the table last read from it), then ranks this player's waiting
    // entries into it.
    void lees(ScoreTabel& tabel) const;

    // Ranks every waiting entry, then the new ones in their order, into the
    // stored table as one step. What cannot be saved now waits.
    ScoreUitkomst bewaar(const QList<ScoreRegel>& nieuw);

    // At the program's end, while a save still runs on another thread (a
    // helper that stalls): its entries, those it took from the pending file
    // and onderweg, the entries handed in after it, wait in a file of their
    // own, for that save may yet have gone in. The next save hands in only
    // those the stored table does not already hold, so each is entered once.
    // Touches nothing the running save uses but the files.
    void bewaarOnzeker(const QList<ScoreRegel>& onderweg) const;

    // Puts the entries of an earlier version's table into the waiting
    // entries, once: a mark beside it remembers that it was taken up.
    void neemOudeLijstOp(const QString& oudBestand);

    Plaats plaats() const { return m_plaats; }
    // The file of the table.
    QString pad() const;
    // The player's pending file, and the entries of a save that was still
    // running when the program ended.
    QString wachtendBestand() const;
    QString onzekerBestand() const;
    // The entries waiting: those of the pending file, and those that could
    // not even be written there.
    ScoreTabel wachtend() const;

    // Two games of the same player share the pending file; the second does
    // not wait long for the first.
    static constexpr std::chrono::milliseconds wachtSlotTijd{50};

private:
    // The uncertain entries the table does not hold yet; false when the
    // table cannot be read to tell.
    bool nogNietBewaard(const ScoreTabel& onzeker, QList<ScoreRegel>& nogNiet) const;

    Plaats m_plaats;
    std::unique_ptr<ScoreWeg> m_weg;
    QString m_gebruikersMap;
    QString m_startBestand;
    // Where this computer keeps the entries that wait: the player's folder,
    // or on a network home this computer's own folder under it.
    QString m_wachtMap;
    // Entries neither in the table nor in the pending file (the player's
    // folder could not be written either); kept for as long as the game runs.
    ScoreTabel m_inGeheugen{};
    // The table as last read from its file in this run.
    mutable std::optional<ScoreTabel> m_laatstGelezen;
};
