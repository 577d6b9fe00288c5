// A heard number: one digit a second on the game's own clock, through the
// real mixer on SDL's dummy driver, the last digit falling, and the word to
// answer one second after the last digit began.
#include "SdlAudio.h"
#include "TestDoubles.h"
#include "Voorlezer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace
{
// The real player, noting when each sound was asked for and what it was.
class GetimedeSpeler final : public SoundPlayer
{
public:
    explicit GetimedeSpeler(SdlAudio& audio) : m_echt(audio) { klok.start(); }
    void startFromMemory(const QByteArray& wavImage) override
    {
        momenten.append(klok.elapsed());
        klanken.append(wavImage);
        m_echt.startFromMemory(wavImage);
    }
    void waitForSound() override { m_echt.waitForSound(); }

    QElapsedTimer klok;
    QList<qint64> momenten;
    QList<QByteArray> klanken;

private:
    SdlSoundPlayer m_echt;
};
} // namespace

class VoorlezerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachDigitStartsOnItsSecond();
    void theLastDigitFallsAndEveryDigitHasItsOwnSound();
    void stoppingSilencesTheRestAndNeverSaysDone();
};

void VoorlezerTest::eachDigitStartsOnItsSecond()
{
    // On a machine with more runnable work than twice its processors no
    // program gets its timer events within 20 ms; the bound says nothing
    // there.
    QFile last(QStringLiteral("/proc/loadavg"));
    if (last.open(QIODevice::ReadOnly) &&
        last.readAll().split(' ').value(0).toDouble() > 2 * QThread::idealThreadCount())
        QSKIP("the machine is too busy for a bound of 20 ms");
    SdlAudio audio;
    QVERIFY(audio.isOpen());
    GetimedeSpeler speler(audio);
    Voorlezer voorlezer(speler);
    voorlezer.laad(QStringLiteral(SHIPPED_DATA));
    QSignalSpy klaar(&voorlezer, &Voorlezer::uitgesproken);

    const qint64 begin = speler.klok.elapsed();
    voorlezer.lees(QStringLiteral("90417"));
    QVERIFY(voorlezer.bezig());
    QVERIFY(klaar.wait(7000));
    const qint64 uitgesproken = speler.klok.elapsed() - begin;

    QCOMPARE(speler.momenten.size(), 5);
    for (qsizetype i = 0; i < speler.momenten.size(); ++i) {
        const qint64 afwijking = speler.momenten[i] - begin - i * 1000;
        QVERIFY2(
            std::abs(afwijking) <= 20,
            qPrintable(QStringLiteral("digit %1 at %2 ms off its second").arg(i).arg(afwijking)));
    }
    QVERIFY2(std::abs(uitgesproken - 5000) <= 20, qPrintable(QString::number(uitgesproken)));
    QVERIFY(!voorlezer.bezig());
}

void VoorlezerTest::theLastDigitFallsAndEveryDigitHasItsOwnSound()
{
    RecordingSoundPlayer speler;
    Voorlezer voorlezer(speler);
    voorlezer.laad(QStringLiteral(SHIPPED_DATA));
    QSignalSpy klaar(&voorlezer, &Voorlezer::uitgesproken);
    voorlezer.lees(QStringLiteral("337"));
    QVERIFY(klaar.wait(5000));
    QCOMPARE(speler.played.size(), 3);
    QCOMPARE(speler.played[0], speler.played[1]);
    QVERIFY(speler.played[1] != speler.played[2]);
    // The 7 spoken last is not the 7 spoken within a number.
    voorlezer.lees(QStringLiteral("73"));
    QVERIFY(klaar.wait(5000));
    QCOMPARE(speler.played.size(), 5);
    QVERIFY(speler.played[3] != speler.played[2]);
    for (const QByteArray& klank : std::as_const(speler.played))
        QVERIFY(klank.startsWith("RIFF"));
}

void VoorlezerTest::stoppingSilencesTheRestAndNeverSaysDone()
{
    RecordingSoundPlayer speler;
    Voorlezer voorlezer(speler);
    voorlezer.laad(QStringLiteral(SHIPPED_DATA));
    QSignalSpy klaar(&voorlezer, &Voorlezer::uitgesproken);
    voorlezer.lees(QStringLiteral("1234"));
    QCOMPARE(speler.played.size(), 1);
    voorlezer.stop();
    QVERIFY(!voorlezer.bezig());
    QTest::qWait(1500);
    QCOMPARE(speler.played.size(), 1);
    QCOMPARE(klaar.size(), 0);
}

QTEST_GUILESS_MAIN(VoorlezerTest)
#include "tst_voorlezer.moc"
