#include "SchoolPost.h"

#include "ComputerFolder.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "ScoreBestand.h"

#include <QFileInfo>
#include <QSet>

SchoolPost::SchoolPost(SchoolInstelling instelling, QString gebruikersMap,
                       std::chrono::milliseconds maxWacht)
    : m_instelling(std::move(instelling)), m_gebruikersMap(std::move(gebruikersMap)),
      m_maxWacht(maxWacht),
      m_wachtrij(eigenSchrijfMap(m_gebruikersMap) + QStringLiteral("/school-wachtend.jsonl"))
{
}

SchoolPost::~SchoolPost()
{
    m_stop = true;
    m_wek.notify_all();
    // A call under way gives up within a tenth of a second.
    if (m_draad.joinable())
        m_draad.join();
}

void SchoolPost::start()
{
    if (!m_draad.joinable())
        m_draad = std::thread([this] { loop(); });
}

QString SchoolPost::topBestand() const
{
    return m_gebruikersMap + QStringLiteral("/school-scores1.dat");
}

bool SchoolPost::leg(const QList<SchoolZending>& zendingen)
{
    // On a network home each computer sends what waits in its own folder.
    const bool bewaard =
        maakEigenSchrijfMap(m_gebruikersMap, QFileInfo(m_wachtrij.bestand()).path()) &&
        m_wachtrij.voegToe(zendingen);
    {
        const std::lock_guard<std::mutex> slot(m_mutex);
        m_gewekt = true;
    }
    m_wek.notify_all();
    return bewaard;
}

bool SchoolPost::ronde()
{
    // Kept from one round to the next: one connection for a whole game.
    if (!m_verbinding)
        m_verbinding = std::make_unique<SchoolVerbinding>(m_instelling.server, m_maxWacht,
                                                          [this] { return m_stop.load(); });
    SchoolVerbinding& verbinding = *m_verbinding;
    const auto wachtend = m_wachtrij.lees();
    if (!wachtend)
        return false;
    QSet<QUuid> verstuurd;
    bool alles = true;
    for (const SchoolZending& z : *wachtend) {
        if (m_stop) {
            alles = false;
            break;
        }
        if (!SchoolServer::stuur(verbinding, z)) {
            // Refused for good, it would hold up everything behind it for
            // ever; the local history keeps the exercise all the same.
            if (!verbinding.geweigerd()) {
                alles = false;
                break;
            }
            qWarning("onthoudtal: de server weigert: %s", qUtf8Printable(verbinding.fout()));
        }
        verstuurd.insert(z.id);
    }
    // Sent but still in the file (the lock was not had): sent again next
    // time, which the server passes over.
    m_wachtrij.haalWeg(verstuurd);
    if (!alles)
        return false;
    const auto tabel = SchoolServer::top10(verbinding, m_instelling.klas);
    if (!tabel)
        return false;
    schrijfScoreBestand(topBestand(), *tabel);
    ++m_geslaagd;
    return true;
}

void SchoolPost::loop()
{
    bool gelukt = true;
    while (!m_stop) {
        {
            std::unique_lock<std::mutex> slot(m_mutex);
            // After a failure the next entry, or the time, brings another try.
            if (!m_gewekt && m_geslaagd > 0 && gelukt)
                m_wek.wait(slot, [this] { return m_gewekt || m_stop; });
            else if (!m_gewekt && !gelukt)
                m_wek.wait_for(slot, opnieuw, [this] { return m_gewekt || m_stop.load(); });
            m_gewekt = false;
        }
        if (m_stop)
            break;
        gelukt = ronde();
    }
}
