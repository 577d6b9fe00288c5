// The exercise screen's answer check reports every judged exercise, and the
// recorder keeps it in the history with its series.
#include "SpelMetGeschiedenis.h"

#include <QPushButton>

class VastleggenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyJudgedAnswerIsRecordedFieldByField();
    void seriesLeftEarlyAreMarkedAtTheNextSeriesAndAtTheEnd();
    void theGameReportsOnceAfterEveryCheck();
};

void VastleggenTest::everyJudgedAnswerIsRecordedFieldByField()
{
    TestPlatform platform;
    const QString map = platform.programFolder() + QStringLiteral("/geschiedenis");
    const QDateTime begin = QDateTime::currentDateTime().addSecs(-1);
    QStringList nummers;
    {
        SpelMetGeschiedenis spel(platform, map);
        frmOnthoudtal& s = *spel.scherm;
        s.cmdStarten_Click();
        // Right after four ticks: level 2 plus 6 seconds.
        nummers << spel.nummer();
        spel.tikken(4);
        spel.tik(spel.nummer());
        s.cmdControleer_Click();
        // Wrong before the first tick.
        nummers << spel.nummer();
        spel.tik(QStringLiteral("12"));
        s.cmdControleer_Click();
        // Timed out with nothing typed.
        nummers << spel.nummer();
        spel.tikken(10);
        // Timed out with the whole number typed: right, nothing left.
        nummers << spel.nummer();
        spel.tik(spel.nummer());
        spel.tikken(10);
        for (int i = 4; i < 10; ++i) {
            nummers << spel.nummer();
            spel.goedAntwoord();
        }
        QVERIFY(s.cmdOpnieuw->isVisible());
    }
    const QDateTime einde = QDateTime::currentDateTime().addSecs(1);

    VoortgangDatabase database(map);
    QCOMPARE(database.open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(database.namen(), QStringList{QStringLiteral("Lotte")});
    const QList<Oefenverslag> lijst = database.oefeningen(QStringLiteral("Lotte"));
    QCOMPARE(lijst.size(), 10);

    struct Verwacht {
        QString antwoord;
        bool juist;
        int secondenOver;
        int punten;
        int score;
    };
    const QList<Verwacht> verwacht = {
        {nummers[0], true, 6, 8, 8},  {QStringLiteral("12"), false, 10, 0, 8},
        {QString(), false, 0, 0, 8},  {nummers[3], true, 0, 2, 10},
        {nummers[4], true, 10, 12, 22}, {nummers[5], true, 10, 12, 34},
        {nummers[6], true, 10, 12, 46}, {nummers[7], true, 10, 12, 58},
        {nummers[8], true, 10, 12, 70}, {nummers[9], true, 10, 12, 82},
    };
    for (int i = 0; i < 10; ++i) {
        const Oefenverslag& v = lijst[i];
        const QByteArray plaats = QByteArray::number(i + 1);
        QVERIFY2(v.tijdstip >= begin && v.tijdstip <= einde, plaats);
        QCOMPARE(v.naam, QStringLiteral("Lotte"));
        QCOMPARE(v.nummer, nummers[i]);
        QCOMPARE(v.cijfers, 5);
        QCOMPARE(v.niveau, 2);
        QCOMPARE(v.antwoord, verwacht[i].antwoord);
        QCOMPARE(v.juist, verwacht[i].juist);
        QCOMPARE(v.secondenOver, verwacht[i].secondenOver);
        QCOMPARE(v.punten, verwacht[i].punten);
        QCOMPARE(v.score, verwacht[i].score);
        QCOMPARE(v.reeks, lijst[0].reeks);
        QCOMPARE(v.reeksGrootte, 10);
        QCOMPARE(v.volgnummer, i + 1);
        QCOMPARE(v.reeksStand, ReeksStand::Af);
    }
}

void VastleggenTest::seriesLeftEarlyAreMarkedAtTheNextSeriesAndAtTheEnd()
{
    TestPlatform platform;
    const QString map = platform.programFolder() + QStringLiteral("/geschiedenis");
    {
        SpelMetGeschiedenis spel(platform, map, QStringLiteral("vriendje"));
        frmOnthoudtal& s = *spel.scherm;
        s.cmdStarten_Click();
        spel.goedAntwoord();
        spel.goedAntwoord();
        // Closing the settings panel starts a new game mid-series.
        s.imgInstellen_Click();
        s.cmdInstellen_Click();
        s.cmdStarten_Click();
        spel.goedAntwoord();
        // The program ends with this series still running.
    }
    VoortgangDatabase database(map);
    database.open();
    const QList<Oefenverslag> lijst = database.oefeningen(QStringLiteral("vriendje"));
    QCOMPARE(lijst.size(), 3);
    QCOMPARE(lijst[0].reeks, lijst[1].reeks);
    QVERIFY(lijst[2].reeks != lijst[0].reeks);
    QCOMPARE(lijst[2].volgnummer, 1);
    for (const Oefenverslag& v : lijst)
        QCOMPARE(v.reeksStand, ReeksStand::Afgebroken);
}

void VastleggenTest::theGameReportsOnceAfterEveryCheck()
{
    // The exercise screen on its own doubles: one report per judged answer,
    // none for a refused key, a reset or a tick that does not end the time.
    TestPlatform platform;
    strNaam.clear();
    ScoreOpslag bestand =
        ScoreOpslag::kies({platform.programFolder(), platform.programFolder() + QStringLiteral("/g")});
    Schermen schermen(platform.services, bestand);
    frmOnthoudtal& s = schermen.toonOefenScherm();
    s.cmdStarten_Click();
    QTest::keyClick(s.txtAntwoord, 'a');
    s.tmrTijd2_Timer();
    QVERIFY(platform.logboek.verslagen.isEmpty());
    s.cmdControleer_Click();
    s.cmdInstellen_Click();
    QCOMPARE(platform.logboek.verslagen.size(), 1);
    // No name given: the one the top 10 uses.
    QCOMPARE(platform.logboek.verslagen[0].naam, QStringLiteral("vriendje"));
    QCOMPARE(platform.logboek.verslagen[0].secondenOver, 9);
}

QTEST_MAIN(VastleggenTest)
#include "tst_vastleggen.moc"
