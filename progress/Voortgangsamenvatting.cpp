/*
 * Puts a child's exercises into Dutch sentences and short labels. vergelijkWeek splits the list
 * into the last seven days and all that came before, and the trend and week texts work from those
 * counts; the span and the check of single digits come from Voortgangscijfers. antwoorden builds
 * its texts from these helpers and samenvatting joins them, while kindRegel and spanKop give
 * shorter labels. No state is kept between calls, and `vandaag` is passed in, so the same input
 * gives the same text. The list must run oldest first: kindRegel reads its last item as the latest
 * day played, and the span drops the oldest tries in list order.
 */
#include "Voortgangsamenvatting.h"

#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Voortgangsamenvatting
{

namespace
{

// Rounded to the nearest whole number: 11 of 15 is 73.3 and gives 73. A total of 0 gives 0 instead
// of a division by zero, so a caller that must tell "nothing played" from "all wrong" has to test
// the total itself.
int procent(int juist, int totaal)
{
    return totaal == 0 ? 0 : static_cast<int>(std::lround(100.0 * juist / totaal));
}

// Only 1 takes the singular, so 0 gets the plural form: "0 reeksen".
QString telwoord(int aantal, const QString& een, const QString& meer)
{
    return QStringLiteral("%1 %2").arg(aantal).arg(aantal == 1 ? een : meer);
}

// What is still needed at the shortest length played, a span's first step.
QString nogNodig(const Voortgangscijfers::SpanAfstand& a)
{
    // Below the minimum a share right means little, so the text counts the tries still to be made
    // instead of the right answers needed.
    if (a.pogingen < Voortgangscijfers::spanMinstePogingen)
        return QStringLiteral("%1 cijfers: %2 van de %3 goed, nog %4 keer oefenen nodig")
            .arg(a.cijfers)
            .arg(a.juist)
            .arg(a.pogingen)
            .arg(Voortgangscijfers::spanMinstePogingen - a.pogingen);
    // Only a full window can have pushed older tries out, so only then is it "de laatste"; with
    // fewer, these are all the tries at this length.
    const QString van = a.pogingen == Voortgangscijfers::spanPogingen
                            ? QStringLiteral("van de laatste")
                            : QStringLiteral("van de");
    return QStringLiteral("%1 cijfers lukt nog niet altijd: %2 %3 %4 goed, %5 nodig")
        .arg(a.cijfers)
        .arg(a.juist)
        .arg(van)
        .arg(a.pogingen)
        .arg(a.nodig);
}

// The length played most, the longer of two played as often.
int meestGespeeld(const QMap<int, int>& aantallen)
{
    int cijfers = 0, meeste = 0;
    // QMap runs from short to long, and `>=` lets a later key replace an equal one: 6 tries at 4
    // digits and 6 at 5 give 5. Lengths with a count of 0 are passed over, and without any count
    // above 0 the result is 0.
    for (auto it = aantallen.cbegin(); it != aantallen.cend(); ++it)
        if (it.value() >= meeste && it.value() > 0) {
            meeste = it.value();
            cijfers = it.key();
        }
    return cijfers;
}

// Expects at least one exercise in either period. antwoorden returns early on an empty list, so
// when this week is empty the earlier total is above 0.
QString weekStand(const Weekvergelijking& w)
{
    if (w.totaalDezeWeek == 0)
        return QStringLiteral("De afgelopen week is er niet geoefend; daarvoor was %1 van de %2 "
                              "goed (%3%).")
            .arg(w.juistDaarvoor)
            .arg(w.totaalDaarvoor)
            .arg(procent(w.juistDaarvoor, w.totaalDaarvoor));
    return QStringLiteral("De afgelopen week was %1 van de %2 goed (%3%).")
        .arg(w.juistDezeWeek)
        .arg(w.totaalDezeWeek)
        .arg(procent(w.juistDezeWeek, w.totaalDezeWeek));
}

// Empty where there is nothing to set side by side.
QString weekTrend(const QString& naam, const QList<Oefenverslag>& oefeningen, const QDate& vandaag)
{
    const Weekvergelijking w = vergelijkWeek(oefeningen, vandaag);
    // With one side empty, procent would give 0 for it and trend would report a large change that
    // never happened.
    if (w.totaalDezeWeek == 0 || w.totaalDaarvoor == 0)
        return {};
    QStringList zinnen;
    const QMap<int, Weekvergelijking> perCijfers = vergelijkWeekPerCijfers(oefeningen, vandaag);
    QMap<int, int> dezeWeek, daarvoor;
    // A length played in only one of the periods enters the other map with 0, which meestGespeeld
    // skips. Both totals were found to be above 0, so `nu` and `toen` are both real lengths.
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it) {
        dezeWeek.insert(it.key(), it.value().totaalDezeWeek);
        daarvoor.insert(it.key(), it.value().totaalDaarvoor);
    }
    const int nu = meestGespeeld(dezeWeek);
    const int toen = meestGespeeld(daarvoor);
    if (nu > toen)
        zinnen << QStringLiteral("%1 oefent nu met langere nummers.").arg(naam);
    else if (nu < toen)
        zinnen << QStringLiteral("%1 oefent nu met kortere nummers.").arg(naam);
    // Stays false when no length was played in both periods, for example 4 digits before and only
    // 5 now. The closing sentence then says no judgement is possible, next to the one about longer
    // or shorter numbers.
    bool vergeleken = false;
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it) {
        const Weekvergelijking& lengte = it.value();
        if (lengte.totaalDezeWeek == 0 || lengte.totaalDaarvoor == 0)
            continue;
        vergeleken = true;
        zinnen << QStringLiteral("Bij %1 cijfers: %2 van de %3, daarvoor %4 van de %5: %6.")
                      .arg(it.key())
                      .arg(lengte.juistDezeWeek)
                      .arg(lengte.totaalDezeWeek)
                      .arg(lengte.juistDaarvoor)
                      .arg(lengte.totaalDaarvoor)
                      .arg(trendTekst(trend(lengte)));
    }
    if (!vergeleken)
        zinnen << QStringLiteral("Met deze lengte is daarvoor niet geoefend: of het beter gaat, "
                                 "is nog niet te zeggen.");
    return zinnen.join(QLatin1Char(' '));
}

QString foutZin(Foutplek plek)
{
    // There is no default, so a compiler can warn when a new Foutplek has no sentence. Verspreid
    // leaves the switch and takes the return below it.
    switch (plek) {
    case Foutplek::Geen:
        return QStringLiteral("Er is nog geen cijfer verkeerd getypt.");
    case Foutplek::EersteCijfer:
        return QStringLiteral("De fouten zitten vooral in het eerste cijfer.");
    case Foutplek::EersteTwee:
        return QStringLiteral("De fouten zitten vooral in de eerste twee cijfers.");
    case Foutplek::LaatsteCijfer:
        return QStringLiteral("De fouten zitten vooral in het laatste cijfer.");
    case Foutplek::LaatsteTwee:
        return QStringLiteral("De fouten zitten vooral in de laatste twee cijfers.");
    case Foutplek::Midden:
        return QStringLiteral("De fouten zitten vooral in het midden van het nummer.");
    case Foutplek::Verspreid:
        break;
    }
    return QStringLiteral("De fouten zitten verspreid over het hele nummer.");
}

} // namespace

Weekvergelijking vergelijkWeek(const QList<Oefenverslag>& oefeningen, const QDate& vandaag)
{
    // Today counts as one of the seven days, hence 6 back: for the 15th the week begins on the
    // 9th. There is no upper bound, so an exercise dated after `vandaag` also falls in this week.
    const QDate weekBegin = vandaag.addDays(-6);
    Weekvergelijking w;
    for (const Oefenverslag& v : oefeningen) {
        if (v.tijdstip.date() >= weekBegin) {
            ++w.totaalDezeWeek;
            w.juistDezeWeek += v.juist ? 1 : 0;
        } else {
            ++w.totaalDaarvoor;
            w.juistDaarvoor += v.juist ? 1 : 0;
        }
    }
    return w;
}

QMap<int, Weekvergelijking> vergelijkWeekPerCijfers(const QList<Oefenverslag>& oefeningen,
                                                    const QDate& vandaag)
{
    // Grouping first and then using vergelijkWeek on each group keeps the week's border the same
    // as in the overall count. A length appears only if it was played, so each entry has at least
    // one total above 0.
    QMap<int, QList<Oefenverslag>> perCijfers;
    for (const Oefenverslag& v : oefeningen)
        perCijfers[v.cijfers].append(v);
    QMap<int, Weekvergelijking> uitkomst;
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it)
        uitkomst.insert(it.key(), vergelijkWeek(it.value(), vandaag));
    return uitkomst;
}

// Compares the rounded percentages, so the border of five points follows the figures a reader
// sees: 7 of 10 (70%) against 17 of 26 (65.4%, shown as 65%) is Beter. Both totals must be above
// 0, which weekTrend checks, since an empty side counts as 0%.
Trend trend(const Weekvergelijking& w)
{
    const int nu = procent(w.juistDezeWeek, w.totaalDezeWeek);
    const int toen = procent(w.juistDaarvoor, w.totaalDaarvoor);
    return nu - toen >= 5 ? Trend::Beter : toen - nu >= 5 ? Trend::Minder : Trend::Gelijk;
}

QString trendTekst(Trend t)
{
    switch (t) {
    case Trend::Beter:
        return QStringLiteral("het gaat beter");
    case Trend::Minder:
        return QStringLiteral("het gaat wat minder");
    case Trend::Gelijk:
        break;
    }
    return QStringLiteral("het gaat even goed");
}

// Counts wrong digits, not wrong answers, so one answer can add several. A place the answer
// doesn't reach counts as wrong; digits typed beyond the number's length are not looked at. The
// counts of all lengths are added together, which is why places are kept relative to the start and
// the end.
Foutplek waarFouten(const QList<Oefenverslag>& oefeningen)
{
    int fouten = 0, eerste = 0, tweede = 0, laatste = 0, voorlaatste = 0;
    for (const Oefenverslag& v : oefeningen) {
        if (v.juist || v.antwoord.isEmpty())
            continue;
        const int lengte = static_cast<int>(v.nummer.size());
        for (int plaats = 0; plaats < lengte; ++plaats) {
            if (!Voortgangscijfers::plaatsFout(v.nummer, v.antwoord, plaats))
                continue;
            ++fouten;
            // The four counters can overlap: in a number of two digits, place 0 is both the first
            // and the last but one. They are separate tallies and need not add up to `fouten`.
            eerste += plaats == 0 ? 1 : 0;
            tweede += plaats == 1 ? 1 : 0;
            laatste += plaats == lengte - 1 ? 1 : 0;
            voorlaatste += plaats == lengte - 2 ? 1 : 0;
        }
    }
    if (fouten == 0)
        return Foutplek::Geen;
    // Two thirds in whole numbers, without rounding: of 6 wrong digits, 4 are enough (12 >= 12)
    // and 3 are not (9 < 12).
    const auto meestal = [fouten](int deel) { return 3 * deel >= 2 * fouten; };
    // The narrowest part goes first. A pair includes its single digit, so testing pairs earlier
    // would hide the more precise answer. With 3 of 6 mistakes in the last digit and 1 in the one
    // before it, the single test fails and LaatsteTwee holds. On a tie the end of the number wins
    // from the beginning.
    if (meestal(laatste))
        return Foutplek::LaatsteCijfer;
    if (meestal(eerste))
        return Foutplek::EersteCijfer;
    if (meestal(laatste + voorlaatste))
        return Foutplek::LaatsteTwee;
    if (meestal(eerste + tweede))
        return Foutplek::EersteTwee;
    // Everything but the first and last digit, so the second and the last but one count here too.
    // That overlap is why the pairs are tested before it.
    if (meestal(fouten - eerste - laatste))
        return Foutplek::Midden;
    return Foutplek::Verspreid;
}

namespace
{

// What follows "Cijferspan ...: " for the exercises of one form.
QString spanStand(const QList<Oefenverslag>& oefeningen)
{
    // The order of the tests matters: a span that is known wins, even if the shortest length
    // played falls short, because nogNodig looks at that shortest length only.
    const int span = Voortgangscijfers::cijferSpan(oefeningen);
    if (span > 0)
        return QStringLiteral("%1 cijfers").arg(span);
    const Voortgangscijfers::SpanAfstand afstand = Voortgangscijfers::afstandTotSpan(oefeningen);
    // No exercises at all: there is no length to name, so nogNodig must not be called.
    if (afstand.cijfers == 0)
        return QStringLiteral("nog niet bekend");
    if (afstand.pogingen < Voortgangscijfers::spanMinstePogingen)
        return QStringLiteral("nog niet bekend. ") + nogNodig(afstand);
    return nogNodig(afstand);
}

// Two independent choices give four names, such as "achterstevoren, gezien". The words follow
// "Cijferspan " in the line that spanTekstPerVorm builds.
QString vormNaam(const Voortgangscijfers::Spanvorm& vorm)
{
    return (vorm.achterstevoren ? QStringLiteral("achterstevoren") : QStringLiteral("vooruit")) +
           (vorm.luisteren ? QStringLiteral(", gehoord") : QStringLiteral(", gezien"));
}

} // namespace

QString spanTekst(const QList<Oefenverslag>& oefeningen)
{
    return QStringLiteral("Cijferspan: ") + spanStand(oefeningen);
}

QString spanTekstPerVorm(const QList<Oefenverslag>& oefeningen)
{
    // Also true for an empty list, which then gets the plain "nog niet bekend" line. One exercise
    // with `vanzelf` set is enough to make it false, even in the ordinary form, because the
    // estimate is added only in the lines per form.
    const bool alleenGewoon =
        std::all_of(oefeningen.cbegin(), oefeningen.cend(), [](const Oefenverslag& v) {
            return !v.vanzelf && !v.achterstevoren && !v.luisteren;
        });
    if (alleenGewoon)
        return spanTekst(oefeningen);
    QStringList regels;
    // Each form is counted on its own list, so tries in one form can't push tries in another out
    // of the window or lift its span.
    for (const Voortgangscijfers::Spanvorm& vorm : Voortgangscijfers::gespeeldeVormen(oefeningen)) {
        const QList<Oefenverslag> vanDezeVorm =
            Voortgangscijfers::vanVorm(oefeningen, vorm.achterstevoren, vorm.luisteren);
        QString regel = QStringLiteral("Cijferspan ") + vormNaam(vorm) + QStringLiteral(": ") +
                        spanStand(vanDezeVorm);
        // Empty while the length has not yet turned around in any series of this form; the line
        // then ends after the span.
        if (const auto schatting = Voortgangscijfers::vanzelfSchatting(vanDezeVorm)) {
            // QString::number writes a point whatever the locale, so the replacement gives the
            // Dutch comma: 4.3 becomes "4,3".
            regel +=
                QStringLiteral("; met Vanzelf ongeveer ") +
                QString::number(*schatting, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
                QStringLiteral(" cijfers");
        }
        regels.append(regel);
    }
    return regels.join(QLatin1Char('\n'));
}

// Follows the same order of cases as spanStand, so title and text agree. The part before the first
// ": " must stay, because kindRegel cuts the title there.
QString spanKop(const QList<Oefenverslag>& oefeningen)
{
    if (Voortgangscijfers::cijferSpan(oefeningen) > 0)
        return QStringLiteral("Cijferspan: het langste nummer dat lukt");
    const Voortgangscijfers::SpanAfstand afstand = Voortgangscijfers::afstandTotSpan(oefeningen);
    if (afstand.pogingen < Voortgangscijfers::spanMinstePogingen)
        return QStringLiteral("Cijferspan: nog niet bekend");
    return QStringLiteral("Cijferspan: %1 cijfers lukt nog niet altijd").arg(afstand.cijfers);
}

Antwoorden antwoorden(const QString& naam, const QList<Oefenverslag>& oefeningen,
                      const QDate& vandaag)
{
    // Only `hoe` is filled; the other two stay empty and samenvatting drops them. The code below
    // relies on a list with at least one exercise.
    if (oefeningen.isEmpty())
        return {QStringLiteral("%1 heeft nog niet geoefend.").arg(naam), {}, {}};
    // A set, because many exercises share one series: its size is the number of different series.
    QSet<qint64> reeksen;
    for (const Oefenverslag& v : oefeningen)
        reeksen.insert(v.reeks);
    QStringList zinnen;
    // The three texts go into a single arg call, which replaces all markers in one pass. In a
    // chain of separate calls, a "%2" inside the name would be filled in as a marker.
    zinnen << QStringLiteral("%1 heeft %2 geoefend, samen %3.")
                  .arg(naam,
                       telwoord(static_cast<int>(reeksen.size()), QStringLiteral("reeks"),
                                QStringLiteral("reeksen")),
                       telwoord(static_cast<int>(oefeningen.size()), QStringLiteral("oefening"),
                                QStringLiteral("oefeningen")));
    zinnen << weekStand(vergelijkWeek(oefeningen, vandaag));
    Antwoorden uitkomst;
    uitkomst.hoe = zinnen.join(QLatin1Char(' '));
    uitkomst.beter = weekTrend(naam, oefeningen, vandaag);
    // The same list is used again for the third answer, so the sentences of `hoe` must be gone
    // first.
    zinnen.clear();
    // Taken over all forms together, unlike spanTekstPerVorm, which splits them.
    const int span = Voortgangscijfers::cijferSpan(oefeningen);
    const Voortgangscijfers::SpanAfstand afstand = Voortgangscijfers::afstandTotSpan(oefeningen);
    if (span > 0)
        zinnen << QStringLiteral("Het langste nummer dat lukt heeft %1 cijfers.").arg(span);
    else if (afstand.pogingen < Voortgangscijfers::spanMinstePogingen)
        zinnen << QStringLiteral("Het langste nummer dat lukt is nog niet bekend (%1).")
                      .arg(nogNodig(afstand));
    else
        zinnen << nogNodig(afstand) + QLatin1Char('.');
    zinnen << foutZin(waarFouten(oefeningen));
    uitkomst.moeilijk = zinnen.join(QLatin1Char(' '));
    return uitkomst;
}

QString samenvatting(const QString& naam, const QList<Oefenverslag>& oefeningen,
                     const QDate& vandaag)
{
    const Antwoorden a = antwoorden(naam, oefeningen, vandaag);
    QStringList delen{a.hoe, a.beter, a.moeilijk};
    // `beter` is empty when there is nothing to compare; left in, it would put two spaces between
    // its neighbours.
    delen.removeAll(QString());
    return delen.join(QLatin1Char(' '));
}

namespace
{

// Keeps "not played" apart from "all wrong": 0 of 0 gives "niet geoefend", 0 of 5 gives "0% (0 van
// 5)".
QString goedTekst(int juist, int totaal)
{
    if (totaal == 0)
        return QStringLiteral("niet geoefend");
    return QStringLiteral("%1% (%2 van %3)").arg(procent(juist, totaal)).arg(juist).arg(totaal);
}

} // namespace

QString dezeWeekTekst(const Voortgangscijfers::CijfersStand& stand)
{
    return goedTekst(stand.juistDezeWeek, stand.totaalDezeWeek);
}

QString klaarVraag(int cijfers)
{
    // The game's longest numbers have seven digits: nothing comes after them.
    if (cijfers >= 7)
        return QStringLiteral("Lukt %1 zeker?").arg(cijfers);
    return QStringLiteral("Klaar voor %1?").arg(cijfers + 1);
}

// The cases run from ready, to too few tries, to enough tries but too few right. 13 right of the
// last 20 gives (20 * 4 + 4) / 5 = 16 needed; of 7 tries, 32 / 5 gives 6, as 5.6 is rounded up.
QString klaarAntwoord(const Voortgangscijfers::CijfersStand& stand)
{
    if (stand.zeker())
        return QStringLiteral("ja");
    if (stand.pogingenLaatste < Voortgangscijfers::spanMinstePogingen)
        return QStringLiteral("nog niet: %1 keer geoefend, %2 nodig")
            .arg(stand.pogingenLaatste)
            .arg(Voortgangscijfers::spanMinstePogingen);
    const QString van = stand.pogingenLaatste == Voortgangscijfers::spanPogingen
                            ? QStringLiteral("van de laatste")
                            : QStringLiteral("van de");
    // Four in five, rounded up, as the span counts.
    return QStringLiteral("nog niet: %1 %2 %3 goed, %4 nodig")
        .arg(stand.juistLaatste)
        .arg(van)
        .arg(stand.pogingenLaatste)
        .arg((stand.pogingenLaatste * 4 + 4) / 5);
}

// The two try counts come from the constants, but "4 van de 5" is written out here. Changing the
// share means changing this text together with lengteZeker, afstandTotSpan and klaarAntwoord. It
// is built at program start, so another file's static initialiser can't count on it being filled.
const QString klaarRegel =
    QStringLiteral("Klaar voor een cijfer meer: van de laatste %1 keer met dit aantal cijfers "
                   "minstens 4 van de 5 goed (en minstens %2 keer geoefend). Dezelfde regel "
                   "bepaalt de cijferspan.")
        .arg(Voortgangscijfers::spanPogingen)
        .arg(Voortgangscijfers::spanMinstePogingen);

QString weekNaam(const Voortgangscijfers::WeekAandeel& week)
{
    // A fixed Dutch locale keeps the month names Dutch whatever the system's language.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    // The month is named once when both ends share it ("9 t/m 15 maart") and twice when the week
    // crosses into the next ("27 februari t/m 5 maart").
    const QString van = week.van.month() == week.tot.month()
                            ? QString::number(week.van.day())
                            : nl.toString(week.van, QStringLiteral("d MMMM"));
    return QStringLiteral("%1 t/m %2").arg(van, nl.toString(week.tot, QStringLiteral("d MMMM")));
}

QString weekGoedTekst(const Voortgangscijfers::WeekAandeel& week)
{
    return goedTekst(week.juist, week.totaal);
}

KindRegel kindRegel(const QList<Oefenverslag>& oefeningen, const QDate& vandaag)
{
    // Must come first, since last() may not be called on an empty list.
    if (oefeningen.isEmpty())
        return {QStringLiteral("nog niet"), goedTekst(0, 0), QStringLiteral("nog niet bekend")};
    const Weekvergelijking w = vergelijkWeek(oefeningen, vandaag);
    KindRegel regel;
    regel.laatst = QLocale(QLocale::Dutch, QLocale::Netherlands)
                       .toString(oefeningen.last().tijdstip.date(), QStringLiteral("d MMMM yyyy"));
    regel.dezeWeek = goedTekst(w.juistDezeWeek, w.totaalDezeWeek);
    // The chart's title without its "Cijferspan: ".
    regel.span = spanKop(oefeningen).section(QStringLiteral(": "), 1);
    // With a known span the title only says "het langste nummer dat lukt", without the number, so
    // it is replaced here by the length itself.
    if (const int span = Voortgangscijfers::cijferSpan(oefeningen); span > 0)
        regel.span = QStringLiteral("%1 cijfers").arg(span);
    return regel;
}

// Returns HTML. `fout` has an entry for each place of the longer of the two strings, so missing
// and surplus digits are both marked: 567 typed for 5678 gives "567" and a marked "_".
QString antwoordGemarkeerd(const QString& nummer, const QString& antwoord)
{
    if (antwoord.isEmpty())
        return QStringLiteral("<i>niets getypt</i>");
    const QList<bool> fout = Voortgangscijfers::fouteTekens(nummer, antwoord);
    QString html;
    for (qsizetype i = 0; i < fout.size(); ++i) {
        // What was typed is escaped, so a "<" shows as itself and is not read as markup.
        const QString teken =
            i < antwoord.size() ? QString(antwoord.at(i)).toHtmlEscaped() : QStringLiteral("_");
        html += fout[i]
                    ? QStringLiteral("<b><u><font color=\"#C00000\">%1</font></u></b>").arg(teken)
                    : teken;
    }
    return html;
}

QString antwoordInWoorden(const QString& nummer, const QString& antwoord)
{
    if (antwoord.isEmpty())
        return QStringLiteral("niets getypt");
    if (antwoord == nummer)
        return antwoord + QStringLiteral(": goed");
    QStringList plaatsen;
    // Places are counted from 1 in the text. Places the answer doesn't reach are listed as wrong
    // too, so a short answer needs no separate wording.
    for (int plaats = 0; plaats < nummer.size(); ++plaats)
        if (Voortgangscijfers::plaatsFout(nummer, antwoord, plaats))
            plaatsen << QString::number(plaats + 1);
    QString tekst = antwoord + QStringLiteral(": fout");
    // Recorded before takeLast, which leaves the list empty when there is just one wrong place;
    // the separator further down depends on it.
    const bool opPlaatsen = !plaatsen.isEmpty();
    if (opPlaatsen) {
        const QString laatste = plaatsen.takeLast();
        tekst += QStringLiteral(" op plaats ") +
                 (plaatsen.isEmpty()
                      ? laatste
                      : plaatsen.join(QStringLiteral(", ")) + QStringLiteral(" en ") + laatste);
    }
    // Zero or negative for an answer that is not too long. 1345 for 123 gives "fout op plaats 2 en
    // 3, 1 cijfer te veel"; 1234 for 123 has no wrong place and gives "fout: 1 cijfer te veel".
    const int teVeel = static_cast<int>(antwoord.size() - nummer.size());
    if (teVeel > 0)
        tekst += (opPlaatsen ? QStringLiteral(", ") : QStringLiteral(": ")) +
                 telwoord(teVeel, QStringLiteral("cijfer"), QStringLiteral("cijfers")) +
                 QStringLiteral(" te veel");
    return tekst;
}

} // namespace Voortgangsamenvatting
