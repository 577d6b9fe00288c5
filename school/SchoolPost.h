#pragma once

#include "SchoolInstelling.h"
#include "SchoolZending.h"

#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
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
    // classroom's top 10 into topBestand(). True when all went up.
    bool ronde();

    const SchoolInstelling& instelling() const { return m_instelling; }
    QString topBestand() const;
    SchoolWachtrij& wachtrij() { return m_wachtrij; }
    // Rounds since the start that reached the server (for tests).
    int geslaagd() const { return m_geslaagd.load(); }

    // How long the thread waits before trying again after a failure.
    static constexpr std::chrono::seconds opnieuw{20};

private:
    void loop();

    SchoolInstelling m_instelling;
    QString m_gebruikersMap;
    std::chrono::milliseconds m_maxWacht;
    SchoolWachtrij m_wachtrij;
    std::mutex m_mutex;
    std::condition_variable m_wek;
    bool m_gewekt = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_geslaagd{0};
    std::unique_ptr<SchoolVerbinding> m_verbinding;
    std::thread m_draad;
};
