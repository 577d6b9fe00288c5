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
    m_reeks.volg(v, m_klok());
    // A pending file that cannot be written loses only the server's copy:
    // the local history has the exercise.
    m_post.leg({z});
}
