#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class PictureBox;
class QLabel;
class QTimer;
class Schermen;
struct Services;

// The first window: the program's name, the makers' logo and a hint. Three
// seconds after it shows, it starts the music, opens the exercise screen,
// asks the player's name and closes itself.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    frmIntro(Services& services, Schermen& schermen);

    // The start-up sequence; it runs once, however often the timer ticks.
    void Timer1_Timer();

    // The name prompt's title and text.
    static QString naamVraagTitel();
    static QString naamVraagTekst();
    // The fonts of its texts.
    static QList<QFont> lettertypen();

    QTimer* Timer1 = nullptr;
    PictureBox* imgVeloma = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Services& m_services;
    Schermen& m_schermen;
    bool m_opstartBegonnen = false;
    bool m_voorbereid = false;
};
