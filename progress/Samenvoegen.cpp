/*
 * Merges histories in two passes: the first finds series keys that clash between files and picks
 * new ones, the second repeatedly takes the earliest of the files' next rows.
 */
#include "Samenvoegen.h"

#include <QHash>
#include <QSet>

#include <algorithm>

QList<Oefenverslag> voegSamen(const QList<QList<Oefenverslag>>& bestanden)
{
    // The keys each file uses, and a new one for every key already taken.
    qint64 hoogste = 0;
    // New keys start above the highest key of all files, so they clash with none: with keys 5 and
    // 7 in one file and 7 and 9 in the next, the second 7 becomes 10.
    for (const QList<Oefenverslag>& rijen : bestanden)
        for (const Oefenverslag& v : rijen)
            hoogste = std::max(hoogste, v.reeks);
    QSet<qint64> genomen;
    QList<QHash<qint64, qint64>> nieuweSleutel(bestanden.size());
    for (qsizetype b = 0; b < bestanden.size(); ++b) {
        QSet<qint64> eigen;
        for (const Oefenverslag& v : bestanden[b])
            eigen.insert(v.reeks);
        for (const qint64 sleutel : std::as_const(eigen)) {
            if (genomen.contains(sleutel))
                nieuweSleutel[b].insert(sleutel, ++hoogste);
        }
        genomen.unite(eigen);
    }

    QList<Oefenverslag> samen;
    QList<qsizetype> plaats(bestanden.size(), 0);
    qsizetype totaal = 0;
    for (const QList<Oefenverslag>& rijen : bestanden)
        totaal += rijen.size();
    samen.reserve(totaal);
    while (samen.size() < totaal) {
        qsizetype beste = -1;
        for (qsizetype b = 0; b < bestanden.size(); ++b) {
            if (plaats[b] >= bestanden[b].size())
                continue;
            // Times compare as moments, whatever their offsets; the strict < lets the earlier file
            // win a tie.
            if (beste < 0 ||
                bestanden[b][plaats[b]].tijdstip < bestanden[beste][plaats[beste]].tijdstip)
                beste = b;
        }
        Oefenverslag v = bestanden[beste][plaats[beste]++];
        v.reeks = nieuweSleutel[beste].value(v.reeks, v.reeks);
        samen.append(v);
    }
    return samen;
}
