// The rules of the exercise forms beside the game's own: the length that
// follows the child, its points and top-10 level, the reversed check and the
// schedule of a heard number.
#include "Oefenvorm.h"
#include "Spelregels.h"

#include <QTest>

#include <map>
#include <random>

using namespace Vormregels;

namespace
{
// How likely a simulated child answers a number of each length right.
using Kansen = std::map<int, double>;

// The length (with a fraction) at which the child is right 70 % of the time.
double lengteBijZeventigProcent(const Kansen& kansen)
{
    // Looks for the first pair of neighbouring lengths between which the chance drops below 0.7.
    // Each length from shortest to longest needs an entry in the table, because `at` throws on a
    // missing key.
    for (int cijfers = kortsteLengte; cijfers < langsteLengte; ++cijfers) {
        const double hier = kansen.at(cijfers);
        const double volgend = kansen.at(cijfers + 1);
        // The two tests together make `hier - volgend` greater than zero, so the division is
        // sound. With 0.8 at 4 digits and 0.5 at 5, the result is 4 + 0.1 / 0.3, about 4.33.
        if (hier >= 0.7 && volgend < 0.7)
            return cijfers + (hier - 0.7) / (hier - volgend);
    }
    // A table that stays at 0.7 or above has no crossing and gives the longest length.
    return langsteLengte;
}
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with `_data` fills in. The
// two names must stay equal, and so must the column names and types that QFETCH asks for.
class OefenvormTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lengthFollowsTheAnswers_data();
    void lengthFollowsTheAnswers();
    void startLengthComesFromTheSpan_data();
    void startLengthComesFromTheSpan();
    void pointsFollowTheLengthOfEachNumber_data();
    void pointsFollowTheLengthOfEachNumber();
    void topTenLevelIsThatOfTheLongestRightNumber_data();
    void topTenLevelIsThatOfTheLongestRightNumber();
    void numbersOfEveryFollowingLengthAreDrawn_data();
    void numbersOfEveryFollowingLengthAreDrawn();
    void backwardsCheckComparesWithTheReversedNumber_data();
    void backwardsCheckComparesWithTheReversedNumber();
    void heardNumberSpeaksOneDigitASecondThenCountsDown();
    void followingGameScoresEachNumberByItsLength();
    void fixedGameKeepsItsOwnLevel();
    void simulatedChildSettlesNearItsSeventyPercentLength_data();
    void simulatedChildSettlesNearItsSeventyPercentLength();
};

void OefenvormTest::lengthFollowsTheAnswers_data()
{
    // The answers in order ('+' right, '-' wrong) and the length of every
    // number drawn, the first included.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("antwoorden");
    QTest::addColumn<QList<int>>("lengtes");
    QTest::newRow("two right make it one longer")
        << 4 << QStringLiteral("++") << QList<int>{4, 4, 5};
    QTest::newRow("one wrong makes it one shorter") << 5 << QStringLiteral("-") << QList<int>{5, 4};
    // Were the first right answer still counted after the miss, the third answer would already
    // lift 4 to 5.
    QTest::newRow("a wrong answer breaks the row of right ones")
        << 5 << QStringLiteral("+-++") << QList<int>{5, 5, 4, 4, 5};
    // The step up uses up the row: the third right answer leaves the length at 4 and only the
    // fourth makes it 5.
    QTest::newRow("the row starts again at the new length")
        << 3 << QStringLiteral("++++") << QList<int>{3, 3, 4, 4, 5};
    QTest::newRow("never shorter than three")
        << 3 << QStringLiteral("--+-") << QList<int>{3, 3, 3, 3, 3};
    // Right answers at nine are not saved up: after three of them at that length a single miss
    // still goes straight to 8.
    QTest::newRow("never longer than nine")
        << 8 << QStringLiteral("+++++-") << QList<int>{8, 8, 9, 9, 9, 9, 8};
    QTest::newRow("right after a step down counts from one")
        << 6 << QStringLiteral("+-+-") << QList<int>{6, 6, 5, 5, 4};
}

void OefenvormTest::lengthFollowsTheAnswers()
{
    QFETCH(int, start);
    QFETCH(QString, antwoorden);
    QFETCH(QList<int>, lengtes);
    // Starts with no right answer counted, so the first step up takes two.
    Lengtestand stand{start, 0};
    // The starting length goes in before any answer, so the list is one longer than the answers:
    // "++" gives three lengths.
    QList<int> getrokken{stand.cijfers};
    for (const QChar antwoord : antwoorden) {
        stand = naAntwoord(stand, antwoord == QLatin1Char('+'));
        getrokken.append(stand.cijfers);
    }
    QCOMPARE(getrokken, lengtes);
}

void OefenvormTest::startLengthComesFromTheSpan_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("expected");
    // A span of 0 stands for a child without history and ends at the same lower bound as a span of
    // 2.
    QTest::newRow("no history") << 0 << 3;
    QTest::newRow("span 5") << 5 << 5;
    QTest::newRow("span 2 is still three") << 2 << 3;
    QTest::newRow("span 9") << 9 << 9;
    QTest::newRow("a span above nine starts at nine") << 11 << 9;
}

void OefenvormTest::startLengthComesFromTheSpan()
{
    QFETCH(int, span);
    QFETCH(int, expected);
    QCOMPARE(startLengte(span), expected);
}

void OefenvormTest::pointsFollowTheLengthOfEachNumber_data()
{
    QTest::addColumn<int>("cijfers");
    QTest::addColumn<int>("tijdOver");
    QTest::addColumn<int>("expected");
    QTest::newRow("3 digits earn only the seconds") << 3 << 6 << 6;
    QTest::newRow("3 digits at time-out earn nothing") << 3 << 0 << 0;
    // From here on the points are the digits less three, plus the seconds left: 4 digits with 6
    // seconds give 1 + 6 = 7, and 9 digits with 10 seconds give 6 + 10 = 16.
    QTest::newRow("4 digits as the level table") << 4 << 6 << 7;
    QTest::newRow("7 digits as the level table") << 7 << 9 << 13;
    QTest::newRow("8 digits earn 5") << 8 << 2 << 7;
    QTest::newRow("9 digits earn 6") << 9 << 10 << 16;
}

void OefenvormTest::pointsFollowTheLengthOfEachNumber()
{
    QFETCH(int, cijfers);
    QFETCH(int, tijdOver);
    QFETCH(int, expected);
    // Starting from a score of 0 makes the result the points of this one answer.
    QCOMPARE(Spelregels::puntenNaJuistAntwoord(0, Spelregels::niveauVoorCijfers(cijfers), tijdOver),
             expected);
}

void OefenvormTest::topTenLevelIsThatOfTheLongestRightNumber_data()
{
    QTest::addColumn<int>("langsteJuist");
    QTest::addColumn<int>("expected");
    // Nothing right and three digits right share level 0; from there each further digit is one
    // level higher.
    QTest::newRow("none right yet") << 0 << 0;
    QTest::newRow("three digits") << 3 << 0;
    QTest::newRow("five digits") << 5 << 2;
    QTest::newRow("seven digits") << 7 << 4;
    QTest::newRow("nine digits") << 9 << 6;
}

void OefenvormTest::topTenLevelIsThatOfTheLongestRightNumber()
{
    QFETCH(int, langsteJuist);
    QFETCH(int, expected);
    QCOMPARE(niveauVoorTop10(langsteJuist), expected);
}

void OefenvormTest::numbersOfEveryFollowingLengthAreDrawn_data()
{
    QTest::addColumn<int>("cijfers");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("expected"); // empty: the attempt is refused
    // The rows fit a number made as the whole part of r times 10 to the power of the digits, plus
    // 1. Here that is 1, which is too short for three digits.
    QTest::newRow("3 digits, r 0 is refused") << 3 << 0.0 << QString();
    // 0.0999 gives 99 + 1 = 100, the smallest number that still has three digits.
    QTest::newRow("3 digits, lowest") << 3 << 0.0999 << QStringLiteral("100");
    QTest::newRow("3 digits, highest") << 3 << 0.9989 << QStringLiteral("999");
    QTest::newRow("8 digits, lowest") << 8 << 0.1 << QStringLiteral("10000001");
    QTest::newRow("9 digits, highest") << 9 << 0.9999999989 << QStringLiteral("999999999");
    // The whole part is 999999999, and the 1 added makes it 1000000000, one digit too many.
    QTest::newRow("9 digits, a tenth digit is refused") << 9 << 0.999999999999 << QString();
}

void OefenvormTest::numbersOfEveryFollowingLengthAreDrawn()
{
    QFETCH(int, cijfers);
    QFETCH(double, r);
    QFETCH(QString, expected);
    const Spelregels::NummerPoging poging = Spelregels::probeerNummer(r, cijfers);
    // A refused attempt holds no text, so it is turned into the empty string that the table uses
    // for it.
    QCOMPARE(poging.tekst.value_or(QString()), expected);
}

void OefenvormTest::backwardsCheckComparesWithTheReversedNumber_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<bool>("achterstevoren");
    QTest::addColumn<bool>("juist");
    QTest::newRow("forwards, as shown") << "4721"
                                        << "4721" << false << true;
    QTest::newRow("forwards, reversed is wrong") << "4721"
                                                 << "1274" << false << false;
    QTest::newRow("backwards, reversed") << "4721"
                                         << "1274" << true << true;
    QTest::newRow("backwards, as shown is wrong") << "4721"
                                                  << "4721" << true << false;
    QTest::newRow("backwards, a palindrome either way") << "12321"
                                                        << "12321" << true << true;
    // The answer is compared as text: 300 reversed is "003", with its zeros in front.
    QTest::newRow("backwards, a leading zero counts") << "300"
                                                      << "003" << true << true;
    // As numbers 3 and 003 would be equal; this row keeps the check from becoming a comparison of
    // values.
    QTest::newRow("backwards, the zeros left off") << "300"
                                                   << "3" << true << false;
    QTest::newRow("backwards, nothing typed") << "456"
                                              << "" << true << false;
    // The reversed number is 56789, so a correct beginning alone is not enough.
    QTest::newRow("backwards, one digit short") << "98765"
                                                << "5678" << true << false;
}

void OefenvormTest::backwardsCheckComparesWithTheReversedNumber()
{
    QFETCH(QString, nummer);
    QFETCH(QString, antwoord);
    QFETCH(bool, achterstevoren);
    QFETCH(bool, juist);
    QCOMPARE(isJuist(antwoord, nummer, achterstevoren), juist);
}

void OefenvormTest::heardNumberSpeaksOneDigitASecondThenCountsDown()
{
    // The zero inside the number must get its own second like any other digit. The flag is true
    // for the last digit only, and the countdown starts one second after that digit begins: 4
    // digits, 4000 ms.
    const Luisterplan plan = luisterplan(QStringLiteral("4071"));
    const QList<Uitspraak> verwacht{
        {0, 4, false}, {1000, 0, false}, {2000, 7, false}, {3000, 1, true}};
    QCOMPARE(plan.cijfers, verwacht);
    QCOMPARE(plan.aftelStartMs, 4000);

    const Luisterplan lang = luisterplan(QStringLiteral("987654321"));
    QCOMPARE(lang.cijfers.size(), 9);
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    QCOMPARE(lang.cijfers.last(), (Uitspraak{8000, 1, true}));
    QCOMPARE(lang.aftelStartMs, 9000);
}

void OefenvormTest::followingGameScoresEachNumberByItsLength()
{
    Vormspel spel({Lengtekeuze::Vanzelf, true, false}, 4);
    QVERIFY(spel.volgtHetKind());
    // The 2 passed in is the level of the game's own form. A following game leaves it aside and
    // reports 0 until a number is answered right.
    QCOMPARE(spel.niveauVoorTop10(2), 0);
    // Right at 4, right at 4, wrong at 5, right at 4: the top 10 keeps the
    // level of 4 digits, not of the 5 that were missed.
    const struct {
        bool juist;
        int cijfers;
        int niveau;
    } stappen[] = {{true, 4, 1}, {true, 4, 1}, {false, 5, 2}, {true, 4, 1}};
    // The length is asked before the answer is judged, since judging moves it. Two right at 4 give
    // 5, and the miss there brings it back to 4.
    for (const auto& stap : stappen) {
        QCOMPARE(spel.volgendeCijfers(), stap.cijfers);
        QCOMPARE(spel.niveauVoorPunten(stap.cijfers, 2), stap.niveau);
        spel.beoordeeld(stap.cijfers, stap.juist);
    }
    QCOMPARE(spel.niveauVoorTop10(2), 1);
    // Only one right answer has been given since the miss, so the length has not risen yet.
    QCOMPARE(spel.volgendeCijfers(), 4);
    // This is the second right answer in a row at 4, which makes 5 the next length; the right
    // answer at 5 then lifts the top-10 level from 1 to 2.
    spel.beoordeeld(4, true);
    spel.beoordeeld(5, true);
    QCOMPARE(spel.niveauVoorTop10(2), 2);
}

void OefenvormTest::fixedGameKeepsItsOwnLevel()
{
    // Backwards with a fixed length: points and the top 10 as in the game's
    // own form, whatever length the panel draws meanwhile.
    Vormspel spel({Lengtekeuze::Vast, true, false}, 6);
    QVERIFY(!spel.volgtHetKind());
    // Seven digits would count as level 4 in a following game, so a result of 2 shows that the
    // passed level is used.
    spel.beoordeeld(7, true);
    QCOMPARE(spel.niveauVoorPunten(7, 2), 2);
    QCOMPARE(spel.niveauVoorTop10(2), 2);
}

void OefenvormTest::simulatedChildSettlesNearItsSeventyPercentLength_data()
{
    // The alias is needed for QFETCH as well: the comma in the full map type would split the
    // macro's arguments.
    QTest::addColumn<Kansen>("kansen");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("minsteKinderen"); // of 100
    // The chance crosses 0.7 between 4 and 5 digits, at about 4.33, so a start at 3 climbs towards
    // it and a start at 6 comes down.
    const Kansen jong{{3, 0.95}, {4, 0.8}, {5, 0.5}, {6, 0.25}, {7, 0.1}, {8, 0.04}, {9, 0.01}};
    // Here the crossing lies at 7 + 0.05 / 0.25 = 7.2, above both starting lengths.
    const Kansen ouder{{3, 0.99}, {4, 0.99}, {5, 0.97}, {6, 0.9}, {7, 0.75}, {8, 0.5}, {9, 0.2}};
    QTest::newRow("young child without history") << jong << 0 << 97;
    QTest::newRow("young child with a span of 6") << jong << 6 << 97;
    QTest::newRow("older child without history") << ouder << 0 << 90;
    QTest::newRow("older child with a span of 6") << ouder << 6 << 90;
}

void OefenvormTest::simulatedChildSettlesNearItsSeventyPercentLength()
{
    // Over 30 answers, the mean length of the last 20 lies within one digit
    // of the length where the child is right 70 % of the time; a child is
    // chance, so the rule is asked of nearly every child of a hundred.
    QFETCH(Kansen, kansen);
    QFETCH(int, span);
    QFETCH(int, minsteKinderen);
    const double doel = lengteBijZeventigProcent(kansen);
    int dichtbij = 0;
    for (unsigned kind = 1; kind <= 100; ++kind) {
        // The child's number is the seed, so a run repeats the same hundred children with the same
        // library and a failure can be reproduced.
        std::mt19937 toeval(kind);
        std::uniform_real_distribution<double> r(0.0, 1.0);
        Lengtestand stand{startLengte(span), 0};
        double som = 0;
        for (int antwoord = 1; antwoord <= 30; ++antwoord) {
            // The first ten answers are left out to give the length time to settle: from 3 to 7
            // digits takes at least eight right answers.
            if (antwoord > 10)
                som += stand.cijfers;
            // A draw below the chance for the current length counts as right, so the chance shifts
            // along with the length. The length was added to the sum above, before this step
            // changes it.
            stand = naAntwoord(stand, r(toeval) < kansen.at(stand.cijfers));
        }
        // The sum covers answers 11 to 30, hence the division by 20.
        if (std::abs(som / 20 - doel) <= 1.0)
            ++dichtbij;
    }
    QVERIFY2(dichtbij >= minsteKinderen,
             qPrintable(QStringLiteral("%1 of 100 children near %2").arg(dichtbij).arg(doel)));
}

// No application object is made, as these rules are tested without a window or event loop.
QTEST_APPLESS_MAIN(OefenvormTest)
#include "tst_oefenvorm.moc"
