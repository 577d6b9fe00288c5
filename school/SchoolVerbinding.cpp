/*
 * Drives libpq's non-blocking calls so that one thread can run a statement with a deadline.
 * voerUit hands the work to voerEenmaalUit, which connects through verbind where needed, sends,
 * flushes and collects the rows; the waits on the socket in between go through wachtOp. What went
 * wrong is left in shared fields that each new attempt resets: m_sqlstate for an error answer,
 * m_oorzaak and m_loginGeweigerd for a failed connection, m_fout for the words. reden and
 * weigering read those fields, so they must be asked before the next call.
 */
#include "SchoolVerbinding.h"

#include <libpq-fe.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include <QByteArray>

#include <vector>

namespace
{
// How often a waiting call asks whether to give up.
constexpr std::chrono::milliseconds kijkTijd{100};
// Whether `host` names a machine the resolver does not know (not a folder
// of a local socket, not an address).
bool naamOnbekend(const char* host)
{
    if (host == nullptr || *host == '\0' || *host == '/')
        return false;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* adressen = nullptr;
    const int fout = getaddrinfo(host, nullptr, &hints, &adressen);
    if (adressen != nullptr)
        freeaddrinfo(adressen);
    // EAI_AGAIN is left out on purpose: a resolver that is out of reach for the moment is a
    // network problem, not a wrong name in the settings.
    return fout == EAI_NONAME || fout == EAI_NODATA || fout == EAI_FAIL;
}

// The server was reached: what failed after this came from its answer.
bool bereikt(ConnStatusType stand)
{
    return stand != CONNECTION_STARTED && stand != CONNECTION_NEEDED && stand != CONNECTION_BAD &&
           stand != CONNECTION_OK;
}

} // namespace

SchoolVerbinding::SchoolVerbinding(QString verbindingsTekst, std::chrono::milliseconds maxWacht,
                                   std::function<bool()> afbreken)
    : m_verbindingsTekst(std::move(verbindingsTekst)), m_maxWacht(maxWacht),
      m_afbreken(std::move(afbreken))
{
}

SchoolVerbinding::~SchoolVerbinding()
{
    sluit();
}

void SchoolVerbinding::sluit()
{
    // PQfinish also frees libpq's error text, so callers copy PQerrorMessage into m_fout before
    // they come here. The null afterwards makes a second call harmless.
    if (m_conn != nullptr)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool SchoolVerbinding::verbonden() const
{
    // This is libpq's last known state and asks nothing of the network. A connection the server
    // has dropped still counts as open until the next read or write, which is why voerUit may try
    // twice.
    return m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK;
}

// Waits until the socket can be read or written, `tot` passes, or the caller gives up. True can
// also mean an error on the socket, since poll reports that as ready; the libpq call that follows
// then finds it.
bool SchoolVerbinding::wachtOp(bool lezen, std::chrono::steady_clock::time_point tot)
{
    while (true) {
        if (m_afbreken && m_afbreken()) {
            m_fout = QStringLiteral("afgebroken");
            return false;
        }
        const auto nu = std::chrono::steady_clock::now();
        if (nu >= tot) {
            m_fout = QStringLiteral("de server antwoordt niet");
            return false;
        }
        // The cast rounds down, so one millisecond is added: with 0.4 ms left poll gets 1 instead
        // of 0 and does not spin. With 250 ms left the slice is 100, with 30.6 ms left it is 31.
        const auto stuk = std::min<std::chrono::milliseconds>(
            kijkTijd, std::chrono::duration_cast<std::chrono::milliseconds>(tot - nu) +
                          std::chrono::milliseconds(1));
        // The socket is asked for anew each round, because libpq may change it while connecting,
        // for instance when it goes on to a next address.
        pollfd fd{PQsocket(m_conn), short(lezen ? POLLIN : POLLOUT), 0};
        const int klaar = poll(&fd, 1, int(stuk.count()));
        if (klaar > 0)
            return true;
        // A signal (EINTR) is no failure: the loop goes round and works out the time left again.
        if (klaar < 0 && errno != EINTR) {
            m_fout = QStringLiteral("poll mislukt");
            return false;
        }
    }
}

QString SchoolVerbinding::reden() const
{
    // An SQLSTATE proves that the server answered, so it goes before any cause kept from
    // connecting.
    if (!m_sqlstate.isEmpty())
        return QStringLiteral("de server van de school weigert het: %1").arg(m_fout);
    if (m_oorzaak.isEmpty())
        return QStringLiteral("de server van de school is niet te bereiken: %1").arg(m_fout);
    return m_fout.isEmpty() ? m_oorzaak : QStringLiteral("%1 (%2)").arg(m_oorzaak, m_fout);
}

bool SchoolVerbinding::verbind()
{
    if (verbonden())
        return true;
    // A dead connection is released first, or overwriting m_conn below would leak it.
    sluit();
    m_oorzaak.clear();
    m_loginGeweigerd = false;
    const QByteArray tekst = m_verbindingsTekst.toUtf8();
    // The administrator's string comes first and is expanded; what follows
    // only fills in what a service file leaves open.
    const char* const sleutels[] = {"dbname",     "application_name", "client_encoding",
                                    "keepalives", "keepalives_idle",  "tcp_user_timeout",
                                    nullptr};
    // Keys and values pair up by position and both lists end at the null, so a new setting goes
    // into both at the same place. keepalives_idle counts seconds and tcp_user_timeout
    // milliseconds: both are ten seconds here.
    const char* const waarden[] = {tekst.constData(), "onthoudtal", "UTF8", "1", "10",
                                   "10000",           nullptr};
    m_conn = PQconnectStartParams(sleutels, waarden, 1);
    if (m_conn == nullptr) {
        m_fout = QStringLiteral("geen geheugen");
        return false;
    }
    // libpq looks the server's name up before it returns.
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        m_fout = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // CONNECTION_STARTED stands for "no server reached yet", so benoemFout does not take this
        // for a refused login.
        benoemFout(CONNECTION_STARTED);
        sluit();
        return false;
    }
    const auto tot = std::chrono::steady_clock::now() + m_maxWacht;
    // libpq asks that the first wait be for writing, before PQconnectPoll has been called at all.
    PostgresPollingStatusType stand = PGRES_POLLING_WRITING;
    ConnStatusType laatste = CONNECTION_STARTED; // the last step reached
    while (stand != PGRES_POLLING_OK) {
        if (stand == PGRES_POLLING_FAILED) {
            m_fout = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            benoemFout(laatste);
            sluit();
            return false;
        }
        // Running out of time leaves m_oorzaak empty and m_loginGeweigerd false; wachtOp has
        // already filled m_fout.
        if (!wachtOp(stand == PGRES_POLLING_READING, tot)) {
            sluit();
            return false;
        }
        stand = PQconnectPoll(m_conn);
        // After a failure the status is just CONNECTION_BAD, so the last step is remembered.
        // STARTED, MADE, AWAITING_RESPONSE and then BAD leaves AWAITING_RESPONSE, which benoemFout
        // reads as a refused login.
        if (bereikt(PQstatus(m_conn)))
            laatste = PQstatus(m_conn);
    }
    // Without this, sending a large statement could block inside libpq, past the deadline and the
    // give-up check.
    if (PQsetnonblocking(m_conn, 1) != 0) {
        m_fout = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        sluit();
        return false;
    }
    return true;
}

// Reads the login and host from m_conn, so it has to run before sluit. The order of the cases
// matters: CONNECTION_SSL_STARTUP also satisfies bereikt, and would be called a refused login if
// TLS were not tested first.
void SchoolVerbinding::benoemFout(int laatsteStap)
{
    const auto stap = ConnStatusType(laatsteStap);
    const QString login = QString::fromUtf8(PQuser(m_conn));
    const QString host = QString::fromUtf8(PQhost(m_conn));
    if (PQconnectionNeedsPassword(m_conn)) {
        m_loginGeweigerd = true;
        m_oorzaak = QStringLiteral("de server vraagt een wachtwoord voor de login %1, en er is "
                                   "er geen te vinden")
                        .arg(login);
    } else if (stap == CONNECTION_SSL_STARTUP) {
        m_loginGeweigerd = true;
        m_oorzaak = QStringLiteral("de versleutelde verbinding (TLS) met de server %1 mislukt; "
                                   "klopt het certificaat?")
                        .arg(host);
    } else if (bereikt(stap)) {
        m_loginGeweigerd = true;
        m_oorzaak = QStringLiteral("de server weigert de login van %1").arg(login);
    } else if (naamOnbekend(PQhost(m_conn))) {
        m_loginGeweigerd = true;
        m_oorzaak = QStringLiteral("de naam van de server, %1, is onbekend").arg(host);
    } else {
        m_oorzaak = QStringLiteral("de server van de school is niet te bereiken");
    }
}

std::optional<SchoolVerbinding::Rijen> SchoolVerbinding::voerUit(const char* sql,
                                                                 const QStringList& parameters)
{
    // A connection kept from before may have been cut while nobody used it
    // (the server restarted): one more try on a new one. Every call the game
    // makes may be made twice.
    const bool gehouden = verbonden();
    auto rijen = voerEenmaalUit(sql, parameters);
    // A timeout or a give-up leaves m_verbrokenGevonden false and is not tried again, so a silent
    // server does not cost the wait twice.
    if (!rijen && gehouden && m_verbrokenGevonden)
        rijen = voerEenmaalUit(sql, parameters);
    return rijen;
}

SchoolVerbinding::Weigering SchoolVerbinding::weigering() const
{
    // A server that shuts down may send an SQLSTATE as it cuts the connection; that says nothing
    // about the entry, so it counts as no refusal.
    if (m_verbrokenGevonden || m_sqlstate.isEmpty())
        return Weigering::Geen;
    // The schema's own answers (OT...), and classes 22 and 23: a value out
    // of range or against a constraint.
    if (m_sqlstate == QLatin1String("OT403"))
        return Weigering::Instelling;
    if (m_sqlstate == QLatin1String("OT429"))
        return Weigering::Even;
    // The class is the first two characters: 22003 (number out of range) and 23514 (check
    // constraint) both end up here.
    if (m_sqlstate == QLatin1String("OT400") || m_sqlstate.startsWith(QLatin1String("22")) ||
        m_sqlstate.startsWith(QLatin1String("23")))
        return Weigering::Zending;
    return Weigering::Geen;
}

std::optional<SchoolVerbinding::Rijen>
SchoolVerbinding::voerEenmaalUit(const char* sql, const QStringList& parameters)
{
    // Both are cleared before connecting, or a failure to connect would be read as the previous
    // call's answer.
    m_verbrokenGevonden = false;
    m_sqlstate.clear();
    if (!verbind())
        return std::nullopt;
    // `waarden` points into the bytes that `teksten` owns, so both must live until
    // PQsendQueryParams has returned.
    std::vector<QByteArray> teksten;
    std::vector<const char*> waarden;
    teksten.reserve(size_t(parameters.size()));
    for (const QString& p : parameters) {
        teksten.push_back(p.toUtf8());
        waarden.push_back(p.isNull() ? nullptr : teksten.back().constData());
    }
    // Status and message are read before sluit, which frees them.
    const auto mislukt = [this] {
        m_verbrokenGevonden = PQstatus(m_conn) == CONNECTION_BAD;
        m_fout = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        sluit();
        return std::nullopt;
    };
    if (PQsendQueryParams(m_conn, sql, int(waarden.size()), nullptr, waarden.data(), nullptr,
                          nullptr, 0) == 0)
        return mislukt();
    // The statement has its own deadline, apart from verbind's: at the default of 5 seconds, a
    // call that must connect first can spend about 10 in wachtOp.
    const auto tot = std::chrono::steady_clock::now() + m_maxWacht;
    int teSchrijven;
    // PQflush gives 1 while data is still queued, 0 once all is handed over and -1 on failure.
    while ((teSchrijven = PQflush(m_conn)) == 1) {
        if (!wachtOp(false, tot)) {
            sluit();
            return std::nullopt;
        }
    }
    if (teSchrijven < 0)
        return mislukt();

    std::optional<Rijen> rijen;
    bool fout = false;
    while (true) {
        // PQgetResult blocks while libpq is busy, so input is taken in here first, under the
        // deadline.
        while (PQisBusy(m_conn)) {
            if (!wachtOp(true, tot)) {
                sluit();
                return std::nullopt;
            }
            if (PQconsumeInput(m_conn) == 0)
                return mislukt();
        }
        // Results are fetched until the null, also after an error; before that libpq accepts no
        // new statement on this connection.
        PGresult* resultaat = PQgetResult(m_conn);
        if (resultaat == nullptr)
            break;
        const ExecStatusType stand = PQresultStatus(resultaat);
        if (stand == PGRES_TUPLES_OK || stand == PGRES_COMMAND_OK) {
            Rijen r;
            for (int i = 0; i < PQntuples(resultaat); ++i) {
                QStringList rij;
                // SQL NULL becomes a null QString and empty text an empty one, the same
                // distinction the parameters keep.
                for (int j = 0; j < PQnfields(resultaat); ++j)
                    rij.append(PQgetisnull(resultaat, i, j)
                                   ? QString()
                                   : QString::fromUtf8(PQgetvalue(resultaat, i, j)));
                r.append(rij);
            }
            rijen = r;
        } else {
            fout = true;
            m_fout = QString::fromUtf8(PQresultErrorMessage(resultaat)).trimmed();
            // An error libpq made up itself has no SQLSTATE; the field is then null and m_sqlstate
            // stays empty.
            m_sqlstate = QString::fromLatin1(PQresultErrorField(resultaat, PG_DIAG_SQLSTATE));
            m_verbrokenGevonden = PQstatus(m_conn) == CONNECTION_BAD;
        }
        PQclear(resultaat);
    }
    if (fout) {
        // After an ordinary error answer the connection stays open for the next call.
        if (m_verbrokenGevonden)
            sluit();
        return std::nullopt;
    }
    return rijen ? rijen : Rijen{};
}
