#pragma once

// A whole game on doubles: a temporary program folder, the screen keeper and
// the exercise screen as the start-up leaves it.

#include "AntwoordVak.h"
#include "Schermen.h"
#include "ScoreOpslag.h"
#include "Speler.h"
#include "TestDoubles.h"
#include "frmOnthoudtal.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

struct SpelOpzet {
    TestPlatform platform;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen{platform.services, bestand};
    frmOnthoudtal* scherm = nullptr;

    explicit SpelOpzet(const QString& naam = QStringLiteral("Lotte"))
    {
        strNaam = naam;
        scherm = &schermen.toonOefenScherm();
        // The answer box takes the keyboard focus only in the active window.
        scherm->activateWindow();
        if (!QTest::qWaitForWindowActive(scherm))
            qWarning("the exercise screen did not become the active window");
    }

    // Starts a series with the number the random source will give.
    void start() { scherm->cmdStarten_Click(); }

    // Types keys into the answer box as a child would.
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

    QString nummer() const { return scherm->spel.opdracht; }

    // The saves handed in so far are done and the tables read back after
    // them shown, as the event loop shows them.
    bool scoresBewaard()
    {
        if (!schermen.scoreBewaarder().wachtTotKlaar(std::chrono::seconds(10)))
            return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }
};
