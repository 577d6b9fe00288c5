#pragma once

#include "Oefenverslag.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a teacher reads at a glance of a classroom, worked out from the
// exercises of all its children. No widgets here.
namespace Klasoverzicht
{

// A series counts towards the share right and its trend once it holds this
// many answers: a series left after one answer says little.
constexpr int minsteAntwoorden = 5;
// The share right is taken over this many of the child's last series, and
// its trend against as many series before them.
constexpr int aandeelReeksen = 5;
// A child stuck low: under this share over its last series, with at least
// laagReeksen of them counted.
constexpr double laagAandeel = 0.5;
constexpr int laagReeksen = 3;

// The "let op" mark's rule, in the words the overview shows.
QString letOpRegel();

// The overview's columns, as the window and the workbook head them.
QStringList kolomNamen();

struct Kind {
    QString naam;
    QDateTime laatstGespeeld;
    int reeksenDezeWeek = 0;       // series with an answer since Monday
    std::optional<double> aandeel; // mean share right of its last series that count
    std::optional<double> verloop; // share of the last five series minus the five before
    int span = 0;                  // the digit span
    bool letOp = false;
    bool operator==(const Kind&) const = default;
};

// A child's series as far as the figures need it.
struct Reeks {
    QDateTime laatste; // its last answer
    int juist = 0;
    int alle = 0;
    bool dezeWeek = false; // an answer since Monday
    bool operator==(const Reeks&) const = default;
};

// A child's last tries at one length (at most the span's number of tries).
struct Pogingen {
    int cijfers = 0;
    int alle = 0;
    int juist = 0;
    bool operator==(const Pogingen&) const = default;
};

// All the figures of a child come from: its series in the order first played
// and its last tries per length. A server totals these itself, so that a
// class's overview need not carry every exercise.
struct Samenvatting {
    QString naam;
    QList<Reeks> reeksen;
    QList<Pogingen> laatstePogingen;
    bool operator==(const Samenvatting&) const = default;
};

// The week the overview counts: from Monday's first moment up to the end of
// `vandaag`.
QDateTime weekBegin(QDate vandaag);
QDateTime weekEinde(QDate vandaag);

// One per name, in alphabetical order; `vandaag` fixes the week.
QList<Samenvatting> samenvattingen(const QList<Oefenverslag>& oefeningen, QDate vandaag);

// One child per name, in alphabetical order.
QList<Kind> kinderen(const QList<Samenvatting>& samenvattingen);
QList<Kind> kinderen(const QList<Oefenverslag>& oefeningen, QDate vandaag);

// Shares right of a child's series that count, oldest first.
QList<double> reeksAandelen(const QList<Reeks>& reeksen);

// The rule of the mark: the share right fell in each of the last three
// series that count, each below the one before; or it stays low, under
// laagAandeel over the last aandeelReeksen series.
bool letOp(const QList<double>& aandelen);

// How the overview writes a share (63 %), a trend in percentage points
// (▲ 12, ▼ 5, = 0) and a digit span (or why there is none yet).
QString aandeelTekst(std::optional<double> aandeel);
QString verloopTekst(std::optional<double> verloop);
QString spanTekst(int span);

// The rows in the order a teacher needs them: marked children first, then
// those who did not play this week, each alphabetically.
QList<Kind> opvallendEerst(QList<Kind> kinderen);
// The count above the table ("4 kinderen hebben deze week niet geoefend,
// 2 kinderen: let op"); "" where nothing stands out.
QString telling(const QList<Kind>& kinderen);

// Entries a classroom's computers keep waiting because the server refuses
// them on a setting (a login not tied to the classroom the computer names).
struct Geweigerd {
    QString klas; // as the computers' setting names it
    int aantal = 0;
    QDateTime gemeld;
    QString reden; // the server's words
    bool operator==(const Geweigerd&) const = default;
};

// What the overview says of them, for the teacher to pass on to the
// administrator; "" where nothing waits.
QString geweigerdTekst(const QList<Geweigerd>& geweigerd);

} // namespace Klasoverzicht
