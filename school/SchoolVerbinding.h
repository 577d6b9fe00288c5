#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

struct pg_conn;

// One connection to the school's PostgreSQL server, through libpq. Every wait
// on the network is bounded and can be cut short, so that a server that does
// not answer holds up nothing but the thread that asked.
//
// The connection string is libpq's own (a service name, host and database);
// passwords and certificates stay in libpq's files (pg_service.conf,
// .pgpass), never here.
class SchoolVerbinding
{
public:
    using Rijen = QList<QStringList>;

    // `afbreken` is asked a few times a second while a call waits; true ends
    // the wait at once.
    explicit SchoolVerbinding(QString verbindingsTekst,
                              std::chrono::milliseconds maxWacht = std::chrono::seconds(5),
                              std::function<bool()> afbreken = nullptr);
    ~SchoolVerbinding();
    SchoolVerbinding(const SchoolVerbinding&) = delete;
    SchoolVerbinding& operator=(const SchoolVerbinding&) = delete;

    // Connects where no good connection is open; false when none could be had.
    bool verbind();
    void sluit();
    bool verbonden() const;

    // Runs one statement with its parameters passed apart from its text (as
    // text, NULL for a null QString); the rows of the result as text, or
    // nothing after any failure (the connection is then closed).
    std::optional<Rijen> voerUit(const char* sql, const QStringList& parameters = {});

    // The last failure in words, for a grown-up's eyes (libpq's message holds
    // no password).
    QString fout() const { return m_fout; }
    // The same in Dutch, the true reason first ("de server weigert de login
    // van ..." is not "niet te bereiken"), libpq's or the server's own text
    // after it as a detail.
    QString reden() const;
    // Whether the last connection failed on the school's settings rather
    // than the network: the server refused the login (a wrong or missing
    // password, a login it does not know), its certificate was not
    // trusted, or the server's name is unknown. Trying again soon would
    // change nothing.
    bool loginGeweigerd() const { return m_loginGeweigerd; }
    // What the server's no to the last call means for an entry.
    enum class Weigering {
        Geen,       // it said yes, or could not be reached
        Instelling, // this login is not tied to the classroom: right once the
                    // administrator ties it, so the entry keeps waiting
        Zending,    // a value the game could not have made: refused for good
        Even,       // too many for the moment: taken later
    };
    Weigering weigering() const;
    // The SQLSTATE of the server's error answer to the last call; "" where
    // the server gave none (it answered yes, or could not be reached).
    QString sqlstate() const { return m_sqlstate; }

private:
    std::optional<Rijen> voerEenmaalUit(const char* sql, const QStringList& parameters);
    bool wachtOp(bool lezen, std::chrono::steady_clock::time_point tot);
    // Names the cause of a failed connection; `laatsteStap`: the last
    // ConnStatusType at which the server had been reached.
    void benoemFout(int laatsteStap);

    QString m_verbindingsTekst;
    std::chrono::milliseconds m_maxWacht;
    std::function<bool()> m_afbreken;
    pg_conn* m_conn = nullptr;
    QString m_fout;
    QString m_oorzaak; // Dutch; empty where m_fout says it all
    bool m_loginGeweigerd = false;
    QString m_sqlstate; // of the last error answer
    bool m_verbrokenGevonden = false;
};
