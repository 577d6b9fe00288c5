// The helper program itself, run as the game runs it: candidates on standard
// input, the exit status back. A copy of it writes a folder of its own
// (ONTHOUDTAL_TEST_SCORE_DIR) instead of the system's shared one.

#include "ScoreFormaat.h"
#include "ScoreTabel.h"
#include "SyscallTrace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{

// Both paths are fixed at build time by macros that have to be string literals, because
// QStringLiteral takes nothing else. The folder in map is emptied and removed again and again by
// these tests, so it must hold nothing that anyone else needs.
const QString helper = QStringLiteral(ONTHOUDTAL_TEST_SCOREHELPER);
const QString map = QStringLiteral(ONTHOUDTAL_TEST_SCORE_DIR);
const QString scoreBestand = map + QStringLiteral("/scores1.dat");
const QString slotBestand = map + QStringLiteral("/scores1.lock");
const QString nieuwBestand = map + QStringLiteral("/scores1.dat.nieuw");
// The spares the package lays beside the list.
const QStringList reserves = {nieuwBestand, map + QStringLiteral("/scores1.dat.nieuw2"),
                              map + QStringLiteral("/scores1.dat.nieuw3")};

// Exit statuses expected from the helper: 2 for input or arguments it turns down, 3 when it gives
// up waiting, 4 when the files are not as they should be or cannot be written. 0 means the
// candidates were dealt with, and -1 is voerUit's own value.
constexpr int geweigerd = 2;
constexpr int geenSlot = 3;
constexpr int bestandsFout = 4;

// Ten scores with room for ties: 30, 25, 25, 20, 18, 15, 12, 10, 8, 5.
QByteArray vasteLijst()
{
    // The names carry the old position, so an expected list shows at once who moved and who fell
    // off. Levels run 1, 2, 3, 4 and start over: the first record is "oud1",30,1 and the last
    // "oud10",5,2.
    const int scores[] = {30, 25, 25, 20, 18, 15, 12, 10, 8, 5};
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes +=
            QStringLiteral("\"oud%1\",%2,%3\r\n").arg(i + 1).arg(scores[i]).arg(i % 4 + 1).toUtf8();
    return bytes;
}

QByteArray leesBytes(const QString& pad)
{
    // A file that cannot be opened gives the same empty result as an empty file, and a symbolic
    // link is followed to its target.
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

void schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    // A failing check here marks the test as failed but returns from this function alone, so the
    // calling test still runs on. The file is closed on return, which puts the bytes in place
    // before a helper is started.
    QFile bestand(pad);
    QVERIFY(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(bestand.write(bytes), bytes.size());
}

// Runs the helper (through a wrapper when given) with the input; returns
// the exit status, or -1 when it did not end normally.
int voerUit(const QByteArray& invoer, const QStringList& voorloper = {},
            const QString& programma = helper)
{
    // The first word of a wrapper becomes the program and the rest its arguments, with the
    // helper's path last: {"prlimit", "--fsize=0"} runs as prlimit --fsize=0 helper.
    QProcess proces;
    if (voorloper.isEmpty())
        proces.start(programma, {});
    else
        proces.start(voorloper.first(), voorloper.mid(1) + QStringList{programma});
    if (!proces.waitForStarted())
        return -1;
    // Closing the channel lets the pending bytes go out first and then gives the helper its end of
    // input. Without it a helper that reads to the end would wait until the time limit.
    proces.write(invoer);
    proces.closeWriteChannel();
    // Half a minute is far beyond the time the helper may wait for a lock, so a busy helper still
    // gets to report its own status. A process ended by a signal gives -1, which no expected
    // status equals.
    if (!proces.waitForFinished(30000) || proces.exitStatus() != QProcess::NormalExit)
        return -1;
    return proces.exitCode();
}

QStringList namen()
{
    // Hidden and System are needed to catch what an ordinary listing leaves out: dot files, and
    // links that point nowhere. Sorting by name lets two listings be compared directly.
    return QDir(map).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The game's own reading of the file: the names by position.
QStringList lijstNamen()
{
    ScoreTabel tabel;
    leesScoreRecords(leesBytes(scoreBestand), tabel);
    QStringList lijst;
    for (const ScoreRegel& regel : tabel)
        lijst << regel.Naam;
    return lijst;
}

ino_t inode(const QString& pad)
{
    // The number identifies the file itself whatever name it has at the moment, which is how a
    // swap is told from a rewrite. 0 stands for nothing at that path.
    struct stat status {
    };
    return ::lstat(QFile::encodeName(pad).constData(), &status) == 0 ? status.st_ino : 0;
}

// Removes whatever stands at a path without following a link there.
void verwijder(const QString& pad)
{
    // lstat describes the link and not its target, so a link to a folder is not seen as a folder
    // and is merely unlinked. It also finds a link whose target is gone, which a plain existence
    // check would report as missing.
    struct stat status {
    };
    if (::lstat(QFile::encodeName(pad).constData(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode))
        QDir(pad).removeRecursively();
    else
        ::unlink(QFile::encodeName(pad).constData());
}

} // namespace

// The helper runs as a separate process in every test, and the tests judge it by its exit status
// and by what it leaves in the folder. Qt Test calls init before each test function and before
// each data row, so no test depends on what another one left behind.
class ScoreHelperTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The folder as the package lays it: the list, its empty spares and the
    // lock.
    void init()
    {
        // An earlier test may have left a link, folders in the place of spares, or files of other
        // owners and modes, so the whole folder goes before it is laid again.
        verwijder(map);
        QVERIFY(QDir().mkpath(map));
        schrijfBytes(scoreBestand, vasteLijst());
        for (const QString& reserve : reserves)
            schrijfBytes(reserve, QByteArray());
        schrijfBytes(slotBestand, QByteArray());
    }
    void cleanupTestCase() { verwijder(map); }

    // The spare reaches the disk whole before it is swapped with the list:
    // a crash right after the swap never leaves the list part-written.
    void theNewListIsFlushedBeforeTheSwap()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir werk;
        // The trace goes to a folder of its own, so that strace adds nothing to the folder the
        // helper works in.
        const QString spoor = werk.filePath(QStringLiteral("spoor"));
        // The -y option prints the path behind each file descriptor, which is what lets a flush of
        // a descriptor be matched with the name in the later rename. strace passes on the exit
        // status of the program it runs, so 0 still means that the score was saved.
        QCOMPARE(voerUit("Anna\t40\t2\n",
                         {strace, QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"),
                          spoor, QStringLiteral("-e"),
                          QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2")}),
                 0);
        // The first group captures which spare was used, with or without a digit at the end. The
        // quote stands right before the name, so this matches names given relative to an open
        // folder, as in renameat2(..., "scores1.dat.nieuw", ..., "scores1.dat", ...), and not a
        // full path.
        const QRegularExpression gewisseld(QStringLiteral(
            "rename(?:at2?)?\\(.*\"(/?scores1\\.dat\\.nieuw\\d?)\", .*\"scores1\\.dat\""));
        QVERIFY2(flushedBeforeRename(leesBytes(spoor), gewisseld), leesBytes(spoor).constData());
    }

    void hostileCandidatesAreRefusedAndNothingIsWritten_data()
    {
        QTest::addColumn<QByteArray>("invoer");
        // This line is valid by itself. Rows built from it can therefore be refused only for what
        // was added to it or for how often it is repeated.
        const QByteArray goed = "Anna\t40\t2\n";
        QTest::newRow("double quote in the name") << QByteArray("An\"na\t40\t2\n");
        // The length is given because the text would otherwise end at the NUL: two letters, the
        // NUL, two letters, a tab, "40", a tab, "2" and the line feed make 11 bytes.
        QTest::newRow("NUL in the name") << QByteArray("An\0na\t40\t2\n", 11);
        QTest::newRow("carriage return in the name") << QByteArray("An\rna\t40\t2\n");
        QTest::newRow("escape in the name") << QByteArray("An\x1B[2Jna\t40\t2\n");
        QTest::newRow("DEL in the name") << QByteArray("An\x7Fna\t40\t2\n");
        // This row and the next are well-formed UTF-8, for U+0085 and U+2028. They have to be
        // refused for the character they stand for, so a check of the encoding alone does not
        // cover them.
        QTest::newRow("C1 control in the name") << QByteArray("An\xC2\x85na\t40\t2\n");
        QTest::newRow("line separator in the name") << QByteArray("An\xE2\x80\xA8na\t40\t2\n");
        QTest::newRow("empty name") << QByteArray("\t40\t2\n");
        // One character over the limit of 100, the same length to which an overlong name already
        // in the list is cut in the damaged file test.
        QTest::newRow("name of 101 characters") << QByteArray(101, 'n') + "\t40\t2\n";
        QTest::newRow("name of a megabyte") << QByteArray(1 << 20, 'n') + "\t40\t2\n";
        // Four different ways to break UTF-8: a byte that occurs nowhere in it, a slash spelled in
        // two bytes instead of one, the surrogate U+D800, and a three-byte character of which the
        // last byte is replaced by the tab.
        QTest::newRow("invalid UTF-8") << QByteArray("An\xFFna\t40\t2\n");
        QTest::newRow("overlong UTF-8 slash") << QByteArray("An\xC0\xAFna\t40\t2\n");
        QTest::newRow("UTF-8 surrogate") << QByteArray("An\xED\xA0\x80na\t40\t2\n");
        QTest::newRow("UTF-8 cut off") << QByteArray("Anna\xE2\x82\t40\t2\n");
        QTest::newRow("negative score") << QByteArray("Anna\t-40\t2\n");
        QTest::newRow("NaN score") << QByteArray("Anna\tNaN\t2\n");
        QTest::newRow("score with exponent") << QByteArray("Anna\t4e1\t2\n");
        QTest::newRow("score with fraction") << QByteArray("Anna\t40.5\t2\n");
        QTest::newRow("score above 9999999") << QByteArray("Anna\t10000000\t2\n");
        QTest::newRow("score no series of level 2 reaches") << QByteArray("Anna\t361\t2\n");
        QTest::newRow("huge score") << QByteArray("Anna\t99999999999999999999999\t2\n");
        QTest::newRow("leading zeros") << QByteArray("Anna\t040\t2\n");
        QTest::newRow("plus sign") << QByteArray("Anna\t+40\t2\n");
        QTest::newRow("spaces around the score") << QByteArray("Anna\t 40 \t2\n");
        QTest::newRow("level 7") << QByteArray("Anna\t40\t7\n");
        QTest::newRow("level 10") << QByteArray("Anna\t40\t10\n");
        QTest::newRow("negative level") << QByteArray("Anna\t40\t-1\n");
        QTest::newRow("level 1.0") << QByteArray("Anna\t40\t1.0\n");
        QTest::newRow("missing level") << QByteArray("Anna\t40\n");
        QTest::newRow("missing score and level") << QByteArray("Anna\n");
        QTest::newRow("extra field") << QByteArray("Anna\t40\t2\tx\n");
        QTest::newRow("commas instead of tabs") << QByteArray("\"Anna\",40,2\n");
        // The list itself ends its records with CR LF, but candidates end with a bare line feed. A
        // carriage return would count as part of the level.
        QTest::newRow("CR LF line end") << QByteArray("Anna\t40\t2\r\n");
        QTest::newRow("no line end") << QByteArray("Anna\t40\t2");
        QTest::newRow("empty line") << goed + "\n" + goed;
        QTest::newRow("no input at all") << QByteArray();
        QTest::newRow("65 lines") << goed.repeated(65);
        // Ten good lines come before the bad one, so this row fails if the helper saves candidates
        // while it is still reading. One bad line refuses the whole input.
        QTest::newRow("one bad line among good ones") << goed.repeated(10) + "Bram\t-1\t1\n" + goed;
    }
    void hostileCandidatesAreRefusedAndNothingIsWritten()
    {
        // The listing is taken before the run, so a file made or removed by the helper shows up as
        // a difference, even when the list itself is unchanged.
        QFETCH(QByteArray, invoer);
        const QStringList voor = namen();
        QCOMPARE(voerUit(invoer), geweigerd);
        QCOMPARE(leesBytes(scoreBestand), vasteLijst());
        // Not even the lock is taken for input that is refused.
        QCOMPARE(namen(), voor);
    }

    void argumentsAreRefused()
    {
        QProcess proces;
        // The candidate sent along is a good one, so the argument alone has to bring about the
        // refusal.
        proces.start(helper, {QStringLiteral("/etc/passwd")});
        proces.write("Anna\t40\t2\n");
        proces.closeWriteChannel();
        QVERIFY(proces.waitForFinished());
        QCOMPARE(proces.exitCode(), geweigerd);
        QCOMPARE(leesBytes(scoreBestand), vasteLijst());
    }

    void ranksByTheGamesRule_data()
    {
        QTest::addColumn<QByteArray>("invoer");
        QTest::addColumn<QStringList>("lijst");
        // A newcomer goes below every score that is equal or higher. With 25 that means below 30,
        // 25 and 25, so position 4, and oud10 drops off the end.
        QTest::newRow("equal to two scores: directly below both")
            << QByteArray("nieuw\t25\t2\n") << QStringList{"oud1", "oud2", "oud3", "nieuw", "oud4",
                                                           "oud5", "oud6", "oud7", "oud8",  "oud9"};
        QTest::newRow("equal to position 10: not placed")
            << QByteArray("nieuw\t5\t2\n") << QStringList{"oud1", "oud2", "oud3", "oud4", "oud5",
                                                          "oud6", "oud7", "oud8", "oud9", "oud10"};
        QTest::newRow("one above position 10: last place")
            << QByteArray("nieuw\t6\t2\n") << QStringList{"oud1", "oud2", "oud3", "oud4", "oud5",
                                                          "oud6", "oud7", "oud8", "oud9", "nieuw"};
        QTest::newRow("above position 1: first, the rest moves down")
            << QByteArray("nieuw\t31\t4\n") << QStringList{"nieuw", "oud1", "oud2", "oud3", "oud4",
                                                           "oud5",  "oud6", "oud7", "oud8", "oud9"};
        // First 12 goes below the 12 of oud7 and pushes out oud10. Then 17 goes between 18 and 15
        // and pushes out oud9. What is left is 30, 25, 25, 20, 18, 17, 15, 12, 12, 10, with the
        // newcomer at positions 6 and 9.
        QTest::newRow("one game twice, in order: 17 above 12")
            << QByteArray("spel\t12\t1\nspel\t17\t1\n")
            << QStringList{"oud1", "oud2", "oud3", "oud4", "oud5",
                           "spel", "oud6", "oud7", "spel", "oud8"};
        QTest::newRow("the same score twice: the second below the first")
            << QByteArray("een\t20\t1\ntwee\t20\t1\n")
            << QStringList{"oud1", "oud2", "oud3", "oud4", "een",
                           "twee", "oud5", "oud6", "oud7", "oud8"};
        // The comma is allowed because tabs separate the fields of a candidate, and in the list
        // the name stands between quotes.
        QTest::newRow("UTF-8 name with a comma")
            << QByteArray("Zo\xC3\xAB, \xF0\x9F\x98\x80\t330\t1\n")
            << QStringList{QStringLiteral("Zo\u00EB, \U0001F600"),
                           "oud1",
                           "oud2",
                           "oud3",
                           "oud4",
                           "oud5",
                           "oud6",
                           "oud7",
                           "oud8",
                           "oud9"};
    }
    void ranksByTheGamesRule()
    {
        QFETCH(QByteArray, invoer);
        QFETCH(QStringList, lijst);
        QCOMPARE(voerUit(invoer), 0);
        QCOMPARE(lijstNamen(), lijst);
        // Exactly what the game itself writes for the same candidates.
        ScoreTabel tabel;
        leesScoreRecords(vasteLijst(), tabel);
        // The candidates are entered in the order of the input, since each one is ranked in the
        // table the previous one left. The line feed at the end yields an empty last piece, which
        // has no three fields and is passed over.
        for (const QByteArray& regel : invoer.split('\n')) {
            const QList<QByteArray> velden = regel.split('\t');
            if (velden.size() == 3)
                rangschikScore(tabel, QString::fromUtf8(velden[0]), velden[1].toDouble(),
                               velden[2].toDouble());
        }
        // The names were compared above; comparing the bytes also covers scores, levels, quoting
        // and line ends.
        QCOMPARE(leesBytes(scoreBestand), schrijfScoreRecords(tabel));
        // The old list waits under a spare's name; nothing was added.
        QCOMPARE(namen(), (QStringList{"scores1.dat", "scores1.dat.nieuw", "scores1.dat.nieuw2",
                                       "scores1.dat.nieuw3", "scores1.lock"}));
    }

    void damagedOrMissingFileBecomesTenValidRecords_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<bool>("aanwezig");
        QTest::addColumn<QByteArray>("verwacht");
        // An unused position is written out as a record too, so the file has ten lines however few
        // scores it holds. The repeat counts below fill each expected list up to ten.
        const QByteArray leeg = "\"\",0,0\r\n";
        QTest::newRow("no file") << QByteArray() << false << "\"Anna\",40,2\r\n" + leeg.repeated(9);
        QTest::newRow("empty file")
            << QByteArray() << true << "\"Anna\",40,2\r\n" + leeg.repeated(9);
        // The last record counts although its line end is missing, and the bare line feeds come
        // back as CR LF. Four scores plus six empty records make ten.
        QTest::newRow("three records, bare line feeds, no last line end")
            << QByteArray("\"a\",50,1\n\"b\",30,1\n\"c\",3,1") << true
            << "\"a\",50,1\r\n\"Anna\",40,2\r\n\"b\",30,1\r\n\"c\",3,1\r\n" + leeg.repeated(6);
        // The two records are 13 and 11 bytes, NUL included, hence 24. The byte EB becomes a
        // two-byte UTF-8 letter and "abc" becomes 0 while the level stays 2. After the lost quote
        // the rest of the line belongs to the name, with the NUL, CR and LF each turned into a
        // space, so score and level are 0.
        QTest::newRow("garbage, a lost quote, Windows-1252 and NUL")
            << QByteArray("\"Zo\xEB\",abc,2\r\n\"x\0y,90,1\r\n", 24) << true
            << "\"Anna\",40,2\r\n\"Zo\xC3\xAB\",0,2\r\n\"x y,90,1  \",0,0\r\n" + leeg.repeated(7);
        // Ten of these lines count at most, and Anna takes the top place, so nine of them remain.
        QTest::newRow("10,000 lines")
            << QByteArray("\"Bas\",30,1\r\n").repeated(10000) << true
            << "\"Anna\",40,2\r\n" + QByteArray("\"Bas\",30,1\r\n").repeated(9);
        // The name is cut to 100 characters and its score and level are lost. Had the 40 been
        // kept, this record would stand above Anna, because an equal newcomer goes below.
        QTest::newRow("a 100,000-character name")
            << "\"" + QByteArray(100000, 'x') + "\",40,1\r\n"
            << true
            << "\"Anna\",40,2\r\n\"" + QByteArray(100, 'x') + "\",0,0\r\n" + leeg.repeated(8);
    }
    void damagedOrMissingFileBecomesTenValidRecords()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(bool, aanwezig);
        QFETCH(QByteArray, verwacht);
        if (aanwezig)
            schrijfBytes(scoreBestand, bestand);
        else
            QVERIFY(QFile::remove(scoreBestand));
        // A missing or damaged list is no failure: the status is 0 and a full list stands there
        // afterwards. A missing lock, or the lack of a usable spare, does end in bestandsFout.
        QCOMPARE(voerUit("Anna\t40\t2\n"), 0);
        QCOMPARE(leesBytes(scoreBestand), verwacht);
    }

    void symbolicLinksAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("uitkomst");
        QTest::newRow("score file") << scoreBestand << bestandsFout;
        QTest::newRow("lock file") << slotBestand << bestandsFout;
        // A spare that is a link is passed by; another one takes the list.
        QTest::newRow("spare") << nieuwBestand << 0;
    }
    void symbolicLinksAreNeverFollowed()
    {
        QFETCH(QString, link);
        QFETCH(int, uitkomst);
        QTemporaryDir elders;
        // The target lies in another folder and holds a text that is not a list, so any write
        // through the link would be visible in it.
        const QString doel = elders.filePath(QStringLiteral("doel"));
        schrijfBytes(doel, "van iemand anders\n");
        QFile::remove(link);
        QVERIFY(QFile::link(doel, link));
        // In the row where the score file is the link, this reads the target's text through it; in
        // the other rows it reads the real list. Either way it has to be the same after a refusal.
        const QByteArray lijstVoor = leesBytes(scoreBestand);

        QCOMPARE(voerUit("Anna\t40\t2\n"), uitkomst);
        QCOMPARE(leesBytes(doel), QByteArray("van iemand anders\n"));
        if (uitkomst == 0) {
            QCOMPARE(lijstNamen().first(), QStringLiteral("Anna"));
            // The link must still be a link after the save: the helper neither wrote through it
            // nor swapped it into the list's place.
            QVERIFY(QFileInfo(nieuwBestand).isSymLink());
        } else {
            QCOMPARE(leesBytes(scoreBestand), lijstVoor);
        }
        // A link that points nowhere is refused as well: it is never created through.
        if (link != nieuwBestand) {
            // With the target gone, opening the link with permission to create would make the
            // target anew. That is why the check looks at the target's path and not at the link.
            QVERIFY(QFile::remove(doel));
            QCOMPARE(voerUit("Anna\t40\t2\n"), bestandsFout);
            QVERIFY(!QFile::exists(doel));
        }
    }

    void folderThatIsALinkIsRefused()
    {
        QTemporaryDir elders;
        // The real folder has to go first, because a link cannot be made over an existing name.
        // The target starts out empty, so any entry in it afterwards came through the link.
        verwijder(map);
        QVERIFY(QFile::link(elders.path(), map));
        QCOMPARE(voerUit("Anna\t40\t2\n"), bestandsFout);
        QVERIFY(QDir(elders.path()).isEmpty());
    }

    void scoreFileWithASecondNameIsRefused()
    {
        QTemporaryDir elders;
        // A hard link looks like an ordinary file under both names; its link count alone gives it
        // away. Such links cannot cross file systems, hence the skip when the temporary folder is
        // on another one.
        const QString tweede = elders.filePath(QStringLiteral("geheim"));
        if (::link(QFile::encodeName(scoreBestand).constData(),
                   QFile::encodeName(tweede).constData()) != 0)
            QSKIP("the temporary folder is on another file system");
        QCOMPARE(voerUit("Anna\t40\t2\n"), bestandsFout);
        QCOMPARE(leesBytes(tweede), vasteLijst());
    }

    void lockHeldTooLongGivesUpWithoutWriting()
    {
        const int slot = ::open(QFile::encodeName(slotBestand).constData(), O_RDWR | O_CREAT, 0664);
        QVERIFY(slot >= 0);
        // An flock lock belongs to the open file, so the helper, which opens the lock file for
        // itself, runs into it although the test is its parent process.
        QCOMPARE(::flock(slot, LOCK_EX), 0);
        QElapsedTimer klok;
        klok.start();
        // Status and time are kept and compared after the close. A failing QCOMPARE returns at
        // once and would otherwise leave the lock held.
        const int uitkomst = voerUit("Anna\t40\t2\n");
        const qint64 wacht = klok.elapsed();
        ::close(slot);
        QCOMPARE(uitkomst, geenSlot);
        qInfo("gave up after %lld ms", wacht);
        QCOMPARE(leesBytes(scoreBestand), vasteLijst());
        // Free again, the next game gets in.
        QCOMPARE(voerUit("Anna\t40\t2\n"), 0);
    }

    void spareIsSwappedInSoTheListKeepsItsFile()
    {
        // Only the first spare is there.
        QFile::remove(reserves[1]);
        QFile::remove(reserves[2]);
        // Both numbers are taken before the save. With one spare left there is no choice for the
        // helper, so the outcome can be checked exactly: the list gets the spare's number and the
        // spare the list's. A plain rename over the list would lose the old file.
        const ino_t reserve = inode(nieuwBestand);
        const ino_t lijst = inode(scoreBestand);
        QCOMPARE(voerUit("Anna\t40\t2\n"), 0);
        QCOMPARE(lijstNamen().first(), QStringLiteral("Anna"));
        // The same two files, their places swapped: no file made anew.
        QCOMPARE(inode(scoreBestand), reserve);
        QCOMPARE(inode(nieuwBestand), lijst);
        QCOMPARE(leesBytes(nieuwBestand), vasteLijst());
    }

    void failedWriteKeepsTheOldFileAndLeavesNothingBehind()
    {
        // No room to write (a file size limit of zero): the old list stays.
        QCOMPARE(voerUit("Anna\t40\t2\n", {QStringLiteral("prlimit"), QStringLiteral("--fsize=0")}),
                 bestandsFout);
        // Going over the size limit raises SIGXFSZ, which by default ends a process and would make
        // voerUit return -1. The status checked above shows that the helper instead handled the
        // failed write and reported it.
        QCOMPARE(leesBytes(scoreBestand), vasteLijst());
        QCOMPARE(namen(), (QStringList{"scores1.dat", "scores1.dat.nieuw", "scores1.dat.nieuw2",
                                       "scores1.dat.nieuw3", "scores1.lock"}));
    }

    // A file the helper made would belong to the account that ran it, which
    // could then edit or lock everybody's list: without the package's files
    // nothing is written and nothing is made.
    void withoutItsLockOrSpareNothingIsWrittenNorMade_data()
    {
        // The files in the first column are removed, then the paths in the second are made as
        // folders. In the second row the spares' names are thus present but are not files, so
        // checking for the name is not enough.
        QTest::addColumn<QStringList>("weg");
        QTest::addColumn<QStringList>("mappen");
        QTest::newRow("no spare") << reserves << QStringList();
        QTest::newRow("every spare a folder") << reserves << reserves;
        QTest::newRow("no lock file") << QStringList{slotBestand} << QStringList();
    }
    void withoutItsLockOrSpareNothingIsWrittenNorMade()
    {
        QFETCH(QStringList, weg);
        QFETCH(QStringList, mappen);
        for (const QString& bestand : weg)
            QVERIFY(QFile::remove(bestand));
        for (const QString& pad : mappen)
            QVERIFY(QDir().mkdir(pad));
        // Taken after the preparations, so the comparison at the end concerns the helper's own
        // run.
        const QStringList voor = namen();
        QCOMPARE(voerUit("Anna\t40\t2\n"), bestandsFout);
        QCOMPARE(leesBytes(scoreBestand), vasteLijst());
        QCOMPARE(namen(), voor);
    }

    // A reader that opened the list just before two saves (cat, or a game
    // reading slowly) still reads that list whole: the file it holds is not
    // written again until it has rested, while the saves go on.
    void aReaderOfTheOldListReadsItWhole()
    {
        // Unbuffered matters: with a buffer the first read of 16 bytes would take in the whole
        // short list, and the later reads would come from memory instead of from the file.
        QFile lezer(scoreBestand);
        QVERIFY(lezer.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const QByteArray begin = lezer.read(16);
        // The clock starts before the save that puts the old list aside. As long as it shows less
        // than a second, the old list has therefore rested for less than a second too.
        QElapsedTimer klok;
        klok.start();
        // The first save swaps the old list out to a spare, and the second has to pick another
        // spare for the reader to keep its text. That leaves the third one for the save after
        // these.
        QCOMPARE(voerUit("Anna\t40\t2\n"), 0);
        QCOMPARE(voerUit("Bram\t50\t2\n"), 0);
        QCOMPARE(begin + lezer.readAll(), vasteLijst());
        QCOMPARE(lijstNamen().mid(0, 2), (QStringList{"Bram", "Anna"}));
        // Saves keep coming; every one is entered or waits ("busy"), and the
        // old list stays as it was until it has rested a second.
        int bewaard = 2;
        do {
            const int uitkomst = voerUit("Cor\t30\t1\n");
            QVERIFY2(uitkomst == 0 || uitkomst == geenSlot, qPrintable(QString::number(uitkomst)));
            bewaard += uitkomst == 0;
            // Going back to the start of the same open file keeps reading the old list, whatever
            // name it has now. After a second it may be reused, so its contents are no longer
            // compared.
            QVERIFY(lezer.seek(0));
            if (klok.elapsed() < 1000)
                QCOMPARE(lezer.readAll(), vasteLijst());
        } while (klok.elapsed() < 1500);
        qInfo("%d saves in %lld ms", bewaard, klok.elapsed());
        // The third spare was still empty: that save never waits.
        QVERIFY(bewaard >= 3);
    }

    // Readers that keep reading the list by name (as cat does) while saves
    // come one after the other never find it empty or cut.
    void pollingReadersNeverSeeAnEmptyOrCutList()
    {
        // The counters are shared by three threads, hence atomic. The readers count what goes
        // wrong instead of using the test macros, and the main thread judges the total once they
        // have stopped.
        std::atomic<bool> klaar{false};
        std::atomic<int> gelezen{0};
        std::atomic<int> fout{0};
        const QByteArray pad = QFile::encodeName(scoreBestand);
        const auto lees = [&] {
            QByteArray bytes(64 * 1024, '\0');
            while (!klaar.load()) {
                // The file is opened by name again each round, so a reader gets whichever list has
                // that name at that moment. Failing to open it is not counted as a read.
                const int fd = ::open(pad.constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    continue;
                const ssize_t n = ::read(fd, bytes.data(), bytes.size());
                ::close(fd);
                const QByteArray lijst = bytes.left(n < 0 ? 0 : n);
                // An intact list has ten line ends and finishes with one. The list is far smaller
                // than the buffer, so a single read takes it in whole; an empty or failed read
                // counts as a fault.
                if (lijst.count("\r\n") != 10 || !lijst.endsWith("\r\n"))
                    ++fout;
                ++gelezen;
            }
        };
        std::thread een(lees);
        std::thread twee(lees);
        QElapsedTimer klok;
        klok.start();
        int saves = 0;
        // Scores climb from 31, above the best old one, and start over after 250 saves. Only a
        // save with status 0 is counted, so a busy one is tried again with the same score.
        while (klok.elapsed() < 2000)
            saves += voerUit("Sem\t" + QByteArray::number(31 + saves % 250) + "\t1\n") == 0;
        // The threads use local variables by reference and must be joined before this function
        // returns. No check that can return early may stand between their start and the joins,
        // because destroying a running std::thread ends the program.
        klaar = true;
        een.join();
        twee.join();
        qInfo("%d reads during %d saves, %d empty or cut", gelezen.load(), saves, fout.load());
        QCOMPARE(fout.load(), 0);
    }

    void twoAccountsShareOneTopTen();
};

// Two ordinary accounts made for the test run the helper installed setgid
// games: what one enters, the other sees in the same top 10, and neither can
// write the shared folder by hand.
void ScoreHelperTest::twoAccountsShareOneTopTen()
{
    if (::geteuid() != 0)
        QSKIP("needs root to make two accounts and install the helper setgid games");
    // The result points to storage of the C library that another group lookup may overwrite, and
    // gr_gid is read from it down to the end of this test.
    const group* spellen = ::getgrnam("games");
    if (!spellen)
        QSKIP("this system has no games group");

    QTemporaryDir installatie;
    struct statvfs bestandssysteem {
    };
    QCOMPARE(::statvfs(QFile::encodeName(installatie.path()).constData(), &bestandssysteem), 0);
    // On such a mount the system ignores the setgid bit, and the helper would run without the
    // group that may write the folder.
    if (bestandssysteem.f_flag & ST_NOSUID)
        QSKIP("the temporary folder is mounted nosuid");
    const QString geinstalleerd = installatie.filePath(QStringLiteral("onthoudtal-scores"));
    QVERIFY(QFile::copy(helper, geinstalleerd));
    const QByteArray pad = QFile::encodeName(geinstalleerd);
    // QTemporaryDir makes its folder for the owner alone, so without this the two accounts could
    // not reach the helper.
    QCOMPARE(::chmod(QFile::encodeName(installatie.path()).constData(), 0755), 0);
    // The owner is set before the mode because changing the owner can clear the setgid bit.
    QCOMPARE(::chown(pad.constData(), 0, spellen->gr_gid), 0);
    QCOMPARE(::chmod(pad.constData(), 02755), 0);
    QCOMPARE(::chown(QFile::encodeName(map).constData(), 0, spellen->gr_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(map).constData(), 02775), 0);
    // Laid as the package lays them: root's, group games, the lock for the
    // group alone.
    const QStringList gelegd = QStringList{scoreBestand, slotBestand} + reserves;
    for (const QString& bestand : gelegd) {
        QCOMPARE(::chown(QFile::encodeName(bestand).constData(), 0, spellen->gr_gid), 0);
        QCOMPARE(
            ::chmod(QFile::encodeName(bestand).constData(), bestand == slotBestand ? 0660 : 0664),
            0);
    }

    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QStringList accounts = {QStringLiteral("othelpa") + tag, QStringLiteral("othelpb") + tag};
    QStringList gemaakt;
    // The guard also runs when a check fails halfway. It removes the accounts in gemaakt, which
    // are added after useradd succeeded, so an existing account with such a name is left alone.
    const auto ruimOp = qScopeGuard([&] {
        for (const QString& account : gemaakt)
            QProcess::execute(QStringLiteral("userdel"), {account});
    });
    for (const QString& account : accounts) {
        QCOMPARE(QProcess::execute(QStringLiteral("useradd"),
                                   {QStringLiteral("-M"), QStringLiteral("-N"), account}),
                 0);
        gemaakt << account;
    }
    // Builds the wrapper for voerUit: runuser runs what follows the two dashes as the given
    // account, which works without a password because the test is root.
    const auto als = [](const QString& account) {
        return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), account,
                           QStringLiteral("--")};
    };

    QCOMPARE(voerUit("Anna\t40\t2\n", als(accounts[0]), geinstalleerd), 0);
    QCOMPARE(voerUit("Bram\t35\t1\n", als(accounts[1]), geinstalleerd), 0);
    QCOMPARE(lijstNamen().mid(0, 3), (QStringList{"Anna", "Bram", "oud1"}));

    // The second account reads the first one's score in its top 10.
    QProcess lezer;
    lezer.start(als(accounts[1]).first(),
                als(accounts[1]).mid(1) + QStringList{QStringLiteral("cat"), scoreBestand});
    QVERIFY(lezer.waitForFinished());
    QVERIFY(lezer.readAllStandardOutput().contains("\"Anna\",40,2\r\n"));

    // The list is still root's, group games: neither account can change it
    // by hand, nor add to the folder.
    for (const QString& bestand : gelegd) {
        struct stat status {
        };
        // The saves have made files trade places, so all of them are checked: the one that is now
        // the list was a spare before.
        QCOMPARE(::stat(QFile::encodeName(bestand).constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(0));
        QCOMPARE(status.st_gid, spellen->gr_gid);
    }
    const QString vals = QStringLiteral("echo '\"vals\",9999999,4' >");
    for (const QString& account : accounts) {
        for (const QString& doel : {scoreBestand, map + QStringLiteral("/scores1.dat.vals")}) {
            // The word after the command text becomes $0 in sh, so the path is passed as a value
            // and needs no quoting of its own. The shell ends with an error when it cannot open
            // the target, both for the list and for a new name in the folder.
            const QStringList poging =
                als(account) + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                           vals + QStringLiteral("\"$0\""), doel};
            QVERIFY(QProcess::execute(poging.first(), poging.mid(1)) != 0);
        }
    }
    QVERIFY(!QFile::exists(map + QStringLiteral("/scores1.dat.vals")));
    QVERIFY(!leesBytes(scoreBestand).contains("vals"));

    // Neither can open the lock, so neither can hold it to block the other.
    const QStringList vasthouden =
        als(accounts[0]) + QStringList{QStringLiteral("flock"), QStringLiteral("-s"),
                                       QStringLiteral("-n"), slotBestand, QStringLiteral("true")};
    // A shared lock needs no more than opening the file for reading, the least an account could
    // ask for. Nobody holds the lock at this point, so the failure comes from the file's mode,
    // 0660.
    QVERIFY(QProcess::execute(vasthouden.first(), vasthouden.mid(1)) != 0);

    // Without the spares the helper refuses, and leaves no file of the
    // account's behind.
    for (const QString& reserve : reserves)
        QVERIFY(QFile::remove(reserve));
    const QByteArray lijstVoor = leesBytes(scoreBestand);
    // Through its group the helper could make a file in this folder, and that file would belong to
    // the account that ran it. The owner check below would show it.
    QCOMPARE(voerUit("Cor\t60\t2\n", als(accounts[0]), geinstalleerd), bestandsFout);
    QCOMPARE(leesBytes(scoreBestand), lijstVoor);
    for (const QFileInfo& bestand : QDir(map).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(bestand.ownerId() == 0, qPrintable(bestand.fileName()));
}

// The guiless main provides the QCoreApplication that the process id above is read from, without
// needing a display.
QTEST_GUILESS_MAIN(ScoreHelperTest)
#include "tst_scorehelper.moc"
