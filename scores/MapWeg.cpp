#include "MapWeg.h"

#include "ScoreBestand.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

MapWeg::MapWeg(QString bestand, QString startBestand, std::chrono::milliseconds wachttijd)
    : m_bestand(std::move(bestand)), m_startBestand(std::move(startBestand)), m_wachttijd(wachttijd)
{
}

ScoreUitkomst MapWeg::rangschik(const QList<ScoreRegel>& nieuw)
{
    // A network folder that is not mounted must not be made afresh on the
    // local disk.
    if (!QFileInfo(QFileInfo(m_bestand).path()).isDir())
        return ScoreUitkomst::Onbereikbaar;

    QLockFile slot(slotBestand());
    slot.setStaleLockTime(int(oudSlot.count()));
    const QDeadlineTimer grens(m_wachttijd);
    // QLockFile's own wait sleeps 100 ms, then ever longer: with several games
    // saving at once most of the wait would be spent asleep while the lock is
    // free. Short, uneven naps keep the games from waking in step.
    while (!slot.tryLock(0)) {
        if (slot.error() != QLockFile::LockFailedError)
            return ScoreUitkomst::Onbereikbaar;
        if (grens.hasExpired())
            return ScoreUitkomst::Bezet;
        const auto dut =
            std::min<qint64>(QRandomGenerator::global()->bounded(1, 12), grens.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(dut, 0)));
    }

    ScoreTabel tabel{};
    if (QFileInfo::exists(m_bestand)) {
        // A file that is there but cannot be read is never replaced by a
        // table without its entries.
        if (!leesScoreBestand(m_bestand, tabel))
            return ScoreUitkomst::Onbereikbaar;
    } else {
        leesScoreBestand(m_startBestand, tabel);
    }
    for (const ScoreRegel& regel : nieuw)
        rangschikScore(tabel, regel.Naam, regel.Score, regel.Niveau);
    return schrijfScoreBestand(m_bestand, tabel) ? ScoreUitkomst::Bewaard
                                                 : ScoreUitkomst::Onbereikbaar;
}
