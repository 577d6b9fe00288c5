#pragma once

#include <QWidget>

#include <functional>

class PictureBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct Services;

// The about screen with the usage agreement and the makers' two links. It
// opens maximised and is discarded when it closes.
class frmGebruik : public QWidget
{
    Q_OBJECT
public:
    // terug shows the exercise screen again; the agree button calls it and
    // then closes this screen.
    frmGebruik(Services& services, std::function<void()> terug);

    void lblMail_Click();
    void lblURL_Click();
    void cmdSluit_Click();

    PictureBox* imgVeloma = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblMail = nullptr;
    QLabel* lblWebsite = nullptr;
    QLabel* lblURL = nullptr;
    QLabel* lblGebruik = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* cmdSluit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void terugNaarSpel();

    Services& m_services;
    std::function<void()> m_terug;
    bool m_terugGedaan = false;
};
