#pragma once

#include "Oefenvorm.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The frames of the settings panel on the exercise screen: the game's own
// three, and beside them the forms of exercise a school or a parent may set
// as the start of every game. The choices last while the program runs.
class InstellingenPaneel
{
public:
    explicit InstellingenPaneel(QWidget& scherm);

    void toon();
    void verberg();
    bool isOpen() const;

    // The number of digits chosen, 4 to 7 (0 with "Vanzelf", or if, against
    // the rules, none).
    int gekozenCijfers() const;
    // The form of exercise and the music choice, as the panel shows them.
    Oefenkeuzes gekozenOefenkeuzes() const;
    void zetOefenkeuzes(const Oefenkeuzes& keuzes);
    // Every control of the panel, in the order Tab visits them.
    QList<QWidget*> tabVolgorde() const;
    // The series length chosen, as the text the game keeps: "10", "20", "30".
    QString gekozenAantal() const;

    QGroupBox* fraInstellen2 = nullptr; // "aantal cijfers ? "
    QGroupBox* fraInstellen3 = nullptr; // "aantal oefeningen ? "
    QGroupBox* fraInstellen = nullptr;  // "geluiden ?"
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QRadioButton* opt3 = nullptr;
    QRadioButton* opt4 = nullptr;
    QRadioButton* opt7 = nullptr;
    QRadioButton* opt8 = nullptr;
    QRadioButton* opt9 = nullptr;
    QCheckBox* chkGeluid = nullptr;
    QPushButton* cmdInstellen = nullptr;
    QGroupBox* fraOefenen = nullptr; // "oefenen ?"
    QRadioButton* optVanzelf = nullptr;
    QCheckBox* chkAchterstevoren = nullptr;
    QCheckBox* chkLuisteren = nullptr;
    QCheckBox* chkMuziekZachter = nullptr;

private:
    // Where Tab stops within the open panel: the chosen option of each
    // group, the sound switch, the forms of exercise and "Sluiten".
    QList<QWidget*> tabStops() const;
    // "Vanzelf" is a fifth choice of length, in a frame of its own.
    QButtonGroup* m_lengtes = nullptr;
};
