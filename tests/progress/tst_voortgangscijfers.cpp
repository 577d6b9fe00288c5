/*
 * Checks the figures drawn from a child's practice history: errors per digit place, share right
 * per length and day, finished series, digit span, the table per length, weekly shares and an
 * estimate from a series' turning points. Shared fixture histories or short lists built in place
 * go in, and whole result lists are compared, so order and empty entries count too. Where two
 * functions apply one rule, as with the digit span, they are run on the same history and must
 * agree.
 */
#include "VoortgangFixture.h"
#include "Voortgangscijfers.h"

#include <QTest>

#include <algorithm>

using namespace Voortgangscijfers;
using VoortgangFixture::om;
using VoortgangFixture::pogingen;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row, so the two names must change together.
class VoortgangscijfersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vanzelfEstimateIsTheMeanLengthAtTheTurningPointsOfEachSeries_data();
    void vanzelfEstimateIsTheMeanLengthAtTheTurningPointsOfEachSeries();
    void placeIsWrongWhereTheAnswerMissesItsDigit_data();
    void placeIsWrongWhereTheAnswerMissesItsDigit();
    void errorsByPlaceCountEveryTryPerLength();
    void shareRightIsPerLengthAndDay();
    void finishedSeriesCarryTheirTotalsAndLeaveOutSeriesLeftEarly();
    void digitSpanNeedsFourInFiveOverTheLastTwentyTries_data();
    void digitSpanNeedsFourInFiveOverTheLastTwentyTries();
    void digitSpanIsFollowedDayByDay();
    void lengthTableCountsThisWeekAndTheLastTries();
    void weeksAreTheLastEightUpToToday();
};

void VoortgangscijfersTest::placeIsWrongWhereTheAnswerMissesItsDigit_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<QString>("fouteplaatsen"); // one character per place, x = wrong

    // The number is always 12345.
    QTest::newRow("right") << "12345"
                           << "-----";
    QTest::newRow("one digit changed") << "12945"
                                       << "--x--";
    QTest::newRow("two swapped") << "12354"
                                 << "---xx";
    // Places are compared from the left without realigning: in 1245 the 4 stands where 3 belongs,
    // the 5 where 4 belongs, and the last place is empty, so one omission makes three places
    // wrong.
    QTest::newRow("shorter: a middle digit left out") << "1245"
                                                      << "--xxx";
    QTest::newRow("shorter: the last digit left out") << "1234"
                                                      << "----x";
    // Only the number's own five places are looked at, so a surplus digit after them marks none
    // wrong.
    QTest::newRow("longer: a digit too many at the end") << "123456"
                                                         << "-----";
    QTest::newRow("longer: a digit slipped in") << "120345"
                                                << "--xxx";
    QTest::newRow("nothing typed") << ""
                                   << "xxxxx";
}

void VoortgangscijfersTest::placeIsWrongWhereTheAnswerMissesItsDigit()
{
    QFETCH(QString, antwoord);
    QFETCH(QString, fouteplaatsen);
    QString gezien;
    // All five places are gathered into one pattern, so a failure shows the whole row and not just
    // the first place that differs.
    for (int plaats = 0; plaats < 5; ++plaats)
        gezien += plaatsFout(QStringLiteral("12345"), antwoord, plaats) ? QLatin1Char('x')
                                                                        : QLatin1Char('-');
    QCOMPARE(gezien, fouteplaatsen);
}

void VoortgangscijfersTest::errorsByPlaceCountEveryTryPerLength()
{
    const auto fouten = foutenPerPlaats(VoortgangFixture::lottes());
    // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
    // one between macro arguments.
    QCOMPARE(fouten.keys(), (QList<int>{4, 5}));
    // Eight tries at four digits, only 5678 typed 5687 went wrong.
    QCOMPARE(fouten[4], (QList<PlaatsFouten>{{0, 8}, {0, 8}, {1, 8}, {1, 8}}));
    // Three tries at five digits: 1245 (shorter), nothing (time-out) and
    // 246801 (longer, every place right).
    QCOMPARE(fouten[5], (QList<PlaatsFouten>{{1, 3}, {1, 3}, {2, 3}, {2, 3}, {2, 3}}));
    QCOMPARE(fouten[4][2].aandeel(), 0.125);
}

void VoortgangscijfersTest::shareRightIsPerLengthAndDay()
{
    const auto juist = juistPerCijfers(VoortgangFixture::lottes());
    const QDate eerste(2026, 3, 2);
    const QDate tweede(2026, 3, 3);
    QCOMPARE(juist[4], (QList<DagAandeel>{{eerste, 2, 3}, {tweede, 5, 5}}));
    // The too long 246801 has no wrong place, yet is not a right answer, hence 0 of 3. The second
    // day had no tries at five digits and gets no entry, rather than one of 0 of 0.
    QCOMPARE(juist[5], (QList<DagAandeel>{{eerste, 0, 3}}));
    QVERIFY(juistPerCijfers({}).isEmpty());
}

void VoortgangscijfersTest::finishedSeriesCarryTheirTotalsAndLeaveOutSeriesLeftEarly()
{
    const QList<ReeksScore> reeksen = afgemaakteReeksen(VoortgangFixture::lottes());
    QCOMPARE(reeksen, (QList<ReeksScore>{{om(2, 16, 2), 101, 1, 3, 18, 2},
                                         {om(2, 16, 12), 102, 2, 3, 0, 0},
                                         {om(3, 9, 42), 104, 1, 3, 27, 3}}));
    // A series still being played, or left early, has no score yet.
    QVERIFY(afgemaakteReeksen(VoortgangFixture::zoes()).isEmpty());
}

void VoortgangscijfersTest::digitSpanNeedsFourInFiveOverTheLastTwentyTries_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<int>("span");

    // Sixteen of twenty is exactly the 80% needed; the next string has one more F and falls to
    // 75%.
    const QString twintig16 = QStringLiteral("JJJJFJJJJFJJJJFJJJJF");
    const QString twintig15 = QStringLiteral("JJJFFJJJJFJJJJFJJJJF");
    QTest::newRow("no tries") << QList<Oefenverslag>() << 0;
    QTest::newRow("four right of five") << pogingen({{5, "JJFJJ"}}) << 5;
    QTest::newRow("three right of five") << pogingen({{5, "JFFJJ"}}) << 0;
    QTest::newRow("four tries, all right, are too few") << pogingen({{4, "JJJJ"}}) << 0;
    QTest::newRow("sixteen of twenty") << pogingen({{6, twintig16}}) << 6;
    QTest::newRow("fifteen of twenty") << pogingen({{6, twintig15}}) << 0;
    // All thirty tries together would give 16 right, about 53%; the last twenty alone give 80%.
    QTest::newRow("older misses past the last twenty do not count")
        << pogingen({{6, QStringLiteral("FFFFFFFFFF") + twintig16}}) << 6;
    // The last twenty are fifteen right and five wrong, 75%, whatever came before them.
    QTest::newRow("a bad run at the end pulls it down")
        << pogingen({{6, QStringLiteral("JJJJJJJJJJJJJJJJJJJJFFFFF")}}) << 0;
    QTest::newRow("the longest qualifying length, past one that does not")
        << pogingen({{4, "JJJJJ"}, {5, "FFFFF"}, {6, "JJJJF"}}) << 6;
    QTest::newRow("a longer length that fails leaves the shorter")
        << pogingen({{4, "JJJJJ"}, {7, "JFJFJ"}}) << 4;
}

void VoortgangscijfersTest::digitSpanNeedsFourInFiveOverTheLastTwentyTries()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(int, span);
    QCOMPARE(cijferSpan(geschiedenis), span);
    // The table per length says "ready" by the same rule: the longest
    // length it calls sure is the span.
    int langsteZeker = 0;
    // The day passed here steers only the counts of the week; whether a length is sure rests on
    // its last tries.
    for (const CijfersStand& stand : standPerCijfers(geschiedenis, QDate(2026, 3, 5)))
        if (stand.zeker())
            langsteZeker = std::max(langsteZeker, stand.cijfers);
    QCOMPARE(langsteZeker, span);
}

void VoortgangscijfersTest::digitSpanIsFollowedDayByDay()
{
    // Day 1: three tries at four digits, too few; day 2: seven of eight.
    QCOMPARE(spanVerloop(VoortgangFixture::lottes()),
             (QList<SpanStand>{{QDate(2026, 3, 2), 0}, {QDate(2026, 3, 3), 4}}));
    // Day two counts the tries of day one as well, so the last entry of the course must equal the
    // span over the whole history.
    QCOMPARE(cijferSpan(VoortgangFixture::lottes()), 4);
}

void VoortgangscijfersTest::lengthTableCountsThisWeekAndTheLastTries()
{
    // On 9 March the week is 3 to 9 March: only Lotte's second day.
    QCOMPARE(standPerCijfers(VoortgangFixture::lottes(), QDate(2026, 3, 9)),
             (QList<CijfersStand>{{4, 5, 5, 7, 8}, {5, 0, 0, 0, 3}}));
    // Twenty-five tries: the last twenty count, not the first five misses.
    const QList<CijfersStand> standen =
        standPerCijfers(pogingen({{5, QStringLiteral("FFFFF") + QString(20, QLatin1Char('J'))}}),
                        QDate(2026, 3, 20));
    // None of these tries falls in the week up to 20 March, so its counts are 0 of 0, yet the
    // length is still sure.
    QCOMPARE(standen, (QList<CijfersStand>{{5, 0, 0, 20, 20}}));
    QVERIFY(standen.first().zeker());
}

void VoortgangscijfersTest::weeksAreTheLastEightUpToToday()
{
    // Weeks are seven-day stretches ending today, newest first, and one without play stays in the
    // list as 0 of 0. The second holds 2 March: 2 of 3 at four digits and 0 of 3 at five make 2 of
    // 6.
    const QList<WeekAandeel> weken = perWeek(VoortgangFixture::lottes(), QDate(2026, 3, 9));
    QCOMPARE(weken.size(), 8);
    QCOMPARE(weken[0], (WeekAandeel{QDate(2026, 3, 3), QDate(2026, 3, 9), 5, 5}));
    QCOMPARE(weken[1], (WeekAandeel{QDate(2026, 2, 24), QDate(2026, 3, 2), 2, 6}));
    QCOMPARE(weken[7], (WeekAandeel{QDate(2026, 1, 13), QDate(2026, 1, 19), 0, 0}));
    // Play longer ago than eight weeks is in none of them.
    int samen = 0;
    // Eight weeks up to 1 May begin on 7 March, after Lotte's last day of play, the 3rd.
    for (const WeekAandeel& week : perWeek(VoortgangFixture::lottes(), QDate(2026, 5, 1)))
        samen += week.totaal;
    QCOMPARE(samen, 0);
}

namespace
{

// A series of exercises of the given lengths, in one form.
QList<Oefenverslag> trap(qint64 reeks, const QList<int>& lengtes, bool vanzelf = true)
{
    QList<Oefenverslag> lijst;
    for (const int cijfers : lengtes) {
        // No time is set, so the order in the list is what tells how the lengths followed each
        // other.
        Oefenverslag v;
        v.cijfers = cijfers;
        v.vanzelf = vanzelf;
        v.reeks = reeks;
        lijst.append(v);
    }
    return lijst;
}

// Two series played in turns, exercise by exercise.
QList<Oefenverslag> omEnOm(const QList<Oefenverslag>& a, const QList<Oefenverslag>& b)
{
    QList<Oefenverslag> lijst;
    // Runs to the longer list's end; once the shorter is used up, the rest follows unbroken. Each
    // series keeps its own order.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size())
            lijst.append(a[i]);
        if (i < b.size())
            lijst.append(b[i]);
    }
    return lijst;
}

} // namespace

void VoortgangscijfersTest::vanzelfEstimateIsTheMeanLengthAtTheTurningPointsOfEachSeries_data()
{
    QTest::addColumn<QList<Oefenverslag>>("oefeningen");
    QTest::addColumn<double>("schatting"); // -1: none
    QTest::newRow("fixed lengths say nothing") << trap(1, {4, 5, 4, 5}, false) << -1.0;
    QTest::newRow("only going up: no turning point yet") << trap(1, {3, 3, 4, 4, 5}) << -1.0;
    // Turns at 5, 4 and 5 give 14 / 3; the 4 played twice at the trough counts once.
    QTest::newRow("up, down, up, down") << trap(1, {3, 3, 4, 4, 5, 4, 4, 5, 4}) << 14.0 / 3;
    QTest::newRow("a length held in between still turns") << trap(1, {4, 5, 5, 5, 4}) << 5.0;
    QTest::newRow("down and up again: the trough") << trap(1, {5, 4, 3, 3, 4}) << 3.0;
    // Read as one run, 3 6 4 5 5 4 would turn at 6, 4 and 5; taken apart, one series only rises
    // and the other only falls.
    QTest::newRow("series apart, never across")
        << omEnOm(trap(1, {3, 4, 5}), trap(2, {6, 5, 4})) << -1.0;
    // Each turning point weighs the same: 4, 5 and 6 give 5, where averaging the two series' means
    // would give 4.75.
    QTest::newRow("every series' turning points together")
        << trap(1, {3, 4, 3}) + trap(2, {6, 5, 6, 5}) << (4 + 5 + 6) / 3.0;
}

void VoortgangscijfersTest::vanzelfEstimateIsTheMeanLengthAtTheTurningPointsOfEachSeries()
{
    QFETCH(QList<Oefenverslag>, oefeningen);
    QFETCH(double, schatting);
    const std::optional<double> uit = Voortgangscijfers::vanzelfSchatting(oefeningen);
    // No length is negative, so -1 can stand for an empty result. QCOMPARE allows a tiny rounding
    // difference between doubles, which thirds need.
    QCOMPARE(uit.value_or(-1.0), schatting);
}

QTEST_GUILESS_MAIN(VoortgangscijfersTest)
#include "tst_voortgangscijfers.moc"
