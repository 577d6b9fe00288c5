/*
 * Translates between the program's values and the SQL of the onthoudtal schema: arguments go out
 * as text bound to $1, $2 and so on, and rows come back as lists of text. It keeps nothing between
 * calls; the caller passes in the connection and asks it for the reason when a call fails. Failure
 * is false or nullopt, so a reader that finds no rows still succeeds with an empty result, while
 * wisKind needs a row. Columns are read by position, so a SELECT and the r.at() indexes that read
 * it must change together.
 */
#include "SchoolServer.h"

#include "SchoolVerbinding.h"
#include "Voortgangscijfers.h"

#include <QMap>

namespace
{

// Seventeen significant digits bring a double back bit for bit: 0.1 goes out as
// 0.10000000000000001. With fewer, the stored score could differ from the one played.
QString getal(double d)
{
    return QString::number(d, 'g', 17);
}

// The indexes 0 to 13 follow oefeningKolommen. A boolean arrives as the text "t" or "f". The last
// column only tells finished from unfinished, so Afgebroken has to come from markeerAfgebroken
// afterwards.
Oefenverslag uitRij(const QStringList& r)
{
    Oefenverslag v;
    v.naam = r.at(0);
    v.tijdstip = QDateTime::fromMSecsSinceEpoch(r.at(1).toLongLong());
    v.cijfers = r.at(2).toInt();
    v.niveau = r.at(3).toInt();
    v.nummer = r.at(4);
    v.antwoord = r.at(5);
    v.juist = r.at(6) == QLatin1String("t");
    v.secondenOver = r.at(7).toInt();
    v.punten = r.at(8).toInt();
    v.score = r.at(9).toInt();
    v.reeks = r.at(10).toLongLong();
    v.reeksGrootte = r.at(11).toInt();
    v.volgnummer = r.at(12).toInt();
    v.reeksStand = r.at(13) == QLatin1String("t") ? ReeksStand::Af : ReeksStand::Bezig;
    return v;
}

// The time in milliseconds since the epoch: read many thousand times faster
// than a text to be parsed.
constexpr const char* oefeningKolommen =
    "kind, (extract(epoch FROM tijdstip) * 1000)::bigint, cijfers, niveau, nummer, antwoord, "
    "juist, seconden_over, punten, score, reeks, reeks_grootte, volgnummer, reeks_af";

// A series whose last recorded exercise is not its last counts as left early
// once it is not the child's newest.
QList<Oefenverslag> markeerAfgebroken(QList<Oefenverslag> oefeningen)
{
    // Looks only at neighbours, so the rows must be in order of time. With series 7, 7, 8 of one
    // child, all Bezig, the second row becomes Afgebroken and the first stays Bezig. The last row
    // has no successor and is left as it is; an empty list skips the loop.
    for (qsizetype i = 0; i + 1 < oefeningen.size(); ++i) {
        Oefenverslag& v = oefeningen[i];
        const Oefenverslag& volgende = oefeningen.at(i + 1);
        if (v.reeksStand == ReeksStand::Bezig && volgende.naam == v.naam &&
            volgende.reeks != v.reeks)
            v.reeksStand = ReeksStand::Afgebroken;
    }
    return oefeningen;
}

} // namespace

// The entry's own id goes along, the same at every retry, which lets the server pass over one it
// already has. On false, SchoolPost asks the connection whether to drop the entry, hold back its
// classroom or end the round.
bool SchoolServer::stuur(SchoolVerbinding& verbinding, const SchoolZending& z)
{
    const QString id = z.id.toString(QUuid::WithoutBraces);
    if (z.soort == SchoolZending::Soort::Score) {
        return verbinding
            .voerUit("SELECT onthoudtal.voeg_score_toe($1::uuid, $2, $3, $4::float8, $5::float8)",
                     {id, z.klas, z.score.Naam, getal(z.score.Score), getal(z.score.Niveau)})
            .has_value();
    }
    const Oefenverslag& v = z.oefening;
    return verbinding
        .voerUit(
            "SELECT onthoudtal.voeg_oefening_toe($1::uuid, $2, $3, $4::timestamptz, "
            "$5::int, $6::int, $7, $8, $9::boolean, $10::int, $11::int, $12::int, "
            "$13::bigint, $14::int, $15::int, $16::boolean)",
            // In UTC: a time without its offset would be read in the server's own
            // zone, an hour or two off a computer's.
            {id, z.klas, v.naam, v.tijdstip.toUTC().toString(Qt::ISODateWithMs),
             QString::number(v.cijfers), QString::number(v.niveau), v.nummer, v.antwoord,
             v.juist ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(v.secondenOver), QString::number(v.punten), QString::number(v.score),
             QString::number(v.reeks), QString::number(v.reeksGrootte),
             QString::number(v.volgnummer),
             v.reeksStand == ReeksStand::Af ? QStringLiteral("true") : QStringLiteral("false")})
        .has_value();
}

std::optional<ScoreTabel> SchoolServer::top10(SchoolVerbinding& verbinding, const QString& klas)
{
    const auto rijen = verbinding.voerUit(
        "SELECT naam, score, niveau FROM onthoudtal.top10($1) ORDER BY positie", {klas});
    if (!rijen)
        return std::nullopt;
    // Places without a row keep their empty initial value, and rows beyond the table's size are
    // ignored: three rows fill places 0 to 2.
    ScoreTabel tabel{};
    for (qsizetype i = 0; i < rijen->size() && i < qsizetype(tabel.size()); ++i) {
        const QStringList& r = rijen->at(i);
        tabel[size_t(i)] = {r.at(0), r.at(1).toDouble(), r.at(2).toDouble()};
    }
    return tabel;
}

// Passes a failed query on as nullopt, apart from a query without rows, which gives an empty list.
static std::optional<QStringList> eersteKolom(std::optional<SchoolVerbinding::Rijen> rijen)
{
    if (!rijen)
        return std::nullopt;
    QStringList namen;
    for (const QStringList& r : *rijen)
        namen.append(r.at(0));
    return namen;
}

// The names come from the recorded exercises, so a child with none in this classroom is not
// listed.
std::optional<QStringList> SchoolServer::kinderen(SchoolVerbinding& verbinding, const QString& klas)
{
    return eersteKolom(verbinding.voerUit(
        "SELECT DISTINCT kind FROM onthoudtal.oefening WHERE klas = $1 ORDER BY kind", {klas}));
}

// On nullopt the class overview keeps the list of classrooms it had.
std::optional<QStringList> SchoolServer::klassen(SchoolVerbinding& verbinding)
{
    return eersteKolom(verbinding.voerUit("SELECT naam FROM onthoudtal.klas ORDER BY naam"));
}

std::optional<QList<Oefenverslag>>
SchoolServer::oefeningen(SchoolVerbinding& verbinding, const QString& klas, const QString& kind)
{
    // Kept in a named variable because constData() points into it during the call. The order by
    // time is what markeerAfgebroken relies on.
    const QByteArray sql = QByteArray("SELECT ") + oefeningKolommen +
                           " FROM onthoudtal.oefening WHERE klas = $1 AND kind = $2"
                           " ORDER BY tijdstip, reeks, volgnummer";
    const auto rijen = verbinding.voerUit(sql.constData(), {klas, kind});
    if (!rijen)
        return std::nullopt;
    QList<Oefenverslag> lijst;
    for (const QStringList& r : *rijen)
        lijst.append(uitRij(r));
    return markeerAfgebroken(lijst);
}

std::optional<QList<Oefenverslag>> SchoolServer::klasOefeningen(SchoolVerbinding& verbinding,
                                                                const QString& klas)
{
    // Only what the overview works with: a class holds tens of thousands.
    const auto rijen = verbinding.voerUit(
        "SELECT kind, (extract(epoch FROM tijdstip) * 1000)::bigint, cijfers, juist, reeks "
        "FROM onthoudtal.oefening WHERE klas = $1 ORDER BY kind, tijdstip, reeks, volgnummer",
        {klas});
    if (!rijen)
        return std::nullopt;
    QList<Oefenverslag> lijst;
    lijst.reserve(rijen->size());
    for (const QStringList& r : *rijen) {
        // Five columns here, at other positions than in uitRij: juist is 3, not 6. The fields not
        // set keep their defaults, so reeksStand says nothing about these series.
        Oefenverslag v;
        v.naam = r.at(0);
        v.tijdstip = QDateTime::fromMSecsSinceEpoch(r.at(1).toLongLong());
        v.cijfers = r.at(2).toInt();
        v.juist = r.at(3) == QLatin1String("t");
        v.reeks = r.at(4).toLongLong();
        lijst.append(v);
    }
    return lijst;
}

// Two queries joined by child's name. If either fails the whole result is nullopt, so no child is
// shown with half its figures. The map's keys give one entry per name, sorted by name.
std::optional<QList<Klasoverzicht::Samenvatting>>
SchoolServer::klasSamenvattingen(SchoolVerbinding& verbinding, const QString& klas, QDate vandaag)
{
    const auto reeksen = verbinding.voerUit(
        "SELECT kind, laatste, juist, alle, deze_week "
        "FROM onthoudtal.klas_reeksen($1, $2::timestamptz, $3::timestamptz)",
        {klas, Klasoverzicht::weekBegin(vandaag).toUTC().toString(Qt::ISODateWithMs),
         Klasoverzicht::weekEinde(vandaag).toUTC().toString(Qt::ISODateWithMs)});
    if (!reeksen)
        return std::nullopt;
    const auto pogingen = verbinding.voerUit(
        "SELECT kind, cijfers, alle, juist FROM onthoudtal.klas_pogingen($1, $2)",
        {klas, QString::number(Voortgangscijfers::spanPogingen)});
    if (!pogingen)
        return std::nullopt;
    QMap<QString, Klasoverzicht::Samenvatting> perKind;
    for (const QStringList& r : *reeksen) {
        // The first mention of a name creates its entry. A name found in only one of the two
        // results keeps an empty list for the other.
        Klasoverzicht::Samenvatting& s = perKind[r.at(0)];
        s.naam = r.at(0);
        // Filled in the order of the fields of Reeks, juist before alle; Pogingen below has alle
        // before juist. Both are ints, so a swap would compile unnoticed. The series stay in the
        // order the server returns them.
        s.reeksen.append({QDateTime::fromMSecsSinceEpoch(r.at(1).toLongLong()), r.at(2).toInt(),
                          r.at(3).toInt(), r.at(4) == QLatin1String("t")});
    }
    for (const QStringList& r : *pogingen) {
        Klasoverzicht::Samenvatting& s = perKind[r.at(0)];
        s.naam = r.at(0);
        s.laatstePogingen.append({r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt()});
    }
    return perKind.values();
}

// The count may be 0: SchoolPost counts exercises only, so a classroom for which just scores wait
// is still reported.
bool SchoolServer::meldWachtend(SchoolVerbinding& verbinding, const QString& klas, int aantal)
{
    return verbinding
        .voerUit("SELECT onthoudtal.meld_wachtend($1, $2::int)", {klas, QString::number(aantal)})
        .has_value();
}

std::optional<QList<Klasoverzicht::Geweigerd>> SchoolServer::geweigerd(SchoolVerbinding& verbinding,
                                                                       const QString& klas)
{
    const auto rijen = verbinding.voerUit(
        "SELECT klas, aantal, (extract(epoch FROM gemeld) * 1000)::bigint, reden "
        "FROM onthoudtal.klas_geweigerd($1)",
        {klas});
    if (!rijen)
        return std::nullopt;
    QList<Klasoverzicht::Geweigerd> lijst;
    // The classroom is taken from the row, as the computers' setting names it, rather than from
    // the argument.
    for (const QStringList& r : *rijen)
        lijst.append({r.at(0), r.at(1).toInt(),
                      QDateTime::fromMSecsSinceEpoch(r.at(2).toLongLong()), r.at(3)});
    return lijst;
}

// With Wissen::Overal the classroom is not used and the child is erased by name alone. The result
// is the number the server function returns; nullopt means the call failed or gave no row, which
// is not the same as 0.
std::optional<qint64> SchoolServer::wisKind(SchoolVerbinding& verbinding, const QString& klas,
                                            const QString& kind, Wissen waar)
{
    const auto rijen = waar == Wissen::Overal
                           ? verbinding.voerUit("SELECT onthoudtal.wis_kind_overal($1)", {kind})
                           : verbinding.voerUit("SELECT onthoudtal.wis_kind($1, $2)", {klas, kind});
    if (!rijen || rijen->isEmpty())
        return std::nullopt;
    return rijen->first().first().toLongLong();
}
