/*
 * Shows the exercise histories of computers that share one data folder as one, leaving out what
 * erase marks cover. The marks in the computers' folders are first reduced to one time limit per
 * name hash, and rows are then tested against those limits while reading, so the other computers'
 * files need no change. Only the database handed in has its marked rows really deleted. Marks,
 * first-seen times and the other files' rows are kept between calls, so even a plain question
 * updates the state of this object.
 */
#include "Netwerkthuis.h"

#include "AndereGeschiedenissen.h"
#include "ComputerFolder.h"
#include "DataFile.h"
#include "OefeningRijen.h"
#include "Samenvoegen.h"
#include "VoortgangBestand.h"
#include "Wismerken.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace
{

const QString gezienNaam = QStringLiteral("wismerken-gezien.json");
constexpr qint64 maxGezien = 4 * 1024 * 1024;

} // namespace

Netwerkthuis::Netwerkthuis(QString dataMap, QString eigenMap)
    : m_dataMap(std::move(dataMap)), m_eigenMap(std::move(eigenMap)),
      m_andere(std::make_unique<AndereGeschiedenissen>())
{
}

Netwerkthuis::~Netwerkthuis() = default;

QStringList Netwerkthuis::wismerkMappen() const
{
    return QStringList{m_eigenMap} + andereComputerMappen(m_dataMap, m_eigenMap);
}

QList<QList<Oefenverslag>> Netwerkthuis::andereBestanden(const EigenBestand& eigen)
{
    // A file left at the top by a game that kept one file for all computers
    // is read as one more computer's.
    QStringList bestanden{m_dataMap + QLatin1Char('/') + VoortgangBestand::naam};
    for (const QString& map : andereComputerMappen(m_dataMap, m_eigenMap))
        bestanden.append(map + QLatin1Char('/') + VoortgangBestand::naam);
    // This computer's own, where it is not open (a window only looking).
    if (!eigen.open)
        bestanden.append(eigen.pad);
    return m_andere->lees(bestanden);
}

QStringList Netwerkthuis::namen(const EigenBestand& eigen)
{
    const Wisgrenzen merken = wisgrenzen();
    QSet<QString> gezien;
    QStringList namen;
    // A name enters the list at its first row that no mark covers, so a child whose rows are all
    // erased is not listed, while one who played on after the mark is.
    const auto neem = [&](const Oefenverslag& v) {
        if (!gezien.contains(v.naam) && !isGewist(v, merken)) {
            gezien.insert(v.naam);
            namen.append(v.naam);
        }
    };
    for (const QString& naam : eigen.namen()) {
        if (!merken.isEmpty()) {
            for (const Oefenverslag& v : eigen.oefeningen(naam))
                neem(v);
        } else {
            // Without marks nothing can be erased, so the name counts without loading its
            // exercises.
            gezien.insert(naam);
            namen.append(naam);
        }
    }
    for (const QList<Oefenverslag>& rijen : andereBestanden(eigen))
        for (const Oefenverslag& v : rijen)
            neem(v);
    std::sort(namen.begin(), namen.end(), naamVoor);
    return namen;
}

QList<Oefenverslag> Netwerkthuis::oefeningen(const QString& naam, const EigenBestand& eigen)
{
    const Wisgrenzen merken = wisgrenzen();
    // Each file is filtered before the merge, so erased rows never reach voegSamen.
    const auto bewaar = [&](const QList<Oefenverslag>& rijen) {
        QList<Oefenverslag> uit;
        for (const Oefenverslag& v : rijen)
            if (v.naam == naam && !isGewist(v, merken))
                uit.append(v);
        return uit;
    };
    QList<QList<Oefenverslag>> bestanden;
    for (const QList<Oefenverslag>& rijen : andereBestanden(eigen))
        bestanden.append(bewaar(rijen));
    bestanden.append(bewaar(eigen.oefeningen(naam)));
    return voegSamen(bestanden);
}

bool Netwerkthuis::legWismerk(const QString& naam) const
{
    // Without a folder of its own this computer writes no mark and the result is false. The
    // leading :: is needed because this method hides the free function of the same name.
    return maakEigenSchrijfMap(m_dataMap, m_eigenMap) &&
           ::legWismerk(m_eigenMap, naam, QDateTime::currentDateTimeUtc());
}

void Netwerkthuis::pasWismerkenToe(QSqlDatabase db, const QStringList& eigenNamen)
{
    const Wisgrenzen merken = wisgrenzen();
    QStringList geraakt;
    for (const QString& naam : eigenNamen) {
        // A mark for the name only makes it a candidate; the rows are compared by time below,
        // since those played after the mark must stay.
        if (merken.contains(wisHash(naam)))
            geraakt.append(naam);
    }
    // Leaves before the write lock is asked for, so an opening with nothing to erase does not hold
    // up other users of the file.
    if (geraakt.isEmpty())
        return;
    QSqlQuery query(db);
    // Makes SQLite overwrite deleted content with zeros, so that the erased answers do not linger
    // in free pages of the file.
    query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return; // busy: readers go by the marks until the next opening
    bool ok = true;
    for (const QString& naam : std::as_const(geraakt)) {
        QSqlQuery rijen(db);
        rijen.prepare(QStringLiteral("SELECT id, tijdstip FROM oefening WHERE naam = ?"));
        rijen.addBindValue(naam);
        ok = ok && rijen.exec();
        // The ids are gathered first and deleted after the loop, so that no row disappears while
        // the select still walks the same table.
        QList<qint64> weg;
        Oefenverslag v;
        v.naam = naam;
        while (ok && rijen.next()) {
            v.tijdstip = QDateTime::fromString(rijen.value(1).toString(), Qt::ISODate);
            if (isGewist(v, merken))
                weg.append(rijen.value(0).toLongLong());
        }
        QSqlQuery wis(db);
        wis.prepare(QStringLiteral("DELETE FROM oefening WHERE id = ?"));
        for (const qint64 id : std::as_const(weg)) {
            wis.bindValue(0, id);
            ok = ok && wis.exec();
        }
        if (!weg.isEmpty()) {
            // A series goes only when none of its exercises is left: one with 10 exercises of
            // which 4 came after the mark keeps its row.
            wis.prepare(QStringLiteral("DELETE FROM reeks WHERE naam = ? AND id NOT IN "
                                       "(SELECT reeks FROM oefening WHERE naam = ?)"));
            wis.addBindValue(naam);
            wis.addBindValue(naam);
            ok = ok && wis.exec();
        }
    }
    // One failed step makes ok false, which skips the later statements and undoes the deletions
    // for all names together; a failed commit is rolled back too, so no transaction stays open.
    if (!ok || !query.exec(QStringLiteral("COMMIT")))
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

void Netwerkthuis::laadGezien()
{
    if (m_gezienGeladen)
        return;
    // Set before reading, so a file that is absent or refused is not tried again; m_gezien then
    // simply starts empty.
    m_gezienGeladen = true;
    const auto inhoud = readDataFile(m_eigenMap + QLatin1Char('/') + gezienNaam, maxGezien,
                                     Overlong::Refuse, Links::Refuse);
    if (!inhoud)
        return;
    const QJsonObject gezien = QJsonDocument::fromJson(*inhoud).object();
    for (auto it = gezien.constBegin(); it != gezien.constEnd(); ++it) {
        const QDateTime moment = QDateTime::fromString(it.value().toString(), Qt::ISODateWithMs);
        // An entry without a readable time is left out; its mark, if still dated ahead, counts as
        // first seen anew.
        if (moment.isValid())
            m_gezien.insert(it.key(), moment);
    }
}

Wisgrenzen Netwerkthuis::wisgrenzen()
{
    laadGezien();
    // To the second, as the rows' own times are kept: an answer judged in
    // the second a mark was first seen is not taken by it.
    const QDateTime nu = QDateTime::currentDateTimeUtc();
    const QDateTime nuSeconde = nu.addMSecs(-nu.time().msec());
    QHash<QString, GelezenMerk> merken;
    QHash<QString, QDateTime> gezien;
    Wisgrenzen grenzen;
    for (const QString& map : wismerkMappen()) {
        for (const QString& bestand : wismerkBestanden(map)) {
            const QFileInfo info(bestand);
            // Size and time decide whether a mark is read again. One that could not be read is
            // remembered too, and stays skipped until either changes.
            const QByteArray kenmerk = QByteArray::number(info.size()) + '/' +
                                       QByteArray::number(info.lastModified().toMSecsSinceEpoch());
            const auto oud = m_merken.constFind(bestand);
            const GelezenMerk gelezen = oud != m_merken.constEnd() && oud->kenmerk == kenmerk
                                            ? *oud
                                            : GelezenMerk{kenmerk, leesWismerk(bestand)};
            merken.insert(bestand, gelezen);
            if (!gelezen.merk)
                continue;
            QDateTime tot = gelezen.merk->tot;
            // A mark erases what was recorded before it was made. One dated
            // ahead of this computer's clock (a clock that runs fast, or a
            // forged date) counts from the moment it was first seen here,
            // so that it never takes what is played after.
            const QString sleutel = info.dir().dirName() + QLatin1Char('/') + info.fileName();
            // The second test keeps the limit fixed once the clock has passed the mark's date. A
            // mark dated 15:00 and first seen at 14:00:07.400 gets the limit 14:00:07; at 16:00 it
            // is no longer ahead, but its stored moment still holds the limit at 14:00:07.
            if (tot > nu || m_gezien.contains(sleutel)) {
                const QDateTime eerst = m_gezien.value(sleutel, nuSeconde);
                gezien.insert(sleutel, eerst);
                tot = std::min(tot, eerst);
            }
            QDateTime& grens = grenzen[gelezen.merk->naamHash];
            // Several marks can name the same child, and the latest limit wins: marks of 10:00 and
            // 12:00 give 12:00. A new entry starts as an invalid time, which any mark replaces.
            if (!grens.isValid() || tot > grens)
                grens = tot;
        }
    }
    // The new map holds only the marks found in this round, so entries for files that are gone
    // drop out.
    m_merken = merken;
    // Compared first, so that the file is rewritten only when a first-seen moment was added or
    // dropped, not at each question.
    if (gezien != m_gezien) {
        m_gezien = gezien;
        // Only into a folder this computer already has: looking makes none.
        if (QFileInfo(m_eigenMap).isDir()) {
            QJsonObject bewaard;
            for (auto it = m_gezien.constBegin(); it != m_gezien.constEnd(); ++it)
                bewaard.insert(it.key(), it.value().toString(Qt::ISODateWithMs));
            replaceFile(m_eigenMap + QLatin1Char('/') + gezienNaam,
                        QJsonDocument(bewaard).toJson(QJsonDocument::Compact));
        }
    }
    return grenzen;
}
