/*
 * Records what SDL_mixer sends to the audio device and judges the recording. initTestCase() points
 * SDL's disk driver at one file in a temporary folder. recording() then clears that file, opens
 * the device, runs a callback on it, closes it and reads the samples back. From there the data
 * goes one of two ways: record() reduces it to a length, a loudness and a share of clipped
 * samples, while soundedPlays() keeps the frames that are not silent for a byte-for-byte
 * comparison. Because all recordings share that one path, they have to be made one after another.
 */
#include "AudioFixtures.h"
#include "Geluid.h"
#include "Muziek.h"
#include "SdlAudio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
struct Level {
    double seconds = 0;
    // Stays at -200 when the samples are all zero or there are none, since the logarithm of zero
    // has no finite value.
    double rmsDb = -200;
    double clipped = 0; // share of samples at full scale
};

// The level of a recording of signed 16-bit little-endian samples.
Level levelOf(const QByteArray& raw, int frequency, int channels)
{
    Level level;
    const qsizetype samples = raw.size() / 2;
    // Also catches a recording that failed: recording() then returns zero channels and frequency,
    // and the defaults left here fail the tests' limits on length or loudness.
    if (samples == 0 || frequency <= 0 || channels <= 0)
        return level;
    double sumOfSquares = 0;
    qsizetype atFullScale = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        const qint16 sample = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
        sumOfSquares += double(sample) * double(sample);
        // Counts both ends of the 16-bit range, which are not symmetric: 32767 above and -32768
        // below.
        if (sample >= 32767 || sample <= -32768)
            ++atFullScale;
    }
    // Samples of all channels lie interleaved, so both divisions are needed: 176400 samples in
    // stereo at 44100 Hz are 2 seconds.
    level.seconds = double(samples) / channels / frequency;
    // Full scale is 32768, so a steady value of 16384 gives 0.5, or about -6 dB.
    const double rms = std::sqrt(sumOfSquares / double(samples)) / 32768.0;
    if (rms > 0)
        level.rmsDb = 20.0 * std::log10(rms);
    level.clipped = double(atFullScale) / double(samples);
    return level;
}

// The recording's frames with any sound in them, in order: the silence before,
// between and after the sounds falls away, so that what was heard of several
// plays can be compared with each sound heard on its own.
QByteArray soundedFrames(const QByteArray& raw, int channels)
{
    QByteArray sounded;
    const qsizetype frameBytes = 2 * qsizetype(channels);
    // A failed recording has zero channels; without this return the loop below would step by zero
    // bytes and never end.
    if (frameBytes == 0)
        return sounded;
    for (qsizetype frame = 0; frame + frameBytes <= raw.size(); frame += frameBytes) {
        const QByteArrayView bytes(raw.constData() + frame, frameBytes);
        // Only a frame that is zero in all its channels is dropped, so a stereo frame with one
        // silent channel stays. Zero frames inside a sound go too, which does no harm as long as
        // both sides of a comparison pass through here.
        if (bytes.count('\0') != frameBytes)
            sounded.append(bytes);
    }
    return sounded;
}

// The same sound at half its sample rate, in an image of the same size: it
// lasts twice as long and sounds an octave lower.
QByteArray atHalfTheRate(QByteArray image)
{
    // In a plain WAV header the sample rate is at byte 24 and the bytes per second at byte 28,
    // both little-endian. They are halved together so that the header stays consistent: 22050 and
    // 44100 become 11025 and 22050. The image must hold at least 32 bytes.
    const quint32 rate = qFromLittleEndian<quint32>(image.constData() + 24);
    const quint32 bytesPerSecond = qFromLittleEndian<quint32>(image.constData() + 28);
    qToLittleEndian<quint32>(rate / 2, image.data() + 24);
    qToLittleEndian<quint32>(bytesPerSecond / 2, image.data() + 28);
    return image;
}

QString describe(const Level& level)
{
    return QStringLiteral("%1 s at %2 dBFS RMS, %3 % clipped")
        .arg(level.seconds, 0, 'f', 2)
        .arg(level.rmsDb, 0, 'f', 1)
        .arg(level.clipped * 100, 0, 'f', 2);
}
} // namespace

// SDL's disk driver writes what the mixer sends to the device into a file:
// the test hears what a child would hear.
class TstOpname : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString recordingFile() const { return m_dir.filePath(QStringLiteral("opname.raw")); }

    struct Recording {
        QByteArray raw; // signed 16-bit little-endian samples
        int frequency = 0;
        int channels = 0;
    };

    // Opens the device, lets `play` use it, closes it and reads the file.
    Recording recording(const QStringList& soundFonts, const std::function<void(SdlAudio&)>& play)
    {
        // Keeps an earlier recording at the same path from being read as this one.
        QFile::remove(recordingFile());
        Recording made;
        {
            // The inner scope ends this object, and with it the device, before the file is read;
            // until then the driver may still be writing.
            SdlAudio audio(soundFonts);
            // isOpen() opens the device if nothing has done so yet, so it has to come before the
            // questions to SDL below.
            if (!audio.isOpen())
                return {};
            // An open device may still run on another driver, which would write no file. Without a
            // driver SDL returns null, which makes an empty array and fails the comparison as
            // well.
            if (QByteArray(SDL_GetCurrentAudioDriver()) != "disk")
                return {};
            Uint16 format = 0;
            // Asks for the values the device really runs at, which the length and frame
            // calculations depend on.
            Mix_QuerySpec(&made.frequency, &format, &made.channels);
            if (format != AUDIO_S16LSB)
                return {};
            play(audio);
        }
        QFile file(recordingFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        made.raw = file.readAll();
        return made;
    }

    Level record(const QStringList& soundFonts, const std::function<void(SdlAudio&)>& play)
    {
        const Recording made = recording(soundFonts, play);
        return levelOf(made.raw, made.frequency, made.channels);
    }

    // What is heard of each image played in turn by one player.
    QByteArray soundedPlays(const QList<QByteArray>& images, bool throughOneBuffer,
                            bool waitedFor = true)
    {
        // One player handles the whole list, so anything it keeps from one image can affect the
        // next.
        const Recording made = recording(SdlAudio::defaultSoundFonts(), [&](SdlAudio& audio) {
            SdlSoundPlayer player(audio);
            // A caller's buffer rewritten in place: the same address, another sound.
            std::vector<char> buffer;
            for (const QByteArray& image : images) {
                // Comes first, so throughOneBuffer has no effect on plays that are not waited for;
                // the shared buffer is never rewritten under a sound that was only started.
                if (!waitedFor) {
                    player.startFromMemory(image);
                    continue;
                }
                if (!throughOneBuffer) {
                    player.playFromMemory(image);
                    continue;
                }
                buffer.assign(image.begin(), image.end());
                // fromRawData() makes no copy, so the player sees the buffer's own address. Images
                // of equal size keep the buffer where it is, which makes the contents the only
                // difference between plays.
                player.playFromMemory(QByteArray::fromRawData(buffer.data(), image.size()));
            }
        });
        return soundedFrames(made.raw, made.channels);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // SDL reads both variables when it opens its audio, so they must be set before the first
        // recording.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(recordingFile()));
    }

    void defaultTuneIsAudibleWithTheShippedSoundFont()
    {
        const Level level = record(SdlAudio::defaultSoundFonts(), [](SdlAudio& audio) {
            SdlMediaPlayer music(audio);
            // Enough repeats to keep the tune from ending within the three seconds recorded.
            music.setPlayCount(20);
            music.setFileName(QStringLiteral(ONTHOUDTAL_SHIPPED_SOUNDS "/") + muziekBestand(8));
            music.play();
            QTest::qWait(3000);
            music.stop();
        });

        qInfo().noquote() << "default tune:" << describe(level);
        QVERIFY2(level.seconds >= 2.5, qPrintable(describe(level)));
        // The limits of -40 and -6 dB correspond to an RMS of about 1 % and 50 % of full scale.
        QVERIFY2(level.rmsDb > -40, qPrintable(describe(level)));
        QVERIFY2(level.rmsDb < -6, qPrintable(describe(level)));
        QVERIFY2(level.clipped < 0.001, qPrintable(describe(level)));
    }

    void soundEffectsAreAudibleAndShort_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("right answer") << "goed.wav";
        QTest::newRow("wrong answer") << "fout.wav";
    }
    void soundEffectsAreAudibleAndShort()
    {
        QFETCH(QString, name);
        const Geluid sound = LaadGeluid(QStringLiteral(ONTHOUDTAL_SHIPPED_PROGRAM), name);
        QVERIFY(!sound.isEmpty());
        qint64 elapsed = 0;

        const Level level = record(SdlAudio::defaultSoundFonts(), [&](SdlAudio& audio) {
            SdlSoundPlayer player(audio);
            QElapsedTimer timer;
            timer.start();
            player.playFromMemory(sound);
            elapsed = timer.elapsed();
        });

        qInfo().noquote() << name << elapsed << "ms:" << describe(level);
        // playFromMemory() returns when the sound is over, so this time is the length of the
        // effect. recording() has already opened the device, so opening it is not counted.
        QVERIFY2(elapsed >= 150 && elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY2(level.rmsDb > -30, qPrintable(describe(level)));
        QVERIFY2(level.clipped < 0.001, qPrintable(describe(level)));
    }

    void soundsPlayedInTurnAreEachHeardWholeAndAsThemselves_data()
    {
        QTest::addColumn<QList<QByteArray>>("played");
        QTest::addColumn<bool>("throughOneBuffer");
        QTest::addColumn<bool>("waitedFor");
        QTest::addColumn<QList<QByteArray>>("heard");
        const QByteArray tone = fixtures::wavTone(150);
        const QByteArray other = fixtures::wavTone(100, 44100, 2);
        const QByteArray lower = atHalfTheRate(tone);
        QByteArray noise(4096, Qt::Uninitialized);
        // A fixed pattern that begins with the bytes 0 and 138 and so lacks the RIFF mark of a WAV
        // file.
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>(i * 7919 % 251);
        QTest::newRow("the same sound three times")
            << QList{tone, tone, tone} << false << true << QList{tone, tone, tone};
        QTest::newRow("another sound, then the first again")
            << QList{tone, other, tone} << false << true << QList{tone, other, tone};
        QTest::newRow("each started without waiting for the one before")
            << QList{tone, other, tone} << false << false << QList{tone, other, tone};
        QTest::newRow("the caller's buffer rewritten with another sound and back")
            << QList{tone, lower, tone} << true << true << QList{tone, lower, tone};
        // Thirty bytes end inside the WAV header, so of these five images only the first and last
        // can be heard.
        QTest::newRow("broken and empty images between two plays")
            << QList{tone, noise, QByteArray(), tone.left(30), tone} << false << true
            << QList{tone, tone};
        // Five different images, of which the first two return at the end, after the others have
        // had their turn.
        const QList many{
            tone, other, lower, fixtures::wavTone(60, 11025), fixtures::wavTone(60, 44100),
            tone, other};
        QTest::newRow("more sounds than are kept converted") << many << false << true << many;
        QTest::newRow("more than are kept, without waiting") << many << false << false << many;
    }
    void soundsPlayedInTurnAreEachHeardWholeAndAsThemselves()
    {
        QFETCH(QList<QByteArray>, played);
        QFETCH(bool, throughOneBuffer);
        QFETCH(bool, waitedFor);
        QFETCH(QList<QByteArray>, heard);
        QByteArray expected;
        // Each expected sound is recorded alone on a freshly opened device; with silence removed,
        // the pieces joined together should equal the recording of the whole series.
        for (const QByteArray& image : heard)
            expected += soundedPlays({image}, false);
        // Two failed recordings would both be empty and compare as equal.
        QVERIFY(!expected.isEmpty());

        const QByteArray sounded = soundedPlays(played, throughOneBuffer, waitedFor);

        QVERIFY2(sounded == expected, qPrintable(QStringLiteral("%1 sounded bytes, %2 expected")
                                                     .arg(sounded.size())
                                                     .arg(expected.size())));
    }

    void tuneWithoutSoundFontIsSilenceNotNoise()
    {
        const QStringList noSoundFont{m_dir.filePath(QStringLiteral("geen.sf2"))};
        const Level level = record(noSoundFont, [](SdlAudio& audio) {
            SdlMediaPlayer music(audio);
            music.setFileName(QStringLiteral(ONTHOUDTAL_SHIPPED_SOUNDS "/") + muziekBestand(8));
            music.play();
            QTest::qWait(500);
            music.stop();
        });

        // The length is checked as well because a failed recording also has a level of -200 dB and
        // would pass the next check.
        QVERIFY2(level.seconds >= 0.3, qPrintable(describe(level)));
        QVERIFY2(level.rmsDb < -80, qPrintable(describe(level)));
    }
};

QTEST_GUILESS_MAIN(TstOpname)
#include "tst_opname.moc"
