// A button that plays a sound effect through SDL2_mixer and then shows a
// warning box, and nothing else: the floor for the time from clicking
// "Juist ?" to the verdict's box for any program that lets the sound be heard
// whole first. The sound is converted once at the start, on the device
// settings the game uses, with the same tune playing; the wait ends once the
// sound's length has passed and the mixer has let go of it.
// Usage: floor_soundbox <sound.wav> <tune.mid> <soundfont>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor_soundbox <sound.wav> <tune.mid> <soundfont>\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "floor_soundbox: no audio device: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_Chunk* sound = Mix_LoadWAV(argv[1]);
    if (sound == nullptr) {
        std::fprintf(stderr, "floor_soundbox: %s\n", Mix_GetError());
        return 1;
    }
    Mix_SetSoundFonts(argv[3]);
    Mix_VolumeMusic(MIX_MAX_VOLUME / 2);
    if (Mix_Music* tune = Mix_LoadMUS(argv[2]))
        Mix_PlayMusic(tune, 20);
    // 16-bit stereo frames at 44.1 kHz.
    const std::chrono::microseconds length(static_cast<long long>(sound->alen / 4) * 1000000 /
                                           44100);
    QPushButton button(QStringLiteral("Juist ?"));
    button.resize(300, 200);
    QObject::connect(&button, &QPushButton::clicked, &button, [&] {
        const auto end = std::chrono::steady_clock::now() + length;
        const int channel = Mix_PlayChannel(-1, sound, 0);
        std::this_thread::sleep_until(end);
        while (channel >= 0 && Mix_Playing(channel) != 0)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        QMessageBox::warning(&button, QStringLiteral("Onthoudtal"), QStringLiteral("PRIMA !"));
    });
    button.show();
    return QApplication::exec();
}
