#pragma once

#include "SchoolInstelling.h"
#include "SchoolZending.h"

#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The game's post to the school's server. Whatever is to go up is first
// written to the pending file in the player's own folder, then a thread of
// its own sends it and takes it out once the server has it; it also keeps a
// copy of the classroom's top 10 beside it for the screens to read. Nothing
// here ever waits on the network on the caller's thread.
class SchoolVerbinding;

class SchoolPost
{
public:
    // `gebruikersMap`: the player's own data folder.
    // `maxWacht`: how long one call to the server may take.
    SchoolPost(SchoolInstelling instelling, QString gebruikersMap,
               std::chrono::milliseconds maxWacht = std::chrono::seconds(5));
    // Ends the thread without waiting for the server: what was not sent
    // waits in the pending file for the next game.
    ~SchoolPost();
    SchoolPost(const SchoolPost&) = delete;
    SchoolPost& operator=(const SchoolPost&) = delete;

    // Starts the thread that sends (not needed by `ronde`).
    void start();

    // Keeps the entries to be sent and wakes the thread; false when they
    // could not even be written to the pending file.
    bool leg(const QList<SchoolZending>& zendingen);

    // One round of the thread: sends everything waiting, then reads the
    // classroom's top 10 into topBestand(). True when all went up. Entries
    // the server refuses for good are dropped; entries for a classroom the
    // login is not tied to keep waiting, and the server is told how many.
    bool ronde();
    // Whether the last round found the login refused a classroom.
    bool geweigerd() const { return m_geweigerd.load(); }

    const SchoolInstelling& instelling() const { return m_instelling; }
    QString topBestand() const;
    SchoolWachtrij& wachtrij() { return m_wachtrij; }
    // Rounds since the start that reached the server (for tests).
    int geslaagd() const { return m_geslaagd.load(); }
    // Rounds the thread ran (for tests).
    int rondes() const { return m_rondes.load(); }

    // Where a cause of failure is written, once per cause: the error output
    // and the system's journal, for the administrator. Set before start().
    std::function<void(const QString&)> meld;

    // How long the thread waits before trying again after a failure, and
    // after the server refused the login or the classroom.
    static constexpr std::chrono::seconds opnieuw{20};
    static constexpr std::chrono::seconds naWeigering{60};

private:
    void loop();
    void meldEenmaal(const QString& oorzaak);

    SchoolInstelling m_instelling;
    QString m_gebruikersMap;
    std::chrono::milliseconds m_maxWacht;
    SchoolWachtrij m_wachtrij;
    std::mutex m_mutex;
    std::condition_variable m_wek;
    bool m_gewekt = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_geslaagd{0};
    std::atomic<int> m_rondes{0};
    std::atomic<bool> m_geweigerd{false};
    QSet<QString> m_gemeld; // causes already written out
    std::unique_ptr<SchoolVerbinding> m_verbinding;
    std::thread m_draad;
};
