/*
 * Computes the figures behind the progress views from a flat list of exercises: results per
 * series, shares right per day, week and length, mistakes per place, and the digit span. The span
 * rests on one rule, lengteZeker, applied to a sliding window of the last spanPogingen tries at
 * each length; SpanTeller, afstandTotSpan and standPerCijfers each fill such a window themselves
 * and must stay alike. Functions read the list and return new values, sharing no state. Those
 * windows and the daily course of the span need the list in order of time, oldest first.
 */
#include "Voortgangscijfers.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <map>

namespace Voortgangscijfers
{

QList<ReeksScore> afgemaakteReeksen(const QList<Oefenverslag>& oefeningen)
{
    QList<ReeksScore> reeksen;
    // Index of each series in `reeksen`, which keeps them in the order in which they first appear.
    // An index stays valid when the list grows; a pointer or reference into it might not.
    QHash<qint64, qsizetype> plaatsVan;
    QHash<qint64, int> laatsteVolgnummer;
    for (const Oefenverslag& v : oefeningen) {
        if (v.reeksStand != ReeksStand::Af)
            continue;
        auto plaats = plaatsVan.find(v.reeks);
        if (plaats == plaatsVan.end()) {
            plaats = plaatsVan.insert(v.reeks, reeksen.size());
            reeksen.append({v.tijdstip, v.reeks, v.niveau, v.reeksGrootte, v.score, 0});
            laatsteVolgnummer.insert(v.reeks, v.volgnummer);
        }
        // Taken after the append, because appending can move the elements.
        ReeksScore& reeks = reeksen[*plaats];
        if (v.juist)
            ++reeks.juist;
        // End time and score come from the exercise with the highest `volgnummer`, wherever it
        // stands in the list. `>=` lets the later one win when two are equal.
        if (v.volgnummer >= laatsteVolgnummer.value(v.reeks)) {
            laatsteVolgnummer.insert(v.reeks, v.volgnummer);
            reeks.einde = v.tijdstip;
            reeks.score = v.score;
        }
    }
    return reeksen;
}

QMap<int, QList<DagAandeel>> juistPerCijfers(const QList<Oefenverslag>& oefeningen)
{
    // Ordered maps, so lengths and days come out ascending whatever the order of the list. A day
    // without exercises at a length gets no entry, not a zero.
    std::map<int, std::map<QDate, DagAandeel>> perCijfers;
    for (const Oefenverslag& v : oefeningen) {
        const QDate dag = v.tijdstip.date();
        DagAandeel& aandeel = perCijfers[v.cijfers][dag];
        aandeel.dag = dag;
        ++aandeel.totaal;
        if (v.juist)
            ++aandeel.juist;
    }
    QMap<int, QList<DagAandeel>> uitkomst;
    for (const auto& [cijfers, dagen] : perCijfers) {
        QList<DagAandeel>& lijst = uitkomst[cijfers];
        for (const auto& [dag, aandeel] : dagen)
            lijst.append(aandeel);
    }
    return uitkomst;
}

// `plaats` must lie within `nummer`; only the answer's length is checked. That check has to come
// first, since reading past the end of a short answer is not allowed. A missing digit counts as
// wrong.
bool plaatsFout(const QString& nummer, const QString& antwoord, int plaats)
{
    return plaats >= antwoord.size() || antwoord.at(plaats) != nummer.at(plaats);
}

QMap<int, QList<PlaatsFouten>> foutenPerPlaats(const QList<Oefenverslag>& oefeningen)
{
    QMap<int, QList<PlaatsFouten>> uitkomst;
    for (const Oefenverslag& v : oefeningen) {
        // Grouped by the real length of the number, not by `cijfers`, so each list has exactly one
        // entry per digit.
        const int lengte = static_cast<int>(v.nummer.size());
        if (lengte == 0)
            continue;
        QList<PlaatsFouten>& plaatsen = uitkomst[lengte];
        if (plaatsen.size() < lengte)
            plaatsen.resize(lengte);
        for (int plaats = 0; plaats < lengte; ++plaats) {
            ++plaatsen[plaats].totaal;
            // An empty answer is wrong at every place here, whereas waarFouten leaves such answers
            // out.
            if (plaatsFout(v.nummer, v.antwoord, plaats))
                ++plaatsen[plaats].fout;
        }
    }
    return uitkomst;
}

namespace
{

// The last tries at each length, and the span they give.
class SpanTeller
{
public:
    // Must be called in order of time: the window drops from the front, so the front has to be the
    // oldest try.
    void tel(const Oefenverslag& v)
    {
        std::deque<bool>& pogingen = m_pogingen[v.cijfers];
        pogingen.push_back(v.juist);
        if (pogingen.size() > spanPogingen)
            pogingen.pop_front();
    }

    int span() const
    {
        // From the longest length down, so the first one that passes is the span. Shorter lengths
        // need not pass: 5 digits secure and 4 not still gives 5. Without a secure length the
        // result is 0, which callers read as "not known".
        for (auto it = m_pogingen.rbegin(); it != m_pogingen.rend(); ++it) {
            const std::deque<bool>& pogingen = it->second;
            if (lengteZeker(static_cast<int>(std::count(pogingen.begin(), pogingen.end(), true)),
                            static_cast<int>(pogingen.size())))
                return it->first;
        }
        return 0;
    }

private:
    std::map<int, std::deque<bool>> m_pogingen;
};

} // namespace

// The result is as long as the longer of the two strings. Surplus digits and missing ones both
// count as wrong, while plaatsFout only knows the places of the number itself.
QList<bool> fouteTekens(const QString& nummer, const QString& antwoord)
{
    QList<bool> fout;
    for (qsizetype i = 0; i < antwoord.size(); ++i)
        fout.append(i >= nummer.size() || antwoord.at(i) != nummer.at(i));
    for (qsizetype i = antwoord.size(); i < nummer.size(); ++i)
        fout.append(true);
    return fout;
}

QList<Oefenverslag> oefeningenVanReeks(const QList<Oefenverslag>& oefeningen, qint64 reeks)
{
    QList<Oefenverslag> uitkomst;
    for (const Oefenverslag& v : oefeningen)
        if (v.reeks == reeks)
            uitkomst.append(v);
    // Stable, so exercises with the same `volgnummer` keep the order of the list.
    std::stable_sort(
        uitkomst.begin(), uitkomst.end(),
        [](const Oefenverslag& a, const Oefenverslag& b) { return a.volgnummer < b.volgnummer; });
    return uitkomst;
}

// Four in five in whole numbers, without rounding: 16 of 20 passes (80 >= 80), 15 of 20 does not
// (75 < 80). The minimum number of tries also keeps out 0 of 0, which would pass the share.
bool lengteZeker(int juist, int pogingen)
{
    return pogingen >= spanMinstePogingen && juist * 5 >= pogingen * 4;
}

SpanAfstand afstandTotSpan(const QList<Oefenverslag>& oefeningen)
{
    std::map<int, std::deque<bool>> perCijfers;
    for (const Oefenverslag& v : oefeningen) {
        std::deque<bool>& pogingen = perCijfers[v.cijfers];
        pogingen.push_back(v.juist);
        if (pogingen.size() > spanPogingen)
            pogingen.pop_front();
    }
    if (perCijfers.empty())
        return {};
    // The map is sorted, so its first entry is the shortest length played; longer ones are left
    // out of the result.
    const auto& [cijfers, pogingen] = *perCijfers.begin();
    SpanAfstand afstand;
    // `nodig` is worked out over at least the minimum number of tries. Adding 4 before the whole
    // division rounds up: 20 tries give 84 / 5 = 16, and 7 tries give 32 / 5 = 6.
    afstand.cijfers = cijfers;
    afstand.pogingen = static_cast<int>(pogingen.size());
    for (const bool j : pogingen)
        afstand.juist += j ? 1 : 0;
    // Four in five, rounded up.
    afstand.nodig = (std::max(afstand.pogingen, spanMinstePogingen) * 4 + 4) / 5;
    return afstand;
}

// Unlike afgemaakteReeksen this takes series in any state. They are numbered from 1 in the order
// in which they first appear.
QList<ReeksUitslag> reeksUitslagen(const QList<Oefenverslag>& oefeningen)
{
    QList<ReeksUitslag> uitslagen;
    QHash<qint64, qsizetype> plaatsVan;
    QHash<qint64, int> laatsteVolgnummer;
    for (const Oefenverslag& v : oefeningen) {
        auto plaats = plaatsVan.find(v.reeks);
        if (plaats == plaatsVan.end()) {
            plaats = plaatsVan.insert(v.reeks, uitslagen.size());
            ReeksUitslag nieuw;
            nieuw.nummer = static_cast<int>(uitslagen.size()) + 1;
            nieuw.reeks = v.reeks;
            nieuw.niveau = v.niveau;
            // The length of the first exercise listed; it is not updated if the length changes
            // within the series.
            nieuw.cijfers = v.cijfers;
            nieuw.einde = v.tijdstip;
            nieuw.score = v.score;
            uitslagen.append(nieuw);
            laatsteVolgnummer.insert(v.reeks, v.volgnummer);
        }
        ReeksUitslag& uitslag = uitslagen[*plaats];
        ++uitslag.totaal;
        uitslag.juist += v.juist ? 1 : 0;
        // Taken from the exercise listed last, while end time and score follow the highest
        // `volgnummer`.
        uitslag.stand = v.reeksStand;
        if (v.volgnummer >= laatsteVolgnummer.value(v.reeks)) {
            laatsteVolgnummer.insert(v.reeks, v.volgnummer);
            uitslag.einde = v.tijdstip;
            uitslag.score = v.score;
        }
    }
    return uitslagen;
}

int cijferSpan(const QList<Oefenverslag>& oefeningen)
{
    SpanTeller teller;
    for (const Oefenverslag& v : oefeningen)
        teller.tel(v);
    return teller.span();
}

// `vanzelf` is not looked at, so exercises whose length followed the child stay in and count for
// the span of their form.
QList<Oefenverslag> vanVorm(const QList<Oefenverslag>& oefeningen, bool achterstevoren,
                            bool luisteren)
{
    QList<Oefenverslag> uit;
    for (const Oefenverslag& v : oefeningen)
        if (v.achterstevoren == achterstevoren && v.luisteren == luisteren)
            uit.append(v);
    return uit;
}

QList<Spanvorm> gespeeldeVormen(const QList<Oefenverslag>& oefeningen)
{
    QList<Spanvorm> vormen;
    // The loops fix the order: forward before backward, and seen before heard within each. The
    // lines in the summary therefore don't change places with what was played first.
    for (const bool achterstevoren : {false, true}) {
        for (const bool luisteren : {false, true}) {
            const bool gespeeld =
                std::any_of(oefeningen.cbegin(), oefeningen.cend(), [&](const Oefenverslag& v) {
                    return v.achterstevoren == achterstevoren && v.luisteren == luisteren;
                });
            if (gespeeld)
                vormen.append({achterstevoren, luisteren});
        }
    }
    return vormen;
}

// Averages the lengths at which the staircase turned around. The lengths 3, 4, 5, 4, 5 turn at 5
// and then at 4, which gives 9 / 2 = 4.5. Each series has its own trail, so the jump from one
// series to the next is no turn.
std::optional<double> vanzelfSchatting(const QList<Oefenverslag>& oefeningen)
{
    // Per series: the length last seen and the way it last moved.
    struct Trap {
        int cijfers = 0;
        int richting = 0;
    };
    QHash<qint64, Trap> trappen;
    int keerpunten = 0;
    int som = 0;
    for (const Oefenverslag& v : oefeningen) {
        if (!v.vanzelf)
            continue;
        const auto gevonden = trappen.find(v.reeks);
        if (gevonden == trappen.end()) {
            trappen.insert(v.reeks, {v.cijfers, 0});
            continue;
        }
        Trap& trap = *gevonden;
        const int richting = v.cijfers > trap.cijfers ? 1 : v.cijfers < trap.cijfers ? -1 : 0;
        // An equal length keeps the earlier direction, so 4, 5, 5, 4 still turns at 5. The first
        // move of a series only sets a direction.
        if (richting != 0) {
            if (trap.richting != 0 && richting != trap.richting) {
                ++keerpunten;
                som += trap.cijfers;
            }
            trap.richting = richting;
        }
        trap.cijfers = v.cijfers;
    }
    // Without a turn there is nothing to average, and the division below would be by zero.
    if (keerpunten == 0)
        return std::nullopt;
    return double(som) / keerpunten;
}

// One point for each day played, holding the span after that day's last exercise. The counter runs
// on over the days, so earlier tries still weigh in. Exercises of one day must stand together, or
// that day gets several points.
QList<SpanStand> spanVerloop(const QList<Oefenverslag>& oefeningen)
{
    QList<SpanStand> verloop;
    SpanTeller teller;
    for (qsizetype i = 0; i < oefeningen.size(); ++i) {
        teller.tel(oefeningen[i]);
        const QDate dag = oefeningen[i].tijdstip.date();
        const bool laatsteVanDeDag =
            i + 1 == oefeningen.size() || oefeningen[i + 1].tijdstip.date() != dag;
        if (laatsteVanDeDag)
            verloop.append({dag, teller.span()});
    }
    return verloop;
}

QList<CijfersStand> standPerCijfers(const QList<Oefenverslag>& oefeningen, const QDate& vandaag)
{
    const QDate weekBegin = vandaag.addDays(-6);
    std::map<int, CijfersStand> perCijfers;
    // Separate from the week's counts: these last tries can reach back further than seven days,
    // and decide whether a length is secure.
    std::map<int, std::deque<bool>> laatste;
    for (const Oefenverslag& v : oefeningen) {
        CijfersStand& stand = perCijfers[v.cijfers];
        stand.cijfers = v.cijfers;
        if (v.tijdstip.date() >= weekBegin) {
            ++stand.totaalDezeWeek;
            stand.juistDezeWeek += v.juist ? 1 : 0;
        }
        std::deque<bool>& pogingen = laatste[v.cijfers];
        pogingen.push_back(v.juist);
        if (pogingen.size() > spanPogingen)
            pogingen.pop_front();
    }
    QList<CijfersStand> uitkomst;
    for (auto& [cijfers, stand] : perCijfers) {
        const std::deque<bool>& pogingen = laatste[cijfers];
        stand.pogingenLaatste = static_cast<int>(pogingen.size());
        stand.juistLaatste = static_cast<int>(std::count(pogingen.begin(), pogingen.end(), true));
        uitkomst.append(stand);
    }
    return uitkomst;
}

QList<WeekAandeel> perWeek(const QList<Oefenverslag>& oefeningen, const QDate& vandaag, int weken)
{
    QList<WeekAandeel> uitkomst;
    // Every week gets an entry, newest first, also when nothing was played. With today the 15th,
    // entry 0 runs from the 9th to the 15th and entry 1 from the 2nd to the 8th.
    for (int week = 0; week < weken; ++week) {
        const QDate tot = vandaag.addDays(-7 * week);
        uitkomst.append({tot.addDays(-6), tot, 0, 0});
    }
    for (const Oefenverslag& v : oefeningen) {
        // A day ahead of today (a clock that ran ahead) counts as this week,
        // as it does in the summary.
        const qint64 dagenTerug = std::max<qint64>(0, v.tijdstip.date().daysTo(vandaag));
        // Keeps the index below within the list: 6 days back falls in entry 0, 7 days in entry 1,
        // and anything older than the last week is dropped.
        if (dagenTerug >= 7 * qint64(weken))
            continue;
        WeekAandeel& week = uitkomst[dagenTerug / 7];
        ++week.totaal;
        week.juist += v.juist ? 1 : 0;
    }
    return uitkomst;
}

} // namespace Voortgangscijfers
