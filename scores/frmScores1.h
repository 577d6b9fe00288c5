#pragma once

#include "ScoreTabel.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class ScoreOpslag;

// The top-10 screen. Made hidden by the first list filling, or shown by the
// exit question; its "Sluiten" leads on to the farewell screen.
class frmScores1 : public QWidget
{
    Q_OBJECT
public:
    // Its load runs here: the title, then LeesScores.
    frmScores1(const ScoreOpslag& opslag, std::function<void()> toonAfscheid);
    // The same, reading through lees: a game whose store is in use on
    // another thread hands its last table read instead.
    frmScores1(std::function<void(ScoreTabel&)> lees, std::function<void()> toonAfscheid);

    // Reads the file into this screen's own table and fills the list from it.
    void LeesScores();
    // Clears the list and adds the ten lines of the table.
    void vulLijst(const ScoreTabel& tabel);
    void cmdSluiten_Click();

    QListWidget* lstScores = nullptr;
    QPushButton* cmdSluiten = nullptr;
    QWidget* picDisabled = nullptr;

    // The screen's own copy of the scores: read, never written.
    ScoreTabel Tabel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(ScoreTabel&)> m_lees;
    std::function<void()> m_toonAfscheid;
};
