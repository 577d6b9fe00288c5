/*
 * Hands the scores above 0 to the post and, once the post has taken them, ranks the new entries in
 * the local copy of the top 10, so they show before the server has answered.
 */
#include "ServerWeg.h"

#include "SchoolPost.h"
#include "ScoreBestand.h"

ServerWeg::ServerWeg(SchoolPost& post) : m_post(post) {}

QString ServerWeg::bestand() const
{
    return m_post.topBestand();
}

ScoreUitkomst ServerWeg::rangschik(const QList<ScoreRegel>& nieuw)
{
    QList<SchoolZending> zendingen;
    for (const ScoreRegel& regel : nieuw) {
        // A score of 0 never enters a top 10.
        if (regel.Score <= 0)
            continue;
        SchoolZending z;
        z.soort = SchoolZending::Soort::Score;
        z.id = QUuid::createUuid();
        z.klas = m_post.instelling().klas;
        z.score = regel;
        zendingen.append(z);
    }
    // A save without a score above 0 counts as kept; neither the post nor the copy is touched.
    if (zendingen.isEmpty())
        return ScoreUitkomst::Bewaard;
    // The post goes first: when it refuses, the copy stays unchanged.
    if (!m_post.leg(zendingen))
        return ScoreUitkomst::Onbereikbaar;
    // Shown at once; the server's own list replaces it after the next round.
    ScoreTabel kopie{};
    leesScoreBestand(bestand(), kopie);
    for (const ScoreRegel& regel : nieuw)
        rangschikScore(kopie, regel.Naam, regel.Score, regel.Niveau);
    schrijfScoreBestand(bestand(), kopie);
    return ScoreUitkomst::Bewaard;
}
