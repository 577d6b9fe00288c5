#include "ScoreOpslag.h"

#include "ComputerFolder.h"
#include "DataFile.h"
#include "HelperWeg.h"
#include "LockFile.h"
#include "MapWeg.h"
#include "ScoreBestand.h"
#include "ScoreFormaat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>

namespace
{

const QString bestandsNaam = QStringLiteral("scores1.dat");
const QString helperNaam = QStringLiteral("onthoudtal-scores");
const QString wachtendNaam = QStringLiteral("wachtende-scores.dat");
const QString onzekerNaam = QStringLiteral("onzekere-scores.dat");
const QString samengevoegdAchtervoegsel = QStringLiteral(".samengevoegd");

// The entries of a table that could ever be placed, best first: a score of
// 0 never beats position 10.
QList<ScoreRegel> geplaatst(const ScoreTabel& tabel)
{
    QList<ScoreRegel> regels;
    for (const ScoreRegel& regel : tabel) {
        if (regel.Score > 0)
            regels.append(regel);
    }
    return regels;
}

void rangschikAlle(ScoreTabel& tabel, const QList<ScoreRegel>& regels)
{
    for (const ScoreRegel& regel : regels)
        rangschikScore(tabel, regel.Naam, regel.Score, regel.Niveau);
}

QString standaardGebruikersMap()
{
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return basis.isEmpty() ? QString() : basis + QStringLiteral("/onthoudtal");
}

// Remembers that the old table was taken up. Written after the pending file:
// should this fail, the entries are entered twice rather than lost.
void markeer(const QString& merk)
{
    replaceFile(merk, QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\n');
}

// A claim older than this was left by a program that stopped half-way
// (after its pending file was written, the entries then go in twice rather
// than never).
constexpr qint64 verlatenClaimSeconden = 3600;

bool claimOldTable(const QString& claim)
{
    const QByteArray wie = QSysInfo::machineHostName().toUtf8() + ' ' +
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\n';
    switch (layNewFile(claim, wie)) {
    case Claim::Laid:
        return true;
    case Claim::Failed:
        return false;
    case Claim::Taken:
        break;
    }
    const QFileInfo info(claim);
    if (pathKind(claim) != PathKind::PlainFile ||
        info.lastModified().secsTo(QDateTime::currentDateTimeUtc()) < verlatenClaimSeconden)
        return false;
    return QFile::remove(claim) && layNewFile(claim, wie) == Claim::Laid;
}

bool isHelper(const QString& pad)
{
    const QFileInfo helper(pad);
    return helper.isFile() && helper.isExecutable();
}

} // namespace

// Why a table of ten is enough for the waiting entries: ranking keeps a new
// entry below every equal one, so ranking a series into the table gives the
// ten best of the table and the series, earlier before later among equals.
// An entry that falls out of the waiting ten has ten entries above it that
// came no later; in the table it would fall out behind them just the same.

ScoreOpslag ScoreOpslag::kies(const ScorePlaatsen& plaatsen)
{
    const QString gebruikersMap =
        plaatsen.gebruikersMap.isEmpty() ? standaardGebruikersMap() : plaatsen.gebruikersMap;
    const ScoreBestand eigen(plaatsen.programmaMap, gebruikersMap);
    const QString startBestand = eigen.programmaBestand();
    const QString helper = plaatsen.programmaMap + QLatin1Char('/') + helperNaam;

    Plaats plaats = Plaats::GebruikersMap;
    std::unique_ptr<ScoreWeg> weg;
    if (plaatsen.server) {
        plaats = Plaats::Server;
        weg = plaatsen.server();
    } else if (!plaatsen.beheerdersMap.isEmpty()) {
        // Chosen also while the share is not mounted: the entries wait for it.
        plaats = Plaats::BeheerdersMap;
        weg = std::make_unique<MapWeg>(QDir::cleanPath(plaatsen.beheerdersMap) + QLatin1Char('/') +
                                           bestandsNaam,
                                       startBestand);
    } else if (!plaatsen.helperMap.isEmpty() && isHelper(helper) &&
               QFileInfo(plaatsen.helperMap).isDir()) {
        plaats = Plaats::Helper;
        weg = std::make_unique<HelperWeg>(helper, QDir::cleanPath(plaatsen.helperMap) +
                                                      QLatin1Char('/') + bestandsNaam);
    } else if (eigen.pad() == startBestand) {
        plaats = Plaats::ProgrammaMap;
        weg = std::make_unique<MapWeg>(startBestand, startBestand);
    } else {
        weg = std::make_unique<MapWeg>(eigen.gebruikersBestand(), startBestand);
    }

    ScoreOpslag opslag(plaats, std::move(weg), gebruikersMap, startBestand);
    if (!gebruikersMap.isEmpty())
        opslag.neemOudeLijstOp(eigen.gebruikersBestand());
    return opslag;
}

ScoreOpslag::ScoreOpslag(Plaats plaats, std::unique_ptr<ScoreWeg> weg, QString gebruikersMap,
                         QString startBestand)
    : m_plaats(plaats), m_weg(std::move(weg)), m_gebruikersMap(std::move(gebruikersMap)),
      m_startBestand(std::move(startBestand)), m_wachtMap(eigenSchrijfMap(m_gebruikersMap))
{
}

ScoreOpslag::ScoreOpslag(ScoreOpslag&&) noexcept = default;
ScoreOpslag& ScoreOpslag::operator=(ScoreOpslag&&) noexcept = default;
ScoreOpslag::~ScoreOpslag() = default;

QString ScoreOpslag::pad() const
{
    return m_weg->bestand();
}

QString ScoreOpslag::wachtendBestand() const
{
    return m_gebruikersMap.isEmpty() ? QString() : m_wachtMap + QLatin1Char('/') + wachtendNaam;
}

QString ScoreOpslag::onzekerBestand() const
{
    return m_gebruikersMap.isEmpty() ? QString() : m_wachtMap + QLatin1Char('/') + onzekerNaam;
}

void ScoreOpslag::bewaarOnzeker(const QList<ScoreRegel>& onderweg) const
{
    if (m_gebruikersMap.isEmpty())
        return;
    // The running save holds the pending file's lock and never lets go of it
    // in this run: the program ends right after this.
    ScoreTabel onzeker{};
    leesScoreBestand(onzekerBestand(), onzeker);
    ScoreTabel wachtendNu{};
    leesScoreBestand(wachtendBestand(), wachtendNu);
    rangschikAlle(onzeker, geplaatst(wachtendNu) + onderweg);
    if (schrijfScoreBestand(onzekerBestand(), onzeker))
        QFile::remove(wachtendBestand());
}

bool ScoreOpslag::nogNietBewaard(const ScoreTabel& onzeker, QList<ScoreRegel>& nogNiet) const
{
    ScoreTabel lijst{};
    if (pathKind(pad()) != PathKind::Missing) {
        const Lijst gelezen = leesLijst(pad(), lijst);
        if (gelezen == Lijst::Geen)
            return false;
    }
    // An entry equal to one in the table was saved by the run the program
    // gave up on (or is an equal score placed earlier: it loses one place
    // in the table rather than standing there twice).
    QList<ScoreRegel> inLijst = geplaatst(lijst);
    for (const ScoreRegel& regel : geplaatst(onzeker)) {
        const auto gelijk = std::find_if(inLijst.begin(), inLijst.end(), [&](const ScoreRegel& r) {
            return r.Naam == schoneNaam(regel.Naam) && r.Score == regel.Score &&
                   r.Niveau == regel.Niveau;
        });
        if (gelijk != inLijst.end())
            inLijst.erase(gelijk);
        else
            nogNiet.append(regel);
    }
    return true;
}

ScoreTabel ScoreOpslag::wachtend() const
{
    ScoreTabel tabel{};
    if (!m_gebruikersMap.isEmpty())
        leesScoreBestand(wachtendBestand(), tabel);
    rangschikAlle(tabel, geplaatst(m_inGeheugen));
    return tabel;
}

void ScoreOpslag::lees(ScoreTabel& tabel) const
{
    const QString bron = pad();
    if (pathKind(bron) != PathKind::Missing) {
        // Only a whole list is taken for the list: one read cut short or
        // empty while a writer swaps it shows what was last read. Every game
        // writes ten records, so a short or damaged list is only believed
        // before any other was read (an older version's file, or one the next
        // save mends). A file that is there but cannot be read leaves the
        // table as it was.
        ScoreTabel gelezen = tabel;
        const Lijst lijst = leesLijst(bron, gelezen);
        if (lijst == Lijst::Heel ||
            ((lijst == Lijst::Kort || lijst == Lijst::Beschadigd) && !m_laatstGelezen)) {
            tabel = gelezen;
            m_laatstGelezen = gelezen;
        } else if (m_laatstGelezen) {
            tabel = *m_laatstGelezen;
        }
    } else if (m_laatstGelezen && !QFileInfo(QFileInfo(bron).path()).isDir()) {
        // A shared folder that went away (a share no longer mounted) keeps
        // showing what it last held, not an empty table.
        tabel = *m_laatstGelezen;
    } else {
        leesScoreBestand(m_startBestand, tabel);
    }
    // The player sees the entries that wait as if they were saved.
    rangschikAlle(tabel, geplaatst(wachtend()));
}

ScoreUitkomst ScoreOpslag::bewaar(const QList<ScoreRegel>& nieuw)
{
    const bool eigenMap =
        !m_gebruikersMap.isEmpty() && maakEigenSchrijfMap(m_gebruikersMap, m_wachtMap);
    LockFile slot(wachtendBestand() + QStringLiteral(".lock"), MapWeg::oudSlot);
    // Without its lock the pending file is another game's of this player to
    // merge; this game brings only its own entries.
    const bool eigenSlot = eigenMap && slot.lock(wachtSlotTijd) == LockFile::Result::Locked;

    ScoreTabel uitBestand{};
    ScoreTabel onzeker{};
    QList<ScoreRegel> nogNiet;
    bool onzekerBekeken = false;
    if (eigenSlot) {
        leesScoreBestand(wachtendBestand(), uitBestand);
        if (pathKind(onzekerBestand()) != PathKind::Missing) {
            leesScoreBestand(onzekerBestand(), onzeker);
            onzekerBekeken = nogNietBewaard(onzeker, nogNiet);
        }
    }
    // The uncertain entries came before those that waited since.
    const QList<ScoreRegel> eerder = nogNiet + geplaatst(uitBestand) + geplaatst(m_inGeheugen);

    const ScoreUitkomst uitkomst = m_weg->rangschik(eerder + nieuw);
    if (uitkomst == ScoreUitkomst::Bewaard || uitkomst == ScoreUitkomst::Geweigerd) {
        // Saved (or never to be taken): waiting any longer would only enter
        // the entries twice.
        m_inGeheugen = ScoreTabel{};
        for (const QString& bestand : {wachtendBestand(), onzekerBestand()}) {
            if (!eigenSlot || (bestand == onzekerBestand() && !onzekerBekeken) ||
                pathKind(bestand) == PathKind::Missing)
                continue;
            if (!QFile::remove(bestand))
                schrijfScoreBestand(bestand, ScoreTabel{});
        }
        return uitkomst;
    }

    if (eigenSlot) {
        ScoreTabel samen = uitBestand;
        rangschikAlle(samen, geplaatst(m_inGeheugen) + nieuw);
        if (schrijfScoreBestand(wachtendBestand(), samen)) {
            m_inGeheugen = ScoreTabel{};
            return uitkomst;
        }
    }
    rangschikAlle(m_inGeheugen, nieuw);
    return uitkomst;
}

void ScoreOpslag::neemOudeLijstOp(const QString& oudBestand)
{
    const QString merk = oudBestand + samengevoegdAchtervoegsel;
    if (m_gebruikersMap.isEmpty() ||
        QFileInfo(oudBestand).absoluteFilePath() == QFileInfo(pad()).absoluteFilePath() ||
        pathKind(oudBestand) == PathKind::Missing || pathKind(merk) != PathKind::Missing)
        return;
    ScoreTabel oud{};
    if (!leesScoreBestand(oudBestand, oud))
        return;
    if (geplaatst(oud).isEmpty()) {
        markeer(merk);
        return;
    }

    // Tried again at the next start when any step fails.
    if (!maakEigenSchrijfMap(m_gebruikersMap, m_wachtMap))
        return;
    // On a home shared by several computers each has a pending file of its
    // own, so their locks do not meet: the old table is claimed first, by a
    // file only one of them can lay.
    const QString claim = oudBestand + QStringLiteral(".wordt-samengevoegd");
    if (!claimOldTable(claim))
        return;
    LockFile slot(wachtendBestand() + QStringLiteral(".lock"), MapWeg::oudSlot);
    if (slot.lock(wachtSlotTijd) != LockFile::Result::Locked) {
        QFile::remove(claim);
        return;
    }
    ScoreTabel wachtendNu{};
    leesScoreBestand(wachtendBestand(), wachtendNu);
    // The old entries came first.
    ScoreTabel samen{};
    rangschikAlle(samen, geplaatst(oud) + geplaatst(wachtendNu));
    if (schrijfScoreBestand(wachtendBestand(), samen))
        markeer(merk);
    else
        QFile::remove(claim);
}
