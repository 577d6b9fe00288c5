#pragma once

#include <QString>

// The background music player: the five operations the game uses.
class MediaPlayer
{
public:
    enum PlayState { Stopped = 0, Paused = 1, Playing = 2 };

    virtual ~MediaPlayer() = default;
    // Makes the file the current tune, positioned at its beginning.
    virtual void setFileName(const QString& path) = 0;
    // Reads a file ahead, away from the user-interface thread where the player
    // can, so that making it the current tune later is quick. Plays nothing
    // and changes no state the game can see.
    virtual void prepare(const QString& path) { Q_UNUSED(path); }
    // Starts the current tune in the background; returns at once.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual int playState() const = 0;
    // How many times in a row the current tune plays before the player stops.
    virtual void setPlayCount(int count) = 0;
    // The music's loudness: 1 its own level, less to play softer; a tune
    // playing goes on, and every tune after it keeps the loudness.
    virtual void setLoudness(double share) { Q_UNUSED(share); }
};
