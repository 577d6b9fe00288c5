#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <memory>

// The audio device, shared by the sound effects and the music. Opening it
// falls back to a silent dummy device where there is no sound card.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

class SdlSoundPlayer final : public SoundPlayer {
public:
    explicit SdlSoundPlayer(SdlAudio& audio);
    void playFromMemory(const QByteArray& wavImage) override;

private:
    SdlAudio& m_audio;
};

class SdlMediaPlayer final : public MediaPlayer {
public:
    explicit SdlMediaPlayer(SdlAudio& audio);
    ~SdlMediaPlayer() override;
    void setFileName(const QString& path) override;
    void play() override;
    void stop() override;
    int playState() const override;
    void setPlayCount(int count) override;

private:
    struct Tune;
    SdlAudio& m_audio;
    std::unique_ptr<Tune> m_tune;
    int m_playCount = 1;
};
