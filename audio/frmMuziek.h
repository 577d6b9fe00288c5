#pragma once

#include "Muziek.h"

#include <QWidget>

class MediaPlayer;
class QLineEdit;

// The hidden music holder: owns the program's one media player and the
// number of the chosen tune for the whole run. It is never shown.
class frmMuziek : public QWidget {
    Q_OBJECT
public:
    // Making the holder reads its default tune ahead; nothing plays yet.
    frmMuziek(MediaPlayer& player, QString workingFolder);
    // Loading the holder starts the default tune.
    void Form_Load();

    MediaPlayer& MediaPlayer1() { return m_muziek.speler; }
    const QString& werkMap() const { return m_muziek.werkMap; }
    Achtergrondmuziek& achtergrond() { return m_muziek; }
    // The tune menu's choice: an option's tag, read as a number ("3", " 3 "
    // and "3.0" are tune 3; text that is no number is none).
    void kiesNummer(const QString& tag);
    // Never shown: the number of the chosen tune as text, written by
    // kiesNummer ("7" at first).
    QLineEdit* txtMuziek = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Achtergrondmuziek m_muziek;
};
