// The ranking of a running score into the top 10 and the lines of the list.

#include "ScoreTabel.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace
{

// Puts the scores in the table in the order given, without sorting them. The callers therefore
// pass ten scores that already run from high to low.
ScoreTabel tabelMetScores(const QList<double>& scores)
{
    ScoreTabel tabel;
    // The names count from 1, so index 0 becomes speler1. Distinct names tell two entries with
    // equal scores apart. Level 1 differs from the 3 that the ranking test gives its candidate.
    for (qsizetype i = 0; i < scores.size(); ++i)
        tabel[i] = {QStringLiteral("speler%1").arg(i + 1), scores[i], 1};
    return tabel;
}

// Walks the whole table, so comparing the result with a list of ten also checks that no entry was
// added or lost.
QList<double> scoresVan(const ScoreTabel& tabel)
{
    QList<double> scores;
    for (const ScoreRegel& regel : tabel)
        scores.append(regel.Score);
    return scores;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a _data partner runs once for every row of
// that partner.
class ScoreRegels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void candidateIsRankedBelowItsEquals_data()
    {
        QTest::addColumn<QList<double>>("voor");
        QTest::addColumn<double>("kandidaat");
        QTest::addColumn<int>("plaats"); // 0: not placed
        QTest::addColumn<QList<double>>("na");

        // 25 passes 30 and both 25s and stops above 20, so it becomes fourth and the 8 falls off.
        QTest::newRow("tie goes below both equals, old tenth drops")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8} << 25.0 << 4
            << QList<double>{30, 25, 25, 25, 20, 18, 16, 14, 12, 10};
        QTest::newRow("above the first moves everyone down")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8} << 31.0 << 1
            << QList<double>{31, 30, 25, 25, 20, 18, 16, 14, 12, 10};
        // Ties go below their equals. Under the tenth that would be place 11, which does not
        // exist.
        QTest::newRow("equal to the tenth does not enter")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8} << 8.0 << 0
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8};
        QTest::newRow("below the tenth does not enter")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8} << 3.0 << 0
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8};
        QTest::newRow("just above the tenth takes its place")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8} << 9.0 << 10
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 9};
        // The same rule with ten equals: a zero would have to go below all the empty entries.
        QTest::newRow("zero against a new table is not placed")
            << QList<double>(10, 0) << 0.0 << 0 << QList<double>(10, 0);
        QTest::newRow("first score into a new table goes first")
            << QList<double>(10, 0) << 5.0 << 1 << QList<double>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Cut to whole numbers, 8.5 and 8.2 would both be 8 and count as a tie, so this row needs
        // a comparison with fractions.
        QTest::newRow("a fraction between the tenth and its whole part still enters")
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8.2} << 8.5 << 10
            << QList<double>{30, 25, 25, 20, 18, 16, 14, 12, 10, 8.5};
    }
    void candidateIsRankedBelowItsEquals()
    {
        QFETCH(QList<double>, voor);
        QFETCH(double, kandidaat);
        QFETCH(int, plaats);
        QFETCH(QList<double>, na);

        ScoreTabel tabel = tabelMetScores(voor);
        // rangschikScore changes the table in place, so the copy has to be taken before the call.
        const ScoreTabel oud = tabel;
        const bool geplaatst = rangschikScore(tabel, QStringLiteral("nieuw"), kandidaat, 3);

        QCOMPARE(geplaatst, plaats != 0);
        QCOMPARE(scoresVan(tabel), na);
        // The whole entries are compared here, because equal scores alone would not show a changed
        // name or level.
        if (plaats == 0) {
            QVERIFY(tabel == oud);
            return;
        }
        // In the tie row the scores look the same whichever 25 is the new one. Only the name at
        // index 3 shows that it went below its equals.
        QCOMPARE(tabel[plaats - 1].Naam, QStringLiteral("nieuw"));
        QCOMPARE(tabel[plaats - 1].Niveau, 3.0);
        // The others keep their order and their names.
        for (int i = 0; i < plaats - 1; ++i)
            QCOMPARE(tabel[i], oud[i]);
        // Everything under the new entry moved down one. With place 4, index 4 holds the old index
        // 3 and index 9 the old index 8. With place 10 nothing is left to check.
        for (int i = plaats; i < 10; ++i)
            QCOMPARE(tabel[i], oud[i - 1]);
    }

    // An earlier entry of the same player is not replaced. The 12 pushes out the 6, the first 17
    // the 7 and the second 17 the 8.
    void oneGamePlacesAnEntryForEveryRunningScore()
    {
        ScoreTabel tabel = tabelMetScores({40, 30, 20, 15, 11, 10, 9, 8, 7, 6});
        QVERIFY(rangschikScore(tabel, QStringLiteral("Anouk"), 12, 2));
        QVERIFY(rangschikScore(tabel, QStringLiteral("Anouk"), 17, 2));
        // A wrong answer keeps the score: it is entered once more, below its equal.
        QVERIFY(rangschikScore(tabel, QStringLiteral("Anouk"), 17, 2));

        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(scoresVan(tabel), (QList<double>{40, 30, 20, 17, 17, 15, 12, 11, 10, 9}));
        QCOMPARE(tabel[3].Naam, QStringLiteral("Anouk"));
        QCOMPARE(tabel[4].Naam, QStringLiteral("Anouk"));
        QCOMPARE(tabel[6].Naam, QStringLiteral("Anouk"));
    }

    void notANumberIsNeverPlaced()
    {
        ScoreTabel tabel;
        // Every ordering comparison with NaN is false, so a check that only refuses scores at or
        // below the tenth would let it in.
        QVERIFY(!rangschikScore(tabel, QStringLiteral("x"), std::nan(""), 1));
        QVERIFY(tabel == ScoreTabel{});
    }

    // The position takes three characters and the name 25. Two spaces follow, so the score starts
    // at index 30, and four more spaces separate it from the level.
    void listLineHasFixedColumns_data()
    {
        QTest::addColumn<int>("positie");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("niveau");
        QTest::addColumn<QString>("regel");

        QTest::newRow("short name is filled to 25")
            << 1 << "vriendje" << 23.0 << 2.0 << "1. vriendje                   23    2";
        QTest::newRow("position 10 has no space after the point")
            << 10 << "" << 0.0 << 0.0 << QStringLiteral("10.") + QString(27, ' ') + "0    0";
        QTest::newRow("25-character name gets no filling")
            << 3 << "abcdefghijklmnopqrstuvwxy" << 7.0 << 1.0
            << "3. abcdefghijklmnopqrstuvwxy  7    1";
        // Of the 28 characters 24 stay, and the ellipsis is the 25th, so the score does not shift.
        QTest::newRow("longer name is cut and keeps the columns")
            << 4 << "abcdefghijklmnopqrstuvwxyz12" << 7.0 << 1.0
            << QStringLiteral("4. abcdefghijklmnopqrstuvwx\u2026  7    1");
        QTest::newRow("a name as long as the file keeps keeps the columns")
            << 6 << QString(100, 'W') << 55.0 << 4.0
            << QStringLiteral("6. ") + QString(24, 'W') + QChar(0x2026) + "  55    4";
        // The score is aligned on its first digit. Two digits put the level at index 36, three put
        // it at 37.
        QTest::newRow("three-digit score puts the level one further")
            << 2 << "Sem" << 123.0 << 4.0 << "2. Sem                        123    4";
        QTest::newRow("fraction read from a file is shown with its point")
            << 5 << "Eva" << 12.5 << 3.0 << "5. Eva                        12.5    3";
    }
    void listLineHasFixedColumns()
    {
        QFETCH(int, positie);
        QFETCH(QString, naam);
        QFETCH(double, score);
        QFETCH(double, niveau);
        QFETCH(QString, regel);

        const QString lijn = lijstRegel(positie, {naam, score, niveau});
        QCOMPARE(lijn, regel);
        // The search starts at 28, just past the name field. From the start of the line, the score
        // 0 of position 10 would already be found in "10." at index 1.
        QCOMPARE(lijn.indexOf(getalTekst(score), 28), 30); // character 31
    }

    void numbersAreWrittenAsPlainDigits_data()
    {
        QTest::addColumn<double>("getal");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 23.0 << "23";
        QTest::newRow("fraction") << 2.5 << "2.5";
        // A general number format such as %g would turn this into 1e+16.
        QTest::newRow("large whole number has no exponent") << 1e16 << "10000000000000000";
        QTest::newRow("negative is not a score") << -4.0 << "0";
        // Negative zero is equal to zero, so a check for values below zero does not catch it and
        // the sign could still reach the text.
        QTest::newRow("negative zero has no sign") << -0.0 << "0";
        QTest::newRow("infinity is not a score") << std::numeric_limits<double>::infinity() << "0";
    }
    void numbersAreWrittenAsPlainDigits()
    {
        QFETCH(double, getal);
        QFETCH(QString, tekst);
        QCOMPARE(getalTekst(getal), tekst);
    }
};

// No application object is made: these tests only work on values and need no event loop.
QTEST_APPLESS_MAIN(ScoreRegels)
#include "tst_scoreregels.moc"
