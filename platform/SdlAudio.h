#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <QString>
#include <QStringList>

#include <memory>

// The audio device, shared by the sound effects and the music. Opening it
// falls back to a silent dummy device where there is no sound card. One per
// process: SDL_mixer keeps its state globally.
class SdlAudio
{
public:
    // Debian's TimGM6mb soundfont, then the default-GM links to whichever
    // General MIDI soundfont ranks highest.
    static QStringList defaultSoundFonts();

    // The first soundfont of the list that exists is used for MIDI tunes;
    // with none of them present MIDI tunes stay silent.
    explicit SdlAudio(const QStringList& soundFonts = defaultSoundFonts());
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return m_open; }
    // The soundfont in use, or empty when there is none.
    const QString& soundFont() const { return m_soundFont; }

private:
    bool open();

    bool m_open = false;
    QString m_soundFont;
};

class SdlSoundPlayer final : public SoundPlayer
{
public:
    explicit SdlSoundPlayer(SdlAudio& audio);
    void playFromMemory(const QByteArray& wavImage) override;

private:
    SdlAudio& m_audio;
};

class SdlMediaPlayer final : public MediaPlayer
{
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
