#pragma once

#include "ReeksVolger.h"

#include "Logboek.h"
#include "Oefenverslag.h"

#include <QList>

#include <functional>

#include "VoortgangDatabase.h"

// Records every judged exercise in the progress history. A write that fails
// (a locked file, a full disk, a file gone) is kept and tried again with the
// next one; the game never waits for the history nor hears of its troubles.
class DatabaseLogboek final : public Logboek
{
public:
    // Nothing is opened yet; `klok` gives the keys of new series
    // (milliseconds, rising).
    explicit DatabaseLogboek(VoortgangDatabase& database, std::function<qint64()> klok = nullptr);
    // Writes what is still waiting and marks a running series as left early.
    ~DatabaseLogboek() override;
    DatabaseLogboek(const DatabaseLogboek&) = delete;
    DatabaseLogboek& operator=(const DatabaseLogboek&) = delete;

    void legVast(const Oefenverslag& verslag) override;
    // From the file and from what still waits to be written.
    int cijferSpan(const QString& naam, bool achterstevoren, bool luisteren) override;
    // Opens (and where needed repairs) the database.
    void bereidVoor() override;
    // What the destructor does, for a program that ends without unwinding:
    // writes what waits, marks a running series as left early and closes
    // the file with everything in the file itself. A record after it opens
    // the file again.
    void sluit() override;

    int wachtend() const { return static_cast<int>(m_wachtrij.size()); }

    // More waiting records than this and the oldest are let go.
    static constexpr int maxWachtend = 5000;

private:
    struct Wachtend {
        Oefenverslag verslag;
        bool nieuweReeks;
    };
    void schrijfWachtrij();
    bool databaseBruikbaar();
    bool opgeslagenOpening(VoortgangDatabase::Opening opening);

    VoortgangDatabase& m_database;
    std::function<qint64()> m_klok;
    QList<Wachtend> m_wachtrij;
    // The series being played: its key, player, size and last exercise.
    ReeksVolger m_reeks;
    bool m_gesloten = false;
    bool m_alleenLezen = false;
    bool m_nieuwer = false;
};
