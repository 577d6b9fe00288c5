// The entries of the school module.

#include "SchoolModule.h"

#include "KlasoverzichtStart.h"
#include "SchoolPost.h"
#include "ServerKopie.h"
#include "ServerLogboek.h"
#include "ServerWeg.h"

namespace
{

class SchoolPostDienst final : public SchoolDienst
{
public:
    SchoolPostDienst(const SchoolInstelling& instelling, const QString& map, Logboek& lokaal)
        : m_post(instelling, map), m_logboek(lokaal, m_post)
    {
    }
    Logboek& logboek() override { return m_logboek; }
    std::unique_ptr<ScoreWeg> scoreWeg() override { return std::make_unique<ServerWeg>(m_post); }

private:
    // Declared first: the recorder hands to it until the end.
    SchoolPost m_post;
    ServerLogboek m_logboek;
};

} // namespace

extern "C" Q_DECL_EXPORT SchoolDienst* onthoudtal_school_dienst(const SchoolInstelling& instelling,
                                                                const QString& map, Logboek& lokaal)
{
    return new SchoolPostDienst(instelling, map, lokaal);
}

extern "C" Q_DECL_EXPORT int onthoudtal_klasoverzicht(const SchoolInstelling& instelling,
                                                      const QString& programma)
{
    return toonKlasoverzicht(instelling, programma);
}

extern "C" Q_DECL_EXPORT Kopiebron* onthoudtal_serverkopie(const SchoolInstelling& instelling)
{
    // The classroom the overview showed, which its chooser may have changed.
    const QString getoond = qEnvironmentVariable(serverKopieKenmerk);
    return new ServerKopie(instelling.server, getoond.isEmpty() ? instelling.klas : getoond);
}
