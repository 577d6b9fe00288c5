#include "Klasoverzicht.h"

#include "Voortgangscijfers.h"

#include <QHash>
#include <QMap>

#include <cmath>
#include <deque>
#include <map>

QString Klasoverzicht::letOpRegel()
{
    return QStringLiteral("Let op: het aandeel juist werd in elk van de laatste drie reeksen "
                          "lager dan in de reeks ervoor (reeksen van minstens %1 antwoorden).")
        .arg(minsteAntwoorden);
}

QDateTime Klasoverzicht::weekBegin(QDate vandaag)
{
    return vandaag.addDays(1 - vandaag.dayOfWeek()).startOfDay();
}

QDateTime Klasoverzicht::weekEinde(QDate vandaag)
{
    return vandaag.addDays(1).startOfDay();
}

QList<double> Klasoverzicht::reeksAandelen(const QList<Reeks>& reeksen)
{
    QList<double> aandelen;
    for (const Reeks& r : reeksen) {
        if (r.alle >= minsteAntwoorden)
            aandelen.append(double(r.juist) / r.alle);
    }
    return aandelen;
}

bool Klasoverzicht::letOp(const QList<double>& aandelen)
{
    if (aandelen.size() < 4)
        return false;
    const qsizetype n = aandelen.size();
    for (qsizetype i = n - 3; i < n; ++i) {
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
            plaats = plaatsVan.insert(v.reeks, s.reeksen.size());
            s.reeksen.append({v.tijdstip, 0, 0, false});
        }
        Klasoverzicht::Reeks& r = s.reeksen[*plaats];
        if (v.tijdstip > r.laatste)
            r.laatste = v.tijdstip;
        r.juist += v.juist ? 1 : 0;
        r.alle += 1;
        const QDate dag = v.tijdstip.date();
        r.dezeWeek = r.dezeWeek || (dag >= maandag && dag <= vandaag);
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
    const QList<double> aandelen = Klasoverzicht::reeksAandelen(s.reeksen);
    if (!aandelen.isEmpty()) {
        const QList<double> laatste =
            aandelen.mid(std::max<qsizetype>(0, aandelen.size() - Klasoverzicht::aandeelReeksen));
        double som = 0;
        for (double a : laatste)
            som += a;
        kind.aandeel = som / double(laatste.size());
    }
    if (aandelen.size() >= 2)
        kind.verloop = aandelen.last() - aandelen.at(aandelen.size() - 2);
    kind.span = span(s.laatstePogingen);
    kind.letOp = Klasoverzicht::letOp(aandelen);
    return kind;
}

} // namespace

QList<Klasoverzicht::Samenvatting>
Klasoverzicht::samenvattingen(const QList<Oefenverslag>& oefeningen, QDate vandaag)
{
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
    const long punten = std::lround(*verloop * 100);
    if (punten > 0)
        return QStringLiteral("▲ %1").arg(punten);
    if (punten < 0)
        return QStringLiteral("▼ %1").arg(-punten);
    return QStringLiteral("= 0");
}

QString Klasoverzicht::geweigerdTekst(const QList<Geweigerd>& geweigerd)
{
    QStringList regels;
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
