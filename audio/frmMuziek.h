#pragma once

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

    MediaPlayer& MediaPlayer1() { return m_player; }
    const QString& werkMap() const { return m_workingFolder; }
    // The number of the chosen tune, held as text ("7" at first).
    QLineEdit* txtMuziek = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MediaPlayer& m_player;
    QString m_workingFolder;
};
