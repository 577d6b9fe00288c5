#include "frmMuziek.h"

#include "MediaPlayer.h"
#include "Muziek.h"
#include "Twips.h"

#include <QLineEdit>

frmMuziek::frmMuziek(MediaPlayer& player, QString workingFolder)
    : m_player(player), m_workingFolder(std::move(workingFolder))
{
    setObjectName(QStringLiteral("frmMuziek"));
    setWindowTitle(QStringLiteral("MUZIEK"));
    placeInTwips(*this, 165, 450, 15240, 10410);
    txtMuziek = new QLineEdit(QStringLiteral("7"), this);
    txtMuziek->setObjectName(QStringLiteral("txtMuziek"));
    placeInTwips(*txtMuziek, 1800, 720, 375, 375);
    m_player.setPlayCount(20);
    BereidMuziekVoor(*this);
}

void frmMuziek::Form_Load()
{
    StartMuziek(*this);
}

void frmMuziek::closeEvent(QCloseEvent* event)
{
    if (m_player.playState() == MediaPlayer::Playing)
        m_player.stop();
    QWidget::closeEvent(event);
}
