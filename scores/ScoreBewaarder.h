#pragma once

#include "ScoreTabel.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>

class ScoreOpslag;
class Werkrij;

// Saves and reads the top-10 table on a thread of its own, in the order they
// are asked for, so that the window never waits for a disk, a lock or the
// helper. Once a game runs, every read and save of the store goes through
// here: the store is not made for two threads at once.
class ScoreBewaarder : public QObject
{
    Q_OBJECT
public:
    explicit ScoreBewaarder(ScoreOpslag& opslag);
    // Lets every save handed in run to its end first.
    ~ScoreBewaarder() override;

    // Reads the table by the store's reading rule; gelezen follows.
    void lees();
    // Ranks the entries into the stored table after every save handed in
    // before, then reads the table back; gelezen follows.
    void bewaar(const QList<ScoreRegel>& nieuw);

    // The table as last read, with the entries handed in since ranked into
    // it as the store will: what the list shows until the next read.
    const ScoreTabel& tabel() const { return m_tabel; }

    // Waits until every read and save handed in so far is done, a helper
    // run to its own end included, but at most grens; true when all are.
    // Their tables reach gelezen only through the window's event loop.
    bool wachtTotKlaar(std::chrono::milliseconds grens);

    // The program's end: waits as wachtTotKlaar does; the entries of the
    // saves still running after grens then wait in the player's own folder
    // (the store's bewaarOnzeker), so that neither a helper that stalled for
    // good nor one that goes on later loses or doubles them.
    bool rondAf(std::chrono::milliseconds grens);

    // How long the program's end waits for the saves still running: the
    // helper's own wait for its lock, a slow disk, and some to spare.
    static constexpr std::chrono::milliseconds eindGrens{5000};

Q_SIGNALS:
    // A read is done (on the window's thread): the table read, with the
    // entries handed in since ranked into it.
    void gelezen(const ScoreTabel& tabel);

private:
    // On the window's thread: the table read after the first `bewaard`
    // saves handed in.
    void ontvang(const ScoreTabel& tabel, quint64 bewaard);
    void zetIn(bool metBewaren, const QList<ScoreRegel>& nieuw);

    ScoreOpslag& m_opslag;
    ScoreTabel m_tabel{};
    quint64 m_aantalBewaard = 0;
    // The number of saves the store has finished, counted on the work thread.
    std::atomic<quint64> m_klaar = 0;
    // Entries handed in whose save has not been read back yet, with the
    // number of their save.
    QList<std::pair<quint64, QList<ScoreRegel>>> m_onderweg;
    std::unique_ptr<Werkrij> m_rij;
};
