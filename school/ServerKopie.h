#pragma once

#include "Kopiebron.h"
#include "SchoolInstelling.h"

#include <QString>

#include <chrono>
#include <memory>

// A click in the class overview opens the child's progress window on a copy
// of what the server holds of it, in a process of its own; this is that
// window's way back to the server, through the teacher's own login, so that
// erasing the child there erases it on the server.
class ServerKopie final : public Kopiebron
{
public:
    // `maxWacht`: how long connecting, and then the erasing, may each take.
    explicit ServerKopie(QString verbindingsTekst,
                         std::chrono::milliseconds maxWacht = std::chrono::seconds(5));

    QString plaats() const override;
    QString wis(const QString& kind) override;

    // Set by the overview in the environment of the process it starts on a
    // copy.
    static constexpr const char* kenmerk = "ONTHOUDTAL_SERVERKOPIE";
    // Where this process's history came from: the school's server where the
    // overview started it on a copy, else nothing.
    static std::unique_ptr<Kopiebron> vanOmgeving(const SchoolInstelling& instelling);

private:
    QString m_verbindingsTekst;
    std::chrono::milliseconds m_maxWacht;
};
