// The score file: its exact written form, the reading rule, where it lives,
// atomic replacement, and hostile files.

#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "StepDeadline.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// An entry nobody has filled, as written: 8 bytes, so an empty table makes a file of 80. The tests
// repeat it to fill an expected file up to ten records.
const QByteArray nieuwRecord = "\"\",0,0\r\n";

// A table whose every entry is recognisable, to see which entries a read
// left alone.
ScoreTabel merktekens()
{
    // Runs from "oud1" with 100 down to "oud10" with 91, at level 4. No entry looks like a default
    // one, so a read that clears an entry shows up as clearly as one that overwrites it.
    ScoreTabel tabel;
    for (int i = 0; i < 10; ++i)
        tabel[i] = {QStringLiteral("oud%1").arg(i + 1), 100.0 - i, 4};
    return tabel;
}

// Ten records exactly as the program writes them, and nothing else.
bool isTienGeldigeRecords(const QByteArray& bytes)
{
    // Allows 0, a whole number without leading zeros, such a number with a fraction, or a bare
    // fraction. So 12.5 and .5 pass, while 0.5, 007, -5 and 1e9 do not.
    const QString getal = QStringLiteral("(?:0|[1-9][0-9]*|[1-9][0-9]*\\.[0-9]+|\\.[0-9]+)");
    // A name may hold no double quote, control character or DEL, since a quote would end it early
    // and a line end would break the record.
    const QString record = QStringLiteral("\"[^\"\\x00-\\x1F\\x7F]*\",") + getal +
                           QStringLiteral(",") + getal + QStringLiteral("\\r\\n");
    const QRegularExpression vorm(QStringLiteral("\\A(?:") + record + QStringLiteral("){10}\\z"));
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something
    // kept for a next call. The decoding has to be stored in a string first, because hasError
    // tells nothing until it has run.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString tekst = utf8.decode(bytes);
    return !utf8.hasError() && vorm.match(tekst).hasMatch();
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a missing file
// fails a comparison with expected records.
QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

// Makes the folder first, so a test can also lay a file in the user's folder, which does not exist
// at the start. Old content is cut off, and the bytes are on file once the QFile goes out of
// scope.
void schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile bestand(pad);
    QVERIFY(bestand.open(QIODevice::WriteOnly));
    bestand.write(bytes);
}

// A program folder with a Data folder, and a separate user data folder.
struct Mappen {
    // Both folders are removed with this object, so it has to live as long as the ScoreBestand
    // that works in them.
    QTemporaryDir programma;
    QTemporaryDir gebruiker;
    // Without Data the program folder offers no place for scores, which sends ScoreBestand to the
    // user's folder.
    Mappen(bool metData = true)
    {
        if (metData)
            QDir(programma.path()).mkpath(QStringLiteral("Data"));
    }
    QString scoreBestand() const { return programma.path() + QStringLiteral("/Data/scores1.dat"); }
    // The user's folder is a subfolder that has not been made yet, so a save that ends up there
    // has to create it.
    ScoreBestand bestand() const
    {
        return ScoreBestand(programma.path(), gebruiker.path() + "/onthoudtal");
    }
};

} // namespace

// Tests the format and the file apart. The format tests call schrijfScoreRecords and
// leesScoreRecords on bytes in memory; the file tests let ScoreBestand read and save in fresh
// folders from Mappen and then look at the bytes on disk. Reads often start from merktekens,
// because a read fills a table that already has content and must leave the entries it has no
// record for.
class ScoreBestandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTenRecordsToTheByte()
    {
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("vriendje"), 23, 2};
        tabel[1] = {QStringLiteral("Jan, Piet"), 17, 1};
        tabel[2] = {QStringLiteral("Zo\u00EB"), 12.5, 3};
        // The comma in "Jan, Piet" needs no escape because the name is quoted, and the ë becomes
        // the two UTF-8 bytes C3 AB. Three filled entries leave seven empty records to make ten.
        const QByteArray verwacht = "\"vriendje\",23,2\r\n"
                                    "\"Jan, Piet\",17,1\r\n"
                                    "\"Zo\xC3\xAB\",12.5,3\r\n" +
                                    nieuwRecord.repeated(7);
        QCOMPARE(schrijfScoreRecords(tabel), verwacht);
        QCOMPARE(schrijfScoreRecords(ScoreTabel{}), nieuwRecord.repeated(10));
    }

    // A value below 1 loses its zero before the point, so 0.5 is written as .5; a whole number
    // gets no point at all, and the zero in 10.5 stays.
    void fractionsAreWrittenWithoutLeadingZerosAndReadBack_data()
    {
        QTest::addColumn<double>("getal");
        QTest::addColumn<QByteArray>("geschreven");
        QTest::newRow("a half") << 0.5 << QByteArray(".5");
        QTest::newRow("a small fraction") << 0.0625 << QByteArray(".0625");
        QTest::newRow("whole part stays") << 12.5 << QByteArray("12.5");
        QTest::newRow("ten and a half") << 10.5 << QByteArray("10.5");
        QTest::newRow("whole number") << 7.0 << QByteArray("7");
    }
    // The number serves as both score and level, so both fields are tested. It is saved, read and
    // saved again, and the second file must equal the first: a number may not drift over repeated
    // saves.
    void fractionsAreWrittenWithoutLeadingZerosAndReadBack()
    {
        QFETCH(double, getal);
        QFETCH(QByteArray, geschreven);
        Mappen mappen;
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("a"), getal, getal};
        const ScoreBestand bestand = mappen.bestand();
        QVERIFY(bestand.bewaar(tabel));
        QCOMPARE(leesBytes(mappen.scoreBestand()),
                 "\"a\"," + geschreven + "," + geschreven + "\r\n" + nieuwRecord.repeated(9));

        // Entry 0 holds score 100 and level 4 before the read, so the number cannot match unless
        // it really came from the file.
        ScoreTabel terug = merktekens();
        bestand.lees(terug);
        QCOMPARE(terug[0].Score, getal);
        QCOMPARE(terug[0].Niveau, getal);
        QVERIFY(bestand.bewaar(terug));
        QCOMPARE(leesBytes(mappen.scoreBestand()),
                 "\"a\"," + geschreven + "," + geschreven + "\r\n" + nieuwRecord.repeated(9));
    }

    // The score file that is laid down beforehand must be byte for byte what saving an empty table
    // gives. The path comes from the build as a macro.
    void laidDownFileIsTenNewEntries()
    {
        const QByteArray gelegd = leesBytes(QStringLiteral(ONTHOUDTAL_LAID_DOWN_SCORES));
        QCOMPARE(gelegd, nieuwRecord.repeated(10));
    }

    // Gives the file's bytes, the number of records the read must report, and the names and scores
    // of those records. Levels are not compared for the records read.
    void readingFillsRecordsInOrderAndKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("gelezen");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QList<double>>("scores");

        QTest::newRow("three records") << QByteArray("\"a\",3,1\r\n\"b\",2,1\r\n\"c\",1,1\r\n") << 3
                                       << QStringList{"a", "b", "c"} << QList<double>{3, 2, 1};
        QTest::newRow("empty file") << QByteArray() << 0 << QStringList{} << QList<double>{};
        QTest::newRow("comma inside the quotes") << QByteArray("\"Jan, Piet\",17,1\r\n") << 1
                                                 << QStringList{"Jan, Piet"} << QList<double>{17};
        // There is no escape for a quote: the name ends at the second one, de" Vries" is skipped,
        // and the 5 after the comma is still read as the score.
        QTest::newRow("a quote ends the name, the rest up to the comma is dropped")
            << QByteArray("\"Jan \"de\" Vries\",5,1\r\n") << 1 << QStringList{"Jan "}
            << QList<double>{5};
        // A field has to be a number as a whole or it counts as 0. A bad field does not cost the
        // record its place: both are counted.
        QTest::newRow("field that holds no number is 0")
            << QByteArray("\"a\",abc,2x\r\n\"b\",,\r\n") << 2 << QStringList{"a", "b"}
            << QList<double>{0, 0};
        // Number parsers commonly accept these three, so they have to be turned into 0 on purpose;
        // the written form has no sign and no infinity.
        QTest::newRow("negative and endless numbers are 0")
            << QByteArray("\"a\",-5,1\r\n\"b\",inf,1\r\n\"c\",nan,1\r\n") << 3
            << QStringList{"a", "b", "c"} << QList<double>{0, 0, 0};
        QTest::newRow("spaces around numbers")
            << QByteArray("\"a\", 7 , 2\r\n") << 1 << QStringList{"a"} << QList<double>{7};
        QTest::newRow("bare line feeds and no last line end")
            << QByteArray("\"a\",3,1\n\"b\",2,1") << 2 << QStringList{"a", "b"}
            << QList<double>{3, 2};
        QTest::newRow("empty lines are not records")
            << QByteArray("\r\n\"a\",3,1\r\n\r\n\r\n\"b\",2,1\r\n\r\n") << 2
            << QStringList{"a", "b"} << QList<double>{3, 2};
        QTest::newRow("unquoted name")
            << QByteArray("Noor,9,2\r\n") << 1 << QStringList{"Noor"} << QList<double>{9};
        // Without a closing quote the name runs on over commas and the line end. The carriage
        // return and the line feed each become a space, hence the two at the end, and no score is
        // left to read.
        QTest::newRow("unterminated quote takes the rest as the name")
            << QByteArray("\"Bram,9,2\r\n") << 1 << QStringList{"Bram,9,2  "} << QList<double>{0};
        // The length is given because the NUL would otherwise end the array after "a.
        QTest::newRow("NUL and tab in a name become spaces")
            << QByteArray("\"a\0b\tc\",4,1\r\n", 13) << 1 << QStringList{"a b c"}
            << QList<double>{4};
        QTest::newRow("UTF-8 name")
            << QByteArray("\"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80\",5,1\r\n") << 1
            << QStringList{QStringLiteral("Zo\u00EB \u20AC \U0001F600")} << QList<double>{5};
        // The byte EB followed by a space is not valid UTF-8, so the bytes are read as
        // Windows-1252: EB is ë, 80 is the euro sign, and 93 and 94 are curly quotes, which do not
        // end the name.
        QTest::newRow("older Windows-1252 name")
            << QByteArray("\"Zo\xEB \x80 \x93x\x94\",5,1\r\n") << 1
            << QStringList{QStringLiteral("Zo\u00EB \u20AC \u201Cx\u201D")} << QList<double>{5};
        // If the mark stayed, the record would no longer begin with its quote and the name would
        // be read as an unquoted one.
        QTest::newRow("byte-order mark is not part of the first name")
            << QByteArray("\xEF\xBB\xBF\"a\",3,1\r\n") << 1 << QStringList{"a"} << QList<double>{3};
    }
    void readingFillsRecordsInOrderAndKeepsTheRest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, gelezen);
        QFETCH(QStringList, namen);
        QFETCH(QList<double>, scores);

        ScoreTabel tabel = merktekens();
        QCOMPARE(leesScoreRecords(bytes, tabel), gelezen);
        for (int i = 0; i < gelezen; ++i) {
            QCOMPARE(tabel[i].Naam, namen[i]);
            QCOMPARE(tabel[i].Score, scores[i]);
        }
        // Entries past the last record must be unchanged in full, level included. After three
        // records, entries 3 to 9 still hold "oud4" to "oud10".
        for (int i = gelezen; i < 10; ++i)
            QCOMPARE(tabel[i], merktekens()[i]);
    }

    // The table has ten places, so records 11 and 12 must be passed over without being counted:
    // the read returns 10 and the last entry is "r10".
    void readsNoMoreThanTenRecords()
    {
        QByteArray bytes;
        for (int i = 1; i <= 12; ++i)
            bytes += QStringLiteral("\"r%1\",%1,1\r\n").arg(i).toUtf8();
        ScoreTabel tabel;
        QCOMPARE(leesScoreRecords(bytes + "\r\n", tabel), 10);
        QCOMPARE(tabel[9].Naam, QStringLiteral("r10"));
    }

    // Pairs a name with what is left of it after writing and reading. Names change only where the
    // format cannot hold them: it has no escape for quotes or line ends, and their length is
    // limited.
    void namesComeBackAsCloseAsTheFormatAllows_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("terug");
        QTest::newRow("comma") << "Jan, Piet"
                               << "Jan, Piet";
        QTest::newRow("double quote becomes single quote") << "Jan \"Jantje\""
                                                           << "Jan 'Jantje'";
        QTest::newRow("line end becomes spaces") << "a\r\nb"
                                                 << "a  b";
        QTest::newRow("leading and trailing spaces") << "  Tim "
                                                     << "  Tim ";
        QTest::newRow("accents and emoji")
            << QStringLiteral("Ren\u00E9e \U0001F600") << QStringLiteral("Ren\u00E9e \U0001F600");
        QTest::newRow("overlong name is cut") << QString(5000, 'x') << QString(langsteNaam, 'x');
        // The emoji takes two UTF-16 units and just one still fits, so it is dropped whole; half a
        // pair could not be written as valid UTF-8.
        QTest::newRow("cut never splits a surrogate pair")
            << QString(langsteNaam - 1, 'x') + QStringLiteral("\U0001F600")
            << QString(langsteNaam - 1, 'x');
    }
    void namesComeBackAsCloseAsTheFormatAllows()
    {
        QFETCH(QString, naam);
        QFETCH(QString, terug);
        ScoreTabel tabel;
        tabel[0] = {naam, 9, 2};
        // A second entry shows whether a difficult first name spills over into the next record, as
        // a raw line end or quote would.
        tabel[1] = {QStringLiteral("na"), 8, 1};
        const QByteArray bytes = schrijfScoreRecords(tabel);
        QVERIFY(isTienGeldigeRecords(bytes));

        ScoreTabel gelezen = merktekens();
        QCOMPARE(leesScoreRecords(bytes, gelezen), 10);
        QCOMPARE(gelezen[0].Naam, terug);
        QCOMPARE(gelezen[0].Score, 9.0);
        QCOMPARE(gelezen[1], (ScoreRegel{QStringLiteral("na"), 8, 1}));
    }

    // A file with fewer records is valid to read, but a save writes the full ten: the three it
    // had, then seven empty ones.
    void threeRecordFileIsWrittenBackAsTen()
    {
        Mappen mappen;
        schrijfBytes(mappen.scoreBestand(), "\"a\",3,1\r\n\"b\",2,1\r\n\"c\",1,1\r\n");
        const ScoreBestand bestand = mappen.bestand();
        ScoreTabel tabel;
        bestand.lees(tabel);
        QVERIFY(bestand.bewaar(tabel));
        QCOMPARE(leesBytes(mappen.scoreBestand()),
                 "\"a\",3,1\r\n\"b\",2,1\r\n\"c\",1,1\r\n" + nieuwRecord.repeated(7));
    }

    // The third case puts a folder where the score file should be, which cannot be read as a file
    // even by root, whom permissions would not stop.
    void missingFileOrFolderReadsAsTheTableItWas_data()
    {
        QTest::addColumn<bool>("metData");
        QTest::addColumn<bool>("bestandIsMap");
        QTest::newRow("no score file") << true << false;
        QTest::newRow("no Data folder") << false << false;
        QTest::newRow("score file cannot be read") << true << true;
    }
    // Whatever keeps the file from being read, the table stays as the caller passed it.
    void missingFileOrFolderReadsAsTheTableItWas()
    {
        QFETCH(bool, metData);
        QFETCH(bool, bestandIsMap);
        Mappen mappen(metData);
        if (bestandIsMap)
            QVERIFY(QDir().mkpath(mappen.scoreBestand()));
        ScoreTabel tabel = merktekens();
        mappen.bestand().lees(tabel);
        QVERIFY(tabel == merktekens());
        // Reading must not create a score file as a side effect.
        QVERIFY(!QFileInfo(mappen.scoreBestand()).isFile());
    }

    // Copies from systems that ignore case can carry the name in capitals, and on a case-sensitive
    // file system such a file still has to be found.
    void scoreFileNameIsMatchedIgnoringCase()
    {
        Mappen mappen;
        schrijfBytes(mappen.programma.path() + "/Data/SCORES1.DAT", "\"a\",3,1\r\n");
        ScoreTabel tabel;
        mappen.bestand().lees(tabel);
        QCOMPARE(tabel[0].Naam, QStringLiteral("a"));
    }

    void saveReplacesTheFileWhole()
    {
        Mappen mappen;
        // The old file is far longer than the records that replace it, so writing over it in place
        // without cutting it off would leave a tail of z.
        schrijfBytes(mappen.scoreBestand(), QByteArray(5000, 'z'));
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("Lotte"), 14, 2};
        QVERIFY(mappen.bestand().bewaar(tabel));
        QCOMPARE(leesBytes(mappen.scoreBestand()), schrijfScoreRecords(tabel));
        // Nothing is left beside it.
        QCOMPARE(QDir(mappen.programma.path() + "/Data").entryList(QDir::Files),
                 QStringList{"scores1.dat"});
    }

    // A save that cannot finish must return false, leave the old bytes untouched and remove its
    // own half-written file.
    void failedSaveLeavesTheOldFileAndSaysSo()
    {
        Mappen mappen;
        const QByteArray oud = schrijfScoreRecords(merktekens());
        schrijfBytes(mappen.scoreBestand(), oud);

        ScoreTabel tabel;
        tabel[0] = {QString(langsteNaam, 'x'), 14, 2};
        // A disk that fills up half-way through the new file: writes past
        // this size fail.
        struct rlimit oudeGrens {
        };
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oudeGrens), 0);
        struct rlimit grens = oudeGrens;
        // The new file cannot fit in 60 bytes: its nine empty records alone take 72. Lowering just
        // the soft limit lets the test raise it again without extra rights.
        grens.rlim_cur = 60;
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the save can report.
        const auto oudSignaal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &grens), 0);
        const bool bewaard = mappen.bestand().bewaar(tabel);
        // Limit and signal handling hold for the whole process, so they are put back before the
        // first check: a failed check leaves the function at once.
        setrlimit(RLIMIT_FSIZE, &oudeGrens);
        std::signal(SIGXFSZ, oudSignaal);

        QVERIFY(!bewaard);
        QCOMPARE(leesBytes(mappen.scoreBestand()), oud);
        QCOMPARE(QDir(mappen.programma.path() + "/Data").entryList(QDir::Files),
                 QStringList{"scores1.dat"});
    }

    // A save cleans up by name and age together. A leftover goes when its name is exactly
    // scores1.dat, a dot and six ASCII letters or digits, and it has also lain there for a while.
    void leftoversOfAnInterruptedSaveGoAtTheNextSave()
    {
        Mappen mappen;
        const QString data = mappen.programma.path() + "/Data/";
        schrijfBytes(mappen.scoreBestand(), schrijfScoreRecords(merktekens()));
        // What a save killed between linking its new file and renaming it
        // leaves behind, an hour ago and just now; and files that only look
        // alike.
        const QDateTime uurGeleden = QDateTime::currentDateTime().addSecs(-3600);
        const QStringList oud{"scores1.dat.aB3xZ9", "scores1.dat.000000"};
        // Each name misses on one point. The first fits but is fresh; the others have three
        // characters, seven, a hyphen, another file's number, capitals, or an é that is no ASCII
        // letter.
        const QStringList blijven{"scores1.dat.Qw12Er", "scores1.dat.bak", "scores1.dat.abcdefg",
                                  "scores1.dat.ab-def", "scores2.dat.aB3xZ9",
                                  "SCORES1.DAT.aB3xZ9", "scores1.dat.aB3xZé"};
        for (const QString& naam : oud + blijven) {
            schrijfBytes(data + naam, "\"x\",1,1\r\n");
            // This one keeps the time of writing, as the file of a save still running in another
            // process would.
            if (naam != "scores1.dat.Qw12Er") {
                QFile bestand(data + naam);
                QVERIFY(bestand.open(QIODevice::ReadWrite));
                QVERIFY(bestand.setFileTime(uurGeleden, QFileDevice::FileModificationTime));
            }
        }

        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("Daan"), 8, 1};
        QVERIFY(mappen.bestand().bewaar(tabel));

        QStringList verwacht = blijven;
        verwacht << "scores1.dat";
        // The folder listing comes sorted by name, so the expected list has to be sorted as well
        // before they can be compared.
        verwacht.sort();
        QCOMPARE(QDir(data).entryList(QDir::Files, QDir::Name), verwacht);
        QCOMPARE(leesBytes(mappen.scoreBestand()), schrijfScoreRecords(tabel));
    }

    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so either
    // could hang the program. /dev/null reads as an empty file and would pass for a real one
    // unless its kind is checked.
    void onlyAPlainScoreFileIsRead_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to an endless device") << "endless";
        QTest::newRow("link to a device of no bytes") << "null";
    }
    // A path that is not a plain file is skipped both for reading and for saving: the table stays
    // as it was, and the save goes to the user's file.
    void onlyAPlainScoreFileIsRead()
    {
        QFETCH(QString, soort);
        Mappen mappen;
        // mkfifo takes the path as bytes, so it is converted the way QFile itself encodes file
        // names.
        const QByteArray pad = QFile::encodeName(mappen.scoreBestand());
        if (soort == "pipe")
            QCOMPARE(::mkfifo(pad.constData(), 0644), 0);
        else
            QVERIFY(
                QFile::link(soort == "null" ? "/dev/null" : "/dev/zero", mappen.scoreBestand()));
        const ScoreBestand bestand = mappen.bestand();

        ScoreTabel tabel = merktekens();
        {
            // The inner block limits the deadline to the read alone, so that a read which blocks
            // is not waited for without end.
            const StepDeadline deadline;
            bestand.lees(tabel);
        }
        QVERIFY(tabel == merktekens());

        // The next save goes to the user's own file and reads back from there.
        tabel[0] = {QStringLiteral("Daan"), 200, 1};
        QVERIFY(bestand.bewaar(tabel));
        QCOMPARE(bestand.pad(), bestand.gebruikersBestand());
        ScoreTabel terug;
        {
            const StepDeadline deadline;
            bestand.lees(terug);
        }
        QVERIFY(terug == tabel);
    }

    // The user's folder does not exist either at first: pad already names the file in it, and the
    // save has to make the way there before it can write.
    void withoutAProgramDataFolderTheUsersFolderIsUsed()
    {
        Mappen mappen(false);
        const ScoreBestand bestand = mappen.bestand();
        QCOMPARE(bestand.pad(), bestand.gebruikersBestand());
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("Daan"), 8, 1};
        QVERIFY(bestand.bewaar(tabel));
        QCOMPARE(leesBytes(bestand.gebruikersBestand()), schrijfScoreRecords(tabel));

        ScoreTabel terug;
        bestand.lees(terug);
        QVERIFY(terug == tabel);
    }

    // As long as the program's Data folder can be written to, the user's file is neither read nor
    // changed, even when it is the only score file there is.
    void writableProgramFolderKeepsTheScores()
    {
        Mappen mappen;
        const ScoreBestand bestand = mappen.bestand();
        // Scores an installed copy keeps for this user do not count here.
        schrijfBytes(bestand.gebruikersBestand(), "\"elders\",50,4\r\n");
        ScoreTabel tabel;
        bestand.lees(tabel);
        QVERIFY(tabel == ScoreTabel{});
        QCOMPARE(bestand.pad(), mappen.scoreBestand());
        QVERIFY(bestand.bewaar(merktekens()));
        QCOMPARE(leesBytes(mappen.scoreBestand()), schrijfScoreRecords(merktekens()));
        QCOMPARE(leesBytes(bestand.gebruikersBestand()), QByteArray("\"elders\",50,4\r\n"));
    }

    // Scores laid down in a read-only program folder are the starting point: the first read takes
    // them from there, the save writes to the user's file, and later reads use that one.
    void readOnlyProgramFolderSeedsTheUsersFolder()
    {
        // Root is not held back by permissions, so the folder would count as writable and the test
        // would check the wrong case.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        Mappen mappen;
        schrijfBytes(mappen.scoreBestand(), "\"gelegd\",5,1\r\n");
        const QString data = mappen.programma.path() + "/Data";
        QFile::setPermissions(mappen.scoreBestand(), QFile::ReadOwner | QFile::ReadGroup);
        // Replacing a file by rename needs write permission on its folder, so protecting the file
        // alone would not stop a save.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);

        const ScoreBestand bestand = mappen.bestand();
        QCOMPARE(bestand.pad(), bestand.gebruikersBestand());
        ScoreTabel tabel;
        bestand.lees(tabel);
        QCOMPARE(tabel[0].Naam, QStringLiteral("gelegd"));
        // A score of 9 ranks above the laid-down 5, so "Mila" comes first and "gelegd" moves to
        // second place, as the read further on checks.
        QVERIFY(rangschikScore(tabel, QStringLiteral("Mila"), 9, 2));
        QVERIFY(bestand.bewaar(tabel));

        ScoreTabel terug;
        bestand.lees(terug);
        QCOMPARE(terug[0].Naam, QStringLiteral("Mila"));
        QCOMPARE(terug[1].Naam, QStringLiteral("gelegd"));
        QCOMPARE(leesBytes(mappen.scoreBestand()), QByteArray("\"gelegd\",5,1\r\n"));
        // The folder gets its write permission back, or QTemporaryDir could not remove the file in
        // it.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void hostileFilesAreReadAndWrittenBackAsTenRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        // A fixed seed gives the same garbage on each run, so a failure can be repeated.
        QRandomGenerator toeval(20261215);
        QByteArray rommel(64 * 1024, '\0');
        for (char& c : rommel)
            c = static_cast<char>(toeval.bounded(256));
        QTest::newRow("garbage bytes") << rommel;

        // Far more records than the table holds, to see that the size of the file does no harm;
        // the space is reserved once to spare repeated growth.
        QByteArray groot;
        groot.reserve(10 * 1024 * 1024);
        while (groot.size() < 10 * 1024 * 1024)
            groot += "\"veel\",12345,4\r\n";
        QTest::newRow("10 MB file") << groot;

        QByteArray tienduizend;
        for (int i = 0; i < 10000; ++i)
            tienduizend += QByteArray::number(i).prepend("\"n").append("\",") +
                           QByteArray::number(i) + ",1\r\n";
        QTest::newRow("ten thousand records") << tienduizend;

        QTest::newRow("unterminated quotes") << QByteArray("\"a,1,1\r\n\"b,2,2\r\n\"");
        QTest::newRow("quotes inside names")
            << QByteArray("\"a\"b\"c\",1,1\r\n\"\"\"\",2,2\r\n\"x\"\",\"\",\"\r\n").repeated(4);
        QTest::newRow("NUL bytes") << QByteArray(1000, '\0');
        QTest::newRow("NUL bytes in records")
            << QByteArray("\"a\0\",1\0,\0\r\n\0\r\n", 15).repeated(20);
        QTest::newRow("name of 100,000 characters")
            << "\"" + QByteArray(100000, 'n') + "\",7,2\r\n" + nieuwRecord.repeated(9);
        QTest::newRow("only commas and line ends") << QByteArray(",,,\r\n\r,\n,").repeated(1000);
        // Both names stop inside a character: C3 needs one more byte and F0 9F two more, but a
        // quote follows instead.
        QTest::newRow("cut UTF-8 sequences") << QByteArray("\"\xC3\",1,1\r\n\"\xF0\x9F\",2,2\r\n");
        // 1e400 and the 5000 nines lie beyond the largest double, about 1.8e308, while 1e308 still
        // fits. Whatever the read makes of them, the file may show no exponent and no "inf".
        QTest::newRow("huge numbers")
            << QByteArray("\"a\",1e308,1e400\r\n\"b\",") + QByteArray(5000, '9') + ",1\r\n";
    }
    // No exact result is laid down for these files, just two rules: after a read and a save the
    // file holds ten well-formed records, and reading that file gives the same table again. So the
    // read has to clean names and numbers into something the save can write without further loss.
    void hostileFilesAreReadAndWrittenBackAsTenRecords()
    {
        QFETCH(QByteArray, bytes);
        Mappen mappen;
        schrijfBytes(mappen.scoreBestand(), bytes);
        const ScoreBestand bestand = mappen.bestand();

        ScoreTabel tabel;
        bestand.lees(tabel);
        QVERIFY(bestand.bewaar(tabel));
        const QByteArray geschreven = leesBytes(mappen.scoreBestand());
        // The message shows the first 400 bytes, enough to see the form that went wrong without
        // flooding the log.
        QVERIFY2(isTienGeldigeRecords(geschreven), geschreven.left(400).constData());

        // What was written reads back as the same table.
        ScoreTabel terug = merktekens();
        bestand.lees(terug);
        QVERIFY(terug == tabel);
    }
};

// These tests need no window system, so the main made here sets up a QCoreApplication and also
// runs without a display.
QTEST_GUILESS_MAIN(ScoreBestandTest)
#include "tst_scorebestand.moc"
