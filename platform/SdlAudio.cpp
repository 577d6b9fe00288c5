#include "SdlAudio.h"

#include "DataFile.h"

#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

namespace
{
constexpr int sampleRate = 44100;
constexpr int outputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a sound effect starts at once.
constexpr int bufferFrames = 1024;
// The mixer lets go of a sound at most this long after its length has passed,
// even if the device stops taking samples; then it is stopped.
constexpr std::chrono::milliseconds playingMargin{1000};
// The game's tunes take a few kilobytes each; a file a thousand times that
// size is no tune of ours and is not read.
constexpr qint64 largestTune = qint64(4) * 1024 * 1024;

bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, outputChannels, bufferFrames) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// How long a loaded chunk sounds at the device's format, rounded up.
std::chrono::microseconds lengthOf(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return {};
    const Uint64 frameBytes =
        static_cast<Uint64>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<Uint64>(channels);
    if (frameBytes == 0)
        return {};
    const Uint64 frames = static_cast<Uint64>(chunk.alen) / frameBytes;
    const Uint64 rate = static_cast<Uint64>(frequency);
    return std::chrono::microseconds((frames * 1000000 + rate - 1) / rate);
}
} // namespace

QStringList SdlAudio::defaultSoundFonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
            QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3"),
            QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")};
}

SdlAudio::SdlAudio(QStringList soundFonts) : m_soundFonts(std::move(soundFonts)) {}

void SdlAudio::openOnce()
{
    std::call_once(m_opened, [this] {
        m_open = open();
        if (m_open)
            setUpMusic();
    });
}

bool SdlAudio::isOpen()
{
    openOnce();
    return m_open;
}

const QString& SdlAudio::soundFont()
{
    openOnce();
    return m_soundFont;
}

void SdlAudio::setUpMusic()
{
    Mix_Init(MIX_INIT_MID);
    Mix_VolumeMusic(musicVolume);
    // SDL_mixer does not report a missing soundfont: MIDI would load, "play"
    // and stay silent. Only a soundfont that is really there is handed over.
    for (const QString& candidate : std::as_const(m_soundFonts)) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isReadable()) {
            m_soundFont = file.absoluteFilePath();
            break;
        }
    }
    if (!m_soundFont.isEmpty() &&
        Mix_SetSoundFonts(QFile::encodeName(m_soundFont).constData()) == 0)
        m_soundFont.clear();
}

bool SdlAudio::open()
{
    // SDL would turn SIGINT and SIGTERM into quit events that a Qt program
    // never reads, and the game would no longer end when the desktop asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (openMixer())
        return true;
    // No sound card or sound server: run on silently with the dummy device,
    // which consumes samples in real time, so sounds still take their time.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return openMixer();
}

SdlAudio::~SdlAudio()
{
    // A device never used is not opened just to be closed; one still being
    // opened by a preparation is waited for.
    std::call_once(m_opened, [] {});
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A converted sound keeps its own copy of the image it came from: only equal
// bytes prove that a later image is the same sound, as a caller may rewrite
// its buffer in place or free it and have its address reused.
struct SdlSoundPlayer::Converted {
    QByteArray image;
    Mix_Chunk* chunk = nullptr;

    ~Converted()
    {
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    }
};

SdlSoundPlayer::SdlSoundPlayer(SdlAudio& audio) : m_audio(audio) {}

SdlSoundPlayer::~SdlSoundPlayer()
{
    letPreviousSoundEnd();
}

const SdlSoundPlayer::Converted* SdlSoundPlayer::converted(const QByteArray& wavImage)
{
    for (auto kept = m_converted.begin(); kept != m_converted.end(); ++kept) {
        if ((*kept)->image == wavImage) {
            std::rotate(kept, kept + 1, m_converted.end());
            return m_converted.back().get();
        }
    }
    SDL_RWops* image = SDL_RWFromConstMem(wavImage.constData(), static_cast<int>(wavImage.size()));
    if (image == nullptr)
        return nullptr;
    auto sound = std::make_unique<Converted>();
    // Takes over the image and closes it, whether the WAV is good or not.
    sound->chunk = Mix_LoadWAV_RW(image, 1);
    if (sound->chunk == nullptr)
        return nullptr;
    sound->image = QByteArray(wavImage.constData(), wavImage.size());
    constexpr std::size_t soundsKept = 4;
    if (m_converted.size() == soundsKept)
        m_converted.erase(m_converted.begin());
    m_converted.push_back(std::move(sound));
    return m_converted.back().get();
}

void SdlSoundPlayer::letPreviousSoundEnd()
{
    if (m_channel < 0)
        return;
    // Only asked after the sound's own length, so a short wait at most.
    while (Mix_Playing(m_channel) != 0 && Clock::now() < m_channelDeadline)
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    Mix_HaltChannel(m_channel);
    m_channel = -1;
}

void SdlSoundPlayer::startFromMemory(const QByteArray& wavImage)
{
    const Clock::time_point asked = Clock::now();
    m_soundEnd = {};
    if (!m_audio.isOpen() || wavImage.isEmpty() || wavImage.size() > INT_MAX)
        return;
    // Sounds are heard in turn, each whole; and a kept sound may only be
    // freed once the mixer is done with it.
    letPreviousSoundEnd();
    const Converted* sound = converted(wavImage);
    if (sound == nullptr)
        return;
    const int channel = Mix_PlayChannel(-1, sound->chunk, 0);
    if (channel < 0)
        return;
    m_channel = channel;
    m_soundEnd = asked + lengthOf(*sound->chunk);
    m_channelDeadline = m_soundEnd + playingMargin;
}

void SdlSoundPlayer::waitForSound()
{
    // The caller goes on once the sound's length has passed, as after a
    // synchronous play. The mixer starts a sound only at its next buffer
    // (up to 23 ms later) and a device without a clock of its own, such as
    // the silent one, runs slower than real time; the last buffer is left
    // to play out on its own rather than keep the child waiting for it.
    std::this_thread::sleep_until(m_soundEnd);
    m_soundEnd = {};
}

struct SdlMediaPlayer::Tune {
    // The file's bytes, which the player may read from for as long as it plays.
    QByteArray bytes;
    Mix_Music* music = nullptr;

    ~Tune()
    {
        if (music != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
    }
};

SdlMediaPlayer::SdlMediaPlayer(SdlAudio& audio) : m_audio(audio) {}

SdlMediaPlayer::~SdlMediaPlayer()
{
    takePrepared({});
}

std::unique_ptr<SdlMediaPlayer::Tune> SdlMediaPlayer::load(SdlAudio& audio, const QString& path)
{
    if (!audio.isOpen() || path.isEmpty())
        return nullptr;
    // Read as every data file is, and handed over from memory: SDL_mixer
    // opening the name itself would wait for ever on a named pipe put there
    // after any check, and it crashes when handed a folder.
    std::optional<QByteArray> bytes = readDataFile(path, largestTune);
    if (!bytes || bytes->isEmpty())
        return nullptr;
    auto tune = std::make_unique<Tune>();
    tune->bytes = std::move(*bytes);
    SDL_RWops* source =
        SDL_RWFromConstMem(tune->bytes.constData(), static_cast<int>(tune->bytes.size()));
    if (source == nullptr)
        return nullptr;
    // Takes over the source and closes it, whether the tune is good or not.
    tune->music = Mix_LoadMUS_RW(source, 1);
    if (tune->music == nullptr)
        return nullptr;
    // Without a soundfont a MIDI tune would play silence while reporting that
    // it plays; it counts as a tune that cannot be played.
    if (Mix_GetMusicType(tune->music) == MUS_MID && audio.soundFont().isEmpty())
        return nullptr;
    return tune;
}

void SdlMediaPlayer::prepare(const QString& path)
{
    takePrepared({});
    m_preparedPath = path;
    m_prepared = std::async(std::launch::async, [this, path] { return load(m_audio, path); });
}

std::unique_ptr<SdlMediaPlayer::Tune> SdlMediaPlayer::takePrepared(const QString& path)
{
    if (!m_prepared.valid())
        return nullptr;
    std::unique_ptr<Tune> prepared = m_prepared.get();
    const bool wanted = path == m_preparedPath;
    m_preparedPath.clear();
    return wanted ? std::move(prepared) : nullptr;
}

void SdlMediaPlayer::setFileName(const QString& path)
{
    std::unique_ptr<Tune> prepared = takePrepared(path);
    m_tune.reset();
    m_tune = prepared ? std::move(prepared) : load(m_audio, path);
}

void SdlMediaPlayer::play()
{
    takePrepared({});
    if (m_tune == nullptr)
        return;
    // Starts from the beginning, also when the tune is already playing.
    Mix_PlayMusic(m_tune->music, std::max(m_playCount, 1));
}

void SdlMediaPlayer::stop()
{
    takePrepared({});
    if (m_audio.isOpen())
        Mix_HaltMusic();
}

void SdlMediaPlayer::setLoudness(double share)
{
    takePrepared({});
    if (m_audio.isOpen())
        Mix_VolumeMusic(
            static_cast<int>(std::lround(SdlAudio::musicVolume * std::clamp(share, 0.0, 1.0))));
}

int SdlMediaPlayer::playState() const
{
    if (m_tune == nullptr || Mix_PlayingMusic() == 0)
        return Stopped;
    return Playing;
}

void SdlMediaPlayer::setPlayCount(int count)
{
    m_playCount = count;
}
