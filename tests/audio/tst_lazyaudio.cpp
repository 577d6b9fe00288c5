#include "AudioFixtures.h"
#include "LazyAudio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

namespace
{
// Whether SDL2_mixer is in this process: the program must not load it before
// it needs sound.
bool mixerLoaded()
{
    return dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}
} // namespace

// The players the program uses: the audio module loaded at the first call
// that needs sound, on SDL's dummy driver.
class TstLazyAudio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsTheModuleOnlyWhenSoundIsNeeded()
    {
        QVERIFY(!mixerLoaded());
        LazyAudio audio(QStringLiteral(ONTHOUDTAL_AUDIO_MODULE_FILE));
        // Asking what plays, or stopping, needs no device.
        audio.media().stop();
        QCOMPARE(audio.media().playState(), int(MediaPlayer::Stopped));
        QVERIFY(!audio.isLoaded());
        QVERIFY(!mixerLoaded());

        QTemporaryDir dir;
        const QString tune = dir.filePath(QStringLiteral("noot.mid"));
        QFile file(tune);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixtures::midiNote(8));
        file.close();
        audio.media().prepare(tune);
        QVERIFY(audio.isLoaded());
        QVERIFY(mixerLoaded());
        audio.media().setPlayCount(2);
        audio.media().setFileName(tune);
        audio.media().play();
        QCOMPARE(audio.media().playState(), int(MediaPlayer::Playing));
        audio.media().stop();
        QCOMPARE(audio.media().playState(), int(MediaPlayer::Stopped));

        // A sound effect still takes its whole length.
        QElapsedTimer timer;
        timer.start();
        audio.sound().playFromMemory(fixtures::wavTone(300));
        QVERIFY2(timer.elapsed() >= 290, QByteArray::number(timer.elapsed()));
    }

    void withoutTheModuleTheGameRunsOnInSilence()
    {
        QTemporaryDir dir;
        LazyAudio audio(dir.filePath(QStringLiteral("weg.so")));
        audio.sound().playFromMemory(fixtures::wavTone(300));
        audio.media().setPlayCount(3);
        audio.media().prepare(dir.filePath(QStringLiteral("deuntje.mid")));
        audio.media().setFileName(dir.filePath(QStringLiteral("deuntje.mid")));
        audio.media().play();
        QCOMPARE(audio.media().playState(), int(MediaPlayer::Stopped));
        audio.media().stop();
        QVERIFY(!audio.isLoaded());
    }
};

QTEST_GUILESS_MAIN(TstLazyAudio)
#include "tst_lazyaudio.moc"
