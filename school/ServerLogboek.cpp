#include "ServerLogboek.h"

#include "Oefenverslag.h"
#include "SchoolPost.h"

#include <QDateTime>

ServerLogboek::ServerLogboek(Logboek& lokaal, SchoolPost& post, std::function<qint64()> klok)
    : m_lokaal(lokaal), m_post(post), m_klok(std::move(klok))
{
    if (!m_klok)
        m_klok = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void ServerLogboek::bereidVoor()
{
    m_lokaal.bereidVoor();
    m_post.start();
}

void ServerLogboek::legVast(const Oefenverslag& verslag)
{
    m_lokaal.legVast(verslag);

    SchoolZending z;
    z.id = QUuid::createUuid();
    z.klas = m_post.instelling().klas;
    z.oefening = verslag;
    Oefenverslag& v = z.oefening;
    const bool nieuweReeks = !m_reeksLoopt || v.volgnummer != m_laatsteVolgnummer + 1 ||
                             v.naam != m_reeksNaam || v.reeksGrootte != m_reeksGrootte;
    if (nieuweReeks) {
        m_reeks = std::max(m_klok(), m_reeks + 1);
        m_reeksNaam = v.naam;
        m_reeksGrootte = v.reeksGrootte;
    }
    m_laatsteVolgnummer = v.volgnummer;
    m_reeksLoopt = v.volgnummer < v.reeksGrootte;
    v.reeks = m_reeks;
    v.reeksStand = m_reeksLoopt ? ReeksStand::Bezig : ReeksStand::Af;
    // A pending file that cannot be written loses only the server's copy:
    // the local history has the exercise.
    m_post.leg({z});
}
