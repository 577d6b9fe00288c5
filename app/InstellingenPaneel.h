#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The three frames of the settings panel on the exercise screen. The choices
// last while the program runs.
class InstellingenPaneel
{
public:
    explicit InstellingenPaneel(QWidget& scherm);

    void toon();
    void verberg();
    bool isOpen() const;

    // The number of digits chosen, 4 to 7 (0 if, against the rules, none).
    int gekozenCijfers() const;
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

private:
    // Where Tab stops within the open panel: the chosen option of each
    // group, the sound switch and "Sluiten".
    QList<QWidget*> tabStops() const;
};
