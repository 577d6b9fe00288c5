#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct Services;

// The about screen with the usage agreement and the makers' two links.
class frmGebruik : public QWidget {
    Q_OBJECT
public:
    // terug shows the exercise screen again; the agree button calls it and
    // then closes this screen.
    frmGebruik(Services& services, std::function<void()> terug);

    void lblMail_Click();
    void lblURL_Click();
    void cmdSluit_Click();

    QLabel* lblMail = nullptr;
    QLabel* lblURL = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* cmdSluit = nullptr;
};
