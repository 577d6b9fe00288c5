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
    // Whether the last call failed because the server answered no for good:
    // a classroom the login is not tied to, or a value the schema does not
    // take. Sent again it would be refused again; a server that could not be
    // reached or gave up for the moment is no refusal.
    bool geweigerd() const;
    // The SQLSTATE of the server's error answer to the last call; "" where
    // the server gave none (it answered yes, or could not be reached).
    QString sqlstate() const { return m_sqlstate; }

private:
    std::optional<Rijen> voerEenmaalUit(const char* sql, const QStringList& parameters);
    bool wachtOp(bool lezen, std::chrono::steady_clock::time_point tot);

    QString m_verbindingsTekst;
    std::chrono::milliseconds m_maxWacht;
    std::function<bool()> m_afbreken;
    pg_conn* m_conn = nullptr;
    QString m_fout;
    QString m_sqlstate; // of the last error answer
    bool m_verbrokenGevonden = false;
};
