#pragma once

#include "ScoreWeg.h"

#include <QByteArray>

// The table of an installed game, shared by every account of the computer:
// the file is readable by all, and only the helper program, which may write
// it, ranks new entries into it. The game hands each entry to the helper on
// its standard input, one line each: name TAB score TAB level LF.
class HelperWeg : public ScoreWeg
{
public:
    // programma is the helper; bestand the file it keeps.
    HelperWeg(QString programma, QString bestand);

    QString bestand() const override { return m_bestand; }
    // Waits for the helper's own answer, however long it takes: the helper
    // waits a bounded time for its lock and answers "busy" by itself, and a
    // run cut short could not tell whether the entries went in.
    ScoreUitkomst rangschik(const QList<ScoreRegel>& nieuw) override;

    // The helper's standard input for these entries: what the helper cannot
    // take as it is (a fraction, an odd level) is brought within its bounds,
    // an entry that still does not fit (no name, a score out of range) is
    // left out. At most grootsteAantal lines.
    static QByteArray invoer(const QList<ScoreRegel>& nieuw);

    // The helper's bounds. A score is at most what the longest series (30)
    // earns at its level: the level and ten seconds left per answer; the
    // helper refuses the whole input for a single line above it.
    static constexpr int grootsteAantal = 64;
    static constexpr double grootsteScore(double niveau) { return 30 * (niveau + 10); }

private:
    QString m_programma;
    QString m_bestand;
};
