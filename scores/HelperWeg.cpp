#include "HelperWeg.h"

#include "HelperProcess.h"
#include "ScoreFormaat.h"

#include <cmath>

namespace
{

// What the helper answers with its exit status.
constexpr int helperBewaard = 0;
constexpr int helperGeweigerd = 2;
constexpr int helperBezet = 3;

} // namespace

HelperWeg::HelperWeg(QString programma, QString bestand)
    : m_programma(std::move(programma)), m_bestand(std::move(bestand))
{
}

QByteArray HelperWeg::invoer(const QList<ScoreRegel>& nieuw)
{
    QByteArray regels;
    int aantal = 0;
    for (const ScoreRegel& regel : nieuw) {
        if (aantal == grootsteAantal)
            break;
        const QString naam = schoneNaam(regel.Naam);
        // A score of 0 is never placed, and one past the bounds cannot be
        // written: neither is worth a line.
        const double score = std::nearbyint(regel.Score);
        const double niveau =
            std::clamp(std::isfinite(regel.Niveau) ? std::nearbyint(regel.Niveau) : 0, 0.0, 6.0);
        if (naam.isEmpty() || !(score > 0) || score > grootsteScore(niveau))
            continue;
        regels += naam.toUtf8() + '\t' + QByteArray::number(qint64(score)) + '\t' +
                  QByteArray::number(qint64(niveau)) + '\n';
        ++aantal;
    }
    return regels;
}

ScoreUitkomst HelperWeg::rangschik(const QList<ScoreRegel>& nieuw)
{
    const QByteArray regels = invoer(nieuw);
    // Nothing to rank: the table is as it should be.
    if (regels.isEmpty())
        return ScoreUitkomst::Bewaard;
    const HelperRun run = runHelper(m_programma, regels);
    switch (run.end) {
    case HelperRun::End::Failed:
        return ScoreUitkomst::Onbereikbaar;
    case HelperRun::End::Exited:
        break;
    }
    switch (run.exitCode) {
    case helperBewaard:
        return ScoreUitkomst::Bewaard;
    case helperGeweigerd:
        return ScoreUitkomst::Geweigerd;
    case helperBezet:
        return ScoreUitkomst::Bezet;
    default:
        return ScoreUitkomst::Onbereikbaar;
    }
}
