#include "Klasoverzicht.h"

#include "Voortgangscijfers.h"

#include <QMap>
#include <QSet>

#include <cmath>

QString Klasoverzicht::letOpRegel()
{
    return QStringLiteral("Let op: het aandeel juist werd in elk van de laatste drie reeksen "
                          "lager dan in de reeks ervoor (reeksen van minstens %1 antwoorden).")
        .arg(minsteAntwoorden);
}

QList<double> Klasoverzicht::reeksAandelen(const QList<Oefenverslag>& oefeningen)
{
    // Series in the order they were first played.
    QList<qint64> volgorde;
    QMap<qint64, std::pair<int, int>> telling; // right, all
    for (const Oefenverslag& v : oefeningen) {
        auto it = telling.find(v.reeks);
        if (it == telling.end()) {
            volgorde.append(v.reeks);
            it = telling.insert(v.reeks, {0, 0});
        }
        it->first += v.juist ? 1 : 0;
        it->second += 1;
    }
    QList<double> aandelen;
    for (qint64 reeks : volgorde) {
        const auto [juist, alle] = telling.value(reeks);
        if (alle >= minsteAntwoorden)
            aandelen.append(double(juist) / alle);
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

QList<Klasoverzicht::Kind> Klasoverzicht::kinderen(const QList<Oefenverslag>& oefeningen,
                                                   QDate vandaag)
{
    QMap<QString, QList<Oefenverslag>> perKind;
    for (const Oefenverslag& v : oefeningen)
        perKind[v.naam].append(v);
    const QDate maandag = vandaag.addDays(1 - vandaag.dayOfWeek());

    QList<Kind> lijst;
    for (auto it = perKind.cbegin(); it != perKind.cend(); ++it) {
        const QList<Oefenverslag>& eigen = it.value();
        Kind kind;
        kind.naam = it.key();
        QSet<qint64> dezeWeek;
        for (const Oefenverslag& v : eigen) {
            if (!kind.laatstGespeeld.isValid() || v.tijdstip > kind.laatstGespeeld)
                kind.laatstGespeeld = v.tijdstip;
            const QDate dag = v.tijdstip.date();
            if (dag >= maandag && dag <= vandaag)
                dezeWeek.insert(v.reeks);
        }
        kind.reeksenDezeWeek = int(dezeWeek.size());
        const QList<double> aandelen = reeksAandelen(eigen);
        if (!aandelen.isEmpty()) {
            const QList<double> laatste =
                aandelen.mid(std::max<qsizetype>(0, aandelen.size() - aandeelReeksen));
            double som = 0;
            for (double a : laatste)
                som += a;
            kind.aandeel = som / double(laatste.size());
        }
        if (aandelen.size() >= 2)
            kind.verloop = aandelen.last() - aandelen.at(aandelen.size() - 2);
        kind.span = Voortgangscijfers::cijferSpan(eigen);
        kind.letOp = letOp(aandelen);
        lijst.append(kind);
    }
    return lijst;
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
