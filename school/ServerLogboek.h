#pragma once

#include "ReeksVolger.h"

#include "Logboek.h"

#include <QString>

#include <functional>

class SchoolPost;

// Records every judged exercise in the local history as before, and hands it
// to the school's post as well, with an id of its own. The series key follows
// the same rule as the local history's: the exercise counter running on
// within a series.
class ServerLogboek final : public Logboek
{
public:
    ServerLogboek(Logboek& lokaal, SchoolPost& post, std::function<qint64()> klok = nullptr);

    void legVast(const Oefenverslag& verslag) override;
    void bereidVoor() override;
    // The local history is closed; the post keeps what it has not sent in
    // its pending file.
    void sluit() override { m_lokaal.sluit(); }
    // The span comes from the local history, which holds every exercise.
    int cijferSpan(const QString& naam, bool achterstevoren, bool luisteren) override
    {
        return m_lokaal.cijferSpan(naam, achterstevoren, luisteren);
    }

private:
    Logboek& m_lokaal;
    SchoolPost& m_post;
    std::function<qint64()> m_klok;
    ReeksVolger m_reeks;
};
