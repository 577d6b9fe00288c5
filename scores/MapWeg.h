#pragma once

#include "ScoreWeg.h"

#include <chrono>

// A score file in a folder that this game writes itself: an administrator's
// shared folder, a writable program folder, or the player's own folder. An
// update holds a lock file beside the score file (created exclusively and
// naming host and process, which works on network folders where range locks
// do not). A lock left by a game that was killed is taken over.
class MapWeg : public ScoreWeg
{
public:
    // bestand is the score file; startBestand the table a missing file
    // starts from (the one laid down with the program).
    MapWeg(QString bestand, QString startBestand,
           std::chrono::milliseconds wachttijd = standaardWachttijd);

    QString bestand() const override { return m_bestand; }
    ScoreUitkomst rangschik(const QList<ScoreRegel>& nieuw) override;

    QString slotBestand() const { return m_bestand + QStringLiteral(".lock"); }

    // The child must never see the game stop: a busy table is given up on
    // well within a second.
    static constexpr std::chrono::milliseconds standaardWachttijd{500};
    // An update holds the lock for milliseconds. A lock this old belongs to
    // a game that hangs or died on another computer.
    static constexpr std::chrono::milliseconds oudSlot{5000};

private:
    QString m_bestand;
    QString m_startBestand;
    std::chrono::milliseconds m_wachttijd;
};
