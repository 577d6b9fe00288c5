#pragma once

#include <QByteArray>

// Plays a whole WAV file image held in memory and returns when it has ended.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playFromMemory(const QByteArray& wavImage) = 0;
};
