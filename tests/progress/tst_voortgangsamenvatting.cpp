// The summary in words and the span's text, on the hand-worked history.
#include "VoortgangFixture.h"
#include "Voortgangsamenvatting.h"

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
    return VoortgangFixture::pogingen({{cijfers, patroon}});
}

} // namespace

class VoortgangsamenvattingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void summaryTellsHowItGoes_data();
    void summaryTellsHowItGoes();
    void errorsArePlacedWhereTwoThirdsOfThemAre_data();
    void errorsArePlacedWhereTwoThirdsOfThemAre();
    void unknownSpanSaysWhatIsStillNeeded_data();
    void unknownSpanSaysWhatIsStillNeeded();
};

void VoortgangsamenvattingTest::summaryTellsHowItGoes_data()
{
    QTest::addColumn<QDate>("vandaag");
    QTest::addColumn<QString>("tekst");
    const QString begin = QStringLiteral("Lotte heeft 4 reeksen geoefend, samen 11 oefeningen. ");
    const QString einde = QStringLiteral(" Het langste nummer dat lukt heeft 4 cijfers. De fouten "
                                         "zitten vooral in de laatste twee cijfers.");
    // Day 1 (2 March): 2 of 6 right; day 2 (3 March): 5 of 5.
    QTest::newRow("better this week than before")
        << QDate(2026, 3, 9)
        << begin +
               QStringLiteral("De afgelopen week was 5 van de 5 goed (100%), daarvoor 2 van de 6 "
                              "(33%): het gaat beter.") +
               einde;
    QTest::newRow("everything this week") << QDate(2026, 3, 8)
                                          << begin +
                                                 QStringLiteral("De afgelopen week was 7 van de "
                                                                "11 goed (64%).") +
                                                 einde;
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
    QCOMPARE(samenvatting(VoortgangFixture::lotte, VoortgangFixture::lottes(), vandaag), tekst);
}

void VoortgangsamenvattingTest::errorsArePlacedWhereTwoThirdsOfThemAre_data()
{
    QTest::addColumn<QList<Oefenverslag>>("geschiedenis");
    QTest::addColumn<int>("plek");
    QTest::newRow("all right") << antwoorden({{"1234", "1234"}}) << int(Foutplek::Geen);
    QTest::newRow("time ran out with nothing typed: no place")
        << antwoorden({{"1234", ""}, {"5678", ""}}) << int(Foutplek::Geen);
    QTest::newRow("the last digit")
        << antwoorden({{"1234", "1235"}, {"56789", "56788"}}) << int(Foutplek::LaatsteCijfer);
    QTest::newRow("the first digit")
        << antwoorden({{"1234", "2234"}, {"5678", "6678"}}) << int(Foutplek::EersteCijfer);
    QTest::newRow("the last two, over lengths")
        << antwoorden({{"1234", "1243"}, {"56789", "56798"}, {"1234", "1235"}})
        << int(Foutplek::LaatsteTwee);
    QTest::newRow("the first two")
        << antwoorden({{"1234", "2134"}, {"5678", "6578"}}) << int(Foutplek::EersteTwee);
    QTest::newRow("the middle") << antwoorden({{"123456", "124356"}, {"123456", "123546"}})
                                << int(Foutplek::Midden);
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
    QTest::newRow("too few tries")
        << pogingen(5, QStringLiteral("JJF"))
        << QStringLiteral(
               "Cijferspan: nog niet bekend. 5 cijfers: 2 van de 3 goed, nog 2 keer oefenen nodig");
    QTest::newRow("seven tries: four fifths rounded up")
        << pogingen(5, QStringLiteral("JJFJJFJ"))
        << QStringLiteral("Cijferspan: nog niet bekend. 5 cijfers: 5 van de 7 goed, 6 nodig");
    QTest::newRow("the last twenty")
        << pogingen(5, QStringLiteral("JJJJJ") + QStringLiteral("JJJFFJJJFFJJJFFJJJFF"))
        << QStringLiteral(
               "Cijferspan: nog niet bekend. 5 cijfers: 12 van de laatste 20 goed, 16 nodig");
}

void VoortgangsamenvattingTest::unknownSpanSaysWhatIsStillNeeded()
{
    QFETCH(QList<Oefenverslag>, geschiedenis);
    QFETCH(QString, tekst);
    QCOMPARE(spanTekst(geschiedenis), tekst);
}

QTEST_GUILESS_MAIN(VoortgangsamenvattingTest)
#include "tst_voortgangsamenvatting.moc"
