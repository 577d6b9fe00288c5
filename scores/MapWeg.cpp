#include "MapWeg.h"

#include "DataFile.h"
#include "LockFile.h"
#include "ScoreBestand.h"

#include <QFileInfo>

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

    // Held until the new file is in place: a game that reads in between
    // would rank into the old one and write this game's entries away.
    LockFile slot(slotBestand(), oudSlot);
    switch (slot.lock(m_wachttijd)) {
    case LockFile::Result::Locked:
        break;
    case LockFile::Result::Busy:
        return ScoreUitkomst::Bezet;
    case LockFile::Result::Failed:
        return ScoreUitkomst::Onbereikbaar;
    }

    ScoreTabel tabel{};
    switch (pathKind(m_bestand)) {
    case PathKind::Missing:
        leesScoreBestand(m_startBestand, tabel);
        break;
    case PathKind::PlainFile:
        // Never ranked into a list read cut short: the table would write the
        // entries it missed away. A file that is there but cannot be read is
        // never replaced by a table without them. One that reads the same
        // damaged way on every try under the lock is no save in progress:
        // what can be read of it is kept, and so is a copy of it, for
        // otherwise no save would ever reach the list again.
        switch (leesLijst(m_bestand, tabel)) {
        case Lijst::Heel:
        case Lijst::Kort:
            break;
        case Lijst::Beschadigd:
            if (!bewaarBeschadigdeLijst(m_bestand))
                return ScoreUitkomst::Onbereikbaar;
            break;
        case Lijst::Geen:
            return ScoreUitkomst::Onbereikbaar;
        }
        break;
    case PathKind::Other:
        // A link, pipe or folder in its place is another account's doing:
        // left alone, and the entries wait.
        return ScoreUitkomst::Onbereikbaar;
    }
    for (const ScoreRegel& regel : nieuw)
        rangschikScore(tabel, regel.Naam, regel.Score, regel.Niveau);
    return schrijfScoreBestand(m_bestand, tabel) ? ScoreUitkomst::Bewaard
                                                 : ScoreUitkomst::Onbereikbaar;
}
