/*
 * Tries LaadGeluid against throwaway program folders and compares what it returns, byte for byte,
 * with what was put on disk. The helpers make recognisable content, write it below the folder and
 * list the whole tree, so that a load can also be shown to leave the disk as it was. Where the
 * sound is absent or is no ordinary file of modest size, an empty Geluid is expected. Each test
 * has a temporary folder of its own, so the tests share no state and need no order.
 */
#include "Geluid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace
{
// The bytes run 11, 48, 85 and so on. As 37 is odd, 256 in a row are all different, so a lost or
// doubled byte puts the rest out of step.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// The file is closed by its destructor, so the bytes are on disk at return. A failed check leaves
// only this helper: the calling test runs on, already marked as failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Sorted because the iterator promises no order. Hidden entries count too, so a stray hidden file
// would also show as a difference.
QStringList everythingUnder(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}
} // namespace

class TstGeluid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsEveryByteOfTheFileUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("1 byte") << QByteArray("R");
        QTest::newRow("1023 bytes") << pattern(1023);
        QTest::newRow("exactly one block") << pattern(1024);
        QTest::newRow("one block and a byte") << pattern(1025);
        QTest::newRow("exactly two blocks") << pattern(2048);
        QTest::newRow("several blocks and a rest") << pattern(5000);
        QTest::newRow("spaces at both ends") << QByteArray("  RIFF body  ");
        QTest::newRow("zero bytes at both ends") << QByteArray("\0\0RIFF\0body\0\0", 14);
        QTest::newRow("zero byte alone") << QByteArray(1, '\0');
        // The literal is cut after \x1a because a hex escape takes in all hex digits that follow
        // it, and would swallow the e.
        QTest::newRow("line ends and end-of-file marks kept") << QByteArray("a\r\nb\nc\rd\x1a"
                                                                            "e\r\n",
                                                                            11);
        // The zeros and spaces fill offsets 1020 to 1027, on both sides of 1024. The total of 2049
        // leaves one byte past the second block.
        QTest::newRow("zeros and spaces across a block edge")
            << pattern(1020) + QByteArray("\0 \0 \0 \0 ", 8) + pattern(1021);
    }
    void loadsEveryByteOfTheFileUnchanged()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("Geluid/goed.wav")), bytes);

        const Geluid sound = LaadGeluid(program.path(), QStringLiteral("goed.wav"));

        QCOMPARE(sound.size(), bytes.size());
        QCOMPARE(sound, bytes);
    }

    void missingSoundFolderGivesEmptySoundsAndCreatesNothing()
    {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("Data/scores1.dat")), "x");
        const QStringList before = everythingUnder(program.path());

        QVERIFY(LaadGeluid(program.path(), QStringLiteral("goed.wav")).isEmpty());
        QVERIFY(LaadGeluid(program.path(), QStringLiteral("fout.wav")).isEmpty());

        QCOMPARE(everythingUnder(program.path()), before);
        QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("Geluid"))));
    }

    void missingFileGivesEmptySoundBesideAPresentOne()
    {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("Geluid/goed.wav")), "RIFF-goed");
        const QStringList before = everythingUnder(program.path());

        QCOMPARE(LaadGeluid(program.path(), QStringLiteral("goed.wav")), QByteArray("RIFF-goed"));
        QVERIFY(LaadGeluid(program.path(), QStringLiteral("fout.wav")).isEmpty());
        QCOMPARE(everythingUnder(program.path()), before);
    }

    void folderInPlaceOfTheFileGivesEmptySound()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Geluid/goed.wav")));

        QVERIFY(LaadGeluid(program.path(), QStringLiteral("goed.wav")).isEmpty());
    }

    // Opening a pipe to read normally waits for a writer, and /dev/zero never reaches an end, so
    // plain opening and reading would hang here instead of failing.
    void pipeOrDeviceInPlaceOfTheFileGivesEmptySoundAtOnce()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Geluid")));
        const QString pipe = program.filePath(QStringLiteral("Geluid/goed.wav"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"),
                            program.filePath(QStringLiteral("Geluid/fout.wav"))));

        QVERIFY(LaadGeluid(program.path(), QStringLiteral("goed.wav")).isEmpty());
        QVERIFY(LaadGeluid(program.path(), QStringLiteral("fout.wav")).isEmpty());
    }

    void fileFarLargerThanASoundEffectGivesEmptySound()
    {
        QTemporaryDir program;
        const QString path = program.filePath(QStringLiteral("Geluid/goed.wav"));
        writeFile(path, "RIFF");
        QFile file(path);
        // Growing the file by name needs no open handle and no 200 MiB buffer in the test.
        QVERIFY(file.resize(qint64(200) * 1024 * 1024));
        QVERIFY(LaadGeluid(program.path(), QStringLiteral("goed.wav")).isEmpty());
    }

    void fileReplacedOnDiskIsReadAfreshAtTheNextLoad()
    {
        QTemporaryDir program;
        const QString path = program.filePath(QStringLiteral("Geluid/goed.wav"));
        writeFile(path, pattern(3000));
        QCOMPARE(LaadGeluid(program.path(), QStringLiteral("goed.wav")), pattern(3000));

        // Much shorter than the 3000 bytes before it, so both a remembered sound and a leftover
        // tail would show.
        writeFile(path, "new");

        QCOMPARE(LaadGeluid(program.path(), QStringLiteral("goed.wav")), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TstGeluid)
#include "tst_geluid.moc"
