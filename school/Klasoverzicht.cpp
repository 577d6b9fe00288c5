/*
 * Turns exercises into the figures a teacher sees per child. samenvattingen groups the exercises
 * by name and boils each child down to totals per series and the latest tries per number of
 * digits; kinderen works out the share, the trend, the span and the need for attention from those
 * summaries alone, so it can start from exercises or from summaries made earlier. Shares stay
 * fractions from 0 to 1 throughout and are rounded only when they become text. The exercises must
 * come oldest first for each child, since "the last" series and tries are taken by their place in
 * the list.
 */
#include "Klasoverzicht.h"

#include "Voortgangscijfers.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

// The order is that of the columns bewaarKlasoverzicht fills by number, 0 to 6; a column moved
// here must move there too.
QStringList Klasoverzicht::kolomNamen()
{
    return {QStringLiteral("Kind"),
            QStringLiteral("Laatst gespeeld"),
            QStringLiteral("Reeksen deze week"),
            QStringLiteral("Juist"),
            QStringLiteral("Verloop"),
            QStringLiteral("Cijferspan"),
            QStringLiteral("Let op")};
}

// The numbers come from the constants the calculation uses, so the text follows when those change;
// %1 stands in it three times and one arg fills them all. The three falling series are written out
// in words and belong to the loop in letOp, so those need changing together.
QString Klasoverzicht::letOpRegel()
{
    return QStringLiteral("Let op: het aandeel juist werd in elk van de laatste drie reeksen "
                          "lager dan in de reeks ervoor, of het ligt over de laatste %1 reeksen "
                          "onder %2 %. Verloop: het aandeel juist van de laatste %1 reeksen min "
                          "dat van de %1 reeksen ervoor, in procentpunten. Alleen reeksen van "
                          "minstens %3 antwoorden tellen mee. Cijferspan: het langste getal dat "
                          "bij de laatste %4 pogingen minstens vier op de vijf keer goed ging.")
        .arg(aandeelReeksen)
        .arg(std::lround(laagAandeel * 100))
        .arg(minsteAntwoorden)
        .arg(Voortgangscijfers::spanPogingen);
}

// Monday at the start of the day. dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday
// goes back two days and a Sunday six.
QDateTime Klasoverzicht::weekBegin(QDate vandaag)
{
    return vandaag.addDays(1 - vandaag.dayOfWeek()).startOfDay();
}

// The first moment after today, not the end of the calendar week.
QDateTime Klasoverzicht::weekEinde(QDate vandaag)
{
    return vandaag.addDays(1).startOfDay();
}

// Series with too few answers are left out and the others keep their order, so "the last series"
// in the share, the trend and the warning means the last ones that count.
QList<double> Klasoverzicht::reeksAandelen(const QList<Reeks>& reeksen)
{
    QList<double> aandelen;
    for (const Reeks& r : reeksen) {
        if (r.alle >= minsteAntwoorden)
            aandelen.append(double(r.juist) / r.alle);
    }
    return aandelen;
}

namespace
{
// The list must not be empty: zero divided by zero would give NaN, which compares as false
// everywhere.
double gemiddelde(const QList<double>& aandelen)
{
    double som = 0;
    for (double a : aandelen)
        som += a;
    return som / double(aandelen.size());
}
} // namespace

bool Klasoverzicht::letOp(const QList<double>& aandelen)
{
    // mid with a start of at least 0 gives the last few shares, or all of them when there are
    // fewer. A low average counts only from laagReeksen series on, so that one bad start does not
    // raise the flag.
    const QList<double> laatste =
        aandelen.mid(std::max<qsizetype>(0, aandelen.size() - aandeelReeksen));
    if (laatste.size() >= laagReeksen && gemiddelde(laatste) < laagAandeel)
        return true;
    // Three falls in a row need four shares, as the first of the three is compared with the one
    // before it.
    if (aandelen.size() < 4)
        return false;
    const qsizetype n = aandelen.size();
    for (qsizetype i = n - 3; i < n; ++i) {
        // An equal share breaks the row as much as a higher one: 0.9, 0.8, 0.7, 0.6 gives a
        // warning, 0.9, 0.8, 0.8, 0.7 does not.
        if (!(aandelen[i] < aandelen[i - 1]))
            return false;
    }
    return true;
}

namespace
{

Klasoverzicht::Samenvatting samenvatting(const QString& naam, const QList<Oefenverslag>& eigen,
                                         QDate maandag, QDate vandaag)
{
    Klasoverzicht::Samenvatting s;
    s.naam = naam;
    QHash<qint64, qsizetype> plaatsVan; // series in the order first played
    std::map<int, std::deque<bool>> pogingen;
    for (const Oefenverslag& v : eigen) {
        auto plaats = plaatsVan.find(v.reeks);
        if (plaats == plaatsVan.end()) {
            // Remembers the place in the list and not the address, because a later append may move
            // the series in memory.
            plaats = plaatsVan.insert(v.reeks, s.reeksen.size());
            s.reeksen.append({v.tijdstip, 0, 0, false});
        }
        Klasoverzicht::Reeks& r = s.reeksen[*plaats];
        if (v.tijdstip > r.laatste)
            r.laatste = v.tijdstip;
        r.juist += v.juist ? 1 : 0;
        r.alle += 1;
        const QDate dag = v.tijdstip.date();
        // One exercise from Monday up to and including today is enough, so a series begun on
        // Sunday and continued on Monday counts for this week.
        r.dezeWeek = r.dezeWeek || (dag >= maandag && dag <= vandaag);
        // Per number of digits only the latest spanPogingen tries are kept: each new one goes on
        // at the back and pushes the oldest off the front.
        std::deque<bool>& bijLengte = pogingen[v.cijfers];
        bijLengte.push_back(v.juist);
        if (bijLengte.size() > size_t(Voortgangscijfers::spanPogingen))
            bijLengte.pop_front();
    }
    for (const auto& [cijfers, laatste] : pogingen) {
        Klasoverzicht::Pogingen p{cijfers, int(laatste.size()), 0};
        for (bool j : laatste)
            p.juist += j ? 1 : 0;
        s.laatstePogingen.append(p);
    }
    return s;
}

// The span's own rule, fed with tries that stand for the totals.
int span(const QList<Klasoverzicht::Pogingen>& laatstePogingen)
{
    // Tries of 5 digits with 10 in all and 8 right become ten exercises, the first eight of them
    // right. Only the number of digits and the result are filled in, so cijferSpan must not come
    // to depend on times, series or the order of right and wrong.
    QList<Oefenverslag> pogingen;
    for (const Klasoverzicht::Pogingen& p : laatstePogingen) {
        for (int i = 0; i < p.alle; ++i) {
            Oefenverslag v;
            v.cijfers = p.cijfers;
            v.juist = i < p.juist;
            pogingen.append(v);
        }
    }
    return Voortgangscijfers::cijferSpan(pogingen);
}

Klasoverzicht::Kind kind(const Klasoverzicht::Samenvatting& s)
{
    Klasoverzicht::Kind kind;
    kind.naam = s.naam;
    for (const Klasoverzicht::Reeks& r : s.reeksen) {
        if (!kind.laatstGespeeld.isValid() || r.laatste > kind.laatstGespeeld)
            kind.laatstGespeeld = r.laatste;
        kind.reeksenDezeWeek += r.dezeWeek ? 1 : 0;
    }
    // The share, the trend and the warning all start from this one list, so that they agree on
    // which series count.
    const QList<double> aandelen = Klasoverzicht::reeksAandelen(s.reeksen);
    constexpr int n = Klasoverzicht::aandeelReeksen;
    if (!aandelen.isEmpty())
        kind.aandeel = gemiddelde(aandelen.mid(std::max<qsizetype>(0, aandelen.size() - n)));
    // One answer more or less in one series says little: the trend sets
    // the last five series against the five before.
    if (aandelen.size() > n) {
        // With n at five and seven shares, `begin` is 2 and `van` is 0: the last five are set
        // against the first two. The condition above guarantees at least one earlier share, so the
        // average is never taken of an empty list.
        const qsizetype begin = aandelen.size() - n;
        const qsizetype van = std::max<qsizetype>(0, begin - n);
        kind.verloop = *kind.aandeel - gemiddelde(aandelen.mid(van, begin - van));
    }
    kind.span = span(s.laatstePogingen);
    kind.letOp = Klasoverzicht::letOp(aandelen);
    return kind;
}

} // namespace

QList<Klasoverzicht::Samenvatting>
Klasoverzicht::samenvattingen(const QList<Oefenverslag>& oefeningen, QDate vandaag)
{
    // The map puts the children in order of name, while each child's exercises keep the order they
    // came in, which samenvatting needs.
    QMap<QString, QList<Oefenverslag>> perKind;
    for (const Oefenverslag& v : oefeningen)
        perKind[v.naam].append(v);
    const QDate maandag = weekBegin(vandaag).date();
    QList<Samenvatting> lijst;
    for (auto it = perKind.cbegin(); it != perKind.cend(); ++it)
        lijst.append(samenvatting(it.key(), it.value(), maandag, vandaag));
    return lijst;
}

QList<Klasoverzicht::Kind> Klasoverzicht::kinderen(const QList<Samenvatting>& samenvattingen)
{
    // Keyed by name, so of two summaries with the same name the later one replaces the earlier;
    // they are not added up.
    QMap<QString, Kind> opNaam;
    for (const Samenvatting& s : samenvattingen)
        opNaam.insert(s.naam, kind(s));
    return opNaam.values();
}

QList<Klasoverzicht::Kind> Klasoverzicht::kinderen(const QList<Oefenverslag>& oefeningen,
                                                   QDate vandaag)
{
    return kinderen(samenvattingen(oefeningen, vandaag));
}

QString Klasoverzicht::aandeelTekst(std::optional<double> aandeel)
{
    return aandeel ? QStringLiteral("%1 %").arg(std::lround(*aandeel * 100)) : QStringLiteral("–");
}

QString Klasoverzicht::verloopTekst(std::optional<double> verloop)
{
    if (!verloop)
        return QStringLiteral("–");
    // Rounded before the sign is looked at, so a change of 0.004 reads "= 0" and not an arrow with
    // a nought. The arrow carries the sign: -0.03 becomes "▼ 3".
    const long punten = std::lround(*verloop * 100);
    if (punten > 0)
        return QStringLiteral("▲ %1").arg(punten);
    if (punten < 0)
        return QStringLiteral("▼ %1").arg(-punten);
    return QStringLiteral("= 0");
}

QString Klasoverzicht::spanTekst(int span)
{
    return span > 0 ? QString::number(span) : QStringLiteral("nog te weinig oefeningen");
}

QList<Klasoverzicht::Kind> Klasoverzicht::opvallendEerst(QList<Kind> kinderen)
{
    // Children who need attention come first, then those who did not practise this week, then the
    // rest, by name within each group. A child to whom both apply stands in the first group.
    const auto rang = [](const Kind& k) { return k.letOp ? 0 : k.reeksenDezeWeek == 0 ? 1 : 2; };
    std::stable_sort(kinderen.begin(), kinderen.end(), [&rang](const Kind& a, const Kind& b) {
        return rang(a) != rang(b) ? rang(a) < rang(b) : a.naam < b.naam;
    });
    return kinderen;
}

QString Klasoverzicht::telling(const QList<Kind>& kinderen)
{
    const auto aantal = [&kinderen](auto past) {
        return int(std::count_if(kinderen.begin(), kinderen.end(), past));
    };
    // The two counts are independent, so a child can be in both. When both are zero the result is
    // an empty string.
    const int nietGeoefend = aantal([](const Kind& k) { return k.reeksenDezeWeek == 0; });
    const int letOp = aantal([](const Kind& k) { return k.letOp; });
    QStringList delen;
    if (nietGeoefend > 0)
        delen << (nietGeoefend == 1 ? QStringLiteral("1 kind heeft deze week niet geoefend")
                                    : QStringLiteral("%1 kinderen hebben deze week niet geoefend")
                                          .arg(nietGeoefend));
    if (letOp > 0)
        delen << (letOp == 1 ? QStringLiteral("1 kind: let op")
                             : QStringLiteral("%1 kinderen: let op").arg(letOp));
    return delen.join(QStringLiteral(", "));
}

QString Klasoverzicht::geweigerdTekst(const QList<Geweigerd>& geweigerd)
{
    QStringList regels;
    // A line per refused group. The count is filled in first and the five texts after it in one
    // pass, so a percent sign with a digit in a class name or in the server's reason is left
    // alone.
    for (const Geweigerd& g : geweigerd)
        regels << QStringLiteral("%1 %2 van computers die klas %3 noemen %4 sinds %5: de server "
                                 "weigert ze (%6). Vraag de beheerder de instelling te herstellen; "
                                 "daarna gaan ze vanzelf naar de server.")
                      .arg(g.aantal)
                      .arg(g.aantal == 1 ? QStringLiteral("oefening")
                                         : QStringLiteral("oefeningen"),
                           g.klas,
                           g.aantal == 1 ? QStringLiteral("wacht") : QStringLiteral("wachten"),
                           g.gemeld.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                           g.reden);
    return regels.join(QLatin1Char('\n'));
}
