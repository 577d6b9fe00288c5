// A pupil's history in a home folder that several computers share: each
// computer writes a file of its own and reads the others', erasing leaves a
// mark the others go by, and nothing another account lays in the way is
// followed. The computers are played by ONTHOUDTAL_COMPUTER within one
// process; the real network file system is in tst_netwerkgeschiedenis.

#include "OefeningRijen.h"
#include "RijenTelling.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"
#include "Wismerken.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Schijf = VoortgangDatabase::Schijf;

struct Computer {
    explicit Computer(const QString& map, const char* naam)
    {
        qputenv("ONTHOUDTAL_COMPUTER", naam);
        db = std::make_unique<VoortgangDatabase>(map, Schijf::Netwerk);
        qunsetenv("ONTHOUDTAL_COMPUTER");
    }
    std::unique_ptr<VoortgangDatabase> db;
};

// `aantal` exercises of one series, a minute apart from `begin`.
void speel(VoortgangDatabase& db, const QString& naam, qint64 reeks, const QDateTime& begin,
           int aantal, int stap = 120)
{
    for (int i = 1; i <= aantal; ++i) {
        const Oefenverslag v = VoortgangFixture::oefening(
            begin.addSecs(stap * (i - 1)), naam, reeks, aantal, i, ReeksStand::Af, 1,
            QStringLiteral("123"), QStringLiteral("123"), 5, 6, 6 * i);
        QVERIFY(db.schrijf(v, i == 1));
    }
}

QByteArray vingerafdruk(const QString& bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) + '/' +
           QByteArray::number(QFileInfo(bestand).lastModified().toMSecsSinceEpoch());
}

QByteArray kopVersies(const QString& bestand)
{
    QFile f(bestand);
    return f.open(QIODevice::ReadOnly) ? f.read(20).mid(18, 2) : QByteArray();
}

} // namespace

class NetwerkthuisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachComputerWritesItsOwnFileAndEveryReaderSeesAllByTime();
    void anEraseHidesTheOtherComputersRowsAtOnceAndTheyDropThemWhenTheyNextOpen();
    void aFileThatCannotBeReadIsPassedOverAndNothingOddIsFollowed();
    void readingWhileTheOtherComputerWritesSeesWholeExercisesOnly();
    void anAnswerWrittenWithinTheSameSecondIsStillSeen();
    void anotherAccountsLinksAndPipesAreNeverFollowed();
    void aLocalHomeKeepsItsOneFileWithItsLog();
    void aMarkDatedAheadCountsFromWhenThisComputerFirstSawIt();
    void aHugeFileAndAFloodOfMarksInAnotherFolderArePassedOver();
};

void NetwerkthuisTest::eachComputerWritesItsOwnFileAndEveryReaderSeesAllByTime()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString lotte = VoortgangFixture::lotte;
    // An older game's single file at the top, in its write-ahead log.
    {
        VoortgangDatabase oud(map, Schijf::Lokaal);
        QCOMPARE(oud.open(), VoortgangDatabase::Opening::Klaar);
        speel(oud, lotte, 7, VoortgangFixture::om(1, 9, 0), 2);
    }
    Computer a(map, "klas-a");
    Computer b(map, "klas b/../x");
    QCOMPARE(a.db->pad(), map + QStringLiteral("/computers/klas-a/voortgang.sqlite"));
    QCOMPARE(b.db->pad(), map + QStringLiteral("/computers/klas_b_.._x/voortgang.sqlite"));
    QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
    // Both played at once, and both computers' clocks gave the series key 7.
    speel(*a.db, lotte, 7, VoortgangFixture::om(2, 10, 0), 3);
    speel(*b.db, lotte, 7, VoortgangFixture::om(2, 10, 1), 3);
    speel(*b.db, VoortgangFixture::zoe, 9, VoortgangFixture::om(2, 11, 0), 1);
    // A rollback journal, never a log, on a file others read.
    for (const VoortgangDatabase* db : {a.db.get(), b.db.get()}) {
        QCOMPARE(kopVersies(db->pad()), QByteArray("\x01\x01", 2));
        QVERIFY(!QFile::exists(db->pad() + QStringLiteral("-wal")));
    }

    const QByteArray bVoor = vingerafdruk(b.db->pad());
    const QByteArray oudVoor = vingerafdruk(map + QStringLiteral("/voortgang.sqlite"));
    b.db->sluit();
    for (VoortgangDatabase* lezer : {a.db.get(), b.db.get()}) {
        QCOMPARE(lezer->namen(), (QStringList{lotte, VoortgangFixture::zoe}));
        const QList<Oefenverslag> rijen = lezer->oefeningen(lotte);
        QCOMPARE(rijen.size(), 8);
        // The older file's two first, then A's and B's taking turns.
        const QList<int> minuten{0, 2, 0, 1, 2, 3, 4, 5};
        for (int i = 0; i < rijen.size(); ++i) {
            QCOMPARE(rijen[i].tijdstip.time().minute(), minuten[i]);
            QVERIFY(i == 0 || rijen[i - 1].tijdstip <= rijen[i].tijdstip);
        }
        // Three series, never run together.
        QCOMPARE(rijen[0].reeks, rijen[1].reeks);
        QCOMPARE(rijen[2].reeks, rijen[4].reeks);
        QCOMPARE(rijen[3].reeks, rijen[5].reeks);
        QVERIFY(rijen[0].reeks != rijen[2].reeks && rijen[2].reeks != rijen[3].reeks &&
                rijen[0].reeks != rijen[3].reeks);
    }
    // A read B's file and the older one many times, and wrote neither.
    QCOMPARE(vingerafdruk(b.db->pad()), bVoor);
    QCOMPARE(vingerafdruk(map + QStringLiteral("/voortgang.sqlite")), oudVoor);
}

void NetwerkthuisTest::anEraseHidesTheOtherComputersRowsAtOnceAndTheyDropThemWhenTheyNextOpen()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString zoe = VoortgangFixture::zoe;
    const QString lotte = VoortgangFixture::lotte;
    const QDateTime nu = QDateTime::currentDateTime().addSecs(-3600);
    Computer a(map, "a");
    Computer b(map, "b");
    QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
    speel(*a.db, zoe, 1, nu, 2);
    speel(*b.db, zoe, 2, nu.addSecs(30), 3);
    speel(*b.db, lotte, 3, nu.addSecs(60), 2);
    b.db->sluit();

    QVERIFY(a.db->wis(zoe));
    QCOMPARE(a.db->namen(), QStringList{lotte});
    QVERIFY(a.db->oefeningen(zoe).isEmpty());
    QCOMPARE(a.db->oefeningen(lotte).size(), 2);
    QCOMPARE(rijenIn(a.db->pad(), zoe), 0);
    // B's file is B's to change; no name of hers stays in A's mark.
    QCOMPARE(rijenIn(b.db->pad(), zoe), 3);
    const QStringList merken =
        QDir(QFileInfo(a.db->pad()).path()).entryList({QStringLiteral("gewist-*")}, QDir::Files);
    QCOMPARE(merken.size(), 1);
    for (const QString& merk : merken) {
        QFile f(QFileInfo(a.db->pad()).path() + QLatin1Char('/') + merk);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("Zo"));
    }

    // B, not yet started again, reads as A does; opening drops her rows.
    QVERIFY(b.db->oefeningen(zoe).isEmpty());
    QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(rijenIn(b.db->pad(), zoe), 0);
    QCOMPARE(rijenIn(b.db->pad(), lotte), 2);
    // What she plays after the erase is hers again, everywhere.
    speel(*b.db, zoe, 4, QDateTime::currentDateTime().addSecs(5), 1);
    QCOMPARE(a.db->oefeningen(zoe).size(), 1);
    QCOMPARE(a.db->namen(), (QStringList{lotte, zoe}));
}

void NetwerkthuisTest::aFileThatCannotBeReadIsPassedOverAndNothingOddIsFollowed()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString lotte = VoortgangFixture::lotte;
    // Elsewhere: a history of somebody else.
    QTemporaryDir elders;
    {
        VoortgangDatabase vreemd(elders.path(), Schijf::Lokaal);
        QCOMPARE(vreemd.open(), VoortgangDatabase::Opening::Klaar);
        speel(vreemd, QStringLiteral("Eve"), 1, VoortgangFixture::om(1, 8, 0), 2);
    }
    Computer a(map, "a");
    QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
    speel(*a.db, lotte, 1, VoortgangFixture::om(2, 10, 0), 2);
    const QString computers = map + QStringLiteral("/computers/");
    for (const char* c : {"stuk", "pijp", "link", "leeg"})
        QVERIFY(QDir().mkpath(computers + QLatin1String(c)));
    {
        QFile stuk(computers + QStringLiteral("stuk/voortgang.sqlite"));
        QVERIFY(stuk.open(QIODevice::WriteOnly));
        stuk.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
    }
    QCOMPARE(
        ::mkfifo(QFile::encodeName(computers + QStringLiteral("pijp/voortgang.sqlite")).constData(),
                 0600),
        0);
    QVERIFY(QFile::link(elders.filePath(QStringLiteral("voortgang.sqlite")),
                        computers + QStringLiteral("link/voortgang.sqlite")));
    QVERIFY(QFile::link(elders.path(), computers + QStringLiteral("map-link")));

    QCOMPARE(a.db->namen(), QStringList{lotte});
    QCOMPARE(a.db->oefeningen(lotte).size(), 2);
    QVERIFY(a.db->oefeningen(QStringLiteral("Eve")).isEmpty());
}

// The other computer answers on while this one reads: every reading is a
// whole history as it stood after some answer, never a file caught half
// written, never one passed over.
void NetwerkthuisTest::readingWhileTheOtherComputerWritesSeesWholeExercisesOnly()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString lotte = VoortgangFixture::lotte;
    constexpr int aantal = 400;
    Computer b(map, "b");
    QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
    speel(*b.db, lotte, 1, VoortgangFixture::om(2, 9, 0), 1);
    b.db->sluit();
    std::atomic<bool> klaar{false};
    std::atomic<int> fout{0};
    // B's game, on a thread of its own as in the game.
    Computer spel(map, "b");
    std::thread schrijver([&] {
        VoortgangDatabase& db = *spel.db;
        fout = db.open() == VoortgangDatabase::Opening::Klaar ? 0 : -1;
        for (int i = 2; i <= aantal && fout == 0; ++i) {
            const Oefenverslag v = VoortgangFixture::oefening(
                VoortgangFixture::om(2, 10, 0).addSecs(i), lotte, 2, aantal, i, ReeksStand::Bezig,
                1, QString::number(i), QStringLiteral("1"), 5, 6, i);
            if (!db.schrijf(v, i == 2))
                fout = i;
            QThread::msleep(2);
        }
        db.sluit();
        klaar = true;
    });
    // A failing check returns early: the writer is still waited for.
    const auto wachtOpSchrijver = qScopeGuard([&] {
        if (schrijver.joinable())
            schrijver.join();
    });
    Computer a(map, "a");
    int vorige = 1;
    int lezingen = 0;
    while (!klaar) {
        const QList<Oefenverslag> rijen = a.db->oefeningen(lotte);
        ++lezingen;
        QVERIFY2(rijen.size() >= vorige,
                 qPrintable(QStringLiteral("%1 after %2").arg(rijen.size()).arg(vorige)));
        for (int i = 1; i < rijen.size(); ++i)
            QCOMPARE(rijen[i].nummer, QString::number(i + 1));
        vorige = static_cast<int>(rijen.size());
    }
    schrijver.join();
    QCOMPARE(fout.load(), 0);
    QCOMPARE(a.db->oefeningen(lotte).size(), aantal);
    qInfo("%d readings while the other computer wrote", lezingen);
}

// Over sshfs a file's time is kept to the second, and an answer often fits
// in a page the file already had: size and time alone do not tell that the
// other computer wrote.
void NetwerkthuisTest::anAnswerWrittenWithinTheSameSecondIsStillSeen()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString lotte = VoortgangFixture::lotte;
    Computer b(map, "b");
    Computer a(map, "a");
    QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
    speel(*b.db, lotte, 1, VoortgangFixture::om(2, 9, 0), 1);
    QCOMPARE(a.db->oefeningen(lotte).size(), 1);
    const QFileInfo voor(b.db->pad());
    const QDateTime tijd = voor.lastModified();
    const Oefenverslag tweede =
        VoortgangFixture::oefening(VoortgangFixture::om(2, 9, 1), lotte, 1, 2, 2, ReeksStand::Af, 1,
                                   QStringLiteral("456"), QStringLiteral("456"), 5, 6, 12);
    QVERIFY(b.db->schrijf(tweede, false));
    {
        QFile f(b.db->pad());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(tijd, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QFileInfo(b.db->pad()).size(), voor.size());
    QCOMPARE(a.db->oefeningen(lotte).size(), 2);
}

// A class that shares one group and a folder of it: another pupil lays a
// link at this computer's folder, and a pipe and a link at other computers'
// files. The game writes nowhere but its own, waits on no pipe, and reads
// nothing through a link.
void NetwerkthuisTest::anotherAccountsLinksAndPipesAreNeverFollowed()
{
    if (::geteuid() != 0)
        QSKIP("making a second account needs root");
    QTemporaryDir basis;
    QVERIFY(::chmod(QFile::encodeName(basis.path()).constData(), 0755) == 0);
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QString klas = QStringLiteral("otnklas") + tag;
    const QString ander = QStringLiteral("otnander") + tag;
    bool groep = false;
    bool account = false;
    const auto ruimOp = qScopeGuard([&] {
        if (account)
            QProcess::execute(QStringLiteral("userdel"), {ander});
        if (groep)
            QProcess::execute(QStringLiteral("groupdel"), {klas});
    });
    QCOMPARE(QProcess::execute(QStringLiteral("groupadd"), {klas}), 0);
    groep = true;
    QCOMPARE(QProcess::execute(QStringLiteral("useradd"),
                               {QStringLiteral("-M"), QStringLiteral("-g"), klas, ander}),
             0);
    account = true;
    const auto als = [&](const QStringList& opdracht) {
        return QProcess::execute(QStringLiteral("runuser"),
                                 QStringList{QStringLiteral("-u"), ander, QStringLiteral("--")} +
                                     opdracht);
    };

    const QString map = basis.filePath(QStringLiteral("onthoudtal"));
    QVERIFY(QDir().mkpath(map + QStringLiteral("/computers")));
    QCOMPARE(QProcess::execute(QStringLiteral("chgrp"), {QStringLiteral("-R"), klas, map}), 0);
    QCOMPARE(QProcess::execute(QStringLiteral("chmod"),
                               {QStringLiteral("-R"), QStringLiteral("2775"), map}),
             0);
    // The other pupil's own folder, which a link can point the game at.
    const QString van = basis.filePath(QStringLiteral("ander"));
    QVERIFY(QDir().mkdir(van));
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {ander, van}), 0);
    const QString c = map + QStringLiteral("/computers/");
    QCOMPARE(als({QStringLiteral("ln"), QStringLiteral("-s"), van, c + QStringLiteral("hier")}), 0);
    QCOMPARE(
        als({QStringLiteral("mkdir"), c + QStringLiteral("elders"), c + QStringLiteral("nog")}), 0);
    QCOMPARE(als({QStringLiteral("mkfifo"), c + QStringLiteral("elders/voortgang.sqlite")}), 0);
    // A link to a history this account may read but the other may not.
    const QString geheim = basis.filePath(QStringLiteral("geheim"));
    {
        VoortgangDatabase eigen(geheim, Schijf::Lokaal);
        QCOMPARE(eigen.open(), VoortgangDatabase::Opening::Klaar);
        speel(eigen, QStringLiteral("Geheim"), 1, VoortgangFixture::om(1, 8, 0), 1);
    }
    QCOMPARE(als({QStringLiteral("ln"), QStringLiteral("-s"),
                  geheim + QStringLiteral("/voortgang.sqlite"),
                  c + QStringLiteral("nog/voortgang.sqlite")}),
             0);

    Computer hier(map, "hier");
    QCOMPARE(hier.db->open(), VoortgangDatabase::Opening::Onbruikbaar);
    QVERIFY(!hier.db->wis(QStringLiteral("Lotte")));
    QVERIFY(QDir(van).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(hier.db->namen().isEmpty());

    // With the link gone, this computer plays on in a folder of its own.
    QVERIFY(QFile::remove(c + QStringLiteral("hier")));
    QCOMPARE(hier.db->open(), VoortgangDatabase::Opening::Klaar);
    QVERIFY(!QFileInfo(c + QStringLiteral("hier")).isSymLink());
    speel(*hier.db, QStringLiteral("Lotte"), 1, VoortgangFixture::om(2, 8, 0), 1);
    QCOMPARE(hier.db->namen(), QStringList{QStringLiteral("Lotte")});
}

void NetwerkthuisTest::aLocalHomeKeepsItsOneFileWithItsLog()
{
    QTemporaryDir thuis;
    qputenv("ONTHOUDTAL_COMPUTER", "a");
    VoortgangDatabase db(thuis.path());
    qunsetenv("ONTHOUDTAL_COMPUTER");
    QVERIFY(!db.opNetwerk());
    QCOMPARE(db.pad(), thuis.filePath(QStringLiteral("voortgang.sqlite")));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    speel(db, VoortgangFixture::lotte, 1, VoortgangFixture::om(2, 10, 0), 2);
    QCOMPARE(kopVersies(db.pad()), QByteArray("\x02\x02", 2));
    QVERIFY(QFile::exists(db.pad() + QStringLiteral("-wal")));
    QCOMPARE(db.wis(VoortgangFixture::lotte), true);
    QCOMPARE(QDir(thuis.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void NetwerkthuisTest::aMarkDatedAheadCountsFromWhenThisComputerFirstSawIt()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString sem = QStringLiteral("Sem");
    {
        Computer a(map, "a");
        Computer b(map, "b");
        QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
        QCOMPARE(b.db->open(), VoortgangDatabase::Opening::Klaar);
        speel(*a.db, sem, 1, QDateTime::currentDateTime().addSecs(-3600), 2);
        // A clock far ahead, or a forged date, on B.
        QVERIFY(legWismerk(QFileInfo(b.db->pad()).path(), sem,
                           QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC)));
        // What was recorded before A saw the mark is erased; what Sem plays
        // after it is not.
        QVERIFY(a.db->oefeningen(sem).isEmpty());
        speel(*a.db, sem, 2, QDateTime::currentDateTime(), 1);
        QCOMPARE(a.db->oefeningen(sem).size(), 1);
        QCOMPARE(a.db->namen(), QStringList{sem});
    }
    // Nor when A next starts, however much later.
    QTest::qWait(1100);
    Computer a(map, "a");
    QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
    QCOMPARE(rijenIn(a.db->pad(), sem), 1);
    QCOMPARE(a.db->oefeningen(sem).size(), 1);
}

// What another computer's folder may hold without holding up a reader: a
// file far larger than a history grows, with a journal and a log as large,
// and thousands of erase marks.
void NetwerkthuisTest::aHugeFileAndAFloodOfMarksInAnotherFolderArePassedOver()
{
    QTemporaryDir thuis;
    const QString map = thuis.filePath(QStringLiteral("onthoudtal"));
    const QString lotte = VoortgangFixture::lotte;
    Computer a(map, "a");
    QCOMPARE(a.db->open(), VoortgangDatabase::Opening::Klaar);
    speel(*a.db, lotte, 1, VoortgangFixture::om(2, 10, 0), 2);
    const QString groot = map + QStringLiteral("/computers/groot/");
    QVERIFY(QDir().mkpath(groot));
    for (const char* deel : {"", "-journal", "-wal"}) {
        QFile f(groot + QStringLiteral("voortgang.sqlite") + QLatin1String(deel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(250LL * 1024 * 1024)); // zeros, without taking the disk
    }
    const QString merken = map + QStringLiteral("/computers/merken/");
    QVERIFY(QDir().mkpath(merken));
    QVERIFY(legWismerk(merken, QStringLiteral("Iemand"), QDateTime::currentDateTimeUtc()));
    const QStringList eerste = QDir(merken).entryList(QDir::Files);
    QCOMPARE(eerste.size(), 1);
    QFile bron(merken + eerste.first());
    QVERIFY(bron.open(QIODevice::ReadOnly));
    const QByteArray merk = bron.readAll();
    for (int i = 0; i < 3000; ++i) {
        QFile f(merken + QStringLiteral("gewist-%1.json").arg(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(merk);
    }

    for (int keer = 0; keer < 3; ++keer) {
        QCOMPARE(a.db->namen(), QStringList{lotte});
        QCOMPARE(a.db->oefeningen(lotte).size(), 2);
    }
}

QTEST_GUILESS_MAIN(NetwerkthuisTest)
#include "tst_netwerkthuis.moc"
