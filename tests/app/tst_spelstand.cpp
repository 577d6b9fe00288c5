// One game as a plain value: judging answers, the countdown, a new game and
// the history's record, without a screen.
#include "Spelstand.h"

#include <QTest>

namespace
{
// A game at the given level and series length with a number on the board
// and the countdown started.
Spelstand spelMet(int niveau, int reeksLengte, const QString& nummer)
{
    Spelstand spel;
    spel.naam = QStringLiteral("Lotte");
    spel.nieuwSpel(niveau, reeksLengte);
    // The added 0.25 makes the numeric value differ from the text, so a test can tell which of the
    // two was kept or used.
    spel.zetNummer({nummer.toDouble() + 0.25, nummer});
    spel.startAftellen();
    return spel;
}
} // namespace

// Each test drives a Spelstand by hand in the order of play: a new game, a number, the countdown,
// ticks, the answer and, in the last test, the record. The ticks are plain calls, so no test waits
// for real time.
class SpelstandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answerIsJudgedByTheGamesRules_data();
    void answerIsJudgedByTheGamesRules();
    void countdownGivesTheSecondsLeftAndStartsAgainAfterTheTenth();
    void aNewGameClearsScoreAndCountButKeepsTheNumber();
    void theRecordHoldsTheAnswerJustJudged();
};

void SpelstandTest::answerIsJudgedByTheGamesRules_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("reeksLengte");
    QTest::addColumn<int>("alGedaan"); // exercises judged right before, at once
    QTest::addColumn<int>("tikken");
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<bool>("juist");
    QTest::addColumn<int>("verdiend");
    QTest::addColumn<bool>("reeksVoorbij");
    // The number is 5001 throughout.
    const QString nummer = QStringLiteral("5001");
    // A right answer earns the level plus the seconds left, and the countdown starts at 10: 1 + 10
    // = 11.
    QTest::newRow("right before the first tick: level plus 10")
        << 1 << 10 << 0 << 0 << nummer << true << 11 << false;
    QTest::newRow("right at level 4 with 9 left")
        << 4 << 10 << 0 << 1 << nummer << true << 13 << false;
    QTest::newRow("right at level 3 after four ticks")
        << 3 << 10 << 0 << 4 << nummer << true << 9 << false;
    // After ten ticks no seconds are left, so a right answer still earns the level: 2 + 0 = 2.
    QTest::newRow("time-out with the number typed: the level alone")
        << 2 << 10 << 0 << 10 << nummer << true << 2 << false;
    QTest::newRow("nothing typed is wrong")
        << 2 << 10 << 0 << 3 << QString() << false << 0 << false;
    // 05001 equals 5001 as a number, so the answer has to be compared as text.
    QTest::newRow("a leading zero is wrong")
        << 2 << 10 << 0 << 0 << QStringLiteral("05001") << false << 0 << false;
    QTest::newRow("a digit short is wrong")
        << 2 << 10 << 0 << 0 << QStringLiteral("500") << false << 0 << false;
    // Nine exercises are judged first, so this answer is the tenth. The series ends whether that
    // answer is right or wrong, as the next row shows.
    QTest::newRow("the tenth of 10 ends the series, right")
        << 2 << 10 << 9 << 0 << nummer << true << 12 << true;
    QTest::newRow("the tenth of 10 ends the series, wrong")
        << 2 << 10 << 9 << 0 << QStringLiteral("1") << false << 0 << true;
    QTest::newRow("the tenth of 20 does not") << 2 << 20 << 9 << 0 << nummer << true << 12 << false;
    QTest::newRow("the thirtieth of 30 does") << 4 << 30 << 29 << 0 << nummer << true << 14 << true;
}

void SpelstandTest::answerIsJudgedByTheGamesRules()
{
    QFETCH(int, niveau);
    QFETCH(int, reeksLengte);
    QFETCH(int, alGedaan);
    QFETCH(int, tikken);
    QFETCH(QString, antwoord);
    QFETCH(bool, juist);
    QFETCH(int, verdiend);
    QFETCH(bool, reeksVoorbij);
    Spelstand spel = spelMet(niveau, reeksLengte, QStringLiteral("5001"));
    for (int i = 0; i < alGedaan; ++i) {
        // Starting the countdown again gives each earlier answer the full 10 seconds.
        spel.startAftellen();
        // This call also does the judging that raises score and count; the check adds that the
        // series may not end early.
        QVERIFY(!spel.oordeel(QStringLiteral("5001")).reeksVoorbij);
    }
    const int puntenVoor = spel.Punten;
    // Nine earlier answers at level 2 give 9 * 12 = 108 points.
    QCOMPARE(puntenVoor, alGedaan * (niveau + 10));
    spel.startAftellen();
    for (int i = 0; i < tikken; ++i)
        spel.tik();

    const Spelstand::Oordeel oordeel = spel.oordeel(antwoord);

    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(oordeel, (Spelstand::Oordeel{antwoord, juist, verdiend, reeksVoorbij}));
    QCOMPARE(spel.Punten, puntenVoor + verdiend);
    // A wrong answer counts as an exercise too.
    QCOMPARE(spel.OefeningTeller, alGedaan + 1);
}

void SpelstandTest::countdownGivesTheSecondsLeftAndStartsAgainAfterTheTenth()
{
    Spelstand spel;
    QVERIFY(!spel.TikTeller);
    // A tick before any exercise counts as the first.
    QCOMPARE(spel.tik(), 1);
    spel.startAftellen();
    QCOMPARE(spel.secondenOver, 10);
    for (int tik = 1; tik <= 10; ++tik) {
        QCOMPARE(spel.tik(), tik);
        QCOMPARE(spel.secondenOver, 10 - tik);
    }
    // The counter is back at 1 right after the tenth tick, so it holds the number the next tick
    // will return.
    QCOMPARE(spel.TikTeller, 1);
    QCOMPARE(spel.tik(), 1);
}

void SpelstandTest::aNewGameClearsScoreAndCountButKeepsTheNumber()
{
    Spelstand spel = spelMet(2, 10, QStringLiteral("12345"));
    spel.oordeel(QStringLiteral("12345"));
    QCOMPARE(spel.Punten, 12);

    // A new game clears score and count and takes the new level and length. The number, its text
    // and the name must stay as they were.
    spel.nieuwSpel(4, 30);

    QCOMPARE(spel.Punten, 0);
    QCOMPARE(spel.OefeningTeller, 0);
    QCOMPARE(spel.Niveau, 4);
    QCOMPARE(spel.reeksLengte, 30);
    QCOMPARE(spel.opdracht, QStringLiteral("12345"));
    QCOMPARE(spel.Nummer, 12345.25);
    QCOMPARE(spel.naam, QStringLiteral("Lotte"));
}

void SpelstandTest::theRecordHoldsTheAnswerJustJudged()
{
    Spelstand spel = spelMet(3, 20, QStringLiteral("250001"));
    // Right at once at level 3, this answer earns 3 + 10 = 13, which is the whole score in the
    // record below.
    spel.oordeel(QStringLiteral("250001"));
    spel.startAftellen();
    spel.tik();
    spel.tik();
    // The offset from UTC is given explicitly, so the result does not depend on the time zone of
    // the machine.
    const QDateTime toen(QDate(2026, 12, 18), QTime(9, 30), Qt::OffsetFromUTC, 3600);
    const Spelstand::Oordeel oordeel = spel.oordeel(QStringLiteral("250011"));

    // The record is taken after the judging, so score and sequence number already include this
    // answer.
    const Oefenverslag verslag = spel.verslag(oordeel, toen);

    Oefenverslag verwacht;
    verwacht.tijdstip = toen;
    verwacht.naam = QStringLiteral("Lotte");
    verwacht.cijfers = 6;
    verwacht.niveau = 3;
    verwacht.nummer = QStringLiteral("250001");
    verwacht.antwoord = QStringLiteral("250011");
    verwacht.juist = false;
    // Two ticks leave 10 - 2 = 8 seconds. They are recorded for a wrong answer as well, although
    // it earns 0 points.
    verwacht.secondenOver = 8;
    verwacht.punten = 0;
    verwacht.score = 13;
    verwacht.reeksGrootte = 20;
    verwacht.volgnummer = 2;
    QCOMPARE(verslag, verwacht);
}

QTEST_APPLESS_MAIN(SpelstandTest)
#include "tst_spelstand.moc"
