// The lock beside a shared list as other games leave it: one released while
// this game waits, one of another computer young and old, and the order in
// which an update takes the lock, swaps the list in and lets go.

#include "MapWeg.h"
#include "ScoreBestand.h"
#include "ScoreFormaat.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace
{

QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

ScoreTabel leesTabel(const QString& pad)
{
    ScoreTabel tabel{};
    leesScoreBestand(pad, tabel);
    return tabel;
}

} // namespace

class ScoreSlotTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lockReleasedWhileWaitingEndsInASave()
    {
        QTemporaryDir map;
        const QString lijst = map.filePath(QStringLiteral("scores1.dat"));
        MapWeg weg(lijst, QString());
        // Another game, as earlier versions lock: Qt's own lock file.
        QLockFile ander(weg.slotBestand());
        QVERIFY(ander.tryLock(0));
        std::thread laatLos([&ander] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ander.unlock();
        });
        QElapsedTimer klok;
        klok.start();
        const ScoreUitkomst uitkomst = weg.rangschik({ScoreRegel{QStringLiteral("Lotte"), 9, 2}});
        const qint64 duur = klok.elapsed();
        laatLos.join();
        QCOMPARE(uitkomst, ScoreUitkomst::Bewaard);
        QVERIFY2(duur >= 190, qPrintable(QString::number(duur)));
        QCOMPARE(leesTabel(lijst)[0].Naam, QStringLiteral("Lotte"));
    }

    void lockOfAnotherComputerIsTakenOverOnlyWhenOld_data()
    {
        QTest::addColumn<int>("seconden");
        QTest::addColumn<ScoreUitkomst>("uitkomst");
        // That game may still be saving: its lock is left as it is.
        QTest::newRow("2 s old: busy") << 2 << ScoreUitkomst::Bezet;
        // No update takes that long: the game hangs or died.
        QTest::newRow("10 s old: taken over") << 10 << ScoreUitkomst::Bewaard;
        // A clock that runs ahead dates its locks ahead: one left by a game
        // that died there must not block the list for the difference.
        QTest::newRow("dated a minute ahead: taken over") << -60 << ScoreUitkomst::Bewaard;
    }
    void lockOfAnotherComputerIsTakenOverOnlyWhenOld()
    {
        QFETCH(int, seconden);
        QFETCH(ScoreUitkomst, uitkomst);
        QTemporaryDir map;
        const QString lijst = map.filePath(QStringLiteral("scores1.dat"));
        MapWeg weg(lijst, QString());
        // A process number that runs here too: only the host tells it apart.
        const QByteArray vreemd = QByteArray::number(::getpid()) +
                                  "\nonthoudtal\nlokaal-tweede-computer\nabc123\ndef456\n";
        {
            QFile slot(weg.slotBestand());
            QVERIFY(slot.open(QIODevice::WriteOnly));
            slot.write(vreemd);
            QVERIFY(slot.flush());
            QVERIFY(slot.setFileTime(QDateTime::currentDateTime().addSecs(-seconden),
                                     QFileDevice::FileModificationTime));
        }
        const QDateTime gezet = QFileInfo(weg.slotBestand()).lastModified();

        QCOMPARE(weg.rangschik({ScoreRegel{QStringLiteral("Sem"), 4, 1}}), uitkomst);
        if (uitkomst == ScoreUitkomst::Bezet) {
            QCOMPARE(leesBytes(weg.slotBestand()), vreemd);
            QCOMPARE(QFileInfo(weg.slotBestand()).lastModified(), gezet);
            QVERIFY(!QFileInfo::exists(lijst));
        } else {
            QVERIFY(!QFileInfo::exists(weg.slotBestand()));
            QCOMPARE(leesTabel(lijst)[0].Naam, QStringLiteral("Sem"));
        }
    }

    void lockOfThisComputerIsTakenOverOnlyWhenItsGameIsGone_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<ScoreUitkomst>("uitkomst");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QProcess weg;
        weg.start(QStringLiteral("true"));
        QVERIFY(weg.waitForStarted());
        const QByteArray dood = QByteArray::number(weg.processId());
        QVERIFY(weg.waitForFinished());
        QTest::newRow("its game no longer runs") << dood + "\nonthoudtal\n" + host + "\n\n\n"
                                                 << ScoreUitkomst::Bewaard;
        // Seen through a network mount, where the holder's flock does not
        // reach, while that game is still writing it: part of a name is not
        // another program.
        QTest::newRow("still being written by its running game")
            << QByteArray::number(::getpid()) + "\ntst_sc" << ScoreUitkomst::Bezet;
    }
    void lockOfThisComputerIsTakenOverOnlyWhenItsGameIsGone()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(ScoreUitkomst, uitkomst);
        QTemporaryDir map;
        MapWeg weg(map.filePath(QStringLiteral("scores1.dat")), QString());
        QFile slot(weg.slotBestand());
        QVERIFY(slot.open(QIODevice::WriteOnly));
        slot.write(inhoud);
        slot.close();
        QCOMPARE(weg.rangschik({ScoreRegel{QStringLiteral("Sem"), 4, 1}}), uitkomst);
    }

    // What the folder sees of one update, in order: the lock must be there
    // before the list is read and stay until the new list has its name.
    void lockIsHeldUntilTheNewListIsInPlace()
    {
        QTemporaryDir map;
        const QString lijst = map.filePath(QStringLiteral("scores1.dat"));
        ScoreTabel oud{};
        oud[0] = {QStringLiteral("Noor"), 12, 1};
        QVERIFY(schrijfScoreBestand(lijst, oud));

        const int waker = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(waker >= 0);
        QVERIFY(::inotify_add_watch(waker, QFile::encodeName(map.path()).constData(),
                                    IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_OPEN |
                                        IN_CLOSE_WRITE) >= 0);
        MapWeg weg(lijst, QString());
        QCOMPARE(weg.rangschik({ScoreRegel{QStringLiteral("Sem"), 12, 1}}), ScoreUitkomst::Bewaard);

        QStringList gebeurd;
        alignas(struct inotify_event) char buffer[16384];
        for (ssize_t gelezen; (gelezen = ::read(waker, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + gelezen;) {
                const auto* e = reinterpret_cast<const struct inotify_event*>(p);
                const QString naam = QString::fromUtf8(e->len ? e->name : "");
                const char* soort = (e->mask & IN_CREATE)        ? "create"
                                    : (e->mask & IN_DELETE)      ? "delete"
                                    : (e->mask & IN_MOVED_TO)    ? "moved-to"
                                    : (e->mask & IN_CLOSE_WRITE) ? "written"
                                                                 : "open";
                // Only the list and its lock; the list's passing name varies.
                if (naam == QLatin1String("scores1.dat") || naam.endsWith(QLatin1String(".lock")))
                    gebeurd << QString::fromLatin1(soort) + QLatin1Char(' ') + naam;
                p += sizeof(struct inotify_event) + e->len;
            }
        }
        ::close(waker);
        gebeurd.removeAll(QStringLiteral("open scores1.dat.lock"));
        gebeurd.removeAll(QStringLiteral("written scores1.dat.lock"));
        QCOMPARE(gebeurd, (QStringList{"create scores1.dat.lock", "open scores1.dat",
                                       "moved-to scores1.dat", "delete scores1.dat.lock"}));
        const ScoreTabel nieuw = leesTabel(lijst);
        QCOMPARE(nieuw[0].Naam, QStringLiteral("Noor"));
        QCOMPARE(nieuw[1].Naam, QStringLiteral("Sem"));
    }
};

QTEST_GUILESS_MAIN(ScoreSlotTest)
#include "tst_scoreslot.moc"
