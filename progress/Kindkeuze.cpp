/*
 * Narrows a list of names to those one typed name means; a name matching none gives an empty list.
 */
#include "Kindkeuze.h"

QStringList kiesKinderen(const QStringList& namen, const QString& kind)
{
    if (kind.isEmpty())
        return namen;
    if (namen.contains(kind))
        return {kind};
    QStringList gekozen;
    for (const QString& naam : namen)
        if (naam.compare(kind, Qt::CaseInsensitive) == 0)
            gekozen << naam;
    return gekozen;
}
