// Several games saving into one shared score folder at the same time, each a
// process of its own as in a classroom, and a lock left by a killed game.

#include "MapWeg.h"
#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "ScoreOpslag.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

const QString schrijver = QStringLiteral(ONTHOUDTAL_SCORESCHRIJVER);

constexpr int spelers = 8;
constexpr int scoresPerSpeler = 50;

QString spelerNaam(int speler)
{
    return QStringLiteral("Kind %1").arg(speler + 1);
}

// Every score of all players differs, so exactly one table is right. The
// players' scores are interleaved (the best ten come from all of them) and
// each player saves his own in a scrambled order, so the best do not simply
// come last.
double scoreVan(int speler, int volgnummer)
{
    const int door = (volgnummer * 17) % scoresPerSpeler;
    return door * spelers + speler + 1;
}

QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

// What a reader may ever see in the shared file: ten records, best first,
// each an entry one of the players saved or an empty one.
QString foutIn(const QByteArray& bytes, const QSet<QPair<QString, double>>& ingezonden)
{
    ScoreTabel tabel{};
    const int gelezen = leesScoreRecords(bytes, tabel);
    if (gelezen != 10)
        return QStringLiteral("%1 records in %2").arg(gelezen).arg(QString::fromUtf8(bytes));
    for (int i = 0; i < 10; ++i) {
        const ScoreRegel& regel = tabel[i];
        const bool leeg = regel.Naam.isEmpty() && regel.Score == 0;
        if (!leeg && (!ingezonden.contains({regel.Naam, regel.Score}) || regel.Niveau != 1))
            return QStringLiteral("record %1 was never saved: %2").arg(i + 1).arg(regel.Naam);
        if (i > 0 && regel.Score > tabel[i - 1].Score)
            return QStringLiteral("record %1 is better than the one above it").arg(i + 1);
    }
    return QString();
}

// The shared folder as each game sees it. Normally one folder on the local
// disk. The network run of this test mounts one exported folder several
// times, as several computers of a classroom would, and names the mounts in
// ONTHOUDTAL_GEDEELDE_MAPPEN (separated by colons): game n saves through
// mount n, modulo their number.
QStringList gedeeldeMappen(const QString& lokaal)
{
    const QString netwerk = qEnvironmentVariable("ONTHOUDTAL_GEDEELDE_MAPPEN");
    if (netwerk.isEmpty())
        return {lokaal};
    return netwerk.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

class GelijktijdigOpslaanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eightGamesSavingAtOnceKeepTheTenBestOfAll()
    {
        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString naam = QStringLiteral("gedeeld-%1").arg(QCoreApplication::applicationPid());
        QStringList mappen;
        for (const QString& map : gedeeldeMappen(basis.path()))
            mappen << map + QLatin1Char('/') + naam;
        QVERIFY(QDir().mkpath(mappen.first()));
        const QString bestand = mappen.first() + QStringLiteral("/scores1.dat");
        const auto opruimen = qScopeGuard([&] { QDir(mappen.first()).removeRecursively(); });

        QSet<QPair<QString, double>> ingezonden;
        ScoreTabel verwacht{};
        std::vector<std::unique_ptr<QProcess>> spellen;
        for (int speler = 0; speler < spelers; ++speler) {
            QStringList args{QStringLiteral("reeks"), mappen[speler % mappen.size()],
                             basis.filePath(QStringLiteral("eigen%1").arg(speler)),
                             spelerNaam(speler)};
            for (int i = 0; i < scoresPerSpeler; ++i) {
                const double score = scoreVan(speler, i);
                args << QString::number(score);
                ingezonden.insert({spelerNaam(speler), score});
            }
            auto spel = std::make_unique<QProcess>();
            spel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            spel->start(schrijver, args);
            QVERIFY2(spel->waitForStarted(10000), qPrintable(spel->errorString()));
            spellen.push_back(std::move(spel));
        }
        QCOMPARE(ingezonden.size(), spelers * scoresPerSpeler);
        // Which game saves when is not known; the table is the same for any
        // order because no two scores are equal.
        for (int speler = 0; speler < spelers; ++speler) {
            for (int i = 0; i < scoresPerSpeler; ++i)
                rangschikScore(verwacht, spelerNaam(speler), scoreVan(speler, i), 1);
        }
        QCOMPARE(verwacht[0].Score, double(spelers * scoresPerSpeler));
        QCOMPARE(verwacht[9].Score, double(spelers * scoresPerSpeler - 9));

        // All games are started before any saves, so that they save together.
        for (const auto& spel : spellen) {
            spel->write("start\n");
            spel->closeWriteChannel();
        }

        // Meanwhile a reader keeps reading the shared file, as the list of
        // every other game does.
        QElapsedTimer klok;
        klok.start();
        const QDeadlineTimer grens(std::chrono::seconds(45));
        int lezingen = 0;
        int lopend = spelers;
        while (lopend > 0 && !grens.hasExpired()) {
            if (QFileInfo::exists(bestand)) {
                const QString fout = foutIn(leesBytes(bestand), ingezonden);
                QVERIFY2(fout.isEmpty(), qPrintable(fout));
                ++lezingen;
            }
            lopend = 0;
            for (const auto& spel : spellen) {
                if (spel->state() != QProcess::NotRunning && !spel->waitForFinished(2))
                    ++lopend;
            }
        }
        QVERIFY2(lopend == 0, "the games did not finish their saving");
        const qint64 duur = klok.elapsed();

        // Every game got all of its entries into the table in the end: none
        // is left waiting in its own folder.
        for (int speler = 0; speler < spelers; ++speler) {
            QProcess& spel = *spellen[speler];
            const QByteArray uitvoer = spel.readAllStandardOutput().trimmed();
            QVERIFY2(
                spel.exitStatus() == QProcess::NormalExit && spel.exitCode() == 0,
                qPrintable(spelerNaam(speler) + QStringLiteral(": ") + QString::fromUtf8(uitvoer)));
            QVERIFY2(uitvoer.startsWith("wachtend 0 "), uitvoer.constData());
        }

        ScoreTabel eind{};
        QVERIFY(leesScoreBestand(bestand, eind));
        // Compared as the file's text, which shows what differs.
        QCOMPARE(schrijfScoreRecords(eind), schrijfScoreRecords(verwacht));
        // A network mount may remember for a moment that the lock was there.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(bestand + QStringLiteral(".lock")), 5000);
        qInfo("%d saves by %d games in %lld ms, file read %d times meanwhile",
              spelers * scoresPerSpeler, spelers, static_cast<long long>(duur), lezingen);
    }

    void lockOfAKilledGameIsTakenOverWithinTheWait()
    {
        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString gedeeld = basis.filePath(QStringLiteral("gedeeld"));
        QVERIFY(QDir().mkpath(gedeeld));
        const QString bestand = gedeeld + QStringLiteral("/scores1.dat");

        QProcess houder;
        houder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        houder.start(schrijver, {QStringLiteral("houd"), gedeeld});
        QVERIFY2(houder.waitForStarted(10000), qPrintable(houder.errorString()));
        QDeadlineTimer vastGrens(std::chrono::seconds(20));
        while (!houder.canReadLine() && houder.state() == QProcess::Running &&
               !vastGrens.hasExpired())
            houder.waitForReadyRead(100);
        QCOMPARE(houder.readLine().trimmed(), QByteArray("vast"));
        QVERIFY(QFileInfo::exists(bestand + QStringLiteral(".lock")));

        // While the game lives the table is busy, and the entry waits.
        ScoreOpslag opslag(ScoreOpslag::Plaats::BeheerdersMap,
                           std::make_unique<MapWeg>(bestand, QString()),
                           basis.filePath(QStringLiteral("eigen")), QString());
        QCOMPARE(opslag.bewaar({ScoreRegel{QStringLiteral("Wachter"), 5, 1}}),
                 ScoreUitkomst::Bezet);
        QCOMPARE(opslag.wachtend()[0].Naam, QStringLiteral("Wachter"));

        houder.kill();
        QVERIFY(houder.waitForFinished(10000));
        QCOMPARE(houder.exitStatus(), QProcess::CrashExit);
        QVERIFY2(QFileInfo::exists(bestand + QStringLiteral(".lock")),
                 "the killed game left no lock behind");

        // The lock is far younger than the age that marks a hung game's lock:
        // it is taken over because its game is gone. Saved, not busy, means
        // within the bounded wait.
        QElapsedTimer klok;
        klok.start();
        MapWeg weg(bestand, QString());
        QCOMPARE(weg.rangschik({ScoreRegel{QStringLiteral("Na"), 7, 2}}), ScoreUitkomst::Bewaard);
        const qint64 duur = klok.elapsed();

        ScoreTabel eind{};
        QVERIFY(leesScoreBestand(bestand, eind));
        QCOMPARE(eind[0].Naam, QStringLiteral("Na"));
        QCOMPARE(eind[0].Score, 7.0);
        QCOMPARE(eind[0].Niveau, 2.0);
        QVERIFY(!QFileInfo::exists(bestand + QStringLiteral(".lock")));

        // And the entry that waited goes in with the game's next save.
        QCOMPARE(opslag.bewaar({}), ScoreUitkomst::Bewaard);
        QVERIFY(leesScoreBestand(bestand, eind));
        QCOMPARE(eind[1].Naam, QStringLiteral("Wachter"));
        QCOMPARE(eind[1].Score, 5.0);
        QCOMPARE(opslag.wachtend()[0].Score, 0.0);
        qInfo("stale lock taken over in %lld ms", static_cast<long long>(duur));
    }
};

QTEST_GUILESS_MAIN(GelijktijdigOpslaanTest)
#include "tst_gelijktijdigopslaan.moc"
