/*
 * Turns tune numbers into paths under the Geluid folder and steers the one media player with them.
 * StartMuziek and KiesMuziek set a file name before they play, while MuziekAanUit sets none and so
 * acts on whichever file was set last. The functions keep no state: player, folder and chosen
 * number all arrive in Achtergrondmuziek.
 */
#include "Muziek.h"

#include "MediaPlayer.h"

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
    // Tunes count from 1, the array from 0: tune 8 reads element 7, "cooleys.mid", while 0 and 9
    // give an empty name.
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

void BereidMuziekVoor(Achtergrondmuziek& muziek)
{
    muziek.speler.prepare(muziekPad(muziek.werkMap, defaultTune));
}

void StartMuziek(Achtergrondmuziek& muziek)
{
    muziek.speler.setFileName(muziekPad(muziek.werkMap, defaultTune));
    muziek.speler.play();
}

void MuziekAanUit(Achtergrondmuziek& muziek)
{
    MediaPlayer& player = muziek.speler;
    const int state = player.playState();
    if (state == MediaPlayer::Playing)
        player.stop();
    else if (state == MediaPlayer::Stopped)
        player.play();
}

void KiesMuziek(Achtergrondmuziek& muziek)
{
    MediaPlayer& player = muziek.speler;
    player.stop();
    for (int tune = 1; tune <= defaultTune; ++tune) {
        // muziekNummer is a double, so 2.5 equals no tune and the earlier file stays set.
        if (muziek.muziekNummer == tune)
            player.setFileName(muziekPad(muziek.werkMap, tune));
    }
    player.setPlayCount(playCount);
    player.play();
}
