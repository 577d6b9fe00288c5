// A Qt window with a MIDI tune playing through SDL2_mixer and FluidSynth, on
// the audio device settings the game uses: the floor for the game's memory
// and processor use while its music plays.
// Usage: floor_player <tune.mid> <soundfont> [--on-cue]
// With --on-cue the tune is loaded and the window shown at once, but the tune
// starts only when a line is read on standard input, so that it can start
// together with the game's music.
#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool onCue = argc == 4 && std::strcmp(argv[3], "--on-cue") == 0;
    if (argc != 3 && !onCue) {
        std::fprintf(stderr, "usage: floor_player <tune.mid> <soundfont> [--on-cue]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "floor_player: no audio device: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_SetSoundFonts(argv[2]);
    Mix_Music* tune = Mix_LoadMUS(argv[1]);
    if (tune == nullptr) {
        std::fprintf(stderr, "floor_player: %s\n", Mix_GetError());
        return 1;
    }
    if (onCue) {
        auto* cue = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(cue, &QSocketNotifier::activated, [cue, tune] {
            char line[64];
            if (::read(STDIN_FILENO, line, sizeof line) > 0 && Mix_PlayingMusic() == 0)
                Mix_PlayMusic(tune, 20);
            cue->setEnabled(false);
        });
    } else {
        Mix_PlayMusic(tune, 20);
    }
    QLabel window(QStringLiteral("Onthoudtal"));
    window.resize(545, 342);
    window.show();
    const int result = QApplication::exec();
    Mix_FreeMusic(tune);
    Mix_CloseAudio();
    return result;
}
