#include "Exportnaam.h"

namespace
{

// Well below the 255 bytes of most file systems, also in UTF-8.
constexpr int langsteNaam = 60;

bool verboden(QChar teken)
{
    static const QString tekens = QStringLiteral("/\\:*?\"<>|");
    return teken.category() == QChar::Other_Control || teken.category() == QChar::Other_Format ||
           tekens.contains(teken);
}

} // namespace

QString exportNaam(const QString& kind, const QString& extensie, const QString& soort)
{
    QString naam;
    for (const QChar teken : kind)
        naam += verboden(teken) ? QLatin1Char('_') : teken;
    while (!naam.isEmpty() && (naam.front() == QLatin1Char('.') || naam.front().isSpace()))
        naam.remove(0, 1);
    naam.truncate(langsteNaam);
    // A cut between the halves of a surrogate pair leaves half a character.
    if (!naam.isEmpty() && naam.back().isHighSurrogate())
        naam.chop(1);
    while (!naam.isEmpty() && (naam.back() == QLatin1Char('.') || naam.back().isSpace()))
        naam.chop(1);
    if (naam.isEmpty())
        naam = QStringLiteral("kind");
    return soort + QLatin1Char('-') + naam + QLatin1Char('.') + extensie;
}
