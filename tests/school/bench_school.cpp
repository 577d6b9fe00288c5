// Speed of a school's store: the class overview of 30 children with 200 days
// of history each (one series of ten a day), worked out from the exercises,
// and, beside a real server (met-server.sh), one exercise's trip to the
// server and the same class read from it.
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
    void classOverviewReadFromTheServer();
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
        QVERIFY(SchoolServer::stuur(verbinding, oefeningZending("reis", "Anna", ++i)));
    }
}

void SchoolBench::classOverviewReadFromTheServer()
{
    const QString beheerder = qEnvironmentVariable("ONTHOUDTAL_TEST_BEHEERDER");
    if (beheerder.isEmpty())
        QSKIP("beside a server only: met-server.sh");
    SchoolVerbinding eigenaar(beheerder, std::chrono::minutes(2));
    // The class's 60,000 exercises made on the server itself.
    QVERIFY2(
        eigenaar.voerUit("INSERT INTO onthoudtal.klas VALUES ('groot') ON CONFLICT DO NOTHING; ")
            .has_value(),
        qPrintable(eigenaar.fout()));
    QVERIFY2(eigenaar
                 .voerUit("INSERT INTO onthoudtal.oefening SELECT gen_random_uuid(), 'groot', "
                          "'kind ' || k, now() - d * interval '1 day' + i * interval '1 minute', "
                          "5, 2, '48213', CASE WHEN (k + d + i) % 4 = 0 THEN '1' ELSE '48213' "
                          "END, (k + d + i) % 4 <> 0, 3, 5, 5 * i, d * 100 + k, 10, i, i = 10 "
                          "FROM generate_series(0, 29) k, generate_series(0, 199) d, "
                          "generate_series(1, 10) i")
                 .has_value(),
             qPrintable(eigenaar.fout()));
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

QTEST_GUILESS_MAIN(SchoolBench)
#include "bench_school.moc"
