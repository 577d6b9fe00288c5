// The game's rules as plain functions: draws, picture steps, keys, points
// and the scrolling title.
#include "Spelregels.h"
#include "TestDoubles.h"

#include <QTest>

#include <cmath>

using namespace Spelregels;

// The rules under test keep no state of their own: each result follows from the arguments. Only
// trekNummer() needs a helper, a ScriptedRandom that hands out a prepared list of draws.
class SpelregelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeNumberDrawCoversTheRangeEnds_data();
    void wholeNumberDrawCoversTheRangeEnds();
    void pictureStepStartsAgainAtTheStep_data();
    void pictureStepStartsAgainAtTheStep();
    void numberAttemptHasExactlyTheChosenDigits_data();
    void numberAttemptHasExactlyTheChosenDigits();
    void drawingReseedsAndRetriesUntilAccepted();
    void onlyDigitsAndBackspaceAreAllowed_data();
    void onlyDigitsAndBackspaceAreAllowed();
    void rightAnswerAddsLevelAndSecondsLeft_data();
    void rightAnswerAddsLevelAndSecondsLeft();
    void titleScrollsAndRepeatsEveryFortyTicks();
};

// The rows fit floor(r * (b - a + 1)) + a with r from 0 up to but not including 1. For 1 to 9 and
// r 0.5 that is floor(4.5) + 1 = 5.
void SpelregelsTest::wholeNumberDrawCoversTheRangeEnds_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    // The largest double below 1. If r were rounded up to 1 on the way, the range 1 to 9 would
    // give 10.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    QTest::newRow("start picture, r 0") << 0.0 << 1 << 9 << 1;
    QTest::newRow("start picture, r just below 1") << justBelowOne << 1 << 9 << 9;
    QTest::newRow("start picture, r 0.5") << 0.5 << 1 << 9 << 5;
    QTest::newRow("exercise picture, r 0") << 0.0 << 1 << 13 << 1;
    QTest::newRow("exercise picture, r just below 1") << justBelowOne << 1 << 13 << 13;
    QTest::newRow("picture step, r 0") << 0.0 << 1 << 3 << 1;
    QTest::newRow("picture step, r just below 1") << justBelowOne << 1 << 3 << 3;
    // 2.0 / 3.0 is slightly below two thirds as a double, but times 3 it rounds to exactly 2, so
    // the draw is 2 + 1 = 3 and not 2.
    QTest::newRow("picture step, r 2/3 exactly") << 2.0 / 3.0 << 1 << 3 << 3;
}

void SpelregelsTest::wholeNumberDrawCoversTheRangeEnds()
{
    QFETCH(double, r);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(trekGeheel(r, a, b), expected);
}

// Pictures run from 1 to 13. A step that stays within 13 is simply added; one that goes past it
// starts again at the step itself.
void SpelregelsTest::pictureStepStartsAgainAtTheStep_data()
{
    QTest::addColumn<int>("nr");
    QTest::addColumn<int>("stap");
    QTest::addColumn<int>("expected");
    QTest::newRow("step 1 within range") << 5 << 1 << 6;
    QTest::newRow("step 1 from 13 gives 1") << 13 << 1 << 1;
    QTest::newRow("step 2 from 12 gives 2") << 12 << 2 << 2;
    // 12 + 3 = 15 goes past 13 and gives 3, where counting round would give 15 - 13 = 2.
    QTest::newRow("step 3 from 12 gives 3, not the remainder") << 12 << 3 << 3;
    // 10 + 3 is exactly 13, which still counts as within range.
    QTest::newRow("step 3 from 10 reaches 13") << 10 << 3 << 13;
    QTest::newRow("step 2 from 13 gives 2") << 13 << 2 << 2;
}

void SpelregelsTest::pictureStepStartsAgainAtTheStep()
{
    QFETCH(int, nr);
    QFETCH(int, stap);
    QFETCH(int, expected);
    QCOMPARE(volgendBeeldNr(nr, stap), expected);
}

// The rows fit r * 10^cijfers + 1 with the fraction dropped, r first being rounded to single
// precision. For 4 digits and r 0.5 that is 5000 + 1 = 5001. A result with too few or too many
// digits is refused, not padded or cut.
void SpelregelsTest::numberAttemptHasExactlyTheChosenDigits_data()
{
    QTest::addColumn<int>("cijfers");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("expected"); // empty: the attempt is refused
    // The first r that reaches the lower bound, and the largest accepted.
    QTest::newRow("4: r 0 is too short") << 4 << 0.0 << QString();
    // 998.9 + 1 = 999.9 becomes 999, one digit short. The next row has 999 + 1 = 1000, the first
    // number accepted.
    QTest::newRow("4: just below the bound") << 4 << 0.09989 << QString();
    QTest::newRow("4: lowest number") << 4 << 0.0999 << QStringLiteral("1000");
    QTest::newRow("4: middle") << 4 << 0.5 << QStringLiteral("5001");
    QTest::newRow("4: highest number") << 4 << 0.99985 << QStringLiteral("9999");
    // In single precision this r becomes 1, so the attempt yields 10001 and is refused.
    QTest::newRow("4: single precision rounds up to five digits") << 4 << 0.99999999
                                                                  << QString();
    // In double precision this draw gives 3000.9999999 and so "3000".
    QTest::newRow("4: single precision gives another number than double")
        << 4 << 0.2999999999 << QStringLiteral("3001");
    QTest::newRow("5: too short") << 5 << 0.05 << QString();
    QTest::newRow("5: lowest number") << 5 << 0.09999 << QStringLiteral("10000");
    QTest::newRow("5: highest number") << 5 << 0.999985 << QStringLiteral("99999");
    // 99999 + 1 = 100000 has six digits. The row above stays just below that: 99998.5 + 1 =
    // 99999.5, which becomes 99999.
    QTest::newRow("5: one digit too long") << 5 << 0.99999 << QString();
    QTest::newRow("6: lowest number") << 6 << 0.099999 << QStringLiteral("100000");
    QTest::newRow("6: one digit too long") << 6 << 0.9999995 << QString();
    QTest::newRow("7: too short") << 7 << 0.0999998 << QString();
    QTest::newRow("7: lowest number") << 7 << 0.0999999 << QStringLiteral("1000000");
    QTest::newRow("7: highest number") << 7 << 0.99999985 << QStringLiteral("9999999");
    QTest::newRow("7: one digit too long") << 7 << 0.9999999 << QString();
}

void SpelregelsTest::numberAttemptHasExactlyTheChosenDigits()
{
    QFETCH(int, cijfers);
    QFETCH(double, r);
    QFETCH(QString, expected);
    const NummerPoging poging = probeerNummer(r, cijfers);
    // A refused attempt has no text; value_or() turns that into the empty string the table uses
    // for it.
    QCOMPARE(poging.tekst.value_or(QString()), expected);
    if (poging.tekst) {
        QCOMPARE(poging.tekst->size(), cijfers);
        // With a leading zero the length could be right while the number itself is too small.
        QVERIFY(poging.tekst->at(0) != QLatin1Char('0'));
    }
}

void SpelregelsTest::drawingReseedsAndRetriesUntilAccepted()
{
    ScriptedRandom random;
    // For five digits the draws give 1001, too short, then 100000, too long, and then 50001, which
    // is accepted.
    random.values = {0.01, 0.99999, 0.5};
    const Nummer nummer = trekNummer(random, 5);
    QCOMPARE(nummer.tekst, QStringLiteral("50001"));
    QCOMPARE(nummer.waarde, 50001.0);
    QCOMPARE(random.draws, 3);
    // One reseed for each of the three attempts: seeding happens again before a retry and not just
    // once per number.
    QCOMPARE(random.reseeds, 3);
}

// The codes are character codes, so Ctrl+C and Ctrl+V arrive as 3 and 22 and not as letters. The
// int() casts are needed because a QTest row must match the column's type exactly.
void SpelregelsTest::onlyDigitsAndBackspaceAreAllowed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("0") << int('0') << true;
    QTest::newRow("9") << int('9') << true;
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("enter") << 13 << false;
    QTest::newRow("space") << int(' ') << false;
    QTest::newRow("letter") << int('a') << false;
    QTest::newRow("minus") << int('-') << false;
    QTest::newRow("copy (Ctrl+C)") << 3 << false;
    QTest::newRow("paste (Ctrl+V)") << 22 << false;
    // The characters right next to the digits catch a range check that is off by one at either
    // end.
    QTest::newRow("slash, just below 0") << int('/') << false;
    QTest::newRow("colon, just above 9") << int(':') << false;
}

void SpelregelsTest::onlyDigitsAndBackspaceAreAllowed()
{
    QFETCH(int, code);
    QFETCH(bool, allowed);
    QCOMPARE(isToegestaneToets(code), allowed);
}

// The new score is the old score plus the level plus the seconds left: before the first tick 5 + 2
// + 10 = 17.
void SpelregelsTest::rightAnswerAddsLevelAndSecondsLeft_data()
{
    QTest::addColumn<int>("punten");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<double>("secondenOver");
    QTest::addColumn<int>("expected");
    QTest::newRow("level 3 after four ticks") << 0 << 3 << 6.0 << 9;
    QTest::newRow("level 4 with 9 left") << 0 << 4 << 9.0 << 13;
    QTest::newRow("before the first tick") << 5 << 2 << 10.0 << 17;
    QTest::newRow("time-out") << 7 << 1 << 0.0 << 8;
    // The sum is 2.5, and a half goes to the even neighbour, here 2.
    QTest::newRow("a half goes to the even number below") << 0 << 2 << 0.5 << 2;
    // The sum 1 + 2.5 = 3.5 goes to 4. Rounding the seconds first would give 1 + 2 = 3, so
    // rounding has to come last.
    QTest::newRow("a half goes to the even number above") << 0 << 1 << 2.5 << 4;
}

void SpelregelsTest::rightAnswerAddsLevelAndSecondsLeft()
{
    QFETCH(int, punten);
    QFETCH(int, niveau);
    QFETCH(double, secondenOver);
    QFETCH(int, expected);
    QCOMPARE(puntenNaJuistAntwoord(punten, niveau, secondenOver), expected);
}

// Each tick moves the first character to the end, so the length stays 40 and the fortieth tick
// brings back the start.
void SpelregelsTest::titleScrollsAndRepeatsEveryFortyTicks()
{
    const QString begin = beginTitel();
    QCOMPARE(begin.size(), 40);
    QString titel = begin;
    titel = schuifTitel(titel);
    QCOMPARE(titel, QString(29, QLatin1Char(' ')) + QStringLiteral("Onthoudtal "));
    // Counting starts at 2 because one tick was done above. After 30 ticks all the leading spaces
    // have moved behind the word.
    for (int tik = 2; tik <= 30; ++tik)
        titel = schuifTitel(titel);
    QCOMPARE(titel, QStringLiteral("Onthoudtal") + QString(30, QLatin1Char(' ')));
    for (int tik = 31; tik <= 40; ++tik)
        titel = schuifTitel(titel);
    QCOMPARE(titel, begin);
}

// The rules need no application object, so none is made.
QTEST_APPLESS_MAIN(SpelregelsTest)
#include "tst_spelregels.moc"
