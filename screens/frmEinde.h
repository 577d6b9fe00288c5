#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class PictureBox;
class ProcessControl;
struct Services;

// The farewell screen: thanks the player by name and ends the program
// 3.5 seconds after it is shown.
class frmEinde : public QWidget
{
    Q_OBJECT
public:
    // Its load runs here: title, name ("vriendje" for an empty one), picture.
    frmEinde(const QString& naam, Services& services);

    // Ends the program.
    void Timer1_Timer();

    QTimer* Timer1 = nullptr;
    PictureBox* imgEinde = nullptr;
    QLabel* lblNaam = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProcessControl& m_process;
};
