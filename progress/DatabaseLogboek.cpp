#include "DatabaseLogboek.h"

#include "VoortgangDatabase.h"
#include "Voortgangscijfers.h"

#include <QDateTime>

DatabaseLogboek::DatabaseLogboek(VoortgangDatabase& database, std::function<qint64()> klok)
    : m_database(database), m_klok(std::move(klok))
{
    if (!m_klok)
        m_klok = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void DatabaseLogboek::bereidVoor()
{
    if (!m_database.isOpen())
        opgeslagenOpening(m_database.open());
}

bool DatabaseLogboek::opgeslagenOpening(VoortgangDatabase::Opening opening)
{
    // A file that could only be read (a full disk, say) is tried again with
    // the next record: the trouble may have passed by then.
    m_alleenLezen = opening == VoortgangDatabase::Opening::AlleenLezen ||
                    opening == VoortgangDatabase::Opening::Onbruikbaar;
    // A newer game's file stays that for the whole run: its answers are kept
    // aside, as for a file that cannot be written, without trying again.
    m_nieuwer = opening == VoortgangDatabase::Opening::Nieuwer;
    return !m_alleenLezen && !m_nieuwer;
}

DatabaseLogboek::~DatabaseLogboek()
{
    sluit();
}

bool DatabaseLogboek::databaseBruikbaar()
{
    // A file deleted under the open connection would swallow every write:
    // a new one is made instead.
    if (m_nieuwer)
        return false;
    if (m_database.isOpen() && m_database.bestaatNog() && !m_alleenLezen)
        return true;
    return opgeslagenOpening(m_database.open());
}

void DatabaseLogboek::legVast(const Oefenverslag& verslag)
{
    m_gesloten = false;
    Oefenverslag v = verslag;
    // The exercise counter runs on within a series; anything else is the
    // start of a new one (a game reset makes the counter start again).
    const bool nieuweReeks = m_reeks.volg(v, m_klok());

    m_wachtrij.append({v, nieuweReeks});
    if (m_wachtrij.size() > maxWachtend)
        m_wachtrij.removeFirst();
    schrijfWachtrij();
}

void DatabaseLogboek::schrijfWachtrij()
{
    if (m_wachtrij.isEmpty() || !databaseBruikbaar())
        return;
    while (!m_wachtrij.isEmpty()) {
        const Wachtend& eerste = m_wachtrij.first();
        if (!m_database.schrijf(eerste.verslag, eerste.nieuweReeks))
            return;
        m_wachtrij.removeFirst();
    }
}

int DatabaseLogboek::cijferSpan(const QString& naam, bool achterstevoren, bool luisteren)
{
    QList<Oefenverslag> oefeningen;
    if (databaseBruikbaar())
        oefeningen = m_database.oefeningen(naam);
    for (const Wachtend& w : std::as_const(m_wachtrij))
        if (w.verslag.naam == naam)
            oefeningen.append(w.verslag);
    return Voortgangscijfers::cijferSpan(
        Voortgangscijfers::vanVorm(oefeningen, achterstevoren, luisteren));
}

void DatabaseLogboek::sluit()
{
    if (m_gesloten)
        return;
    m_gesloten = true;
    schrijfWachtrij();
    if (m_reeks.loopt && m_wachtrij.isEmpty() && m_database.markeerAfgebroken(m_reeks.reeks))
        m_reeks.loopt = false;
    m_database.sluit();
}
