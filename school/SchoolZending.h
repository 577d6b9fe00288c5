#pragma once

#include "Oefenverslag.h"
#include "ScoreTabel.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// One thing for the school's server: a judged exercise or a score for the
// classroom's top 10, with the id this computer gave it, so that sending it
// again after a lost reply never enters it twice.
struct SchoolZending {
    enum class Soort { Oefening, Score };
    Soort soort = Soort::Oefening;
    QUuid id;
    QString klas;
    Oefenverslag oefening; // for an exercise
    ScoreRegel score;      // for a score

    bool operator==(const SchoolZending&) const = default;
};

// One line of the pending file (JSON, without its line end), and back. A line
// that is not one (cut short by a crash, say) reads as nothing.
QByteArray zendingNaarRegel(const SchoolZending& zending);
std::optional<SchoolZending> zendingUitRegel(const QByteArray& regel);

// What waits for the server, in the player's own data folder: one line per
// entry, in the order they were made. Two games of the same player share it
// under a lock file.
class SchoolWachtrij
{
public:
    explicit SchoolWachtrij(QString bestand);

    QString bestand() const { return m_bestand; }
    // Adds the entries at the end; false when they could not be written.
    bool voegToe(const QList<SchoolZending>& zendingen);
    std::optional<QList<SchoolZending>> lees() const;
    // Takes the entries with these ids out.
    bool haalWeg(const QSet<QUuid>& ids);

    // The oldest go where more than this wait (a computer cut off for months).
    static constexpr int maxWachtend = 100000;

private:
    QString m_bestand;
};
