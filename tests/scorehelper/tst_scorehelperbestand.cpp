// The helper reads, ranks and writes the score file exactly as the game does:
// for every file, damaged or not, both give the same ten records to the byte.
// And it takes candidates only in their one exact form.

#include "Kandidaten.h"
#include "Reserve.h"
#include "ScoreFormaat.h"
#include "ScoreRecords.h"
#include "ScoreTabel.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <limits>
#include <vector>

namespace
{

// Holds a candidate in a form that belongs to neither side. The name stays as UTF-8 bytes;
// zoalsHetSpel turns it into a QString and zoalsDeHelper into a std::string, so both start from
// the same bytes.
struct Kandidaat {
    QByteArray naam;
    double score;
    double niveau;
};

// What the game itself writes after ranking the candidates into the file.
QByteArray zoalsHetSpel(const QByteArray& bestand, const QList<Kandidaat>& kandidaten)
{
    ScoreTabel tabel;
    leesScoreRecords(bestand, tabel);
    // Candidates are ranked one after another in list order, and zoalsDeHelper keeps that order
    // too. With equal scores a different order could give a different table.
    for (const Kandidaat& k : kandidaten)
        rangschikScore(tabel, QString::fromUtf8(k.naam), k.score, k.niveau);
    return schrijfScoreRecords(tabel);
}

// Runs the same steps as zoalsHetSpel through the helper's own functions, which work on
// std::string types instead of Qt's. Both take the same arguments and return the whole file, so
// the results can be compared byte for byte.
QByteArray zoalsDeHelper(const QByteArray& bestand, const QList<Kandidaat>& kandidaten)
{
    scorehelper::ScoreRecords tabel{};
    // The view carries its length, so a NUL inside the file does not end it. It borrows the bytes
    // of bestand, which outlives this call.
    scorehelper::leesScoreRecords(std::string_view(bestand.constData(), bestand.size()), tabel);
    for (const Kandidaat& k : kandidaten)
        scorehelper::rangschikScore(
            tabel, scorehelper::ScoreRecord{k.naam.toStdString(), k.score, k.niveau});
    const std::string bytes = scorehelper::schrijfScoreRecords(tabel);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Builds a well-formed file with a line per score. Names count from 1 and the level is n % 4 + 1,
// so {9, 5, 1} gives speler1 with 9 and level 2, speler2 with 5 and level 3, speler3 with 1 and
// level 4.
QByteArray records(std::initializer_list<int> scores)
{
    QByteArray bytes;
    int n = 0;
    for (const int score : scores) {
        ++n;
        bytes += QStringLiteral("\"speler%1\",%2,%3\r\n").arg(n).arg(score).arg(n % 4 + 1).toUtf8();
    }
    return bytes;
}

} // namespace

// Qt Test calls a _data slot first and then runs the slot of the same name for each row it added.
// QFETCH finds a value by column name and type, so a column and its QFETCH must be changed
// together.
class ScoreHelperBestandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows hold just the input file. There is no expected column, because the game's own
    // output is the expectation.
    void readsRanksAndWritesLikeTheGame_data()
    {
        QTest::addColumn<QByteArray>("bestand");

        const QByteArray tien = records({30, 25, 25, 20, 18, 15, 12, 10, 8, 5});
        QTest::newRow("ten records") << tien;
        QTest::newRow("no file yet") << QByteArray();
        QTest::newRow("three records") << records({9, 5, 1});
        QTest::newRow("twelve records and an empty line")
            << records({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) + "\r\n";
        QTest::newRow("bare line feeds, no last line end") << QByteArray("\"a\",3,1\n\"b\",2,1");
        QTest::newRow("bare carriage returns") << QByteArray("\"a\",3,1\r\"b\",2,1\r");
        QTest::newRow("byte order mark, twice") << "\xEF\xBB\xBF\xEF\xBB\xBF" + tien;
        QTest::newRow("unterminated quote") << QByteArray("\"Bram,9,2\r\n\"c\",3,1");
        QTest::newRow("text after the closing quote") << QByteArray("\"Jan \"de\" Vries\",5,1\r\n");
        // The literal is split before Ada because a hex escape takes in every hex digit that
        // follows: \xA0Ada would be read as one escape. The bytes around Ada are a no-break space
        // and an ideographic space.
        QTest::newRow("unquoted names with spaces around")
            << QByteArray("  Noor ,9,2\r\n\tTim\t,8,1\r\n\xC2\xA0"
                          "Ada\xE3\x80\x80,7,1\r\n");
        // The length of 17 is needed because QByteArray would otherwise stop at the NUL, after two
        // bytes. Change it along with the text.
        QTest::newRow("NUL, tab, DEL and separators in a name")
            << QByteArray("\"a\0b\tc\x7F\xE2\x80\xA8\",4,1\r\n", 17);
        // These bytes are not valid UTF-8: \xEB announces a three-byte character but a space
        // follows.
        QTest::newRow("older Windows-1252 names")
            << QByteArray("\"Zo\xEB \x80 \x81\x93x\x94\",5,1\r\n");
        QTest::newRow("invalid UTF-8 anywhere") << tien + "\"\xC0\xAF\",1,1\r\n";
        // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow.
        // Its score of 40 beats the 30 that leads the other ten.
        QTest::newRow("surrogate in UTF-8") << "\"\xED\xA0\x80\",40,1\r\n" + tien;
        QTest::newRow("UTF-8 cut off at the end") << tien + "\"\xF0\x9F\x98";
        // The emoji takes two UTF-16 units, so after 99 letters it fills units 100 and 101, and a
        // cut at 100 units falls in the middle of it.
        QTest::newRow("names too long, emoji at the cut")
            << "\"" + QByteArray(99, 'x') + "\xF0\x9F\x98\x80\",50,1\r\n\"" + QByteArray(300, 'y') +
                   "\",40,2\r\n";
        QTest::newRow("numbers the game still reads")
            << QByteArray("\"a\", +7 ,2\r\n\"b\",1e3,1\r\n\"c\",\"1,000.5\",1\r\n\"d\",.5,5.\r\n"
                          "\"e\",007,1E+01\r\n\"f\",12.25,3\r\n\"g\",\" 0,001 \",1\r\n");
        // Line i uses digits from outside ASCII, an Arabic-Indic and a fullwidth one, which a
        // Unicode-aware number reader might accept.
        QTest::newRow("numbers the game reads as 0")
            << QByteArray("\"a\",-5,1\r\n\"b\",inf,1\r\n\"c\",nan,-inf\r\n\"d\",1e400,1\r\n"
                          "\"e\",0x10,1\r\n\"f\",\"1,00\",1\r\n\"g\",\"1000,000\",1\r\n"
                          "\"h\",1..2,1e\r\n\"i\",\xD9\xA1,\xEF\xBC\x91\r\n\"j\",1 2,+-1\r\n");
        // These test how numbers are written back as well as read: 123456789012345678 has more
        // digits than a double holds exactly, and 1e-310 is below the normal range of a double.
        QTest::newRow("numbers far from whole")
            << QByteArray("\"a\",1e300,1\r\n\"b\",123456789012345678,1\r\n\"c\",1e-5,2\r\n"
                          "\"d\",1e-310,1\r\n\"e\",0.1,1\r\n\"f\",9.5,1\r\n");
        QTest::newRow("larger than what is ever read")
            << "\"" + QByteArray(70 * 1024, 'z') + "\",5,1\r\n";

        // Every file the score-file fuzzer keeps.
        QDirIterator corpus(QStringLiteral(ONTHOUDTAL_SCORES_CORPUS), QDir::Files);
        while (corpus.hasNext()) {
            QFile bestand(corpus.next());
            QVERIFY(bestand.open(QIODevice::ReadOnly));
            // The row bears the file's name, so a failure shows which corpus file caused it.
            QTest::addRow("corpus %s", qPrintable(corpus.fileName())) << bestand.readAll();
        }
    }
    void readsRanksAndWritesLikeTheGame()
    {
        QFETCH(QByteArray, bestand);
        // The series cover a plain read and write without candidates, a name outside ASCII,
        // extreme and equal scores (derde and vierde both have 20), and a candidate that occurs
        // twice.
        const QList<QList<Kandidaat>> reeksen = {
            {},
            {{"Zo\xC3\xAB", 25, 2}},
            {{"eerste", 9999999, 4}, {"tweede", 0, 1}, {"derde", 20, 3}, {"vierde", 20, 1}},
            {{"spel", 12, 1}, {"spel", 17, 1}, {"spel", 17, 1}},
        };
        for (const QList<Kandidaat>& kandidaten : reeksen)
            QCOMPARE(zoalsDeHelper(bestand, kandidaten), zoalsHetSpel(bestand, kandidaten));
    }

    void takesCandidatesOnlyInTheirExactForm_data()
    {
        QTest::addColumn<QByteArray>("invoer");
        QTest::addColumn<bool>("aangenomen");

        QTest::newRow("one") << QByteArray("Anna\t25\t2\n") << true;
        // Both ends of the range: score 0 at level 1, and a name of 100 characters with 420, which
        // is 30 * (4 + 10).
        QTest::newRow("limits") << QByteArray("x\t0\t1\n" + QByteArray(100, 'n') + "\t420\t4\n")
                                << true;
        // The most a series of 30 earns: 30 times the level plus ten seconds.
        QTest::newRow("level 1 at 330") << QByteArray("a\t330\t1\n") << true;
        QTest::newRow("level 1 at 331") << QByteArray("a\t331\t1\n") << false;
        QTest::newRow("level 4 at 421") << QByteArray("a\t421\t4\n") << false;
        // 420 is accepted at level 4, but level 1 allows 30 * (1 + 10) = 330. The limit depends on
        // the level in the same line.
        QTest::newRow("level 1 at a level-4 score") << QByteArray("a\t420\t1\n") << false;
        // A length that follows the child: 3 digits earn level 0, 9 digits 6.
        QTest::newRow("level 0 at 300") << QByteArray("a\t300\t0\n") << true;
        QTest::newRow("level 0 at 301") << QByteArray("a\t301\t0\n") << false;
        QTest::newRow("level 6 at 480") << QByteArray("a\t480\t6\n") << true;
        QTest::newRow("level 6 at 481") << QByteArray("a\t481\t6\n") << false;
        QTest::newRow("9999999") << QByteArray("a\t9999999\t4\n") << false;
        // Fifty emoji of two UTF-16 units each make 100 units. Fifty-one make 102 and are refused
        // below, though they are far fewer than 100 characters.
        QTest::newRow("hundred UTF-16 units of emoji")
            << QByteArray("\xF0\x9F\x98\x80").repeated(50) + "\t5\t1\n"
            << true;
        // These are 300 bytes but 100 UTF-16 units, so the name's length must not be measured in
        // bytes.
        QTest::newRow("hundred three-byte characters")
            << QByteArray("\xE2\x82\xAC").repeated(100) + "\t5\t1\n"
            << true;
        QTest::newRow("sixty-four lines") << QByteArray("a\t1\t1\n").repeated(64) << true;
        QTest::newRow("sixty-five lines") << QByteArray("a\t1\t1\n").repeated(65) << false;
        QTest::newRow("101 characters") << QByteArray(101, 'n') + "\t5\t1\n" << false;
        QTest::newRow("fifty-one emoji") << QByteArray("\xF0\x9F\x98\x80").repeated(51) + "\t5\t1\n"
                                         << false;
        QTest::newRow("last line without line feed") << QByteArray("a\t1\t1") << false;
        QTest::newRow("nothing") << QByteArray() << false;
        // One bad line refuses the whole input; the good line before it is not kept.
        QTest::newRow("a good line, then a bad one") << QByteArray("a\t1\t1\nb\t-1\t1\n") << false;
    }
    void takesCandidatesOnlyInTheirExactForm()
    {
        QFETCH(QByteArray, invoer);
        QFETCH(bool, aangenomen);
        const auto kandidaten =
            scorehelper::leesKandidaten(std::string_view(invoer.constData(), invoer.size()));
        QCOMPARE(kandidaten.has_value(), aangenomen);
        // A refused input has no candidates to write back, so the test ends here.
        if (!kandidaten)
            return;
        // Written back in the same form, the candidates give the input again.
        QByteArray terug;
        for (const scorehelper::ScoreRecord& k : *kandidaten)
            terug += QByteArray::fromStdString(k.naam) + '\t' +
                     QByteArray::number(static_cast<qint64>(k.score)) + '\t' +
                     QByteArray::number(static_cast<qint64>(k.niveau)) + '\n';
        QCOMPARE(terug, invoer);
    }

    // A spare that held the list rests a second before it is written again;
    // rests are given in ms before now (negative: after now).
    void picksTheSpareToWrite_data()
    {
        QTest::addColumn<QList<qint64>>("rustSinds");
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("wacht");
        // Marks an empty spare. It must be handled before the arithmetic on ms, which would
        // overflow with this value.
        constexpr qint64 leeg = std::numeric_limits<qint64>::min();
        QTest::newRow("an empty one at once, before a rested old list")
            << QList<qint64>{5000, leeg} << 1 << qint64(0);
        QTest::newRow("of rested ones, the one resting longest")
            << QList<qint64>{2000, 5000, 1500} << 1 << qint64(0);
        // The spare at index 1 has rested longest, 700 ms, and so needs 1000 - 700 = 300 ms more.
        QTest::newRow("none rested: the one that is first, once it has")
            << QList<qint64>{200, 700, 100} << 1 << qint64(300);
        QTest::newRow("clock set back far: counts as rested")
            << QList<qint64>{200, -5000} << 1 << qint64(0);
        // Its rest starts 100 ms after now, so the wait is 100 + 1000 = 1100 ms.
        QTest::newRow("clock set back a little: still resting")
            << QList<qint64>{-100} << 0 << qint64(1100);
        // Index -1 stands for no choice at all; the test then expects an empty result.
        QTest::newRow("no spare") << QList<qint64>{} << -1 << qint64(0);
    }
    void picksTheSpareToWrite()
    {
        QFETCH(QList<qint64>, rustSinds);
        QFETCH(int, index);
        QFETCH(qint64, wacht);
        // A fixed time keeps the outcome independent of the real clock.
        const timespec nu{1'000'000, 0};
        std::vector<scorehelper::ReserveStand> reserves;
        for (const qint64 ms : rustSinds) {
            if (ms == std::numeric_limits<qint64>::min()) {
                reserves.push_back({true, {}});
                continue;
            }
            // Counts in whole nanoseconds and splits them afterwards, which keeps the nanosecond
            // part from 0 to 999,999,999. For 200 ms this gives 999,999 s and 800,000,000 ns.
            const qint64 ns = nu.tv_sec * 1'000'000'000LL - ms * 1'000'000;
            reserves.push_back(
                {false, {static_cast<time_t>(ns / 1'000'000'000), ns % 1'000'000'000}});
        }
        const auto keus = scorehelper::kiesReserve(reserves, nu, std::chrono::seconds(1));
        QCOMPARE(keus.has_value(), index >= 0);
        if (!keus)
            return;
        QCOMPARE(int(keus->index), index);
        QCOMPARE(std::chrono::duration_cast<std::chrono::milliseconds>(keus->wacht).count(), wacht);
    }
};

QTEST_GUILESS_MAIN(ScoreHelperBestandTest)
#include "tst_scorehelperbestand.moc"
