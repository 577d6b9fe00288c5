/*
 * Turns entries for the server into single lines of JSON and keeps them in a file until they are
 * taken out by id. voegToe appends, lees parses the lines back, and haalWeg reads everything and
 * writes back what remains. voegToe and haalWeg take the same lock file, since an entry appended
 * during a rewrite would otherwise vanish; lees itself takes no lock. A line that does not parse
 * is passed over, so one damaged entry does not cost the others.
 */
#include "SchoolZending.h"

#include "LockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace
{

// Adding is done on the window's thread, so it waits only briefly for another
// game of the same player; taking out is the sending thread's and may wait.
constexpr std::chrono::milliseconds toevoegWacht{250};
constexpr std::chrono::milliseconds slotWacht{2000};
constexpr std::chrono::milliseconds oudSlot{10000};

QJsonObject oefeningNaarJson(const Oefenverslag& v)
{
    // With its zone: a pending line read after a change of summer time, or
    // of the computer's zone, still names the same moment.
    return {{QStringLiteral("tijdstip"), v.tijdstip.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("naam"), v.naam},
            {QStringLiteral("cijfers"), v.cijfers},
            {QStringLiteral("niveau"), v.niveau},
            {QStringLiteral("nummer"), v.nummer},
            {QStringLiteral("antwoord"), v.antwoord},
            {QStringLiteral("juist"), v.juist},
            {QStringLiteral("secondenOver"), v.secondenOver},
            {QStringLiteral("punten"), v.punten},
            {QStringLiteral("score"), v.score},
            {QStringLiteral("reeks"), QString::number(v.reeks)},
            {QStringLiteral("reeksGrootte"), v.reeksGrootte},
            {QStringLiteral("volgnummer"), v.volgnummer},
            {QStringLiteral("af"), v.reeksStand == ReeksStand::Af}};
}

// A missing field or one of the wrong type becomes 0, false or empty text without an error;
// zendingUitRegel checks just the time afterwards.
Oefenverslag oefeningUitJson(const QJsonObject& o)
{
    Oefenverslag v;
    v.tijdstip =
        QDateTime::fromString(o.value(QStringLiteral("tijdstip")).toString(), Qt::ISODateWithMs);
    v.naam = o.value(QStringLiteral("naam")).toString();
    v.cijfers = o.value(QStringLiteral("cijfers")).toInt();
    v.niveau = o.value(QStringLiteral("niveau")).toInt();
    v.nummer = o.value(QStringLiteral("nummer")).toString();
    v.antwoord = o.value(QStringLiteral("antwoord")).toString();
    v.juist = o.value(QStringLiteral("juist")).toBool();
    v.secondenOver = o.value(QStringLiteral("secondenOver")).toInt();
    v.punten = o.value(QStringLiteral("punten")).toInt();
    v.score = o.value(QStringLiteral("score")).toInt();
    // The number travels as text, so that all 64 bits survive where a JSON number would be held as
    // a double, which is exact up to 2^53.
    v.reeks = o.value(QStringLiteral("reeks")).toString().toLongLong();
    v.reeksGrootte = o.value(QStringLiteral("reeksGrootte")).toInt();
    v.volgnummer = o.value(QStringLiteral("volgnummer")).toInt();
    // Only finished or not is kept: any stand other than Af comes back as Bezig.
    v.reeksStand = o.value(QStringLiteral("af")).toBool() ? ReeksStand::Af : ReeksStand::Bezig;
    return v;
}

} // namespace

QByteArray zendingNaarRegel(const SchoolZending& z)
{
    QJsonObject o{{QStringLiteral("id"), z.id.toString(QUuid::WithoutBraces)},
                  {QStringLiteral("klas"), z.klas}};
    // The key, "oefening" or "score", is what tells the two kinds apart when the line is read
    // back.
    if (z.soort == SchoolZending::Soort::Oefening) {
        o.insert(QStringLiteral("oefening"), oefeningNaarJson(z.oefening));
    } else {
        o.insert(QStringLiteral("score"), QJsonObject{{QStringLiteral("naam"), z.score.Naam},
                                                      {QStringLiteral("score"), z.score.Score},
                                                      {QStringLiteral("niveau"), z.score.Niveau}});
    }
    // Compact puts no line breaks between the fields, and a line break inside a text is escaped,
    // so an entry always stays on one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<SchoolZending> zendingUitRegel(const QByteArray& regel)
{
    QJsonParseError fout{};
    const QJsonDocument document = QJsonDocument::fromJson(regel, &fout);
    if (fout.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    SchoolZending z;
    z.id = QUuid::fromString(o.value(QStringLiteral("id")).toString());
    z.klas = o.value(QStringLiteral("klas")).toString();
    // Without an id haalWeg could never take the entry out. QUuid::fromString gives a null id for
    // text it cannot read, so that case ends here too.
    if (z.id.isNull() || z.klas.isEmpty())
        return std::nullopt;
    // `soort` needs no setting here, because an exercise is its default.
    if (o.contains(QStringLiteral("oefening"))) {
        z.oefening = oefeningUitJson(o.value(QStringLiteral("oefening")).toObject());
        if (!z.oefening.tijdstip.isValid())
            return std::nullopt;
    } else if (o.contains(QStringLiteral("score"))) {
        const QJsonObject s = o.value(QStringLiteral("score")).toObject();
        z.soort = SchoolZending::Soort::Score;
        z.score = {s.value(QStringLiteral("naam")).toString(),
                   s.value(QStringLiteral("score")).toDouble(),
                   s.value(QStringLiteral("niveau")).toDouble()};
    } else {
        return std::nullopt;
    }
    return z;
}

SchoolWachtrij::SchoolWachtrij(QString bestand) : m_bestand(std::move(bestand)) {}

bool SchoolWachtrij::voegToe(const QList<SchoolZending>& zendingen)
{
    // With nothing to add, no folder, lock or file is made.
    if (zendingen.isEmpty())
        return true;
    if (!QDir().mkpath(QFileInfo(m_bestand).path()))
        return false;
    // Never anything but a plain file is opened at the lock's name: a pipe
    // another program laid there would hold this thread for ever.
    LockFile slot(m_bestand + QStringLiteral(".lock"), oudSlot);
    if (slot.lock(toevoegWacht) != LockFile::Result::Locked)
        return false;
    QByteArray tekst;
    for (const SchoolZending& z : zendingen)
        tekst += zendingNaarRegel(z) + '\n';
    // Never through a link another program put at the name.
    const int fd = ::open(QFile::encodeName(m_bestand).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A line cut short by a crash is closed first, or the next entry would be
    // read as part of it and lost.
    struct stat info {
    };
    // Starting as a line end means that a new or empty file, or one whose last byte cannot be
    // read, gets no extra line break. The pread is why the file is opened for reading as well.
    char laatste = '\n';
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        (void)pread(fd, &laatste, 1, info.st_size - 1);
    // A file ending in {"id":"ab gets its line end first; that half line then fails to parse on
    // its own and the new entry stays whole.
    if (laatste != '\n')
        tekst.prepend('\n');
    QFile bestand;
    // Once this succeeds `bestand` owns fd and closes it; when it fails, fd is still ours to
    // close.
    if (!bestand.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // A line cut short by a full disk is passed over when read; the entries
    // are then reported as not kept.
    const bool goed = bestand.write(tekst) == tekst.size() && bestand.flush();
    if (!goed)
        bestand.write("\n");
    // False does not mean that nothing was written: the first entries of the list may be complete
    // lines already, and lees will return them.
    return goed;
}

// No file means an empty queue; nothing at all means the file is there but could not be read.
// haalWeg relies on the difference, or a read failure would make it remove the file.
std::optional<QList<SchoolZending>> SchoolWachtrij::lees() const
{
    QList<SchoolZending> zendingen;
    const QFileInfo info(m_bestand);
    if (!info.exists())
        return zendingen;
    // A link is refused here as well, in step with O_NOFOLLOW in voegToe.
    if (!info.isFile() || info.isSymLink())
        return std::nullopt;
    QFile bestand(m_bestand);
    if (!bestand.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!bestand.atEnd()) {
        const QByteArray regel = bestand.readLine().trimmed();
        if (const auto z = zendingUitRegel(regel))
            zendingen.append(*z);
    }
    // With 100250 entries the first 250 are dropped, which are the oldest since new ones go at the
    // end. The file itself shrinks at haalWeg's next rewrite.
    if (zendingen.size() > maxWachtend)
        zendingen.remove(0, zendingen.size() - maxWachtend);
    return zendingen;
}

bool SchoolWachtrij::haalWeg(const QSet<QUuid>& ids)
{
    if (ids.isEmpty())
        return true;
    // The lock comes before reading and is needed until the new file is in place: a line added in
    // between would be missing from the rewrite.
    LockFile slot(m_bestand + QStringLiteral(".lock"), oudSlot);
    if (slot.lock(slotWacht) != LockFile::Result::Locked)
        return false;
    const auto alle = lees();
    if (!alle)
        return false;
    QByteArray tekst;
    for (const SchoolZending& z : *alle) {
        // Ids that are not in the file are simply ignored, so taking an entry out twice does no
        // harm.
        if (!ids.contains(z.id))
            tekst += zendingNaarRegel(z) + '\n';
    }
    // An empty queue has no file. One that is already gone counts as success too.
    if (tekst.isEmpty())
        return QFile::remove(m_bestand) || !QFileInfo::exists(m_bestand);
    // QSaveFile writes beside the old file and replaces it at commit, so a crash or a full disk
    // halfway leaves the old queue as it was.
    QSaveFile bestand(m_bestand);
    return bestand.open(QIODevice::WriteOnly) && bestand.write(tekst) == tekst.size() &&
           bestand.commit();
}
