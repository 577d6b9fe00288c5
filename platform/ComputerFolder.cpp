/*
 * Works out which folder this computer writes in and which folders it only reads. eigenSchrijfMap
 * gives the path, maakEigenSchrijfMap creates it on disk, and andereComputerMappen lists the
 * folders beside it, skipping the one with the same last part. Nothing is remembered between
 * calls: the name is derived again each time.
 */
#include "ComputerFolder.h"

#include "DataFile.h"
#include "NetworkFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace
{

const QString computersMap = QStringLiteral("computers");

// A dot is kept only after another character, so ".." becomes "_." and cannot climb out of the
// folder; a slash becomes "_" too.
QString veiligeNaam(const QString& naam)
{
    QString uit;
    for (const QChar c : naam.left(64)) {
        const bool gewoon = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                            c == QLatin1Char('-') || c == QLatin1Char('_') ||
                            (c == QLatin1Char('.') && !uit.isEmpty());
        uit += gewoon ? c : QLatin1Char('_');
    }
    return uit.isEmpty() ? QStringLiteral("computer") : uit;
}

// Without following a link at the name itself.
bool isEchteMap(const QString& pad)
{
    const QFileInfo info(pad);
    return !info.isSymLink() && info.isDir();
}

} // namespace

QString computerNaam()
{
    const QString test = qEnvironmentVariable("ONTHOUDTAL_COMPUTER");
    if (!test.isEmpty())
        return veiligeNaam(test);
    // An unreadable id counts as empty: the hash part is then still fixed, and only the host name
    // tells such computers apart.
    const QByteArray id =
        readDataFile(QStringLiteral("/etc/machine-id"), 4096).value_or(QByteArray()).trimmed();
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex();
    return veiligeNaam(QSysInfo::machineHostName()) + QLatin1Char('-') +
           QString::fromLatin1(hash.left(8));
}

bool gedeeldMetAndereComputers(const QString& dataMap)
{
    return !dataMap.isEmpty() && opNetwerkschijf(dataMap);
}

QString eigenSchrijfMap(const QString& dataMap)
{
    if (!gedeeldMetAndereComputers(dataMap))
        return dataMap;
    return dataMap + QLatin1Char('/') + computersMap + QLatin1Char('/') + computerNaam();
}

bool maakEigenSchrijfMap(const QString& dataMap, const QString& map)
{
    if (dataMap.isEmpty() || !QDir().mkpath(dataMap))
        return false;
    // For "/d" and "/d/computers/pc" this is "computers/pc"; the same folder gives "." and one
    // outside begins with "..".
    const QString onder = QDir(dataMap).relativeFilePath(map);
    if (onder == QLatin1String("."))
        return true;
    if (onder.startsWith(QLatin1String("..")))
        return false;
    // One step at a time: mkpath would follow a link on the way.
    QString pad = dataMap;
    for (const QString& deel : onder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        pad += QLatin1Char('/') + deel;
        const QFileInfo info(pad);
        // exists() follows links, so a dangling link looks missing; isSymLink() catches it. The
        // result of mkdir is not needed, since the check below also accepts a folder another
        // process made first.
        if (!info.exists() && !info.isSymLink())
            QDir().mkdir(pad);
        if (!isEchteMap(pad))
            return false;
    }
    return true;
}

QStringList andereComputerMappen(const QString& dataMap, const QString& eigenMap)
{
    QStringList bestanden;
    const QString boven = dataMap + QLatin1Char('/') + computersMap;
    if (!isEchteMap(boven))
        return bestanden;
    const QString eigen = QFileInfo(eigenMap).fileName();
    const QStringList mappen =
        QDir(boven).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& map : mappen) {
        const QString pad = boven + QLatin1Char('/') + map;
        // QDir::Dirs also lists links to folders, hence the second check.
        if (map != eigen && isEchteMap(pad))
            bestanden.append(pad);
    }
    return bestanden;
}
