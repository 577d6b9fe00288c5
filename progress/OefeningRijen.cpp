/*
 * Turns the rows of a history file into Oefenverslag values. leesOefeningen first collects how the
 * series ended, then reads the exercises in id order and joins the two by series key in memory.
 * vormVelden supplies the tail of its column list, so that a file without the form columns goes
 * through the same query. naamVoor gives code outside SQL the order of names that the file's own
 * query uses.
 */
#include "OefeningRijen.h"

#include "VoortgangSchema.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace
{

// The times as this program writes them ("2026-03-02T16:00:00+01:00"), read
// without the general parser, which is slow on a long history.
QDateTime leesTijdstip(const QString& tekst)
{
    const QStringView t(tekst);
    const auto getal = [&](int van, int lengte) { return t.mid(van, lengte).toInt(); };
    // Only the layout of 25 characters is taken apart by position: in the example above the sign
    // stands at 19, and +01:00 becomes 1 * 3600 + 0 * 60 = 3600 seconds. An invalid date or time
    // goes on to the general parser.
    if (t.size() == 25 && t[10] == QLatin1Char('T') && t[22] == QLatin1Char(':')) {
        const int teken = t[19] == QLatin1Char('-') ? -1 : 1;
        const QDate datum(getal(0, 4), getal(5, 2), getal(8, 2));
        const QTime tijd(getal(11, 2), getal(14, 2), getal(17, 2));
        if (datum.isValid() && tijd.isValid())
            return QDateTime(datum, tijd, Qt::OffsetFromUTC,
                             teken * (getal(20, 2) * 3600 + getal(23, 2) * 60));
    }
    return QDateTime::fromString(tekst, Qt::ISODate);
}

ReeksStand standVan(const QString& tekst)
{
    if (tekst == QLatin1String("af"))
        return ReeksStand::Af;
    if (tekst == QLatin1String("afgebroken"))
        return ReeksStand::Afgebroken;
    // Any other text, 'bezig' included, counts as still running.
    return ReeksStand::Bezig;
}

} // namespace

QString vormVelden(const QSqlDatabase& db)
{
    QSet<QString> aanwezig;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name FROM pragma_table_info('oefening')"))) {
        while (query.next())
            aanwezig.insert(query.value(0).toString());
    }
    // leesOefeningen reads these by position, 13 to 15, so a missing column must keep its place as
    // a 0.
    QStringList velden;
    // A schema that cannot be read at all says nothing of the columns: the
    // rows may still be.
    for (const QString& kolom : VoortgangSchema::vormKolommen)
        velden.append(aanwezig.isEmpty() || aanwezig.contains(kolom) ? kolom : QStringLiteral("0"));
    return velden.join(QStringLiteral(", "));
}

QList<Oefenverslag> leesOefeningen(const QSqlDatabase& db, const QString& naam)
{
    QList<Oefenverslag> lijst;
    // Null asks for everyone, while an empty name is a player of its own: schrijf stores a missing
    // name as ''.
    const QString waar = naam.isNull() ? QString() : QStringLiteral(" WHERE naam = ?");
    // The series first: far fewer rows than exercises.
    QHash<qint64, ReeksStand> standen;
    {
        QSqlQuery reeksen(db);
        reeksen.setForwardOnly(true);
        reeksen.prepare(QStringLiteral("SELECT id, status FROM reeks") + waar);
        if (!naam.isNull())
            reeksen.addBindValue(naam);
        if (reeksen.exec()) {
            while (reeksen.next())
                standen.insert(reeksen.value(0).toLongLong(),
                               standVan(reeksen.value(1).toString()));
        }
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT tijdstip, naam, cijfers, niveau, nummer, antwoord, juist, "
                       "seconden_over, punten, score, reeks, reeks_grootte, volgnummer, ") +
        vormVelden(db) + QStringLiteral(" FROM oefening") + waar + QStringLiteral(" ORDER BY id"));
    if (!naam.isNull())
        query.addBindValue(naam);
    if (!query.exec())
        return lijst;
    // next() also returns false on a read error, so the rows fetched before it are kept.
    while (query.next()) {
        Oefenverslag v;
        v.tijdstip = leesTijdstip(query.value(0).toString());
        v.naam = query.value(1).toString();
        v.cijfers = query.value(2).toInt();
        v.niveau = query.value(3).toInt();
        v.nummer = query.value(4).toString();
        v.antwoord = query.value(5).toString();
        v.juist = query.value(6).toInt() != 0;
        v.secondenOver = query.value(7).toInt();
        v.punten = query.value(8).toInt();
        v.score = query.value(9).toInt();
        v.reeks = query.value(10).toLongLong();
        v.reeksGrootte = query.value(11).toInt();
        v.volgnummer = query.value(12).toInt();
        v.vanzelf = query.value(13).toInt() != 0;
        v.achterstevoren = query.value(14).toInt() != 0;
        v.luisteren = query.value(15).toInt() != 0;
        // A series without a row in reeks, or a reeks table that could not be read, gives Bezig.
        v.reeksStand = standen.value(v.reeks, ReeksStand::Bezig);
        lijst.append(v);
    }
    return lijst;
}

bool naamVoor(const QString& a, const QString& b)
{
    // As SQLite's NOCASE: only the plain letters A to Z fold, byte by byte.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Unsigned, so that the bytes of letters outside ASCII sort after the plain ones, whatever the
    // sign of char.
    const auto klein = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a')
                                    : static_cast<unsigned char>(c);
    };
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (klein(x[i]) != klein(y[i]))
            return klein(x[i]) < klein(y[i]);
    }
    // With equal beginnings the shorter name comes first, Jan before Janneke. Names that differ
    // only in case reach memcmp, where Anna precedes anna as 65 < 97; equal names give false, as a
    // sort needs.
    if (x.size() != y.size())
        return x.size() < y.size();
    return std::memcmp(x.constData(), y.constData(), static_cast<size_t>(n)) < 0;
}
