#pragma once

#include "AudioModule.h"

#include <QString>

#include <memory>

// The sound player and the media player of the audio module, loaded at the
// first call that needs sound. Where the module cannot be loaded, the game
// runs on in silence, as it does without a sound card.
class LazyAudio
{
public:
    explicit LazyAudio(QString modulePath);
    ~LazyAudio();
    LazyAudio(const LazyAudio&) = delete;
    LazyAudio& operator=(const LazyAudio&) = delete;

    SoundPlayer& sound() { return m_sound; }
    MediaPlayer& media() { return m_media; }

    // Whether the module is loaded (nothing tries to load it).
    bool isLoaded() const { return m_devices != nullptr; }

private:
    class Sound final : public SoundPlayer
    {
    public:
        explicit Sound(LazyAudio& audio) : m_audio(audio) {}
        void startFromMemory(const QByteArray& wavImage) override;
        void waitForSound() override;

    private:
        LazyAudio& m_audio;
    };

    class Media final : public MediaPlayer
    {
    public:
        explicit Media(LazyAudio& audio) : m_audio(audio) {}
        void setFileName(const QString& path) override;
        void prepare(const QString& path) override;
        void play() override;
        void stop() override;
        int playState() const override;
        void setPlayCount(int count) override;
        void setLoudness(double share) override;

    private:
        LazyAudio& m_audio;
    };

    // The module's devices, loaded at the first call; null where it failed.
    AudioDevices* devices();

    QString m_modulePath;
    bool m_tried = false;
    std::unique_ptr<AudioDevices> m_devices;
    Sound m_sound{*this};
    Media m_media{*this};
};
