#include "SchoolPost.h"

#include "ComputerFolder.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "ScoreBestand.h"
#include "SystemJournal.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

SchoolPost::SchoolPost(SchoolInstelling instelling, QString gebruikersMap,
                       std::chrono::milliseconds maxWacht)
    : m_instelling(std::move(instelling)), m_gebruikersMap(std::move(gebruikersMap)),
      m_maxWacht(maxWacht),
      m_wachtrij(eigenSchrijfMap(m_gebruikersMap) + QStringLiteral("/school-wachtend.jsonl"))
{
    meld = [](const QString& oorzaak) {
        qWarning("onthoudtal: %s", qUtf8Printable(oorzaak));
        writeToSystemJournal(QStringLiteral("school: ") + oorzaak);
    };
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

void SchoolPost::meldEenmaal(const QString& oorzaak)
{
    // One line per cause, not one per retry: the journal of a classroom's
    // computer would fill with the same line every minute.
    if (m_gemeld.contains(oorzaak))
        return;
    m_gemeld.insert(oorzaak);
    if (meld)
        meld(oorzaak);
}

bool SchoolPost::ronde()
{
    m_geweigerd = false;
    // Kept from one round to the next: one connection for a whole game.
    if (!m_verbinding)
        m_verbinding = std::make_unique<SchoolVerbinding>(m_instelling.server, m_maxWacht,
                                                          [this] { return m_stop.load(); });
    SchoolVerbinding& verbinding = *m_verbinding;
    const auto wachtend = m_wachtrij.lees();
    if (!wachtend)
        return false;
    QSet<QUuid> klaar;
    // Classrooms this login is refused: what is for them keeps waiting until
    // the administrator ties the login, without asking again this round.
    QMap<QString, int> geweigerdeKlassen;
    bool alles = true;
    for (const SchoolZending& z : *wachtend) {
        if (m_stop) {
            alles = false;
            break;
        }
        if (geweigerdeKlassen.contains(z.klas))
            continue;
        if (SchoolServer::stuur(verbinding, z)) {
            klaar.insert(z.id);
            continue;
        }
        const auto weigering = verbinding.weigering();
        if (weigering == SchoolVerbinding::Weigering::Zending) {
            // Refused for good, it would hold up everything behind it for
            // ever; the local history keeps the exercise all the same.
            meldEenmaal(QStringLiteral("de server van de school weigert een antwoord: %1")
                            .arg(verbinding.fout()));
            klaar.insert(z.id);
        } else if (weigering == SchoolVerbinding::Weigering::Instelling) {
            geweigerdeKlassen.insert(z.klas, 0);
            meldEenmaal(
                QStringLiteral("de server van de school weigert de antwoorden voor klas %1; "
                               "ze wachten op deze computer tot de beheerder de login "
                               "aan de klas koppelt of de klas hier goed instelt (%2)")
                    .arg(z.klas, verbinding.fout()));
        } else {
            if (weigering == SchoolVerbinding::Weigering::Geen)
                meldEenmaal(verbinding.reden());
            alles = false;
            break;
        }
    }
    // Sent but still in the file (the lock was not had): sent again next
    // time, which the server passes over.
    m_wachtrij.haalWeg(klaar);
    // Counted in exercises, as the teacher knows them; the scores wait too.
    for (const SchoolZending& z : *wachtend) {
        if (z.soort == SchoolZending::Soort::Oefening && !klaar.contains(z.id) &&
            geweigerdeKlassen.contains(z.klas))
            ++geweigerdeKlassen[z.klas];
    }
    // The teacher learns of it in the class overview.
    for (auto k = geweigerdeKlassen.cbegin(); k != geweigerdeKlassen.cend(); ++k)
        SchoolServer::meldWachtend(verbinding, k.key(), k.value());
    m_geweigerd = !geweigerdeKlassen.isEmpty();
    if (!alles)
        return false;
    const auto tabel = SchoolServer::top10(verbinding, m_instelling.klas);
    if (!tabel) {
        if (verbinding.weigering() == SchoolVerbinding::Weigering::Instelling)
            m_geweigerd = true;
        else
            meldEenmaal(verbinding.reden());
        return false;
    }
    schrijfScoreBestand(topBestand(), *tabel);
    ++m_geslaagd;
    return !m_geweigerd;
}

void SchoolPost::loop()
{
    bool gelukt = true;
    while (!m_stop) {
        {
            std::unique_lock<std::mutex> slot(m_mutex);
            // After a failure the next entry, or the time, brings another
            // try; after a refusal (of the login, or of the classroom) only
            // the time: the server would say no again, and log it.
            const bool geweigerd = m_geweigerd || (m_verbinding && m_verbinding->loginGeweigerd());
            if (!m_gewekt && m_geslaagd > 0 && gelukt)
                m_wek.wait(slot, [this] { return m_gewekt || m_stop; });
            else if (!gelukt && geweigerd)
                m_wek.wait_for(slot, naWeigering, [this] { return m_stop.load(); });
            else if (!m_gewekt && !gelukt)
                m_wek.wait_for(slot, opnieuw, [this] { return m_gewekt || m_stop.load(); });
            m_gewekt = false;
        }
        if (m_stop)
            break;
        gelukt = ronde();
        ++m_rondes;
    }
}
