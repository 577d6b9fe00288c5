/*
 * Writes, finds and reads marks that say a name's rows from before a moment are erased, and tests
 * rows against them. A mark is a small JSON file with a hash of the name and the moment in UTC.
 * Reader and writer share the name pattern, the keys and the hash, so a change to one of these
 * makes older marks unreadable or unmatched.
 */
#include "Wismerken.h"

#include "DataFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace
{

const QString voorvoegsel = QStringLiteral("gewist-");
const QString achtervoegsel = QStringLiteral(".json");
constexpr qint64 maxMerk = 4096;

} // namespace

// Gives 64 hexadecimal characters, the length leesWismerk checks. The name is taken exactly:
// another capital or a space more gives another hash.
QByteArray wisHash(const QString& naam)
{
    return QCryptographicHash::hash(naam.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool legWismerk(const QString& map, const QString& naam, const QDateTime& tot)
{
    // The random number keeps marks apart that are made in the same millisecond.
    const QString bestand =
        map + QLatin1Char('/') + voorvoegsel +
        tot.toUTC().toString(QStringLiteral("yyyyMMddTHHmmsszzz")) + QLatin1Char('-') +
        QString::number(QRandomGenerator::system()->generate(), 16) + achtervoegsel;
    const QJsonObject merk{
        {QStringLiteral("naam_sha256"), QString::fromLatin1(wisHash(naam))},
        {QStringLiteral("tot"), tot.toUTC().toString(Qt::ISODateWithMs)},
    };
    return replaceFile(bestand, QJsonDocument(merk).toJson(QJsonDocument::Compact));
}

QStringList wismerkBestanden(const QString& map)
{
    QStringList bestanden;
    // System lets special files through as well; the list goes by name alone, and leesWismerk
    // decides what counts.
    const QStringList namen = QDir(map).entryList({voorvoegsel + QLatin1Char('*') + achtervoegsel},
                                                  QDir::Files | QDir::System);
    for (const QString& naam : namen)
        bestanden.append(map + QLatin1Char('/') + naam);
    return bestanden;
}

std::optional<Wismerk> leesWismerk(const QString& bestand)
{
    const auto inhoud = readDataFile(bestand, maxMerk, Overlong::Refuse, Links::Refuse);
    if (!inhoud)
        return std::nullopt;
    // Broken JSON or a missing key ends as an empty text here, which the check below refuses.
    const QJsonObject merk = QJsonDocument::fromJson(*inhoud).object();
    const QByteArray hash = merk.value(QStringLiteral("naam_sha256")).toString().toLatin1();
    const QDateTime tot =
        QDateTime::fromString(merk.value(QStringLiteral("tot")).toString(), Qt::ISODateWithMs);
    if (hash.size() != 64 || !tot.isValid())
        return std::nullopt;
    return Wismerk{hash, tot};
}

bool isGewist(const Oefenverslag& v, const Wisgrenzen& grenzen)
{
    if (grenzen.isEmpty())
        return false;
    // Rows come a name at a time: the hash of the last name serves again.
    thread_local QString vorigeNaam;
    thread_local QByteArray vorigeHash;
    // The empty-hash test covers a thread's first call: a first row with an empty name would
    // otherwise seem equal to the unset last name and go unhashed.
    if (vorigeHash.isEmpty() || v.naam != vorigeNaam) {
        vorigeNaam = v.naam;
        vorigeHash = wisHash(v.naam);
    }
    const auto grens = grenzen.constFind(vorigeHash);
    // A row from exactly the moment of the mark stays.
    return grens != grenzen.constEnd() && v.tijdstip < *grens;
}
