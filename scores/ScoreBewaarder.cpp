/*
 * Turns each read or save into one queued step that ends by reading the table back and posting it
 * to the window's thread. New entries are ranked into the shown table at once and kept under a
 * rising save number. That number travels with the step, so the table that returns tells which
 * entries it already covers.
 */
#include "ScoreBewaarder.h"

#include "ScoreOpslag.h"
#include "Werkrij.h"

ScoreBewaarder::ScoreBewaarder(ScoreOpslag& opslag)
    : m_opslag(opslag), m_rij(std::make_unique<Werkrij>(QStringLiteral("scores")))
{
}

ScoreBewaarder::~ScoreBewaarder()
{
    // Before anything the steps still use goes.
    m_rij.reset();
}

void ScoreBewaarder::lees()
{
    zetIn(false, {});
}

void ScoreBewaarder::bewaar(const QList<ScoreRegel>& nieuw)
{
    ++m_aantalBewaard;
    m_onderweg.append({m_aantalBewaard, nieuw});
    for (const ScoreRegel& regel : nieuw)
        rangschikScore(m_tabel, regel.Naam, regel.Score, regel.Niveau);
    zetIn(true, nieuw);
}

void ScoreBewaarder::zetIn(bool metBewaren, const QList<ScoreRegel>& nieuw)
{
    // Copied now, since m_aantalBewaard may have grown before the step runs.
    const quint64 bewaard = m_aantalBewaard;
    m_rij->zetIn([this, metBewaren, nieuw, bewaard] {
        if (metBewaren) {
            m_opslag.bewaar(nieuw);
            m_klaar = bewaard;
        }
        ScoreTabel tabel{};
        m_opslag.lees(tabel);
        // Delivered by the window's event loop; dropped with this object.
        QMetaObject::invokeMethod(
            this, [this, tabel, bewaard] { ontvang(tabel, bewaard); }, Qt::QueuedConnection);
    });
}

void ScoreBewaarder::ontvang(const ScoreTabel& tabel, quint64 bewaard)
{
    // With saves 1 to 3 under way and a table read after save 2, 1 and 2 go and 3 is ranked in
    // again.
    while (!m_onderweg.isEmpty() && m_onderweg.front().first <= bewaard)
        m_onderweg.removeFirst();
    m_tabel = tabel;
    for (const auto& [nummer, regels] : m_onderweg) {
        for (const ScoreRegel& regel : regels)
            rangschikScore(m_tabel, regel.Naam, regel.Score, regel.Niveau);
    }
    Q_EMIT gelezen(m_tabel);
}

bool ScoreBewaarder::wachtTotKlaar(std::chrono::milliseconds grens)
{
    return m_rij->wachtTotKlaar(grens);
}

bool ScoreBewaarder::rondAf(std::chrono::milliseconds grens)
{
    if (m_rij->wachtTotKlaar(grens))
        return true;
    QList<ScoreRegel> onderweg;
    for (const auto& [nummer, regels] : m_onderweg) {
        // A finished save stays in m_onderweg until its table is delivered, so the number decides.
        if (nummer > m_klaar)
            onderweg += regels;
    }
    if (m_klaar < m_aantalBewaard)
        m_opslag.bewaarOnzeker(onderweg);
    return false;
}
