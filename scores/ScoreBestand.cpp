#include "ScoreBestand.h"

#include "DataFile.h"
#include "ProgramFolders.h"
#include "ScoreFormaat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace
{

const QString bestandsNaam = QStringLiteral("scores1.dat");

QString standaardGebruikersMap()
{
    // Without a home folder there is no per-user place: the program's own
    // file is used, never a folder at the root of the disk.
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return basis.isEmpty() ? QString() : basis + QStringLiteral("/onthoudtal");
}

// A save writes the new file under a passing name, `scores1.dat.XXXXXX`, and
// renames that over the score file. A process killed before the rename
// leaves the passing name behind. One that is
// older than any save could take belongs to no save in progress and goes, so
// such leftovers never pile up beside the score file.
bool isPassingName(const QString& naam, const QString& scoreNaam)
{
    constexpr qsizetype tekens = 6;
    if (naam.size() != scoreNaam.size() + 1 + tekens || !naam.startsWith(scoreNaam) ||
        naam.at(scoreNaam.size()) != QLatin1Char('.'))
        return false;
    for (const QChar teken : QStringView(naam).last(tekens)) {
        if (teken.unicode() > 0x7f || !teken.isLetterOrNumber())
            return false;
    }
    return true;
}

void ruimOnderbrokenOpslagOp(const QString& doel)
{
    constexpr qint64 ouderDanSeconden = 30;
    const QFileInfo bestand(doel);
    const QDateTime grens = QDateTime::currentDateTimeUtc().addSecs(-ouderDanSeconden);
    // Matched by hand: a name filter would start the regular-expression
    // engine, which costs the game half a megabyte for this one check.
    const QFileInfoList kandidaten =
        bestand.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& kandidaat : kandidaten) {
        if (isPassingName(kandidaat.fileName(), bestand.fileName()) &&
            kandidaat.lastModified().toUTC() < grens)
            QFile::remove(kandidaat.filePath());
    }
}

} // namespace

ScoreBestand::ScoreBestand(QString programFolder, QString userDataFolder)
    : m_programmaMap(std::move(programFolder)),
      m_gebruikersMap(userDataFolder.isEmpty() ? standaardGebruikersMap()
                                               : std::move(userDataFolder))
{
}

QString ScoreBestand::programmaBestand() const
{
    return findFileIgnoringCase(m_programmaMap + QStringLiteral("/Data"), bestandsNaam);
}

QString ScoreBestand::gebruikersBestand() const
{
    return m_gebruikersMap + QLatin1Char('/') + bestandsNaam;
}

bool ScoreBestand::programmaMapBeschrijfbaar() const
{
    const QFileInfo map(m_programmaMap + QStringLiteral("/Data"));
    if (!map.isDir() || !map.isWritable())
        return false;
    const QFileInfo bestand(programmaBestand());
    return !bestand.exists() || (bestand.isFile() && bestand.isWritable());
}

QString ScoreBestand::pad() const
{
    // A program folder that can be written keeps its own scores, also when
    // an installed copy keeps this user's scores in the user's folder.
    if (m_gebruikersMap.isEmpty() || programmaMapBeschrijfbaar())
        return programmaBestand();
    return gebruikersBestand();
}

bool leesScoreBestand(const QString& pad, ScoreTabel& tabel)
{
    // Anything but a plain file is not read, and a link at the name is not
    // followed: in a folder others can write it points where they chose.
    const std::optional<QByteArray> inhoud =
        readDataFile(pad, grootsteScoreBestand, Overlong::ReadStart, Links::Refuse);
    if (!inhoud)
        return false;
    leesScoreRecords(*inhoud, tabel);
    return true;
}

Lijst leesLijst(const QString& pad, ScoreTabel& tabel)
{
    // A reader may meet the file while it is swapped or cut short; the next
    // read finds it whole. Every writer ends its last record with a line
    // end, so bytes that stop inside a record are never a list. Bytes that
    // stay the same over every try are what the file holds.
    constexpr int pogingen = 4;
    std::optional<QByteArray> vorige;
    bool steedsGelijk = true;
    for (int poging = 0; poging < pogingen; ++poging) {
        if (poging > 0)
            QThread::msleep(2);
        const std::optional<QByteArray> inhoud =
            readDataFile(pad, grootsteScoreBestand, Overlong::ReadStart, Links::Refuse);
        if (!inhoud)
            return Lijst::Geen;
        if (isHeleLijst(*inhoud)) {
            leesScoreRecords(*inhoud, tabel);
            return Lijst::Heel;
        }
        steedsGelijk = steedsGelijk && (!vorige || vorige == inhoud);
        vorige = inhoud;
    }
    if (!steedsGelijk)
        return Lijst::Geen;
    leesScoreRecords(*vorige, tabel);
    return vorige->endsWith('\n') ? Lijst::Kort : Lijst::Beschadigd;
}

bool bewaarBeschadigdeLijst(const QString& pad)
{
    const std::optional<QByteArray> inhoud =
        readDataFile(pad, grootsteBeschadigdeKopie, Overlong::ReadStart, Links::Refuse);
    return inhoud && replaceFile(pad + QStringLiteral(".beschadigd"), *inhoud);
}

bool schrijfScoreBestand(const QString& pad, const ScoreTabel& tabel)
{
    ruimOnderbrokenOpslagOp(pad);
    // The new file is written beside the old one and renamed over it only
    // when complete: a crash or a full disk never leaves half a score file,
    // and a link at the name is replaced, not written through.
    return replaceFile(pad, schrijfScoreRecords(tabel));
}

void ScoreBestand::lees(ScoreTabel& tabel) const
{
    QString bron = pad();
    // The user's folder starts from the scores laid down with the program.
    if (pathKind(bron) == PathKind::Missing)
        bron = programmaBestand();
    // A missing or unreadable file is a table of new entries: the table keeps
    // what it held.
    leesScoreBestand(bron, tabel);
}

bool ScoreBestand::bewaar(const ScoreTabel& tabel) const
{
    const QString doel = pad();
    if (doel == gebruikersBestand() && !QDir().mkpath(m_gebruikersMap))
        return false;
    return schrijfScoreBestand(doel, tabel);
}
