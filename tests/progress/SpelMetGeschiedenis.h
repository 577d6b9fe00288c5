#pragma once

// A whole game on doubles whose judged answers go to a real progress
// history in a folder of the test's own.

#include "AntwoordVak.h"
#include "DatabaseLogboek.h"
#include "Schermen.h"
#include "ScoreOpslag.h"
#include "Services.h"
#include "Speler.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "frmOnthoudtal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

struct SpelMetGeschiedenis {
    TestPlatform& platform;
    std::unique_ptr<VoortgangDatabase> database;
    std::unique_ptr<DatabaseLogboek> logboek;
    std::unique_ptr<Services> services;
    std::unique_ptr<ScoreOpslag> bestand;
    std::unique_ptr<Schermen> schermen;
    frmOnthoudtal* scherm = nullptr;

    // `einde` ends the program in place of the platform's recording double.
    SpelMetGeschiedenis(TestPlatform& p, const QString& geschiedenisMap,
                        const QString& naam = QStringLiteral("Lotte"),
                        ProcessControl* einde = nullptr)
        : platform(p)
    {
        strNaam = naam;
        database = std::make_unique<VoortgangDatabase>(geschiedenisMap);
        logboek = std::make_unique<DatabaseLogboek>(*database);
        // As while the intro shows.
        logboek->bereidVoor();
        services = std::make_unique<Services>(
            Services{p.dialogs, p.pictures, p.random, p.sound, p.media, p.browser,
                     einde ? *einde : p.process, p.folders, *logboek});
        bestand = std::make_unique<ScoreOpslag>(ScoreOpslag::kies(
            {p.programFolder(), p.programFolder() + QStringLiteral("/gebruiker")}));
        schermen = std::make_unique<Schermen>(*services, *bestand);
        scherm = &schermen->toonOefenScherm();
        scherm->activateWindow();
        if (!QTest::qWaitForWindowActive(scherm))
            qWarning("the exercise screen did not become the active window");
    }

    // The end of the program: screens first, then the history.
    ~SpelMetGeschiedenis() { stop(); }
    void stop()
    {
        schermen.reset();
        logboek.reset();
        database.reset();
    }

    QString nummer() const { return scherm->spel.opdracht; }
    void tik(const QString& toetsen)
    {
        for (const QChar c : toetsen)
            QTest::keyClick(scherm->txtAntwoord, c.toLatin1());
    }
    void tikken(int aantal)
    {
        for (int i = 0; i < aantal; ++i)
            scherm->tmrTijd2_Timer();
    }
    // One exercise answered right at once.
    void goedAntwoord()
    {
        tik(nummer());
        scherm->cmdControleer_Click();
    }
    // A whole series answered right, from "Starten".
    void speelReeks()
    {
        scherm->cmdStarten_Click();
        const int aantal = scherm->spel.reeksLengte;
        for (int i = 0; i < aantal; ++i)
            goedAntwoord();
    }
};
