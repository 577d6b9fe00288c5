/*
 * Holds the music state and links the menu to the player: tags become tune numbers here, Form_Load
 * starts the default tune and closing stops a playing one. The player is held by reference, so it
 * must outlive this widget.
 */
#include "frmMuziek.h"

#include "MediaPlayer.h"
#include "Twips.h"

#include <QLineEdit>

frmMuziek::frmMuziek(MediaPlayer& player, QString workingFolder)
    : m_muziek{player, std::move(workingFolder)}
{
    setObjectName(QStringLiteral("frmMuziek"));
    setWindowTitle(QStringLiteral("MUZIEK"));
    placeInTwips(*this, 165, 450, 15240, 10410);
    txtMuziek = new QLineEdit(QString::number(m_muziek.muziekNummer), this);
    txtMuziek->setObjectName(QStringLiteral("txtMuziek"));
    placeInTwips(*txtMuziek, 1800, 720, 375, 375);
    // StartMuziek sets no play count, so the default tune relies on this one.
    MediaPlayer1().setPlayCount(20);
    BereidMuziekVoor(m_muziek);
}

void frmMuziek::Form_Load()
{
    StartMuziek(m_muziek);
}

void frmMuziek::kiesNummer(const QString& tag)
{
    txtMuziek->setText(tag);
    // Text that is no number reads as 0, which is no tune.
    m_muziek.muziekNummer = tag.trimmed().toDouble();
}

void frmMuziek::closeEvent(QCloseEvent* event)
{
    if (MediaPlayer1().playState() == MediaPlayer::Playing)
        MediaPlayer1().stop();
    QWidget::closeEvent(event);
}
