#pragma once

#include "Oefenvorm.h"
#include "ScoreBewaarder.h"
#include "Zijschermen.h"

#include <QIcon>
#include <QPointer>

#include <memory>

class ScoreOpslag;
class frmEinde;
class frmGebruik;
class frmHelp;
class frmOnthoudtal;
class frmScores1;
struct Services;

// Keeps the program's one instance of each screen: makes it at its first
// use and hands it to whoever needs it. Screens close and discard themselves;
// the keeper only forgets them then.
class Schermen : public Zijschermen
{
public:
    // `oefenkeuzes`: the form of exercise every new game starts with.
    Schermen(Services& services, ScoreOpslag& scoreOpslag, const Oefenkeuzes& oefenkeuzes = {});
    ~Schermen() override;
    Schermen(const Schermen&) = delete;
    Schermen& operator=(const Schermen&) = delete;

    // The hidden music holder, made at the first call with its default tune
    // read ahead; the music starts only when the holder is loaded.
    frmMuziek& muziek() override;
    bool heeftMuziek() const { return m_muziek != nullptr; }
    // Loads the holder once: the default tune starts.
    void laadMuziek();

    // Makes ahead, while the intro shows, what the start-up then shows at
    // once: the music holder with its tune read, and the exercise screen,
    // hidden. Nothing is heard or shown yet.
    void bereidOpstartVoor();

    // Makes the exercise screen (unless made ahead) and shows it maximised.
    frmOnthoudtal& toonOefenScherm();
    frmOnthoudtal* oefenScherm() const;

    // Every save and read of the top 10 once the game runs: none on the
    // window's thread.
    ScoreBewaarder& scoreBewaarder() { return m_scoreBewaarder; }

    // The top-10 screen, made hidden at its first use.
    frmScores1& top10();
    void vulTop10Lijst(const ScoreTabel& tabel) override;
    frmScores1* bestaandTop10() const;
    void toonTop10() override;

    // The farewell screen, made and shown.
    void toonAfscheid() override;
    frmEinde* afscheid() const;

    // The help window: made and shown, or brought to the front.
    void toonHelp() override;
    void sluitHelp() override;
    frmHelp* help() const;

    // The about screen is shown, then the exercise screen hidden; agreeing
    // shows the exercise screen again as it was.
    void toonOver(QWidget& oefenScherm) override;
    frmGebruik* over() const;

    // The icon of every window to come (the intro has its own).
    static QIcon programmaIcoon();

private:
    void zetProgrammaIcoon();

    Services& m_services;
    ScoreOpslag& m_scoreOpslag;
    Oefenkeuzes m_oefenkeuzes;
    ScoreBewaarder m_scoreBewaarder;
    std::unique_ptr<frmMuziek> m_muziek;
    bool m_muziekGeladen = false;
    bool m_icoonGezet = false;
    QPointer<frmOnthoudtal> m_oefenScherm;
    QPointer<frmScores1> m_top10;
    QPointer<frmEinde> m_afscheid;
    QPointer<frmHelp> m_help;
    QPointer<frmGebruik> m_over;
};
