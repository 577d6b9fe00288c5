/*
 * Runs the music and sound players against a real SDL_mixer device and checks their states and
 * timing instead of the samples. init() gives each test a fresh SdlAudio and cleanup() destroys
 * it, so the players, which are locals built on that object, are gone before it is. Sound effects
 * are judged by how long playFromMemory() holds its caller, and tunes by playState() after play(),
 * stop() or a wait. Tests that need other sound fonts or another driver replace m_audio before
 * they make a player.
 */
#include "AudioFixtures.h"
#include "Muziek.h"
#include "SdlAudio.h"
#include "StepDeadline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace
{
// A failed check returns from this helper only: the test is marked as failed, but the calling slot
// goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Relies on playFromMemory() returning only when the sound has ended. The time includes opening
// the device if this is its first use.
qint64 millisecondsToPlay(SdlSoundPlayer& player, const QByteArray& image)
{
    QElapsedTimer timer;
    timer.start();
    player.playFromMemory(image);
    return timer.elapsed();
}
} // namespace

// The real SDL2_mixer players on SDL's dummy driver, which has no sound card
// behind it but consumes samples in real time.
class TstSdlAudio : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A note of four seconds, long enough to be still playing when most tests look at the state.
    QString m_tune;
    // Optional so that a test can close the device and build another with different settings.
    std::optional<SdlAudio> m_audio;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_tune = m_dir.filePath(QStringLiteral("noot.mid"));
        writeFile(m_tune, fixtures::midiNote(8));
    }

    void init() { m_audio.emplace(); }
    void cleanup() { m_audio.reset(); }

    void opensTheDeviceWithTheShippedSoundFont()
    {
        QVERIFY(m_audio->isOpen());
        QCOMPARE(QString::fromLatin1(SDL_GetCurrentAudioDriver()), QStringLiteral("dummy"));
        QVERIFY(m_audio->soundFont().endsWith(QStringLiteral(".sf2")) ||
                m_audio->soundFont().endsWith(QStringLiteral(".sf3")));
    }

    void deviceOpensOnlyWhenFirstNeeded()
    {
        // Also requires that the cleanup after the previous test shut SDL's audio down, since all
        // tests share one process.
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));
        SdlMediaPlayer music(*m_audio);
        // Making a player and setting its play count must leave the device closed; only isOpen()
        // below opens it.
        music.setPlayCount(20);
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));

        QVERIFY(m_audio->isOpen());
        QVERIFY(SDL_WasInit(SDL_INIT_AUDIO) != 0);
    }

    void tuneReadAheadPlaysOnlyWhenSetAndPlayed_data()
    {
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("stateAfterPlay");
        QTest::newRow("the tune read ahead") << "noot.mid" << "noot.mid" << int(MediaPlayer::Playing);
        QTest::newRow("another tune than the one read ahead")
            << "noot.mid" << "ander.mid" << int(MediaPlayer::Playing);
        QTest::newRow("a missing tune read ahead")
            << "ontbreekt.mid" << "ontbreekt.mid" << int(MediaPlayer::Stopped);
    }
    void tuneReadAheadPlaysOnlyWhenSetAndPlayed()
    {
        QFETCH(QString, prepared);
        QFETCH(QString, set);
        QFETCH(int, stateAfterPlay);
        writeFile(m_dir.filePath(QStringLiteral("ander.mid")), fixtures::midiNote(2));
        SdlMediaPlayer music(*m_audio);
        music.setPlayCount(20);

        music.prepare(m_dir.filePath(prepared));
        // Gives the reading ahead time to finish, so that a tune that started by itself would show
        // up in the checks below.
        QTest::qWait(100);
        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));
        // Ensures that the device is open before SDL_mixer is questioned directly, which checks
        // the silence independently of the player's own state.
        QVERIFY(m_audio->isOpen());
        QCOMPARE(Mix_PlayingMusic(), 0);

        music.setFileName(m_dir.filePath(set));
        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));
        music.play();
        // The state is read straight after play(), so a missing tune must already be known as
        // unplayable when play() returns.
        QCOMPARE(music.playState(), stateAfterPlay);
        music.stop();
    }

    void playerLeftWhileReadingAheadEndsCleanly()
    {
        {
            // This player is destroyed right after prepare(), with no wait, so its reading may
            // still be under way. The second player then shows that the device and the tune remain
            // usable.
            SdlMediaPlayer music(*m_audio);
            music.prepare(m_tune);
        }
        SdlMediaPlayer music(*m_audio);
        music.setFileName(m_tune);
        music.play();
        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        music.stop();
    }

    void unusableDriverFallsBackToTheSilentDevice()
    {
        m_audio.reset();
        const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
        qputenv("SDL_AUDIODRIVER", "geen-geluidskaart");
        m_audio.emplace();
        qputenv("SDL_AUDIODRIVER", driver);

        QVERIFY(m_audio->isOpen());
        QCOMPARE(QString::fromLatin1(SDL_GetCurrentAudioDriver()), QStringLiteral("dummy"));
        SdlSoundPlayer sound(*m_audio);
        QVERIFY(millisecondsToPlay(sound, fixtures::wavTone(200)) >= 200);
    }

    void soundHoldsTheCallerForItsWholeLength_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("mono 16-bit 22 kHz") << fixtures::wavTone(300) << 300;
        QTest::newRow("stereo 16-bit 44.1 kHz") << fixtures::wavTone(500, 44100, 2) << 500;
        QTest::newRow("mono 8-bit 11 kHz") << fixtures::wavTone(250, 11025, 1, 8) << 250;
        // The caller must be held for the sound even when it fills only part of what the device
        // takes at a time.
        QTest::newRow("shorter than one device buffer") << fixtures::wavTone(10) << 10;
    }
    void soundHoldsTheCallerForItsWholeLength()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, milliseconds);
        SdlSoundPlayer sound(*m_audio);

        const qint64 elapsed = millisecondsToPlay(sound, image);

        QVERIFY2(elapsed >= milliseconds, qPrintable(QString::number(elapsed)));
        // Nothing in this test opens the device beforehand, so that may fall within the measured
        // time; the extra second leaves room for it and for a busy machine.
        QVERIFY2(elapsed < milliseconds + 1000, qPrintable(QString::number(elapsed)));
    }

    void workDoneAfterTheStartIsDoneWhileTheSoundPlays()
    {
        SdlSoundPlayer sound(*m_audio);
        QElapsedTimer timer;
        timer.start();
        sound.startFromMemory(fixtures::wavTone(300));
        // Sleeps without running the event loop, so the sound has to advance without any help from
        // this thread.
        QTest::qSleep(250);
        sound.waitForSound();
        const qint64 elapsed = timer.elapsed();
        // One after the other, the work and the sound would take 550 ms.
        QVERIFY2(elapsed >= 300 && elapsed < 500, qPrintable(QString::number(elapsed)));
        timer.restart();
        sound.waitForSound(); // nothing left to wait for
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
    }

    void unplayableImagesReturnAtOnceAndLeaveTheDeviceWorking_data()
    {
        QTest::addColumn<QByteArray>("image");
        QByteArray noise(65536, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(20260);
        for (char& byte : noise)
            byte = static_cast<char>(random.bounded(256));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("dit is geen geluid");
        QTest::newRow("RIFF alone") << QByteArray("RIFF");
        QTest::newRow("random bytes") << noise;
        // The length of 12 is needed because of the zero bytes in the text; without it the array
        // would end after five bytes.
        QTest::newRow("random bytes after a RIFF header")
            << QByteArray("RIFF\x10\0\0\0WAVE", 12) + noise;
        QTest::newRow("header without samples") << fixtures::wavHeader(0, 22050, 1, 16);
        // 44100 bytes are one second of 16-bit mono at 22050 Hz, but the 100 bytes present last
        // only about 2 ms. Holding the caller for the claimed second would break the 500 ms limit.
        QTest::newRow("header claiming a second, 100 bytes there")
            << fixtures::wavHeader(44100, 22050, 1, 16) + QByteArray(100, '\x10');
        QTest::newRow("zero channels")
            << fixtures::wavHeader(4, 22050, 0, 16) + QByteArray(4, '\0');
        QTest::newRow("zero sample rate") << fixtures::wavHeader(4, 0, 1, 16) + QByteArray(4, '\0');
        QTest::newRow("unknown encoding")
            << fixtures::wavHeader(1000, 22050, 1, 16, 0x7777) + QByteArray(1000, '\x20');
        QTest::newRow("zero bytes") << QByteArray(4096, '\0');
    }
    void unplayableImagesReturnAtOnceAndLeaveTheDeviceWorking()
    {
        QFETCH(QByteArray, image);
        SdlSoundPlayer sound(*m_audio);

        QVERIFY(millisecondsToPlay(sound, image) < 500);

        // A good sound afterwards must still take its full length, which shows that the bad image
        // left neither the player nor the device stuck.
        QVERIFY(millisecondsToPlay(sound, fixtures::wavTone(100)) >= 100);
    }

    void midiTuneReachesPlayingAndStopBringsItToStopped()
    {
        SdlMediaPlayer music(*m_audio);
        music.setPlayCount(20);
        music.setFileName(m_tune);
        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));

        music.play();
        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        QTest::qWait(200);
        QCOMPARE(music.playState(), int(MediaPlayer::Playing));

        music.stop();
        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));

        // No file name is set again: stop() must leave the tune ready for another play().
        music.play();
        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        music.stop();
    }

    void tunePlaysAsManyTimesAsItsPlayCountThenStops()
    {
        // A four-second note, played twice. SDL_mixer goes on reporting the
        // tune as playing for about two seconds after its last event; one
        // play more or less would be four seconds longer or shorter, which
        // leaves room for a machine that mixes late under load.
        const QString shortTune = m_dir.filePath(QStringLiteral("kort.mid"));
        writeFile(shortTune, fixtures::midiNote(8));
        SdlMediaPlayer music(*m_audio);
        music.setFileName(shortTune);
        music.setPlayCount(2);
        QElapsedTimer timer;
        timer.start();

        music.play();
        // The 30 seconds only keep a tune that never stops from hanging the test; the upper limit
        // below then reports it.
        while (music.playState() == MediaPlayer::Playing && timer.elapsed() < 30000)
            QTest::qWait(10);

        const qint64 elapsed = timer.elapsed();
        // Two plays of four seconds and the two-second tail make about 10 seconds. One play would
        // end near 6 and three near 14, both outside these limits.
        QVERIFY2(elapsed >= 9000 && elapsed < 13500, qPrintable(QString::number(elapsed)));
    }

    void soundPlaysOverTheMusicWhichGoesOn()
    {
        SdlMediaPlayer music(*m_audio);
        SdlSoundPlayer sound(*m_audio);
        music.setFileName(m_tune);
        music.setPlayCount(20);
        music.play();

        // The effect holds this thread for its whole length, so the state checked next is that of
        // music that had to carry on meanwhile.
        QVERIFY(millisecondsToPlay(sound, fixtures::wavTone(300)) >= 300);

        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        music.stop();
    }

    void anotherTuneCanBeSetWhilePlaying()
    {
        SdlMediaPlayer music(*m_audio);
        music.setFileName(m_tune);
        music.play();
        const QString other = m_dir.filePath(QStringLiteral("ander.mid"));
        writeFile(other, fixtures::midiNote(2));

        // The first tune is stopped before the new name is set, and the same player must then
        // start the second one.
        music.stop();
        music.setFileName(other);
        music.play();

        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
    }

    void unplayableTuneStaysSilentAndStopped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing file") << "ontbreekt.mid" << QByteArray();
        QTest::newRow("no file name") << "" << QByteArray();
        // An empty array that is not null: the test writes a file of zero bytes for it, whereas
        // the null arrays in other rows mean that no file is written.
        QTest::newRow("empty file") << "leeg.mid" << QByteArray("");
        QTest::newRow("text file") << "tekst.mid" << QByteArray("geen muziek\r\n");
        // The header chunk of a MIDI file is 14 bytes: a four-byte mark, a four-byte length and
        // six bytes of data. No track follows it here.
        QTest::newRow("MIDI header alone") << "kop.mid" << fixtures::midiNote().left(14);
        QTest::newRow("a folder") << "map.mid" << QByteArray();
        // Neither may hold the caller: the pipe waits for a writer, the
        // device never ends.
        QTest::newRow("a named pipe") << "pijp.mid" << QByteArray();
        QTest::newRow("a link to an endless device") << "nul.mid" << QByteArray();
    }
    void unplayableTuneStaysSilentAndStopped()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString path;
        // Without a name the path stays empty; filePath() would otherwise give the folder itself.
        if (!name.isEmpty())
            path = dir.filePath(name);
        if (!bytes.isNull())
            writeFile(path, bytes);
        if (name == QStringLiteral("map.mid"))
            QVERIFY(QDir().mkpath(path));
        if (name == QStringLiteral("pijp.mid"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (name == QStringLiteral("nul.mid"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        // Opens the device before the deadline object exists, so that only the player's own steps
        // fall within its lifetime.
        QVERIFY(m_audio->isOpen());
        const StepDeadline deadline;
        SdlMediaPlayer music(*m_audio);
        music.setFileName(path);
        music.setPlayCount(20);

        music.play();
        QTest::qWait(50);
        // The state is taken before stop(), which would otherwise hide a tune that had wrongly
        // started.
        const int state = music.playState();
        music.stop();

        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));
        // A header alone is a tune of no notes: it may "play" for a moment.
        if (name != QStringLiteral("kop.mid"))
            QCOMPARE(state, int(MediaPlayer::Stopped));
    }

    void missingSoundFontMakesMidiAnUnplayableTune()
    {
        m_audio.reset();
        // The only font offered does not exist, so the device opens with none. MIDI needs a font
        // to sound, but the WAV tone at the end does not and must play as usual.
        m_audio.emplace(QStringList{m_dir.filePath(QStringLiteral("geen.sf2"))});
        QVERIFY(m_audio->isOpen());
        QVERIFY(m_audio->soundFont().isEmpty());
        SdlMediaPlayer music(*m_audio);
        music.setFileName(m_tune);

        music.play();

        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));
        SdlSoundPlayer sound(*m_audio);
        QVERIFY(millisecondsToPlay(sound, fixtures::wavTone(100)) >= 100);
    }

    void firstExistingSoundFontIsUsed()
    {
        m_audio.reset();
        QString installed;
        for (const QString& candidate : SdlAudio::defaultSoundFonts()) {
            // Keeps the first candidate that is a regular file and passes over the rest.
            if (installed.isEmpty() && QFileInfo(candidate).isFile())
                installed = candidate;
        }
        QVERIFY(!installed.isEmpty());
        // The missing file and the folder must both be skipped, leaving the third entry as the
        // font in use.
        m_audio.emplace(
            QStringList{m_dir.filePath(QStringLiteral("geen.sf2")), m_dir.path(), installed});

        QCOMPARE(m_audio->soundFont(), QFileInfo(installed).absoluteFilePath());
        SdlMediaPlayer music(*m_audio);
        music.setFileName(m_tune);
        music.play();
        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        music.stop();
    }

    void everyShippedTuneLoadsAndPlays_data()
    {
        QTest::addColumn<QString>("file");
        for (int tune = 1; tune <= 8; ++tune)
            QTest::newRow(qPrintable(muziekBestand(tune))) << muziekBestand(tune);
    }
    void everyShippedTuneLoadsAndPlays()
    {
        QFETCH(QString, file);
        const QString path = QStringLiteral(ONTHOUDTAL_SHIPPED_SOUNDS "/") + file;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        SdlMediaPlayer music(*m_audio);
        music.setFileName(path);
        music.setPlayCount(20);

        music.play();
        // A tune that loads but breaks off at once would be caught after this wait.
        QTest::qWait(100);

        QCOMPARE(music.playState(), int(MediaPlayer::Playing));
        music.stop();
        QCOMPARE(music.playState(), int(MediaPlayer::Stopped));
    }
};

QTEST_GUILESS_MAIN(TstSdlAudio)
#include "tst_sdlaudio.moc"
