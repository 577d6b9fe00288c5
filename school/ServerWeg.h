#pragma once

#include "ScoreWeg.h"

class SchoolPost;

// The classroom's top 10 on the school's server. The screens read the copy
// the post keeps of it; a save is handed to the post, which enters it on the
// server in one transaction, and meanwhile shows in that copy.
class ServerWeg final : public ScoreWeg
{
public:
    explicit ServerWeg(SchoolPost& post);

    QString bestand() const override;
    // Saved once the pending file holds the entries: the post takes them up
    // from there, also after the game has ended.
    ScoreUitkomst rangschik(const QList<ScoreRegel>& nieuw) override;

private:
    SchoolPost& m_post;
};
