#pragma once

#include <QByteArray>

// Plays whole WAV file images held in memory. Sounds are heard in turn: one
// starts only after the one before it has been heard whole.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts the sound and returns at once, so that what has to follow it can
    // be made ready while it sounds.
    virtual void startFromMemory(const QByteArray& wavImage) = 0;
    // Returns once the length of the sound last started has passed since it
    // was asked for; at once when there is none left to wait for.
    virtual void waitForSound() = 0;

    // Plays the sound and returns once its length has passed.
    void playFromMemory(const QByteArray& wavImage)
    {
        startFromMemory(wavImage);
        waitForSound();
    }
};
