#pragma once

#include "Kopiebron.h"

#include <QString>

#include <chrono>

// A click in the class overview opens the child's progress window on a copy
// of what the server holds of it, in a process of its own; this is that
// window's way back to the server, through the teacher's own login, so that
// erasing the child there erases it on the server, in the classroom the
// overview showed: another child of the same name elsewhere is not touched.
class ServerKopie final : public Kopiebron
{
public:
    // `maxWacht`: how long connecting, and then the erasing, may each take.
    ServerKopie(QString verbindingsTekst, QString klas,
                std::chrono::milliseconds maxWacht = std::chrono::seconds(5));

    QString plaats() const override;
    QString wis(const QString& kind) override;

private:
    QString m_verbindingsTekst;
    QString m_klas;
    std::chrono::milliseconds m_maxWacht;
};
