#include "Muziek.h"

#include "MediaPlayer.h"
#include "frmMuziek.h"

#include <QLineEdit>

#include <array>

namespace {
constexpr int defaultTune = 8;
constexpr int playCount = 20;
constexpr std::array<const char*, 8> tuneFiles = {
    "wilucome.mid", "ballet.mid",      "highreel.mid", "furelise2.mid",
    "duits.mid",    "singingrain.mid", "pipeswed.mid", "cooleys.mid",
};
} // namespace

QString muziekBestand(int tuneNumber)
{
    if (tuneNumber < 1 || tuneNumber > static_cast<int>(tuneFiles.size()))
        return {};
    return QString::fromLatin1(tuneFiles[static_cast<std::size_t>(tuneNumber - 1)]);
}

QString muziekPad(const QString& workingFolder, int tuneNumber)
{
    const QString file = muziekBestand(tuneNumber);
    if (file.isEmpty())
        return {};
    return workingFolder + QStringLiteral("/Geluid/") + file;
}

void BereidMuziekVoor(frmMuziek& holder)
{
    holder.MediaPlayer1().prepare(muziekPad(holder.werkMap(), defaultTune));
}

void StartMuziek(frmMuziek& holder)
{
    holder.MediaPlayer1().setFileName(muziekPad(holder.werkMap(), defaultTune));
    holder.MediaPlayer1().play();
}

void MuziekAanUit(frmMuziek& holder)
{
    MediaPlayer& player = holder.MediaPlayer1();
    const int state = player.playState();
    if (state == MediaPlayer::Playing)
        player.stop();
    else if (state == MediaPlayer::Stopped)
        player.play();
}

void KiesMuziek(frmMuziek& holder)
{
    MediaPlayer& player = holder.MediaPlayer1();
    player.stop();
    // The number is read as a number, so " 3" or "3.0" still choose tune 3;
    // text that is no tune number keeps the current tune.
    bool isNumber = false;
    const double chosen = holder.txtMuziek->text().trimmed().toDouble(&isNumber);
    for (int tune = 1; isNumber && tune <= defaultTune; ++tune) {
        if (chosen == tune)
            player.setFileName(muziekPad(holder.werkMap(), tune));
    }
    player.setPlayCount(playCount);
    player.play();
}
