// The teacher's class overview: its figures and "let op" mark against a
// fixture class, and the window that shows them.
#include "KlasFixture.h"
#include "Klasexport.h"
#include "Klasoverzicht.h"
#include "KlasoverzichtStart.h"
#include "SchoolFixture.h"
#include "frmKlasoverzicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{
// A fixed day instead of the clock's, so that "this week" holds the same series whenever the tests
// run.
const QDate vandaag = fixtureDag;
} // namespace

// Each slot builds its own data, so no test leans on one run before it. The first ones call
// Klasoverzicht's functions directly; the later ones feed its result to the window or the export,
// so a failure in both groups points at the figures rather than at their display.
class KlasoverzichtTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markFollowsItsRule_data();
    void markFollowsItsRule();
    void fixtureClassShowsEveryChildsFigures();
    void seriesOfFiveAnswersCountForShareAndTrend();
    void trendSetsTheLastFiveSeriesAgainstTheFiveBefore();
    void windowShowsTheRowsAndOpensTheClickedChild();
    void refusedEntriesAreToldWithTheirCountAndReason();
    void closingTheOverviewWhileTheServerIsSilentEndsAtOnce();
    void exportButtonHandsOnTheRowsShown();
    void exportedWorkbookHoldsTheOverviewAsShown();
};

// Qt Test runs this before the slot of the same name and then calls that slot once per row. The
// shares stand oldest first. The rows pin down two separate grounds for a mark: three falls in a
// row at the end, or the last three series together under half.
void KlasoverzichtTest::markFollowsItsRule_data()
{
    QTest::addColumn<QList<double>>("aandelen");
    QTest::addColumn<bool>("letOp");
    // Three falls take four shares. The last three average 0.7, well over half, so the falls alone
    // must give the mark.
    QTest::newRow("three falls in a row") << QList<double>{0.9, 0.8, 0.7, 0.6} << true;
    QTest::newRow("three falls after a rise") << QList<double>{0.2, 0.9, 0.8, 0.7, 0.6} << true;
    QTest::newRow("only three series: two falls") << QList<double>{0.9, 0.8, 0.7} << false;
    // A fall has to be a real drop: 0.8 followed by 0.8 ends the run, and only one fall follows
    // it.
    QTest::newRow("an equal series breaks it") << QList<double>{0.9, 0.8, 0.8, 0.6} << false;
    // The three falls are there, but the run must reach the newest series; the rise from 0.6 to
    // 0.7 ends it.
    QTest::newRow("fell, then rose last") << QList<double>{0.9, 0.8, 0.7, 0.6, 0.7} << false;
    QTest::newRow("nothing played") << QList<double>{} << false;
    // No share ever falls here, so a rule that looked at falls alone would miss a child who stays
    // low.
    QTest::newRow("stuck at 20 % over 25 series") << QList<double>(25, 0.2) << true;
    // The middle share is exactly half, so the rule can't ask each of the three to be under it;
    // together they average about 0.43.
    QTest::newRow("under half, three series") << QList<double>{0.4, 0.5, 0.4} << true;
    // However low the shares, two series are too few to judge by.
    QTest::newRow("under half, only two series") << QList<double>{0.2, 0.2} << false;
    // Only the recent series count, and exactly half is not under half: the last three average 0.5
    // and give no mark.
    QTest::newRow("low long ago, half now")
        << QList<double>{0.1, 0.1, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5} << false;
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
    // QCOMPARE leaves the test when it fails, so the indexing below can't run past the end of a
    // shorter list.
    QCOMPARE(kinderen.size(), 4);
    // The share and the trend are held as the texts a teacher reads, so the rounding and the dash
    // for "no figure" are tested along with the values.
    struct Verwacht {
        const char* naam;
        QDateTime laatst;
        int week;
        QString juist;
        QString verloop;
        bool letOp;
    };
    const QList<Verwacht> verwacht{
        {"Anna", op(11).addSecs(9 * 60), 2, "70 %", "–", true},
        // Under half over his last series.
        {"Bram", op(12, 9).addSecs(9 * 60), 2, "45 %", "–", true},
        {"Cas", op(6).addSecs(9 * 60), 0, "75 %", "–", true},
        {"Dewi", op(6, 11).addSecs(60), 0, "–", "–", false},
    };
    // Compared by position, which tests the order of the list as well as its figures.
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
    // A span of 0 means that none could be given, and the text must say so in words rather than
    // show a nought.
    QCOMPARE(Klasoverzicht::spanTekst(kinderen[0].span),
             QStringLiteral("nog te weinig oefeningen"));
    // The two counts overlap: Cas and Dewi have no series this week, while Anna, Bram and Cas are
    // marked, so Cas is in both.
    QCOMPARE(Klasoverzicht::telling(kinderen),
             QStringLiteral("2 kinderen hebben deze week niet geoefend, 3 kinderen: let op"));
}

void KlasoverzichtTest::seriesOfFiveAnswersCountForShareAndTrend()
{
    // Fleur plays only series of five, the shortest that count: her last
    // five against the two before.
    QList<Oefenverslag> oefeningen;
    int dag = 2;
    for (const char* antwoorden : {"+++++", "+++++", "++++-", "++++-", "+++--", "+++--", "+++--"}) {
        QList<Oefenverslag> reeks = reeksVan("Fleur", op(dag++), antwoorden);
        // Changed in place through the reference, so that the answers describe a finished series
        // of five: Af on the fifth answer, Bezig on the four before it.
        for (Oefenverslag& v : reeks) {
            v.reeksGrootte = 5;
            v.reeksStand = v.volgnummer == 5 ? ReeksStand::Af : ReeksStand::Bezig;
        }
        oefeningen += reeks;
    }
    const QList<Klasoverzicht::Kind> kinderen = Klasoverzicht::kinderen(oefeningen, vandaag);
    QCOMPARE(kinderen.size(), 1);
    // The last five series have 4, 4, 3, 3 and 3 right out of 5: 17 of 25, or 68 %. The two
    // perfect ones before them stay out of the share.
    QCOMPARE(Klasoverzicht::aandeelTekst(kinderen[0].aandeel), QStringLiteral("68 %"));
    // Two earlier series are enough to compare with, a full five is not needed: 68 % against their
    // 100 % is a fall of 32 points.
    QCOMPARE(Klasoverzicht::verloopTekst(kinderen[0].verloop), QStringLiteral("▼ 32"));
    QCOMPARE(kinderen[0].reeksenDezeWeek, 0);
}

void KlasoverzichtTest::trendSetsTheLastFiveSeriesAgainstTheFiveBefore()
{
    // One wrong answer in the last series no longer reads as a fall of ten.
    QList<Oefenverslag> oefeningen;
    for (int dag = 1; dag <= 10; ++dag)
        oefeningen += reeksVan("Gijs", op(dag), dag < 10 ? "++++++++--" : "+++++++---");
    // The list is a temporary that ends with this statement, so the child is copied out of it.
    Klasoverzicht::Kind gijs = Klasoverzicht::kinderen(oefeningen, vandaag).first();
    // Four series at 80 % and one at 70 % average 78 %, against 80 % for the five before: a fall
    // of 2 points.
    QCOMPARE(Klasoverzicht::verloopTekst(gijs.verloop), QStringLiteral("▼ 2"));
    // One fall is not three, and the last three series average about 77 %, so neither ground for a
    // mark applies.
    QVERIFY(!gijs.letOp);
}

void KlasoverzichtTest::windowShowsTheRowsAndOpensTheClickedChild()
{
    frmKlasoverzicht venster(QStringLiteral("groep 3a"));
    QStringList geopend;
    venster.openKind = [&geopend](const QString& kind) { geopend << kind; };
    venster.toon(Klasoverzicht::kinderen(fixtureKlas(), vandaag), QStringLiteral("Van de server"));
    venster.show();
    // The cell positions and mouse clicks used further on need a window that is really on screen
    // and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&venster));

    // Marked children first, then who did not play this week.
    QTableWidget* tabel = venster.tblKinderen;
    QCOMPARE(tabel->rowCount(), 4);
    // Reads the cells afresh at each call, so the same helper shows the row order before and after
    // sorting.
    const auto kolom = [tabel](int k) {
        QStringList teksten;
        for (int rij = 0; rij < tabel->rowCount(); ++rij)
            teksten << tabel->item(rij, k)->text();
        return teksten;
    };
    QCOMPARE(kolom(0), (QStringList{"Anna", "Bram", "Cas", "Dewi"}));
    QCOMPARE(kolom(6), (QStringList{"let op", "let op", "let op", ""}));
    QVERIFY(tabel->item(0, 0)->background() != tabel->item(3, 0)->background());
    QCOMPARE(venster.lblTelling->text(),
             QStringLiteral("2 kinderen hebben deze week niet geoefend, 3 kinderen: let op"));
    QVERIFY(venster.lblRegel->text().contains(QLatin1String("laatste drie reeksen")));
    QVERIFY(venster.lblRegel->text().contains(QLatin1String("procentpunten")));
    QVERIFY(venster.windowTitle().contains(QLatin1String("groep 3a")));

    // Every column sorts by its value: the share right, lowest first.
    tabel->sortByColumn(3, Qt::AscendingOrder);
    // Dewi has no share and sorts below Bram's 45 %, so a missing figure counts as lowest.
    QCOMPARE(kolom(0), (QStringList{"Dewi", "Bram", "Anna", "Cas"}));

    // Row 3 held Dewi before the sort and holds Cas now, so the click shows that the child is
    // looked up by the row on screen and not by its place in the original list. The rectangle is
    // in the viewport's coordinates, hence the click on the viewport.
    const QRect cel = tabel->visualItemRect(tabel->item(3, 3));
    QTest::mouseClick(tabel->viewport(), Qt::LeftButton, {}, cel.center());
    QCOMPARE(geopend, QStringList{QStringLiteral("Cas")});
    // And with the keyboard: Enter on the row.
    tabel->setFocus();
    tabel->setCurrentCell(1, 0);
    QTest::keyClick(tabel, Qt::Key_Return);
    // One entry more than before: moving the current cell opened nobody, and Enter opened the
    // child once.
    QCOMPARE(geopend, (QStringList{QStringLiteral("Cas"), QStringLiteral("Bram")}));
    // Readable by a screen reader: names that say what each thing is.
    for (QWidget* w : QList<QWidget*>{venster.lblBron, venster.lblTelling, venster.lblWachtend,
                                      tabel, venster.lblRegel, venster.cmdSluiten})
        QVERIFY(w->accessibleName().size() > 8 || w == venster.cmdSluiten);
}

void KlasoverzichtTest::refusedEntriesAreToldWithTheirCountAndReason()
{
    const QDateTime gemeld(QDate(2026, 3, 12), QTime(8, 40));
    // Nothing refused gives an empty text, not a sentence about 0 exercises.
    QCOMPARE(Klasoverzicht::geweigerdTekst({}), QString());
    const QString tekst = Klasoverzicht::geweigerdTekst(
        {{QStringLiteral("groep 4b"), 3, gemeld,
          QStringLiteral("login lokaal_3a hoort niet bij klas groep 4b")},
         {QStringLiteral("groep 4c"), 1, gemeld, QStringLiteral("reden")}});
    // Each class has a line of its own, in the order given, so the first line is that of groep 4b.
    QCOMPARE(
        tekst.split(QLatin1Char('\n')).first(),
        QStringLiteral("3 oefeningen van computers die klas groep 4b noemen wachten sinds "
                       "12-03-2026 08:40: de server weigert ze (login lokaal_3a hoort niet bij "
                       "klas groep 4b). Vraag de beheerder de instelling te herstellen; daarna "
                       "gaan ze vanzelf naar de server."));
    // A count of 1 takes the singular noun and verb; the space after "wacht" keeps "wachten" from
    // matching.
    QVERIFY(
        tekst.contains(QLatin1String("1 oefening van computers die klas groep 4c noemen wacht ")));

    frmKlasoverzicht venster(QStringLiteral("groep 4b"));
    // A widget counts as visible only when its window is shown too. Without this, the next check
    // would pass whatever the label's own state, and the one after toonWachtend would fail.
    venster.show();
    QVERIFY(!venster.lblWachtend->isVisible());
    venster.toonWachtend(tekst);
    QVERIFY(venster.lblWachtend->isVisible());
    QVERIFY(!venster.lblWachtend->accessibleName().isEmpty());
}

void KlasoverzichtTest::closingTheOverviewWhileTheServerIsSilentEndsAtOnce()
{
    StilleServer stil;
    // The port stays 0 when the socket could not be set up; the test would then measure something
    // other than a silent server.
    QVERIFY(stil.poort != 0);
    const SchoolInstelling instelling{
        QStringLiteral("host=127.0.0.1 dbname=onthoudtal user=juf port=%1").arg(stil.poort),
        QStringLiteral("3a")};
    // The teacher closes the window while the class is still being read.
    QTimer::singleShot(500, [] {
        // The window is made inside toonKlasoverzicht, so the test has no pointer to it and closes
        // every top-level window. The timer has to be set beforehand, because that call returns
        // only once the window is gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    });
    QElapsedTimer klok;
    klok.start();
    toonKlasoverzicht(instelling, QStringLiteral("/bin/false"));
    // The reader waits a minute for a server; the window's end cuts it short.
    QVERIFY2(klok.elapsed() < 5000, qPrintable(QString::number(klok.elapsed())));
}

void KlasoverzichtTest::exportButtonHandsOnTheRowsShown()
{
    frmKlasoverzicht venster(QStringLiteral("groep 3a"));
    QList<std::pair<QString, qsizetype>> gevraagd;
    venster.exporteer = [&](const QString& klas, const QList<Klasoverzicht::Kind>& kinderen) {
        // Noting each request, instead of just setting a flag, also shows a click that is handed
        // on twice.
        gevraagd.append({klas, kinderen.size()});
    };
    // Nothing to export while the class is being read.
    venster.toonBericht(QStringLiteral("De klas groep 3a wordt gelezen van de server..."));
    QVERIFY(!venster.cmdExporteren->isEnabled());
    venster.toon(Klasoverzicht::kinderen(fixtureKlas(), vandaag), QStringLiteral("Van de server"));
    // Checked before the click below, since click() does nothing on a disabled button.
    QVERIFY(venster.cmdExporteren->isEnabled());
    QVERIFY(venster.cmdExporteren->focusPolicy() & Qt::TabFocus);
    QVERIFY(!venster.cmdExporteren->accessibleName().isEmpty());
    venster.cmdExporteren->click();
    QCOMPARE(gevraagd, (QList<std::pair<QString, qsizetype>>{{QStringLiteral("groep 3a"), 4}}));
}

void KlasoverzichtTest::exportedWorkbookHoldsTheOverviewAsShown()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("klasoverzicht.xlsx"));
    QVERIFY(bewaarKlasoverzicht(pad, QStringLiteral("groep 3a"),
                                Klasoverzicht::kinderen(fixtureKlas(), vandaag)));
    QProcess lezer;
    // The workbook is read back by a separate script that prints it as JSON, so the test doesn't
    // depend on the code that wrote it.
    lezer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONTHOUDTAL_WERKMAPLEZER), pad});
    QVERIFY(lezer.waitForFinished(60000));
    QVERIFY2(lezer.exitCode() == 0, lezer.readAllStandardError().constData());
    const QJsonArray bladen = QJsonDocument::fromJson(lezer.readAllStandardOutput()).array();
    QCOMPARE(bladen.size(), 1);
    const QJsonObject blad = bladen.first().toObject();
    QCOMPARE(blad.value("naam").toString(), QStringLiteral("Klas groep 3a"));
    const QJsonArray rijen = blad.value("rijen").toArray();
    // QJsonArray gives an undefined value for an index out of range, which turns into an empty
    // object here: a missing row or column fails a comparison instead of crashing the test.
    const auto cel = [&rijen](int rij, int kolom) {
        return rijen.at(rij).toArray().at(kolom).toObject();
    };
    QCOMPARE(cel(0, 0).value("waarde").toString(), QStringLiteral("Kind"));
    QVERIFY(cel(0, 0).value("vet").toBool());
    // The rows in the order shown: marked children first.
    QStringList namen;
    // Row 0 is the heading, so the four children start at row 1.
    for (int rij = 1; rij <= 4; ++rij)
        namen << cel(rij, 0).value("waarde").toString();
    QCOMPARE(namen, (QStringList{"Anna", "Bram", "Cas", "Dewi"}));
    QCOMPARE(cel(1, 6).value("waarde").toString(), QStringLiteral("let op"));
    // Figures as numbers a spreadsheet can sort and sum; words where none.
    QCOMPARE(cel(1, 3).value("type").toString(), QStringLiteral("n"));
    // The share is stored as a number and only its format makes it a percentage; a text such as
    // "70 %" could not be summed.
    QVERIFY(cel(1, 3).value("opmaak").toString().contains(u'%'));
    QCOMPARE(cel(1, 2).value("type").toString(), QStringLiteral("n"));
    QCOMPARE(cel(4, 3).value("waarde").toString(), QStringLiteral("–"));
    QCOMPARE(cel(1, 5).value("waarde").toString(), QStringLiteral("nog te weinig oefeningen"));
    // Taken from the same function as the program's own text, so rewording the rule doesn't break
    // this test.
    QCOMPARE(cel(6, 0).value("waarde").toString(), Klasoverzicht::letOpRegel());

    // A folder that is not there: false, and nothing left behind.
    const QString weg = map.filePath(QStringLiteral("weg/klasoverzicht.xlsx"));
    QVERIFY(!bewaarKlasoverzicht(weg, QStringLiteral("groep 3a"), {}));
    QVERIFY(!QFile::exists(weg));
}

// The tests make widgets, so they need the QApplication that this macro sets up; the guiless
// variant would not do.
QTEST_MAIN(KlasoverzichtTest)
#include "tst_klasoverzicht.moc"
