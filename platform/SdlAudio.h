#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

// The audio device, shared by the sound effects and the music. Opening it
// falls back to a silent dummy device where there is no sound card. One per
// process: SDL_mixer keeps its state globally.
//
// Opening a device takes long enough to keep a first window waiting, so it is
// opened at its first use, or ahead on another thread by the media player's
// prepare(); whoever needs the device meanwhile waits for that.
class SdlAudio
{
public:
    // Debian's TimGM6mb soundfont, then the default-GM links to whichever
    // General MIDI soundfont ranks highest.
    static QStringList defaultSoundFonts();

    // The first soundfont of the list that exists is used for MIDI tunes;
    // with none of them present MIDI tunes stay silent. Nothing is opened yet.
    explicit SdlAudio(QStringList soundFonts = defaultSoundFonts());
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Both open the device first if that has not happened yet, on any thread.
    bool isOpen();
    // The soundfont in use, or empty when there is none.
    const QString& soundFont();

    // The music's own level (of SDL_mixer's 128): FluidSynth at full volume
    // brings loud chords close to clipping; at half volume the music stays
    // under the sound effects.
    static constexpr int musicVolume = 64;

private:
    void openOnce();
    bool open();
    void setUpMusic();

    QStringList m_soundFonts;
    std::once_flag m_opened;
    bool m_open = false;
    QString m_soundFont;
};

class SdlSoundPlayer final : public SoundPlayer
{
public:
    explicit SdlSoundPlayer(SdlAudio& audio);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;
    void startFromMemory(const QByteArray& wavImage) override;
    void waitForSound() override;

private:
    struct Converted;
    // The image in the device's format: converted on its first play and kept
    // for the next, so that the child's wait holds no conversion.
    const Converted* converted(const QByteArray& wavImage);
    // Waits until the mixer has let go of the last sound played, bounded in
    // case the device stopped taking samples.
    void letPreviousSoundEnd();

    using Clock = std::chrono::steady_clock;
    SdlAudio& m_audio;
    // The channel of the last sound started, when it ends, and by when the
    // mixer must have let go of it.
    int m_channel = -1;
    Clock::time_point m_soundEnd;
    Clock::time_point m_channelDeadline;
    // The most recently played last; a game plays only a few sounds.
    std::vector<std::unique_ptr<Converted>> m_converted;
};

class SdlMediaPlayer final : public MediaPlayer
{
public:
    explicit SdlMediaPlayer(SdlAudio& audio);
    ~SdlMediaPlayer() override;
    void setFileName(const QString& path) override;
    // Opens the device and loads the tune (for MIDI: the soundfont with it)
    // on a thread of its own; setFileName() with the same path then takes it.
    void prepare(const QString& path) override;
    void play() override;
    void stop() override;
    int playState() const override;
    void setPlayCount(int count) override;
    void setLoudness(double share) override;

private:
    struct Tune;
    static std::unique_ptr<Tune> load(SdlAudio& audio, const QString& path);
    // Every operation first waits for a preparation still under way, so
    // that the mixer is only ever used by one thread at a time.
    std::unique_ptr<Tune> takePrepared(const QString& path);

    SdlAudio& m_audio;
    std::unique_ptr<Tune> m_tune;
    int m_playCount = 1;
    QString m_preparedPath;
    std::future<std::unique_ptr<Tune>> m_prepared;
};
