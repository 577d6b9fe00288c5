// Speed of a school's store: the class overview of 30 children with 200 days
// of history each (one series of ten a day), worked out from the exercises,
// and, beside a real server (met-server.sh), one exercise's trip to the
// server and the same class read from it, and a whole school of 300 children.
#include "KlasFixture.h"
#include "Klasoverzicht.h"
#include "SchoolFixture.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"

#include <QTest>

namespace
{

constexpr int kinderen = 30;
constexpr int dagen = 200;
const QDate vandaag(2026, 3, 12);

QList<Oefenverslag> groteKlas()
{
    QList<Oefenverslag> klas;
    for (int k = 0; k < kinderen; ++k) {
        for (int d = 0; d < dagen; ++d) {
            QByteArray antwoorden(10, '+');
            for (int i = 0; i < 10; ++i)
                antwoorden[i] = (k * 7 + d * 3 + i) % 4 == 0 ? '-' : '+';
            klas += reeksVan(QStringLiteral("kind %1").arg(k),
                             QDateTime(vandaag.addDays(d - dagen), QTime(9, k)), antwoorden,
                             4 + (d + k) % 4);
        }
    }
    return klas;
}

} // namespace

class SchoolBench : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classOverviewOfThirtyChildrenOverTwoHundredDays();
    void oneExercisesTripToTheServer();
    void classOverviewFromEveryExerciseOnTheServer();
    void classOverviewTotalledOnTheServer_data();
    void classOverviewTotalledOnTheServer();
};

void SchoolBench::classOverviewOfThirtyChildrenOverTwoHundredDays()
{
    const QList<Oefenverslag> klas = groteKlas();
    QList<Klasoverzicht::Kind> overzicht;
    QBENCHMARK
    {
        overzicht = Klasoverzicht::kinderen(klas, vandaag);
    }
    QCOMPARE(overzicht.size(), kinderen);
}

void SchoolBench::oneExercisesTripToTheServer()
{
    const QString leerling = qEnvironmentVariable("ONTHOUDTAL_TEST_LEERLING");
    if (leerling.isEmpty())
        QSKIP("beside a server only: met-server.sh");
    SchoolVerbinding verbinding(leerling);
    QVERIFY(verbinding.verbind());
    int i = 0;
    QBENCHMARK
    {
        // A new classroom now and then: the server takes no more a minute
        // from one login into one classroom than a class could make.
        ++i;
        QVERIFY(
            SchoolServer::stuur(verbinding, oefeningZending(QStringLiteral("reis %1").arg(i / 1000),
                                                            "Anna", i % 20 + 1)));
    }
}

// A class of `kinderen` children with 200 days of one series of ten each,
// made on the server itself, once.
static bool klasOpServer(const QString& klas, int kinderen)
{
    SchoolVerbinding eigenaar(qEnvironmentVariable("ONTHOUDTAL_TEST_BEHEERDER"),
                              std::chrono::minutes(5));
    const auto al =
        eigenaar.voerUit("SELECT count(*) FROM onthoudtal.oefening WHERE klas = $1", {klas});
    if (al && !al->isEmpty() && al->first().first() != QLatin1String("0"))
        return true;
    return eigenaar
               .voerUit("INSERT INTO onthoudtal.klas VALUES ($1) ON CONFLICT DO NOTHING", {klas})
               .has_value() &&
           eigenaar
               .voerUit("INSERT INTO onthoudtal.oefening SELECT gen_random_uuid(), $1, "
                        "'kind ' || k, now() - d * interval '1 day' + i * interval '1 minute', "
                        "4 + (k + d) % 4, 2, '48213', CASE WHEN (k + d + i) % 4 = 0 THEN '1' "
                        "ELSE '48213' END, (k + d + i) % 4 <> 0, 3, 5, 5 * i, d * 1000 + k, 10, "
                        "i, i = 10 FROM generate_series(0, $2::int - 1) k, "
                        "generate_series(0, 199) d, generate_series(1, 10) i",
                        {klas, QString::number(kinderen)})
               .has_value() &&
           // As autovacuum would after such a load.
           eigenaar.voerUit("VACUUM ANALYZE").has_value();
}

// Every exercise read, as the whole history of a clicked child is.
void SchoolBench::classOverviewFromEveryExerciseOnTheServer()
{
    if (qEnvironmentVariableIsEmpty("ONTHOUDTAL_TEST_BEHEERDER"))
        QSKIP("beside a server only: met-server.sh");
    QVERIFY(klasOpServer(QStringLiteral("groot"), kinderen));
    SchoolVerbinding juf(qEnvironmentVariable("ONTHOUDTAL_TEST_LEERKRACHT"),
                         std::chrono::minutes(1));
    QList<Klasoverzicht::Kind> overzicht;
    QBENCHMARK
    {
        const auto oefeningen = SchoolServer::klasOefeningen(juf, QStringLiteral("groot"));
        QVERIFY(oefeningen);
        overzicht = Klasoverzicht::kinderen(*oefeningen, QDate::currentDate());
    }
    QCOMPARE(overzicht.size(), kinderen);
}

// What the overview does: series and last tries totalled by the server, for
// a class and for a whole school in one view.
void SchoolBench::classOverviewTotalledOnTheServer_data()
{
    QTest::addColumn<QString>("klas");
    QTest::addColumn<int>("aantal");
    QTest::newRow("a class of 30") << QStringLiteral("groot") << kinderen;
    QTest::newRow("a school of 300") << QStringLiteral("school") << 300;
}

void SchoolBench::classOverviewTotalledOnTheServer()
{
    if (qEnvironmentVariableIsEmpty("ONTHOUDTAL_TEST_BEHEERDER"))
        QSKIP("beside a server only: met-server.sh");
    QFETCH(QString, klas);
    QFETCH(int, aantal);
    QVERIFY(klasOpServer(klas, aantal));
    SchoolVerbinding juf(qEnvironmentVariable("ONTHOUDTAL_TEST_LEERKRACHT"),
                         std::chrono::minutes(1));
    const QDate dag = QDate::currentDate();
    QList<Klasoverzicht::Kind> overzicht;
    QBENCHMARK
    {
        const auto samenvattingen = SchoolServer::klasSamenvattingen(juf, klas, dag);
        QVERIFY2(samenvattingen, qPrintable(juf.fout()));
        overzicht = Klasoverzicht::kinderen(*samenvattingen);
    }
    QCOMPARE(overzicht.size(), aantal);
    const auto oefeningen = SchoolServer::klasOefeningen(juf, klas);
    QVERIFY(oefeningen);
    QCOMPARE(overzicht, Klasoverzicht::kinderen(*oefeningen, dag));
}

QTEST_GUILESS_MAIN(SchoolBench)
#include "bench_school.moc"
