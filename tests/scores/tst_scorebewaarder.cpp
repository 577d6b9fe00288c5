// Saves of the top 10 on a thread of their own: the caller never waits for
// them, they reach the file in order, and the table read back after each
// one is what the list then shows.

#include "ScoreBestand.h"
#include "ScoreBewaarder.h"
#include "ScoreOpslag.h"
#include "VastgehoudenWeg.h"

#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace
{

using namespace std::chrono_literals;

QStringList namen(const ScoreTabel& tabel)
{
    QStringList lijst;
    for (const ScoreRegel& regel : tabel) {
        if (regel.Score > 0)
            lijst.append(regel.Naam + QLatin1Char(':') + QString::number(regel.Score));
    }
    return lijst;
}

ScoreRegel lotte(double score)
{
    return {QStringLiteral("Lotte"), score, 2};
}

// A store whose saves the test holds and lets go.
struct VastgehoudenOpslag {
    QTemporaryDir map;
    VastgehoudenWeg* weg = nullptr;
    ScoreOpslag opslag = maak();

    ScoreOpslag maak()
    {
        auto eigen = std::make_unique<VastgehoudenWeg>(map.filePath(QStringLiteral("scores1.dat")));
        weg = eigen.get();
        return ScoreOpslag(ScoreOpslag::Plaats::ProgrammaMap, std::move(eigen),
                           map.filePath(QStringLiteral("eigen")), QString());
    }

    ScoreTabel bestand() const
    {
        ScoreTabel tabel{};
        leesScoreBestand(weg->bestand(), tabel);
        return tabel;
    }
};

} // namespace

class ScoreBewaarderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savesRunInOrderWithoutTheCallerAndEachReadBackKeepsWhatIsOnItsWay()
    {
        VastgehoudenOpslag o;
        ScoreBewaarder bewaarder(o.opslag);
        QList<QStringList> gelezen;
        connect(&bewaarder, &ScoreBewaarder::gelezen, this,
                [&gelezen](const ScoreTabel& tabel) { gelezen.append(namen(tabel)); });

        bewaarder.bewaar({lotte(6)});
        bewaarder.bewaar({lotte(9)});
        bewaarder.bewaar({lotte(12)});
        // All three handed in while the first is held.
        QVERIFY(o.weg->wachtOpBegin(1));
        QCOMPARE(o.weg->klaar(), 0);
        QVERIFY(!bewaarder.wachtTotKlaar(50ms));
        // Shown at once, ranked as the store will rank them.
        QCOMPARE(namen(bewaarder.tabel()), (QStringList{"Lotte:12", "Lotte:9", "Lotte:6"}));

        // Another game saves meanwhile: the list learns of it only from the
        // read after the save.
        o.weg->zetAnderSpel({{QStringLiteral("Bram"), 50, 1}});
        o.weg->laatGaan();
        QVERIFY(bewaarder.wachtTotKlaar(10s));
        QVERIFY(!o.weg->teLaat());
        QTRY_COMPARE(gelezen.size(), 3);
        const QList<QList<ScoreRegel>> inVolgorde{{lotte(6)}, {lotte(9)}, {lotte(12)}};
        QCOMPARE(o.weg->gezien(), inVolgorde);
        const QStringList alles{"Bram:50", "Lotte:12", "Lotte:9", "Lotte:6"};
        QCOMPARE(namen(o.bestand()), alles);
        // After the first save only Bram and 6 are in the file; 9 and 12
        // are still on their way and stay in the list.
        QCOMPARE(gelezen.first(), alles);
        QCOMPARE(gelezen.last(), alles);
        QCOMPARE(namen(bewaarder.tabel()), alles);
    }

    // The end of the program waits for the saves still queued.
    void theEndWaitsForEverySaveHandedIn()
    {
        VastgehoudenOpslag o;
        {
            ScoreBewaarder bewaarder(o.opslag);
            for (double score : {6, 9, 12})
                bewaarder.bewaar({lotte(score)});
            QVERIFY(o.weg->wachtOpBegin(1));
            std::thread laatGaan([&o] {
                std::this_thread::sleep_for(200ms);
                o.weg->laatGaan();
            });
            const bool klaar = bewaarder.wachtTotKlaar(ScoreBewaarder::eindGrens);
            laatGaan.join();
            QVERIFY(klaar);
            QCOMPARE(o.weg->klaar(), 3);
            bewaarder.bewaar({lotte(15)});
        }
        QCOMPARE(o.weg->klaar(), 4);
        QCOMPARE(namen(o.bestand()), (QStringList{"Lotte:15", "Lotte:12", "Lotte:9", "Lotte:6"}));
    }
};

QTEST_GUILESS_MAIN(ScoreBewaarderTest)
#include "tst_scorebewaarder.moc"
