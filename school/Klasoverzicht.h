#pragma once

#include "Oefenverslag.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a teacher reads at a glance of a classroom, worked out from the
// exercises of all its children. No widgets here.
namespace Klasoverzicht
{

// A series counts towards the share right and its trend once it holds this
// many answers: a series left after one answer says little.
constexpr int minsteAntwoorden = 5;
// The share right is taken over this many of the child's last series.
constexpr int aandeelReeksen = 5;

// The "let op" mark's rule, in the words the overview shows.
QString letOpRegel();

struct Kind {
    QString naam;
    QDateTime laatstGespeeld;
    int reeksenDezeWeek = 0;       // series with an answer since Monday
    std::optional<double> aandeel; // mean share right of its last series that count
    std::optional<double> verloop; // last series' share minus the one before
    int span = 0;                  // the digit span
    bool letOp = false;
    bool operator==(const Kind&) const = default;
};

// One child per name, in alphabetical order; `vandaag` fixes the week.
QList<Kind> kinderen(const QList<Oefenverslag>& oefeningen, QDate vandaag);

// Shares right of a child's series that count, oldest first.
QList<double> reeksAandelen(const QList<Oefenverslag>& oefeningenVanKind);

// The rule of the mark: the share right fell in each of the last three
// series that count, each below the one before.
bool letOp(const QList<double>& aandelen);

// How the overview writes a share (63 %) and a trend (▲ 12, ▼ 5, = 0).
QString aandeelTekst(std::optional<double> aandeel);
QString verloopTekst(std::optional<double> verloop);

} // namespace Klasoverzicht
