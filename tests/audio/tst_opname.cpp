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

namespace
{
struct Level {
    double seconds = 0;
    double rmsDb = -200;
    double clipped = 0; // share of samples at full scale
};

// The level of a recording of signed 16-bit little-endian samples.
Level levelOf(const QByteArray& raw, int frequency, int channels)
{
    Level level;
    const qsizetype samples = raw.size() / 2;
    if (samples == 0 || frequency <= 0 || channels <= 0)
        return level;
    double sumOfSquares = 0;
    qsizetype atFullScale = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        const qint16 sample = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
        sumOfSquares += double(sample) * double(sample);
        if (sample >= 32767 || sample <= -32768)
            ++atFullScale;
    }
    level.seconds = double(samples) / channels / frequency;
    const double rms = std::sqrt(sumOfSquares / double(samples)) / 32768.0;
    if (rms > 0)
        level.rmsDb = 20.0 * std::log10(rms);
    level.clipped = double(atFullScale) / double(samples);
    return level;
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

    // Opens the device, lets `play` use it, closes it and measures the file.
    Level record(const QStringList& soundFonts, const std::function<void(SdlAudio&)>& play)
    {
        QFile::remove(recordingFile());
        int frequency = 0;
        int channels = 0;
        {
            SdlAudio audio(soundFonts);
            if (!audio.isOpen())
                return {};
            if (QByteArray(SDL_GetCurrentAudioDriver()) != "disk")
                return {};
            Uint16 format = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            if (format != AUDIO_S16LSB)
                return {};
            play(audio);
        }
        QFile file(recordingFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return levelOf(file.readAll(), frequency, channels);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(recordingFile()));
    }

    void defaultTuneIsAudibleWithTheShippedSoundFont()
    {
        const Level level = record(SdlAudio::defaultSoundFonts(), [](SdlAudio& audio) {
            SdlMediaPlayer music(audio);
            music.setPlayCount(20);
            music.setFileName(QStringLiteral(ONTHOUDTAL_SHIPPED_SOUNDS "/") + muziekBestand(8));
            music.play();
            QTest::qWait(3000);
            music.stop();
        });

        qInfo().noquote() << "default tune:" << describe(level);
        QVERIFY2(level.seconds >= 2.5, qPrintable(describe(level)));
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
        QVERIFY2(elapsed >= 150 && elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY2(level.rmsDb > -30, qPrintable(describe(level)));
        QVERIFY2(level.clipped < 0.001, qPrintable(describe(level)));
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

        QVERIFY2(level.seconds >= 0.3, qPrintable(describe(level)));
        QVERIFY2(level.rmsDb < -80, qPrintable(describe(level)));
    }
};

QTEST_GUILESS_MAIN(TstOpname)
#include "tst_opname.moc"
