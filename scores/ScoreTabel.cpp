#include "ScoreTabel.h"

#include "ScoreFormaat.h"

#include <QLocale>

#include <cmath>

bool rangschikScore(ScoreTabel& tabel, const QString& naam, double score, double niveau)
{
    // Written so that NaN is never placed either.
    if (!(score > tabel.back().Score))
        return false;

    // The first place whose score is below the candidate: directly under
    // every equal score. The candidate beats position 10, so there is one.
    std::size_t plaats = tabel.size() - 1;
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        if (tabel[i].Score < score) {
            plaats = i;
            break;
        }
    }
    for (std::size_t i = tabel.size() - 1; i > plaats; --i)
        tabel[i] = tabel[i - 1];
    tabel[plaats] = ScoreRegel{naam, score, niveau};
    return true;
}

QString getalTekst(double getal)
{
    if (!(getal > 0) || !std::isfinite(getal))
        return QStringLiteral("0");
    // 'f' never writes an exponent; the shortest form reads back exactly.
    return QLocale::c().toString(getal, 'f', QLocale::FloatingPointShortest);
}

QString lijstRegel(int positie, const ScoreRegel& regel)
{
    constexpr qsizetype naamBreedte = 25;
    QString lijn = QString::number(positie);
    lijn += positie >= 10 ? QStringLiteral(".") : QStringLiteral(". ");
    // A longer name is cut, its last place showing that it goes on: the
    // score and the level keep their columns, within the list's width.
    QString naam = regel.Naam;
    if (naam.size() > naamBreedte) {
        naam.truncate(naamBreedte - 1);
        if (naam.back().isHighSurrogate())
            naam.chop(1);
        naam += QChar(0x2026);
    }
    lijn += naam;
    if (naam.size() < naamBreedte)
        lijn += QString(naamBreedte - naam.size(), QLatin1Char(' '));
    lijn += QStringLiteral("  ");
    lijn += getalTekst(regel.Score);
    lijn += QStringLiteral("    ");
    lijn += getalTekst(regel.Niveau);
    return lijn;
}
