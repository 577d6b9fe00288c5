// The summary in words and the span's text, on the hand-worked history.
#include "VoortgangFixture.h"
#include "Voortgangsamenvatting.h"

#include <QRegularExpression>
#include <QTest>

using namespace Voortgangsamenvatting;
using VoortgangFixture::om;

namespace
{

// Answers to numbers as (number, typed) pairs, all on one day.
QList<Oefenverslag> antwoorden(const QList<QPair<const char*, const char*>>& paren)
{
    QList<Oefenverslag> lijst;
    for (const auto& [nummer, antwoord] : paren) {
        // Counts from 1 and is also passed to om, so the pairs get different times in the order
        // they are listed.
        const int volgnummer = static_cast<int>(lijst.size()) + 1;
        lijst.append(VoortgangFixture::oefening(
            om(5, 10, volgnummer), QStringLiteral("Sem"), 1, 10, volgnummer, ReeksStand::Bezig, 1,
            QString::fromLatin1(nummer), QString::fromLatin1(antwoord), 5, 0, 0));
    }
    return lijst;
}

// Tries at one length: J right, F wrong, oldest first.
QList<Oefenverslag> pogingen(int cijfers, const QString& patroon)
{
    // The fixture takes a list of lengths with their patterns; this is the short way for a history
    // of one length.
    return VoortgangFixture::pogingen({{cijfers, patroon}});
}

// `juist` right answers out of `totaal` at one length on one day.
QList<Oefenverslag> opDag(const QDate& dag, int cijfers, int juist, int totaal)
{
    // The right answers come first and the wrong ones last, which matters to a rule that looks at
    // the latest tries. With 8 out of 10, tries 1 to 8 are right and 9 and 10 wrong, from 10:00:00
    // to 10:01:30. Number, answer and series keep their defaults.
    QList<Oefenverslag> lijst;
    for (int i = 0; i < totaal; ++i) {
        Oefenverslag v;
        v.tijdstip = QDateTime(dag, QTime(10, 0).addSecs(10 * i));
        v.naam = QStringLiteral("Bram");
        v.cijfers = cijfers;
        v.juist = i < juist;
        lijst.append(v);
    }
    return lijst;
}

const QDate bramsDag(2026, 3, 20);
// 28 days before bramsDag, so well outside the week that ends there: these rows are what the week
// is compared with.
const QDate vorigeMaand(2026, 2, 20);

} // namespace

// Most tests here come as a pair: the _data function fills a table of histories with the exact
// Dutch text expected, and the function of the same name runs once per row. The column names in
// addColumn and QFETCH have to match, types included. The day that counts as today is passed in,
// so the results do not depend on the clock.
class VoortgangsamenvattingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spanIsGivenPerFormInWordsThatNameIt_data();
    void spanIsGivenPerFormInWordsThatNameIt();
    void summaryTellsHowItGoes_data();
    void summaryTellsHowItGoes();
    void trendComparesTheSameNumberOfDigits_data();
    void trendComparesTheSameNumberOfDigits();
    void unsureSpanIsSaidInWordsNotAsUnknown();
    void errorsArePlacedWhereTwoThirdsOfThemAre_data();
    void errorsArePlacedWhereTwoThirdsOfThemAre();
    void unknownSpanSaysWhatIsStillNeeded_data();
    void unknownSpanSaysWhatIsStillNeeded();
    void lengthTableSaysReadyByTheSpansRule_data();
    void lengthTableSaysReadyByTheSpansRule();
    void answerMarksItsWrongDigits_data();
    void answerMarksItsWrongDigits();
};

void VoortgangsamenvattingTest::summaryTellsHowItGoes_data()
{
    QTest::addColumn<QDate>("vandaag");
    QTest::addColumn<QString>("tekst");
    // The opening and the closing sentence are the same in all rows: they cover the whole history,
    // and only the part between them depends on today's date.
    const QString begin = QStringLiteral("Lotte heeft 4 reeksen geoefend, samen 11 oefeningen. ");
    const QString einde = QStringLiteral(" Het langste nummer dat lukt heeft 4 cijfers. De fouten "
                                         "zitten vooral in de laatste twee cijfers.");
    // Day 1 (2 March): 2 of 6 right; day 2 (3 March): 5 of 5.
    QTest::newRow("better this week than before")
        << QDate(2026, 3, 9)
        << begin +
               QStringLiteral("De afgelopen week was 5 van de 5 goed (100%). Lotte oefent nu met "
                              "kortere nummers. Bij 4 cijfers: 5 van de 5, daarvoor 2 van de 3: "
                              "het gaat beter.") +
               einde;
    // The week is seven days with today included: on 8 March it starts on 2 March and takes in
    // both days, 2 + 5 = 7 right of 11, or 63.6%, rounded to 64. Nothing lies before it, so no
    // comparison follows. A day later 2 March falls out, as in the row above.
    QTest::newRow("everything this week") << QDate(2026, 3, 8)
                                          << begin +
                                                 QStringLiteral("De afgelopen week was 7 van de "
                                                                "11 goed (64%).") +
                                                 einde;
    // The week is now 14 to 20 March and holds nothing, so the same 7 of 11 is told as what came
    // before.
    QTest::newRow("nothing this week")
        << QDate(2026, 3, 20)
        << begin +
               QStringLiteral(
                   "De afgelopen week is er niet geoefend; daarvoor was 7 van de 11 goed "
                   "(64%).") +
               einde;
}

void VoortgangsamenvattingTest::summaryTellsHowItGoes()
{
    QFETCH(QDate, vandaag);
    QFETCH(QString, tekst);
    // Compares the whole text, so a changed space or full stop fails too.
    QCOMPARE(samenvatting(VoortgangFixture::lotte, VoortgangFixture::lottes(), vandaag), tekst);
}

// The verdict is given per length, since an overall percentage drops when the numbers get longer.
// In the first row 68 of 100 were right before and 11 of 20 now, yet 6 digits went from 17 of 30
// (57%) to 8 of 10 (80%), while 7 digits went from 50% to 30%.
void VoortgangsamenvattingTest::trendComparesTheSameNumberOfDigits_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<QString>("week");
    // Bram moved on to 6 and 7 digits: fewer right overall (55% against 68%),
    // but better at 6 digits than before.
    QTest::newRow("longer numbers are not worse")
        << opDag(vorigeMaand, 5, 36, 40) + opDag(vorigeMaand, 6, 17, 30) +
               opDag(vorigeMaand, 7, 15, 30) + opDag(bramsDag, 6, 8, 10) + opDag(bramsDag, 7, 3, 10)
        << QStringLiteral("De afgelopen week was 11 van de 20 goed (55%). Bram oefent nu met "
                          "langere nummers. Bij 6 cijfers: 8 van de 10, daarvoor 17 van de 30: het "
                          "gaat beter. Bij 7 cijfers: 3 van de 10, daarvoor 15 van de 30: het gaat "
                          "wat minder.");
    // 5 digits before and 6 now have no length in common, so the text gives no verdict, although
    // 90% went to 50%.
    QTest::newRow("a new length alone cannot be compared")
        << opDag(vorigeMaand, 5, 18, 20) + opDag(bramsDag, 6, 5, 10)
        << QStringLiteral("De afgelopen week was 5 van de 10 goed (50%). Bram oefent nu met "
                          "langere nummers. Met deze lengte is daarvoor niet geoefend: of het "
                          "beter gaat, is nog niet te zeggen.");
    // Five points either way is a change, four is not: 50% before.
    const QList<Oefenverslag> daarvoor = opDag(vorigeMaand, 4, 10, 20);
    // Builds one row against the same earlier 10 of 20. The counts are chosen to give whole
    // percentages, so the integer division below agrees with a rounded one.
    const auto rij = [&](const char* naam, int juist, int totaal, const char* oordeel) {
        QTest::newRow(naam) << daarvoor + opDag(bramsDag, 4, juist, totaal)
                            << QStringLiteral("De afgelopen week was %1 van de %2 goed (%3%). Bij "
                                              "4 cijfers: %1 van de %2, daarvoor 10 van de 20: %4.")
                                   .arg(juist)
                                   .arg(totaal)
                                   .arg(100 * juist / totaal)
                                   .arg(QLatin1String(oordeel));
    };
    // 55% against 50%, exactly on the bound.
    rij("+5 points", 11, 20, "het gaat beter");
    // 54%. This takes 50 tries, because with 20 one answer is already worth 5 points.
    rij("+4 points", 27, 50, "het gaat even goed");
    // 45%, the same bound downwards; 23 of 50 in the next row is 46% and still counts as equal.
    rij("-5 points", 9, 20, "het gaat wat minder");
    rij("-4 points", 23, 50, "het gaat even goed");
}

void VoortgangsamenvattingTest::trendComparesTheSameNumberOfDigits()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(QString, week);
    const QString tekst = samenvatting(QStringLiteral("Bram"), geschiedenis, bramsDag);
    // The end of the opening sentence before it and the space after it pin the week's part on both
    // sides, so nothing extra can stand between the opening and the verdicts.
    QVERIFY2(tekst.contains(QStringLiteral(" oefeningen. ") + week + QLatin1Char(' ')),
             qPrintable(tekst));
}

void VoortgangsamenvattingTest::unsureSpanIsSaidInWordsNotAsUnknown()
{
    // 254 exercises at four digits, 14 of the last 20 right: the span is not
    // unknown, four digits just do not always succeed yet.
    const QList<Oefenverslag> geschiedenis =
        pogingen(4, QString(234, QLatin1Char('J')) + QStringLiteral("JJJJJJJFFJJJFFJJJFFJ"));
    // The last twenty tries hold 14 J and 6 F. Four fifths of 20 is 16, so two are missing,
    // however many of the 234 before them were right.
    const QString tekst = samenvatting(QStringLiteral("Anna"), geschiedenis, QDate(2026, 3, 5));
    QVERIFY2(
        tekst.contains(QStringLiteral(" 4 cijfers lukt nog niet altijd: 14 van de laatste 20 goed, "
                                      "16 nodig. ")),
        qPrintable(tekst));
    QVERIFY(!tekst.contains(QStringLiteral("niet bekend")));
    QCOMPARE(spanTekst(geschiedenis),
             QStringLiteral("Cijferspan: 4 cijfers lukt nog niet altijd: 14 van de laatste 20 "
                            "goed, 16 nodig"));
    // The heading is the same statement without the counts.
    QCOMPARE(spanKop(geschiedenis), QStringLiteral("Cijferspan: 4 cijfers lukt nog niet altijd"));
}

void VoortgangsamenvattingTest::lengthTableSaysReadyByTheSpansRule_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<QString>("rij");
    // All on 5 March 2026, the day "this week" ends.
    QTest::newRow("too few tries") << pogingen(4, QStringLiteral("JJJ"))
                                   << "4 cijfers: 100% (3 van 3); Klaar voor 5? nog niet: 3 keer "
                                      "geoefend, 5 nodig";
    // The two halves of the row count differently: the percentage takes all tries of the week, 234
    // + 14 = 248 of 254, and the readiness only the last 20.
    QTest::newRow("fourteen of the last twenty, as the span says")
        << pogingen(4, QString(234, QLatin1Char('J')) + QStringLiteral("JJJJJJJFFJJJFFJJJFFJ"))
        << "4 cijfers: 98% (248 van 254); Klaar voor 5? nog niet: 14 van de laatste 20 goed, 16 "
           "nodig";
    // Five tries is the least that counts and 4 of 5 is exactly four fifths, so this row sits on
    // both bounds.
    QTest::newRow("four of five") << pogingen(5, QStringLiteral("JJFJJ"))
                                  << "5 cijfers: 80% (4 van 5); Klaar voor 6? ja";
    // With 7 as the longest length there is no next one to be ready for, so the question itself
    // changes.
    QTest::newRow("the longest numbers have nothing after them")
        << pogingen(7, QStringLiteral("JJJJJ")) << "7 cijfers: 100% (5 van 5); Lukt 7 zeker? ja";
    // Readiness does not expire with the week: 4 of 5 a month ago still says yes, while the week's
    // half is empty.
    QTest::newRow("not played this week")
        << opDag(vorigeMaand, 6, 4, 5) << "6 cijfers: niet geoefend; Klaar voor 7? ja";
}

void VoortgangsamenvattingTest::lengthTableSaysReadyByTheSpansRule()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(QString, rij);
    const auto standen = Voortgangscijfers::standPerCijfers(geschiedenis, QDate(2026, 3, 5));
    // Each history uses one length, so exactly one row may come back; the lines below rely on
    // standen[0].
    QCOMPARE(standen.size(), 1);
    // The last three texts go in with a single arg call, so a percent sign inside them, as in
    // "100% (3 van 3)", can't be taken for a place marker.
    QCOMPARE(QStringLiteral("%1 cijfers: %2; %3 %4")
                 .arg(standen[0].cijfers)
                 .arg(dezeWeekTekst(standen[0]), klaarVraag(standen[0].cijfers),
                      klaarAntwoord(standen[0])),
             rij);
}

void VoortgangsamenvattingTest::errorsArePlacedWhereTwoThirdsOfThemAre_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<int>("plek");
    QTest::newRow("all right") << antwoorden({{"1234", "1234"}}) << int(Foutplek::Geen);
    // Both answers are wrong, but without a typed digit there is nothing to place, so the result
    // is the same as for no errors.
    QTest::newRow("time ran out with nothing typed: no place")
        << antwoorden({{"1234", ""}, {"5678", ""}}) << int(Foutplek::Geen);
    // Errors in the last digit also lie in the last two; the narrower place is the one expected.
    QTest::newRow("the last digit")
        << antwoorden({{"1234", "1235"}, {"56789", "56788"}}) << int(Foutplek::LaatsteCijfer);
    QTest::newRow("the first digit")
        << antwoorden({{"1234", "2234"}, {"5678", "6678"}}) << int(Foutplek::EersteCijfer);
    // Place by place the answers differ at 3 and 4, at 4 and 5, and at 4. The last digit has 3 of
    // these 5, or 60%, which is under two thirds; the last two digits have all 5.
    QTest::newRow("the last two, over lengths")
        << antwoorden({{"1234", "1243"}, {"56789", "56798"}, {"1234", "1235"}})
        << int(Foutplek::LaatsteTwee);
    // The first digit has 2 of the 4 differing places, only half, so the wider place is expected.
    QTest::newRow("the first two")
        << antwoorden({{"1234", "2134"}, {"5678", "6578"}}) << int(Foutplek::EersteTwee);
    // The differences are at 3 and 4, then at 4 and 5. None is in the first two digits and one of
    // the four is in the last two.
    QTest::newRow("the middle") << antwoorden({{"123456", "124356"}, {"123456", "123546"}})
                                << int(Foutplek::Midden);
    // One difference at each of the places 1 to 4: a single digit has a quarter of them and a pair
    // at most half, so no place reaches two thirds.
    QTest::newRow("spread")
        << antwoorden({{"1234", "2234"}, {"1234", "1334"}, {"1234", "1244"}, {"1234", "1235"}})
        << int(Foutplek::Verspreid);
}

void VoortgangsamenvattingTest::errorsArePlacedWhereTwoThirdsOfThemAre()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(int, plek);
    QCOMPARE(int(waarFouten(geschiedenis)), plek);
}

void VoortgangsamenvattingTest::unknownSpanSaysWhatIsStillNeeded_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("known") << VoortgangFixture::lottes() << QStringLiteral("Cijferspan: 4 cijfers");
    QTest::newRow("nothing played")
        << QList<Oefenverslag>() << QStringLiteral("Cijferspan: nog niet bekend");
    // Five tries are needed before a length is judged: 5 - 3 = 2 more.
    QTest::newRow("too few tries")
        << pogingen(5, QStringLiteral("JJF"))
        << QStringLiteral(
               "Cijferspan: nog niet bekend. 5 cijfers: 2 van de 3 goed, nog 2 keer oefenen nodig");
    // Four fifths of 7 is 5.6, rounded up to 6, and 5 are right. Below twenty tries all of them
    // count, so the text leaves out "laatste".
    QTest::newRow("seven tries: four fifths rounded up")
        << pogingen(5, QStringLiteral("JJFJJFJ"))
        << QStringLiteral("Cijferspan: 5 cijfers lukt nog niet altijd: 5 van de 7 goed, 6 nodig");
    // The five right answers at the start fall outside the last twenty. Those are four times
    // JJJFF, so 12 right where 16 are needed.
    QTest::newRow("the last twenty")
        << pogingen(5, QStringLiteral("JJJJJ") + QStringLiteral("JJJFFJJJFFJJJFFJJJFF"))
        << QStringLiteral(
               "Cijferspan: 5 cijfers lukt nog niet altijd: 12 van de laatste 20 goed, 16 nodig");
}

void VoortgangsamenvattingTest::unknownSpanSaysWhatIsStillNeeded()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(QString, tekst);
    QCOMPARE(spanTekst(geschiedenis), tekst);
}

void VoortgangsamenvattingTest::answerMarksItsWrongDigits_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<QString>("gemarkeerd"); // * before a marked character
    QTest::addColumn<QString>("woorden");
    // The number is always 12345.
    QTest::newRow("right") << "12345"
                           << "12345"
                           << "12345: goed";
    // Places are compared one by one, so a swap counts as two wrong digits.
    QTest::newRow("two swapped") << "12354"
                                 << "123*5*4"
                                 << "12354: fout op plaats 4 en 5";
    // No attempt is made to line the digits up again: place 3 has 4 for 3, place 4 has 5 for 4,
    // and place 5 has nothing, shown as an underscore.
    QTest::newRow("one left out: the rest shifts, the end is missing")
        << "1245"
        << "12*4*5*_"
        << "1245: fout op plaats 3, 4 en 5";
    // A digit past the end is marked, but has no place in the number, so the words count it
    // instead.
    QTest::newRow("one too many at the end") << "123456"
                                             << "12345*6"
                                             << "123456: fout: 1 cijfer te veel";
    QTest::newRow("nothing typed") << ""
                                   << "niets getypt"
                                   << "niets getypt";
    // Three typed characters and two missing ones. In the HTML each character is escaped within
    // its own mark, so it can't act as a tag; the plain words keep it as typed.
    QTest::newRow("markup typed stays text") << "<b>"
                                             << "*&lt;*b*&gt;*_*_"
                                             << "<b>: fout op plaats 1, 2, 3, 4 en 5";
}

void VoortgangsamenvattingTest::answerMarksItsWrongDigits()
{
    QFETCH(QString, antwoord);
    QFETCH(QString, gemarkeerd);
    QFETCH(QString, woorden);
    const QString nummer = QStringLiteral("12345");
    QString html = antwoordGemarkeerd(nummer, antwoord);
    // The whole run of opening tags becomes one star. If the colour or the nesting changes, the
    // run no longer matches and the leftover tags fail the comparison.
    html.replace(QRegularExpression(QStringLiteral("<b><u><font color=\"#C00000\">")),
                 QStringLiteral("*"));
    html.remove(QStringLiteral("</font></u></b>"));
    html.remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>"));
    QCOMPARE(html, gemarkeerd);
    QCOMPARE(antwoordInWoorden(nummer, antwoord), woorden);
}

namespace
{

// Works on its own copy of the list, so a history shared between rows, such as vijfGoed, keeps its
// form.
QList<Oefenverslag> inVorm(QList<Oefenverslag> lijst, bool vanzelf, bool achterstevoren,
                           bool luisteren)
{
    for (Oefenverslag& v : lijst) {
        v.vanzelf = vanzelf;
        v.achterstevoren = achterstevoren;
        v.luisteren = luisteren;
    }
    return lijst;
}

} // namespace

void VoortgangsamenvattingTest::spanIsGivenPerFormInWordsThatNameIt_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<QString>("tekst");
    const QList<Oefenverslag> vijfGoed = pogingen(5, QStringLiteral("JJJJJ"));
    // With one form in the history, and that the game's own, the text does not name the form.
    QTest::newRow("the game's own form alone: as ever")
        << vijfGoed << QStringLiteral("Cijferspan: 5 cijfers");
    // The backwards tries stand first in the list, so the order of the lines has to come from the
    // form and not from the history.
    QTest::newRow("forward and backwards apart, forward first")
        << inVorm(pogingen(4, QStringLiteral("JJJJJ")), false, true, false) + vijfGoed
        << QStringLiteral("Cijferspan vooruit, gezien: 5 cijfers\n"
                          "Cijferspan achterstevoren, gezien: 4 cijfers");
    // Heard with the length following: 3 3 4 4 5 4 4 5 4 turns at 5, 4 and 5.
    QList<Oefenverslag> trap = VoortgangFixture::pogingen({{3, QStringLiteral("JJ")},
                                                           {4, QStringLiteral("JJ")},
                                                           {5, QStringLiteral("F")},
                                                           {4, QStringLiteral("JJ")},
                                                           {5, QStringLiteral("F")},
                                                           {4, QStringLiteral("J")}});
    // One series number for all, so the changing lengths count as one run and its turning points
    // can be found.
    for (Oefenverslag& v : trap)
        v.reeks = 7;
    // The estimate is the mean of the turning points, (5 + 4 + 5) / 3 = 4.67, written as 4,7. The
    // span goes by its own rule: 4 digits has 5 of 5 right, 5 digits 0 of 2.
    QTest::newRow("heard with Vanzelf: the estimate beside the span")
        << inVorm(trap, true, false, true)
        << QStringLiteral("Cijferspan vooruit, gehoord: 4 cijfers; met Vanzelf ongeveer 4,7 "
                          "cijfers");
}

void VoortgangsamenvattingTest::spanIsGivenPerFormInWordsThatNameIt()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(QString, tekst);
    QCOMPARE(spanTekstPerVorm(geschiedenis), tekst);
}

// Only texts and numbers are tested here, so an application without a GUI will do.
QTEST_GUILESS_MAIN(VoortgangsamenvattingTest)
#include "tst_voortgangsamenvatting.moc"
