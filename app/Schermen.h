#pragma once

#include "Zijschermen.h"

#include <QPointer>

#include <memory>

class ScoreBestand;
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
    Schermen(Services& services, ScoreBestand& scoreBestand);
    ~Schermen() override;
    Schermen(const Schermen&) = delete;
    Schermen& operator=(const Schermen&) = delete;

    // The hidden music holder; made (and its music started) at the first call.
    frmMuziek& muziek() override;
    bool heeftMuziek() const { return m_muziek != nullptr; }

    // Makes the exercise screen and shows it maximised.
    frmOnthoudtal& toonOefenScherm();
    frmOnthoudtal* oefenScherm() const;

    ScoreBestand& scoreBestand() { return m_scoreBestand; }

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

private:
    Services& m_services;
    ScoreBestand& m_scoreBestand;
    std::unique_ptr<frmMuziek> m_muziek;
    QPointer<frmOnthoudtal> m_oefenScherm;
    QPointer<frmScores1> m_top10;
    QPointer<frmEinde> m_afscheid;
    QPointer<frmHelp> m_help;
    QPointer<frmGebruik> m_over;
};
