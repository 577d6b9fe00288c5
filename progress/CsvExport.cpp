#include "CsvExport.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

QString reeksStandTekst(ReeksStand stand)
{
    switch (stand) {
    case ReeksStand::Af:
        return QStringLiteral("afgemaakt");
    case ReeksStand::Afgebroken:
        return QStringLiteral("vroeg gestopt");
    case ReeksStand::Bezig:
        break;
    }
    return QStringLiteral("bezig");
}

QString vormTekst(const Oefenverslag& v)
{
    QStringList delen{v.vanzelf ? QStringLiteral("vanzelf") : QStringLiteral("vast")};
    if (v.achterstevoren)
        delen.append(QStringLiteral("achterstevoren"));
    if (v.luisteren)
        delen.append(QStringLiteral("luisteren"));
    return delen.join(QStringLiteral(", "));
}

QByteArray csvVeld(const QString& tekst)
{
    QString veld = tekst;
    static const QString formuleTekens = QStringLiteral("=+-@\t\r");
    if (!veld.isEmpty() && formuleTekens.contains(veld.front()))
        veld.prepend(QLatin1Char('\''));
    // Besides RFC 4180's own, the separators Dutch spreadsheets split on
    // (a semicolon, a tab), so that no name shifts the columns after it.
    static const QString scheidingsTekens = QStringLiteral(",\"\r\n;\t");
    const bool quoten = std::any_of(veld.cbegin(), veld.cend(),
                                    [](QChar teken) { return scheidingsTekens.contains(teken); });
    if (!quoten)
        return veld.toUtf8();
    veld.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + veld.toUtf8() + '"';
}

QByteArray csvVan(const QList<Oefenverslag>& oefeningen)
{
    // As a Dutch spreadsheet opens it with a double click: the byte-order
    // mark tells it UTF-8 (else "Zoë" comes out garbled), and the semicolon
    // is the list separator of Dutch settings (with a comma every row lands
    // in column A).
    QByteArray csv = "\xEF\xBB\xBF"
                     "tijdstip;naam;reeks;reeksgrootte;reeksstand;oefening;cijfers;niveau;"
                     "nummer;antwoord;juist;seconden over;punten;score;vorm\r\n";
    QHash<QString, QHash<qint64, int>> reeksNummers;
    for (const Oefenverslag& v : oefeningen) {
        QHash<qint64, int>& nummers = reeksNummers[v.naam];
        const int reeks = nummers.contains(v.reeks)
                              ? nummers.value(v.reeks)
                              : nummers.insert(v.reeks, nummers.size() + 1).value();
        const QList<QString> velden = {
            // Read as a date and time by every spreadsheet, whatever its language.
            v.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            v.naam,
            QString::number(reeks),
            QString::number(v.reeksGrootte),
            reeksStandTekst(v.reeksStand),
            QString::number(v.volgnummer),
            QString::number(v.cijfers),
            QString::number(v.niveau),
            v.nummer,
            v.antwoord,
            v.juist ? QStringLiteral("ja") : QStringLiteral("nee"),
            QString::number(v.secondenOver),
            QString::number(v.punten),
            QString::number(v.score),
            vormTekst(v),
        };
        for (qsizetype i = 0; i < velden.size(); ++i) {
            if (i > 0)
                csv += ';';
            csv += csvVeld(velden[i]);
        }
        csv += "\r\n";
    }
    return csv;
}
