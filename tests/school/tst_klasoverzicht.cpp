// The teacher's class overview: its figures and "let op" mark against a
// fixture class, and the window that shows them.
#include "KlasFixture.h"
#include "Klasoverzicht.h"
#include "KlasoverzichtStart.h"
#include "SchoolFixture.h"
#include "frmKlasoverzicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace
{
const QDate vandaag = fixtureDag;
} // namespace

class KlasoverzichtTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markFollowsItsRule_data();
    void markFollowsItsRule();
    void fixtureClassShowsEveryChildsFigures();
    void seriesOfFiveAnswersCountForShareAndTrend();
    void windowShowsTheRowsAndOpensTheClickedChild();
    void refusedEntriesAreToldWithTheirCountAndReason();
    void closingTheOverviewWhileTheServerIsSilentEndsAtOnce();
};

void KlasoverzichtTest::markFollowsItsRule_data()
{
    QTest::addColumn<QList<double>>("aandelen");
    QTest::addColumn<bool>("letOp");
    QTest::newRow("three falls in a row") << QList<double>{0.9, 0.8, 0.7, 0.6} << true;
    QTest::newRow("three falls after a rise") << QList<double>{0.2, 0.9, 0.8, 0.7, 0.6} << true;
    QTest::newRow("only three series: two falls") << QList<double>{0.9, 0.8, 0.7} << false;
    QTest::newRow("an equal series breaks it") << QList<double>{0.9, 0.8, 0.8, 0.6} << false;
    QTest::newRow("fell, then rose last") << QList<double>{0.9, 0.8, 0.7, 0.6, 0.7} << false;
    QTest::newRow("nothing played") << QList<double>{} << false;
}

void KlasoverzichtTest::markFollowsItsRule()
{
    QFETCH(QList<double>, aandelen);
    QFETCH(bool, letOp);
    QCOMPARE(Klasoverzicht::letOp(aandelen), letOp);
}

void KlasoverzichtTest::fixtureClassShowsEveryChildsFigures()
{
    const QList<Klasoverzicht::Kind> kinderen = Klasoverzicht::kinderen(fixtureKlas(), vandaag);
    QCOMPARE(kinderen.size(), 4);
    struct Verwacht {
        const char* naam;
        QDateTime laatst;
        int week;
        QString juist;
        QString verloop;
        bool letOp;
    };
    const QList<Verwacht> verwacht{
        {"Anna", op(11).addSecs(9 * 60), 2, "70 %", "▼ 10", true},
        {"Bram", op(12, 9).addSecs(9 * 60), 2, "45 %", "▼ 10", false},
        {"Cas", op(6).addSecs(9 * 60), 0, "75 %", "▼ 10", true},
        {"Dewi", op(6, 11).addSecs(60), 0, "–", "–", false},
    };
    for (qsizetype i = 0; i < verwacht.size(); ++i) {
        const Klasoverzicht::Kind& k = kinderen[i];
        QCOMPARE(k.naam, QString::fromUtf8(verwacht[i].naam));
        QCOMPARE(k.laatstGespeeld, verwacht[i].laatst);
        QCOMPARE(k.reeksenDezeWeek, verwacht[i].week);
        QCOMPARE(Klasoverzicht::aandeelTekst(k.aandeel), verwacht[i].juist);
        QCOMPARE(Klasoverzicht::verloopTekst(k.verloop), verwacht[i].verloop);
        QCOMPARE(k.letOp, verwacht[i].letOp);
    }
    // Anna: five digits right 30 of 40 times, but only 5 of her last 10
    // tries: no span; Bram's last twenty are too weak as well.
    QCOMPARE(kinderen[0].span, 0);
}

void KlasoverzichtTest::seriesOfFiveAnswersCountForShareAndTrend()
{
    // Fleur plays only series of five, the shortest that count.
    QList<Oefenverslag> oefeningen;
    for (const auto& [dag, antwoorden] :
         {std::pair{9, "+++++"}, std::pair{10, "++++-"}, std::pair{11, "+++--"}}) {
        QList<Oefenverslag> reeks = reeksVan("Fleur", op(dag), antwoorden);
        for (Oefenverslag& v : reeks) {
            v.reeksGrootte = 5;
            v.reeksStand = v.volgnummer == 5 ? ReeksStand::Af : ReeksStand::Bezig;
        }
        oefeningen += reeks;
    }
    const QList<Klasoverzicht::Kind> kinderen = Klasoverzicht::kinderen(oefeningen, vandaag);
    QCOMPARE(kinderen.size(), 1);
    QCOMPARE(Klasoverzicht::aandeelTekst(kinderen[0].aandeel), QStringLiteral("80 %"));
    QCOMPARE(Klasoverzicht::verloopTekst(kinderen[0].verloop), QStringLiteral("▼ 20"));
    QCOMPARE(kinderen[0].reeksenDezeWeek, 3);
}

void KlasoverzichtTest::windowShowsTheRowsAndOpensTheClickedChild()
{
    frmKlasoverzicht venster(QStringLiteral("groep 3a"));
    QStringList geopend;
    venster.openKind = [&geopend](const QString& kind) { geopend << kind; };
    venster.toon(Klasoverzicht::kinderen(fixtureKlas(), vandaag), QStringLiteral("Van de server"));
    venster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&venster));

    QCOMPARE(venster.tblKinderen->rowCount(), 4);
    QCOMPARE(venster.tblKinderen->item(0, 6)->text(), QStringLiteral("let op"));
    QCOMPARE(venster.tblKinderen->item(1, 6)->text(), QString());
    QVERIFY(venster.lblRegel->text().contains(QLatin1String("laatste drie reeksen")));
    QVERIFY(venster.windowTitle().contains(QLatin1String("groep 3a")));

    const QRect cel = venster.tblKinderen->visualItemRect(venster.tblKinderen->item(2, 3));
    QTest::mouseClick(venster.tblKinderen->viewport(), Qt::LeftButton, {}, cel.center());
    QCOMPARE(geopend, QStringList{QStringLiteral("Cas")});
}

void KlasoverzichtTest::refusedEntriesAreToldWithTheirCountAndReason()
{
    const QDateTime gemeld(QDate(2026, 3, 12), QTime(8, 40));
    QCOMPARE(Klasoverzicht::geweigerdTekst({}), QString());
    const QString tekst = Klasoverzicht::geweigerdTekst(
        {{QStringLiteral("groep 4b"), 3, gemeld,
          QStringLiteral("login lokaal_3a hoort niet bij klas groep 4b")},
         {QStringLiteral("groep 4c"), 1, gemeld, QStringLiteral("reden")}});
    QCOMPARE(
        tekst.split(QLatin1Char('\n')).first(),
        QStringLiteral("3 oefeningen van computers die klas groep 4b noemen wachten sinds "
                       "12-03-2026 08:40: de server weigert ze (login lokaal_3a hoort niet bij "
                       "klas groep 4b). Vraag de beheerder de instelling te herstellen; daarna "
                       "gaan ze vanzelf naar de server."));
    QVERIFY(
        tekst.contains(QLatin1String("1 oefening van computers die klas groep 4c noemen wacht ")));

    frmKlasoverzicht venster(QStringLiteral("groep 4b"));
    venster.show();
    QVERIFY(!venster.lblWachtend->isVisible());
    venster.toonWachtend(tekst);
    QVERIFY(venster.lblWachtend->isVisible());
    QVERIFY(!venster.lblWachtend->accessibleName().isEmpty());
}

void KlasoverzichtTest::closingTheOverviewWhileTheServerIsSilentEndsAtOnce()
{
    StilleServer stil;
    QVERIFY(stil.poort != 0);
    const SchoolInstelling instelling{
        QStringLiteral("host=127.0.0.1 dbname=onthoudtal user=juf port=%1").arg(stil.poort),
        QStringLiteral("3a")};
    // The teacher closes the window while the class is still being read.
    QTimer::singleShot(500, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    });
    QElapsedTimer klok;
    klok.start();
    toonKlasoverzicht(instelling, QStringLiteral("/bin/false"));
    // The reader waits a minute for a server; the window's end cuts it short.
    QVERIFY2(klok.elapsed() < 5000, qPrintable(QString::number(klok.elapsed())));
}

QTEST_MAIN(KlasoverzichtTest)
#include "tst_klasoverzicht.moc"
