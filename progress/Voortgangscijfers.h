#pragma once

#include "Oefenverslag.h"

#include <QDate>
#include <QList>
#include <QMap>

#include <optional>

// What a grown-up can read from a child's history, worked out from the
// exercises in the order they were judged. No widgets here.
namespace Voortgangscijfers
{

// A series played to its end: when it ended, its level, and its totals.
struct ReeksScore {
    QDateTime einde;
    qint64 reeks = 0;
    int niveau = 0;
    int grootte = 0;
    int score = 0; // the game's score after its last exercise
    int juist = 0; // right answers among its recorded exercises
    bool operator==(const ReeksScore&) const = default;
};
QList<ReeksScore> afgemaakteReeksen(const QList<Oefenverslag>& oefeningen);

// Right answers out of all answers on one day.
struct DagAandeel {
    QDate dag;
    int juist = 0;
    int totaal = 0;
    double aandeel() const { return totaal == 0 ? 0.0 : double(juist) / totaal; }
    bool operator==(const DagAandeel&) const = default;
};
// Per number of digits, one entry for every day it was played.
QMap<int, QList<DagAandeel>> juistPerCijfers(const QList<Oefenverslag>& oefeningen);

// How often one place in the number was wrong, out of all tries.
struct PlaatsFouten {
    int fout = 0;
    int totaal = 0;
    double aandeel() const { return totaal == 0 ? 0.0 : double(fout) / totaal; }
    bool operator==(const PlaatsFouten&) const = default;
};
// Whether the digit at `plaats` (0 = first) was missed: the answer has no
// digit there, or another one. Digits typed past the number's end belong to
// no place of it.
bool plaatsFout(const QString& nummer, const QString& antwoord, int plaats);
// Per number of digits, one entry per place, first digit first.
QMap<int, QList<PlaatsFouten>> foutenPerPlaats(const QList<Oefenverslag>& oefeningen);

// The digit span: the longest number of digits answered right at least four
// times in five over the last twenty tries at that length (at least five
// tries); 0 while no length qualifies.
constexpr int spanPogingen = 20;
constexpr int spanMinstePogingen = 5;
// Whether `juist` right out of the last `pogingen` tries at one length make
// it sure: the span's own rule, so that what is said of one length never
// contradicts the span.
bool lengteZeker(int juist, int pogingen);
int cijferSpan(const QList<Oefenverslag>& oefeningen);
// The exercises of one form: a span forwards says nothing of one backwards,
// nor does one seen of one heard. Whether the length followed the child does
// not matter: the task is the same.
QList<Oefenverslag> vanVorm(const QList<Oefenverslag>& oefeningen, bool achterstevoren,
                            bool luisteren);

// The forms a span is told apart by, in the order the window gives them:
// forward seen, forward heard, backwards seen, backwards heard.
struct Spanvorm {
    bool achterstevoren = false;
    bool luisteren = false;
    bool operator==(const Spanvorm&) const = default;
};
// Those of the forms that were played.
QList<Spanvorm> gespeeldeVormen(const QList<Oefenverslag>& oefeningen);

// The staircase's own estimate of the span where the length followed the
// child: the mean length at its turning points (where the length, having
// gone up, went down, or the other way round), within each series of
// "Vanzelf" exercises; nothing before the first turning point.
std::optional<double> vanzelfSchatting(const QList<Oefenverslag>& oefeningen);

// The span as it stood at the end of each day played.
struct SpanStand {
    QDate dag;
    int span = 0;
    bool operator==(const SpanStand&) const = default;
};
QList<SpanStand> spanVerloop(const QList<Oefenverslag>& oefeningen);

// Where a child stands at one length while the span is not known yet: the
// right answers among the last tries there, and how many right answers those
// tries need (at least spanMinstePogingen tries are needed first).
struct SpanAfstand {
    int cijfers = 0;
    int juist = 0;
    int pogingen = 0;
    int nodig = 0; // right answers needed among these tries, or among the first five
    bool operator==(const SpanAfstand&) const = default;
};
// The shortest length played, the first a span can come from; cijfers is 0
// when nothing was played.
SpanAfstand afstandTotSpan(const QList<Oefenverslag>& oefeningen);

// Every series in the order it was started, numbered from 1 as the export
// numbers them, whether finished or not.
struct ReeksUitslag {
    int nummer = 0;
    qint64 reeks = 0;
    QDateTime einde; // its last recorded exercise
    int niveau = 0;
    int cijfers = 0;
    int juist = 0;
    int totaal = 0; // recorded exercises
    int score = 0;  // after its last recorded exercise
    ReeksStand stand = ReeksStand::Bezig;
    double aandeel() const { return totaal == 0 ? 0.0 : double(juist) / totaal; }
    bool operator==(const ReeksUitslag&) const = default;
};
QList<ReeksUitslag> reeksUitslagen(const QList<Oefenverslag>& oefeningen);

// Per character typed, whether it is wrong: another digit than the number
// has there, or past the number's end; then one entry per digit the answer
// is short of, all wrong.
QList<bool> fouteTekens(const QString& nummer, const QString& antwoord);

// The exercises of one series, in the order they came.
QList<Oefenverslag> oefeningenVanReeks(const QList<Oefenverslag>& oefeningen, qint64 reeks);

// Per number of digits played, shortest first: this week's answers (the
// seven days up to `vandaag`) and the last tries the span is judged on.
struct CijfersStand {
    int cijfers = 0;
    int juistDezeWeek = 0;
    int totaalDezeWeek = 0;
    int juistLaatste = 0;
    int pogingenLaatste = 0; // at most spanPogingen
    bool zeker() const { return lengteZeker(juistLaatste, pogingenLaatste); }
    bool operator==(const CijfersStand&) const = default;
};
QList<CijfersStand> standPerCijfers(const QList<Oefenverslag>& oefeningen, const QDate& vandaag);

// Right answers out of all answers in the seven days from `van` to `tot`.
struct WeekAandeel {
    QDate van;
    QDate tot;
    int juist = 0;
    int totaal = 0;
    bool operator==(const WeekAandeel&) const = default;
};
// The last `weken` weeks, the newest first; the first is the seven days up
// to `vandaag`, the week the summary calls "de afgelopen week". A week
// without play is there with nothing in it.
constexpr int wekenTerug = 8;
QList<WeekAandeel> perWeek(const QList<Oefenverslag>& oefeningen, const QDate& vandaag,
                           int weken = wekenTerug);

} // namespace Voortgangscijfers
