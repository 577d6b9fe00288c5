// A damaged history renewed with everything that can still be read from it:
// leaves the tree above them no longer reaches, no row made up from the
// pieces of a torn one, a note the progress window shows once, and every
// damaged file kept aside up to a bound.
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "frmVoortgang.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Builds a real history through VoortgangDatabase, damages its SQLite file on disk and opens it
// again to see what the renewal brings back. vul writes the rows and returns the same list, so a
// test can compare what is read later with what went in. The damage is done at offsets counted in
// pages of 4096 bytes. Order matters: the writing database has to be closed before the file is
// touched, and open() has to run before the rows are read.
const QString sem = QStringLiteral("Sem");

// `aantal` exercises of Sem in series of 10, numbers 7000001 onward.
QList<Oefenverslag> vul(const QString& map, int aantal)
{
    QList<Oefenverslag> geschreven;
    VoortgangDatabase db(map, VoortgangDatabase::Schijf::Lokaal);
    if (db.open() != VoortgangDatabase::Opening::Klaar)
        return geschreven;
    for (int i = 0; i < aantal; ++i) {
        Oefenverslag v;
        v.tijdstip = QDateTime(QDate(2026, 1, 5), QTime(10, 0)).addSecs(i * 20);
        v.naam = sem;
        v.nummer = QString::number(7000001 + i);
        // Every third answer is wrong, from the first on: i 0 types "0" and gets no points, i 4 is
        // right with 4 seconds left and gets 8.
        v.antwoord = i % 3 == 0 ? QStringLiteral("0") : v.nummer;
        v.cijfers = 7;
        v.niveau = 4;
        v.juist = i % 3 != 0;
        v.secondenOver = i % 10;
        v.punten = v.juist ? 4 + v.secondenOver : 0;
        // Integer division makes groups of ten: i 0 to 9 are series 1 with places 1 to 10, i 10
        // opens series 2 at place 1.
        v.reeks = 1 + i / 10;
        v.reeksGrootte = 10;
        v.volgnummer = i % 10 + 1;
        v.reeksStand = ReeksStand::Af;
        // The flag is true at the first place of a series. A failed write returns an empty list,
        // which the callers notice by its size.
        if (!db.schrijf(v, v.volgnummer == 1))
            return {};
        geschreven.append(v);
    }
    return geschreven;
}

// A history of `aantal` exercises in a folder of its own.
struct Geschiedenis {
    explicit Geschiedenis(int aantal) : geschreven(vul(map.path(), aantal)) {}
    // Must stay declared above pad and geschreven: members are initialised in this order, and both
    // use the folder. It also removes the folder with everything in it at the end.
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    const QList<Oefenverslag> geschreven;
};

// Looks the table's root page up in sqlite_master; 0 means that the file did not open or has no
// such table. The inner block lets the query and the connection go out of scope first, because
// removeDatabase expects a connection nobody uses any more.
int wortelVan(const QString& pad, const QString& tabel)
{
    int wortel = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        db.setDatabaseName(pad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (db.open() &&
            q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '") + tabel +
                   QLatin1Char('\'')) &&
            q.next())
            wortel = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
    return wortel;
}

void schrijfOp(const QString& pad, qint64 plaats, const QByteArray& bytes)
{
    QFile f(pad);
    // ReadWrite keeps the bytes around the damage; WriteOnly by itself would empty the file first.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(plaats));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class VoortgangHerstelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leavesTheTreeNoLongerReachesAreReadBack_data();
    void leavesTheTreeNoLongerReachesAreReadBack();
    void noRowIsMadeUpFromATornOneAndNoSeriesThatLostAnswersIsFinished_data();
    void noRowIsMadeUpFromATornOneAndNoSeriesThatLostAnswersIsFinished();
    void theWindowTellsOnceWhatWasReadBackAndWhereTheDamagedFileIs();
    void everyDamagedFileIsKeptUpToTheBound();
};

void VoortgangHerstelTest::leavesTheTreeNoLongerReachesAreReadBack_data()
{
    QTest::addColumn<QString>("schade");
    // Zeroing the root loses the way to the leaves but leaves their rows on disk. Zeroing the
    // header takes away what SQLite recognises the file by.
    QTest::newRow("root page of the exercises zeroed") << QStringLiteral("wortel");
    QTest::newRow("header zeroed") << QStringLiteral("kop");
}

void VoortgangHerstelTest::leavesTheTreeNoLongerReachesAreReadBack()
{
    QFETCH(QString, schade);
    const Geschiedenis g(3000);
    QCOMPARE(g.geschreven.size(), 3000);
    const QString& pad = g.pad;
    const QList<Oefenverslag>& geschreven = g.geschreven;
    if (schade == QLatin1String("wortel")) {
        const int wortel = wortelVan(pad, QStringLiteral("oefening"));
        // Page 1 holds the file header and sqlite_master, so a table's root lies above it; this
        // also catches the 0 of a failed lookup.
        QVERIFY(wortel > 1);
        // SQLite counts pages from 1: root page 2 starts at byte 4096.
        schrijfOp(pad, (wortel - 1) * 4096LL, QByteArray(4096, '\0'));
    } else {
        // The SQLite header is the first 100 bytes; the rest of page 1 stays as it was.
        schrijfOp(pad, 0, QByteArray(100, '\0'));
    }

    VoortgangDatabase db(g.map.path(), VoortgangDatabase::Schijf::Lokaal);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Vernieuwd);
    QCOMPARE(db.oefeningen(sem), geschreven);
    QVERIFY(QFile::exists(pad + QStringLiteral(".beschadigd")));
}

void VoortgangHerstelTest::noRowIsMadeUpFromATornOneAndNoSeriesThatLostAnswersIsFinished_data()
{
    QTest::addColumn<QString>("schade");
    QTest::newRow("cut in half") << QStringLiteral("half");
    QTest::newRow("cut in the middle of a page") << QStringLiteral("midden");
    // Its rows are gone, the rows of their series are not.
    QTest::newRow("one leaf page destroyed") << QStringLiteral("blad");
}

void VoortgangHerstelTest::noRowIsMadeUpFromATornOneAndNoSeriesThatLostAnswersIsFinished()
{
    QFETCH(QString, schade);
    // Three more than whole series: series 301 has places 1 to 3 of 10 and is still written as Af,
    // so any of it read back must have lost that mark.
    const Geschiedenis g(3003);
    QCOMPARE(g.geschreven.size(), 3003);
    const QString& pad = g.pad;
    const QList<Oefenverslag>& geschreven = g.geschreven;
    if (schade == QLatin1String("blad")) {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 plaats = f.readAll().indexOf("7001500");
        QVERIFY(plaats > 0);
        f.close();
        // Rounds down to the start of the page holding the number: offset 10000 gives 8192. The
        // bytes there are the page's own header, so SQLite can't tell any more what kind of page
        // it is.
        schrijfOp(pad, plaats / 4096 * 4096, QByteArray(12, '\xFF'));
    } else {
        QFile f(pad);
        // Half the size, rounded down to whole pages: 5 pages become 2, or 8192 bytes. "midden"
        // keeps 2000 bytes of the next page too, which leaves a torn page at the end.
        QVERIFY(
            f.resize(f.size() / 2 / 4096 * 4096 + (schade == QLatin1String("midden") ? 2000 : 0)));
    }

    VoortgangDatabase db(g.map.path(), VoortgangDatabase::Schijf::Lokaal);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Vernieuwd);
    const QList<Oefenverslag> gelezen = db.oefeningen(sem);
    // Without a lower bound an empty result would pass, as the loops below would have nothing to
    // check.
    QVERIFY2(gelezen.size() > 1000, QByteArray::number(gelezen.size()));
    QHash<qint64, int> perReeks;
    for (const Oefenverslag& v : gelezen) {
        // Every row read back is one that was written, whole.
        const qsizetype i = v.nummer.toLongLong() - 7000001;
        QVERIFY2(i >= 0 && i < geschreven.size(), qPrintable(v.nummer));
        Oefenverslag zoals = geschreven.at(i);
        // The renewal may change the state of a series, so that field is taken over here and
        // judged in the second loop.
        zoals.reeksStand = v.reeksStand;
        QCOMPARE(v, zoals);
        ++perReeks[v.reeks];
    }
    // Needs a loop of its own: the counts per series are complete only after all rows have been
    // seen.
    for (const Oefenverslag& v : gelezen) {
        if (perReeks.value(v.reeks) < v.reeksGrootte)
            QVERIFY2(v.reeksStand != ReeksStand::Af, qPrintable(QString::number(v.reeks)));
    }
}

void VoortgangHerstelTest::theWindowTellsOnceWhatWasReadBackAndWhereTheDamagedFileIs()
{
    TestPlatform platform;
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QCOMPARE(vul(map.path(), 300).size(), 300);
    schrijfOp(pad, 0, QByteArray(100, '\0'));
    {
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Vernieuwd);
        frmVoortgang scherm(db, platform.dialogs);
        // isHidden looks at the label's own state; isVisible would also be false because its
        // window is not on screen.
        QVERIFY(!scherm.lblGeschiedenis->isHidden());
        const QString tekst = scherm.lblGeschiedenis->text();
        // The spaces around 300 keep a longer number, such as 3000, from passing.
        QVERIFY2(tekst.contains(QStringLiteral("beschadigd")) &&
                     tekst.contains(QStringLiteral(" 300 ")) &&
                     tekst.contains(pad + QStringLiteral(".beschadigd")),
                 qPrintable(tekst));
        QCOMPARE(scherm.lblGeschiedenis->accessibleName(), tekst);
    }
    // The next time the window opens, the history is as any other.
    VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    frmVoortgang scherm(db, platform.dialogs);
    QVERIFY(scherm.lblGeschiedenis->isHidden());
}

void VoortgangHerstelTest::everyDamagedFileIsKeptUpToTheBound()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QCOMPARE(vul(map.path(), 20).size(), 20);
    const int keer = VoortgangHerstel::maxBewaard + 2;
    QByteArray laatste;
    for (int i = 0; i < keer; ++i) {
        // Two pages of one byte value that differs per round, 0xA0, then 0xA1, so that the kept
        // files can be told apart by content.
        laatste = QByteArray(8192, static_cast<char>(0xA0 + i));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(laatste);
        f.close();
        // Lives for one round, so the file is closed again before the next round overwrites it.
        VoortgangDatabase db(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(db.open(), VoortgangDatabase::Opening::Vernieuwd);
    }
    const QStringList bewaard =
        QDir(map.path()).entryList({QStringLiteral("voortgang.sqlite.beschadigd*")}, QDir::Files);
    QCOMPARE(bewaard.size(), VoortgangHerstel::maxBewaard);
    // Looks for the last damage by content, so the test does not depend on how the kept files are
    // numbered.
    bool nieuwsteBewaard = false;
    for (const QString& naam : bewaard) {
        QFile f(map.filePath(naam));
        QVERIFY(f.open(QIODevice::ReadOnly));
        nieuwsteBewaard = nieuwsteBewaard || f.readAll() == laatste;
    }
    QVERIFY(nieuwsteBewaard);
}

// The window test creates widgets, which need a QApplication.
QTEST_MAIN(VoortgangHerstelTest)
#include "tst_voortgangherstel.moc"
