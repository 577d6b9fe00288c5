// A history that is damaged, read-only, locked, gone, has no place or finds
// the disk full: the game plays its series and writes its scores all the
// same, and the next start has a working history with what could be read.
#include "SpelMetGeschiedenis.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
#include <sys/resource.h>

namespace
{

enum class Geval {
    KopStuk,
    BladStuk,
    HalfAfgekapt,
    AlleenLezen,
    Bezet,
    Verdwenen,
    GeenPlek,
    SchijfVol,
    SchijfVolBijStart
};

const QString eerderKind = QStringLiteral("Sem");

// An earlier child's history of `aantal` exercises, numbers 7000001 onward.
void vulVooraf(const QString& map, int aantal)
{
    VoortgangDatabase db(map);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    for (int i = 0; i < aantal; ++i) {
        Oefenverslag v;
        v.tijdstip = QDateTime(QDate(2026, 1, 5), QTime(10, 0)).addSecs(i * 20);
        v.naam = eerderKind;
        v.nummer = QString::number(7000001 + i);
        v.antwoord = v.nummer;
        v.cijfers = 7;
        v.niveau = 4;
        v.juist = true;
        v.reeks = 1 + i / 10;
        v.reeksGrootte = 10;
        v.volgnummer = i % 10 + 1;
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    }
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijfOp(const QString& pad, qint64 plaats, const QByteArray& bytes)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(plaats));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lets no file of this process grow past `bytes` (0 lifts the limit).
void beperkBestanden(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit grens{};
    getrlimit(RLIMIT_FSIZE, &grens);
    grens.rlim_cur = bytes == 0 ? grens.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &grens);
}

} // namespace

Q_DECLARE_METATYPE(Geval)

class GeschiedenisBestandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gameGoesOnAndTheNextStartKeepsWhatCouldBeRead_data();
    void gameGoesOnAndTheNextStartKeepsWhatCouldBeRead();
};

void GeschiedenisBestandTest::gameGoesOnAndTheNextStartKeepsWhatCouldBeRead_data()
{
    QTest::addColumn<Geval>("geval");
    QTest::addColumn<int>("vooraf");      // earlier exercises in the file
    QTest::addColumn<int>("eerderMinst"); // of those, still there after
    QTest::addColumn<int>("eerderMeest");
    QTest::addColumn<int>("vanDezeReeks");

    QTest::newRow("header destroyed") << Geval::KopStuk << 0 << 0 << 0 << 10;
    QTest::newRow("one page destroyed") << Geval::BladStuk << 300 << 200 << 299 << 10;
    // A plain walk of the table reads the rows up to the cut (1505 of this
    // file); SQLite's own recovery also reads leaves the tree no longer
    // reaches.
    QTest::newRow("cut in half") << Geval::HalfAfgekapt << 3003 << 1400 << 1600 << 10;
    QTest::newRow("read-only file") << Geval::AlleenLezen << 300 << 300 << 300 << 10;
    QTest::newRow("locked by another program") << Geval::Bezet << 300 << 300 << 300 << 10;
    QTest::newRow("deleted during the series") << Geval::Verdwenen << 300 << 0 << 0 << 7;
    QTest::newRow("no folder can be made") << Geval::GeenPlek << 0 << 0 << 0 << 0;
    QTest::newRow("disk full during the series") << Geval::SchijfVol << 300 << 300 << 300 << 10;
    QTest::newRow("disk full at the start") << Geval::SchijfVolBijStart << 300 << 300 << 300 << 10;
}

void GeschiedenisBestandTest::gameGoesOnAndTheNextStartKeepsWhatCouldBeRead()
{
    QFETCH(Geval, geval);
    QFETCH(int, vooraf);
    QFETCH(int, eerderMinst);
    QFETCH(int, eerderMeest);
    QFETCH(int, vanDezeReeks);

    TestPlatform platform;
    const QString map = platform.programFolder() + QStringLiteral("/geschiedenis");
    const QString pad = map + QStringLiteral("/voortgang.sqlite");
    if (vooraf > 0)
        vulVooraf(map, vooraf);

    switch (geval) {
    case Geval::KopStuk:
        QDir().mkpath(map);
        schrijfOp(pad, 0, QByteArray(8192, '\xA5'));
        break;
    case Geval::BladStuk: {
        // The page that holds exercise 150 loses its header.
        const qint64 plaats = lees(pad).indexOf("7000150");
        QVERIFY(plaats > 0);
        schrijfOp(pad, plaats / 4096 * 4096, QByteArray(12, '\xFF'));
        break;
    }
    case Geval::HalfAfgekapt: {
        QFile f(pad);
        QVERIFY(QFile::exists(pad) && !QFile::exists(pad + QStringLiteral("-wal")));
        QVERIFY(f.resize(f.size() / 2));
        break;
    }
    case Geval::AlleenLezen:
        // A file format newer than SQLite may write: read-only for everyone,
        // root included; and no write permission besides.
        schrijfOp(pad, 18, QByteArray(1, '\x03'));
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        break;
    case Geval::GeenPlek:
        platform.writeFile(QStringLiteral("geschiedenis"), "een bestand, geen map");
        break;
    default:
        break;
    }

    const QString slot = QStringLiteral("slot");
    if (geval == Geval::SchijfVolBijStart)
        beperkBestanden(4096);
    {
        SpelMetGeschiedenis spel(platform, map);
        if (geval == Geval::Bezet) {
            QSqlDatabase ander = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), slot);
            ander.setDatabaseName(pad);
            QVERIFY(ander.open());
            QVERIFY(QSqlQuery(ander).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        if (geval == Geval::SchijfVol)
            beperkBestanden(4096);

        frmOnthoudtal& s = *spel.scherm;
        s.cmdStarten_Click();
        for (int i = 0; i < 10; ++i) {
            if (geval == Geval::Verdwenen && i == 3) {
                for (const char* rest : {"", "-wal", "-shm"})
                    QFile::remove(pad + QLatin1String(rest));
            }
            spel.goedAntwoord();
        }

        // The game went on as ever and wrote its scores.
        QVERIFY(s.cmdOpnieuw->isVisible());
        QCOMPARE(s.spel.Punten, 120);
        QCOMPARE(platform.dialogs.titles().count(QStringLiteral("PRIMA !")), 10);
        QCOMPARE(platform.dialogs.messages.size(), 11);
        QVERIFY(spel.schermen->scoreBewaarder().wachtTotKlaar(std::chrono::seconds(10)));
        const QByteArray scores = lees(spel.bestand->pad());
        QVERIFY2(scores.contains("\"Lotte\",120,2"), scores.constData());

        if (geval == Geval::SchijfVolBijStart)
            beperkBestanden(0);
        if (geval == Geval::Bezet || geval == Geval::SchijfVol) {
            // Kept for later, and written once the file can be had again.
            QCOMPARE(spel.logboek->wachtend(), 10);
            if (geval == Geval::Bezet) {
                {
                    QSqlDatabase ander = QSqlDatabase::database(slot);
                    QSqlQuery(ander).exec(QStringLiteral("ROLLBACK"));
                    ander.close();
                }
                QSqlDatabase::removeDatabase(slot);
            }
            beperkBestanden(0);
        }
    }

    VoortgangDatabase volgendeStart(map);
    if (geval == Geval::GeenPlek)
        QVERIFY(QFile::remove(map));
    QCOMPARE(volgendeStart.open(), VoortgangDatabase::Opening::Klaar);
    const QList<Oefenverslag> lotte = volgendeStart.oefeningen(QStringLiteral("Lotte"));
    QCOMPARE(lotte.size(), vanDezeReeks);
    if (vanDezeReeks == 10)
        QCOMPARE(lotte.last().reeksStand, ReeksStand::Af);
    const int eerder = static_cast<int>(volgendeStart.oefeningen(eerderKind).size());
    QVERIFY2(eerder >= eerderMinst && eerder <= eerderMeest, QByteArray::number(eerder));
    // A damaged file is kept aside; one that could be read whole is not.
    const bool beschadigd =
        geval == Geval::KopStuk || geval == Geval::BladStuk || geval == Geval::HalfAfgekapt;
    QCOMPARE(QFile::exists(pad + QStringLiteral(".beschadigd")), beschadigd);
    // And it takes new exercises again.
    Oefenverslag nog;
    nog.tijdstip = QDateTime::currentDateTime();
    nog.naam = QStringLiteral("Mila");
    nog.nummer = QStringLiteral("1234");
    nog.reeks = 1;
    nog.reeksGrootte = 10;
    nog.volgnummer = 1;
    QVERIFY(volgendeStart.schrijf(nog, true));
}

QTEST_MAIN(GeschiedenisBestandTest)
#include "tst_geschiedenisbestand.moc"
