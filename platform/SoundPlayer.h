#pragma once

#include <QByteArray>

// Plays a whole WAV file image held in memory and returns once its length has
// passed. Sounds are heard in turn: the next starts after this one is whole.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playFromMemory(const QByteArray& wavImage) = 0;
};
