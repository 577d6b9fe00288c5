#include "AudioFixtures.h"
#include "LazyAudio.h"
#include "StepDeadline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <sys/stat.h>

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

    void withoutTheModuleTheGameRunsOnInSilence_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::newRow("missing") << "";
        // Loading would wait for a writer for ever.
        QTest::newRow("a named pipe in its place") << "pipe";
        QTest::newRow("a folder in its place") << "folder";
    }
    void withoutTheModuleTheGameRunsOnInSilence()
    {
        QFETCH(QString, inPlace);
        QTemporaryDir dir;
        const QString module = dir.filePath(QStringLiteral("weg.so"));
        if (inPlace == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(module).constData(), 0600), 0);
        if (inPlace == "folder")
            QVERIFY(QDir().mkpath(module));
        const StepDeadline deadline;
        LazyAudio audio(module);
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
