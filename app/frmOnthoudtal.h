#pragma once

#include "Geluid.h"
#include "InstellingenPaneel.h"
#include "Picture.h"
#include "ScoreTabel.h"
#include "Spelstand.h"

#include <QList>
#include <QWidget>

class AntwoordVak;
class MuziekKeuze;
class PictureBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class ScoreBewaarder;
class Voorlezer;
class Zijschermen;
struct Services;

// The exercise screen: the program's main window. It owns the game state,
// the two loaded sounds and a copy of the top-10 table.
class frmOnthoudtal : public QWidget
{
    Q_OBJECT
public:
    // Loading the screen runs the game reset.
    // `keuzes`: the form of exercise the settings start every game with.
    frmOnthoudtal(Services& services, Zijschermen& schermen, ScoreBewaarder& scores,
                  const Oefenkeuzes& keuzes = {});

    // The game reset.
    void Form_Load();
    void VerbergOefening();
    void tmrTitel_Timer();

    // The exercise cycle.
    void cmdStarten_Click();
    void ToonSpelbord();
    void NieuweOefening();
    void MaakNummer();
    void txtAntwoord_Change();
    void txtAntwoord_KeyPress(int& tekenCode);
    void tmrTijd2_Timer();
    // A heard number's last digit has sounded: the countdown starts.
    void NummerGehoord();

    // The answer check, and a new game after a series.
    void cmdControleer_Click();
    void cmdOpnieuw_Click();

    // The top 10, after every judged answer. The save and the read after it
    // run on the store's own thread; ScoresGelezen takes the table read
    // back.
    void LeesScores();
    void VoegScoreToe();
    void BewaarScores();
    void ScoresGelezen(const ScoreTabel& tabel);

    // The icon bar and the settings panel.
    void imgInfo_Click();
    void imgMuziek_Click();
    void imgMuziek2_Click();
    void imgHelp_Click();
    void imgInstellen_Click();
    void imgSluiten_Click();
    void cmdInstellen_Click();
    void cmdMuziekKeuze_Gesloten();

    // Play area.
    PictureBox* img01 = nullptr;
    PictureBox* img02 = nullptr;
    QPushButton* cmdStarten = nullptr;
    QWidget* Line1 = nullptr;
    QWidget* Line2 = nullptr;
    // Exercise controls.
    QLabel* lblOpdracht = nullptr;
    QLabel* lblNummer = nullptr;
    QLabel* lblOpdracht2 = nullptr;
    AntwoordVak* txtAntwoord = nullptr;
    QPushButton* cmdControleer = nullptr;
    QPushButton* cmdOpnieuw = nullptr;
    QProgressBar* prgBar1 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lblMaxScore = nullptr;
    PictureBox* imgControle = nullptr;
    PictureBox* imgVogel = nullptr;
    // Icon bar.
    QWidget* shp1 = nullptr;
    PictureBox* imgInfo = nullptr;
    PictureBox* imgMuziek = nullptr;
    PictureBox* imgMuziek2 = nullptr;
    PictureBox* imgHelp = nullptr;
    PictureBox* imgInstellen = nullptr;
    PictureBox* imgSluiten = nullptr;
    // The settings panel and the tune menu.
    InstellingenPaneel instellingen;
    MuziekKeuze* fraMuziek = nullptr;
    // Never shown: the game's values as text, written from `spel`.
    QLineEdit* txtOpdracht = nullptr;
    QLineEdit* txtTijdOver = nullptr;
    QLineEdit* txtAantalOef = nullptr;
    // Never shown: the right and the wrong sign.
    Picture imgGoed;
    Picture imgFout;
    QTimer* tmrTitel = nullptr;
    QTimer* tmrTijd2 = nullptr;

    // The game itself; the screen shows it.
    Spelstand spel;
    // What only the screen shows: the title and the pictures.
    QString TitelTekst;
    int BeeldNr = 1;
    qint16 BeeldStap = 1;
    Geluid GeluidGoed;
    Geluid GeluidFout;
    ScoreTabel Scores{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The controls, their places and looks, their events and the tab chain:
    // frmOnthoudtalOpbouw.cpp.
    void maakScherm();
    void maakSpeelveld();
    void maakOefening();
    void maakIconen();
    void verbindGebeurtenissen();
    void zetTabVolgorde();
    void geefFocusAanVolgendeStap();
    void laadBeeld(PictureBox& box, const QString& bestand);
    void setScore(QLabel& label, int waarde);
    // The answer just judged goes to the progress history and its running
    // score to the top 10's store, once, as soon as it is judged.
    void legVast(const Spelstand::Oordeel& oordeel);
    // The form the panel chose, from the game reset on.
    void zetVorm(const Oefenvorm& vorm);
    // For a number typed backwards, the answer the child had to type.
    QString achterstevorenRegel() const;
    void toonOordeel(const Spelstand::Oordeel& oordeel);
    bool m_verlaten = false;
    // "Muziek zachter tijdens het onthouden", as the last game reset found it.
    bool m_muziekZachter = false;
    void startAftellen();
    // Speaks the number of a heard exercise.
    Voorlezer* m_voorlezer = nullptr;

    Services& m_services;
    Zijschermen& m_schermen;
    ScoreBewaarder& m_scores;
    // The list shows this screen's table once the first answer filled it.
    bool m_lijstGevuld = false;
    // Ranked since the last save.
    QList<ScoreRegel> m_nieuweScores;
};
