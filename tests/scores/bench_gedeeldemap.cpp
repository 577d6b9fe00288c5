// Speed of a shared score folder: how long one update holds the folder's lock
// (read, rank and write, with nobody else waiting), and how many updates eight
// games saving at the same moment get through together.

#include "MapWeg.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Measures the same kind of save in two ways: one MapWeg called directly in this process, and
// eight separate processes that are released together. Both work in temporary folders that
// disappear afterwards.
class BenchGedeeldeMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneUpdateUnderTheLock()
    {
        QTemporaryDir map;
        QVERIFY(map.isValid());
        MapWeg weg(map.filePath(QStringLiteral("scores1.dat")), QString());
        // Lives outside the benchmark loop, so the score keeps rising over the repetitions and
        // each update puts a new best entry in the table.
        double score = 0;
        QBENCHMARK
        {
            const ScoreUitkomst uitkomst =
                weg.rangschik({ScoreRegel{QStringLiteral("vriendje"), ++score, 1}});
            QVERIFY(uitkomst == ScoreUitkomst::Bewaard);
        }
    }

    void eightGamesSavingAtOnce()
    {
        constexpr int spelers = 8;
        constexpr int scoresPerSpeler = 50;
        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString gedeeld = basis.filePath(QStringLiteral("gedeeld"));
        QVERIFY(QDir().mkpath(gedeeld));

        std::vector<std::unique_ptr<QProcess>> spellen;
        for (int speler = 0; speler < spelers; ++speler) {
            QStringList args{QStringLiteral("reeks"), gedeeld,
                             basis.filePath(QStringLiteral("eigen%1").arg(speler)),
                             QStringLiteral("speler%1").arg(speler)};
            // Interleaves the players' scores so that none is equal: player 0 gets 1, 9, 17 and so
            // on, and player 7 ends at 1 + 49 * 8 + 7 = 400.
            for (int i = 0; i < scoresPerSpeler; ++i)
                args << QString::number(1 + i * spelers + speler);
            auto spel = std::make_unique<QProcess>();
            spel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            spel->start(QStringLiteral(ONTHOUDTAL_SCORESCHRIJVER), args);
            QVERIFY(spel->waitForStarted(10000));
            spellen.push_back(std::move(spel));
        }

        QElapsedTimer klok;
        // Runs once, because the processes wait for a single start line and then end; a second
        // round would find them gone. They were started before the clock, so starting them is not
        // counted.
        QBENCHMARK_ONCE
        {
            klok.start();
            for (const auto& spel : spellen) {
                spel->write("start\n");
                spel->closeWriteChannel();
            }
            for (const auto& spel : spellen)
                QVERIFY(spel->waitForFinished(60000) && spel->exitCode() == 0);
        }
        const double seconden = klok.elapsed() / 1000.0;
        qInfo("%d updates by %d games in %.2f s: %.0f updates a second", spelers * scoresPerSpeler,
              spelers, seconden, spelers * scoresPerSpeler / seconden);
    }
};

QTEST_MAIN(BenchGedeeldeMap)
#include "bench_gedeeldemap.moc"
