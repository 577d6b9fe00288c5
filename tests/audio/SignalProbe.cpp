// Opens the audio device like the game does, plays a tune if one is given,
// says "klaar" and then waits in the Qt event loop until it is ended.

#include "SdlAudio.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SdlAudio audio;
    SdlMediaPlayer music(audio);
    if (argc > 1) {
        music.setPlayCount(20);
        music.setFileName(QString::fromLocal8Bit(argv[1]));
        music.play();
    }
    std::printf("klaar %d %d\n", audio.isOpen() ? 1 : 0, music.playState());
    std::fflush(stdout);
    // Never ends by itself within a test's time, only by a signal.
    QTimer::singleShot(120000, &app, &QApplication::quit);
    return app.exec();
}
