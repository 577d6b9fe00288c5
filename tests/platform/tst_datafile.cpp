// Reading the program's data files: only plain files, never past a cap; and
// replacing a file in a folder another account can write.

#include "DataFile.h"
#include "StepDeadline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Checks readDataFile, pathKind and replaceFile against real files, links, pipes and devices,
// which each test makes in a temporary folder of its own. The reading tests cover the cap first
// and then the kinds of path that must give nothing; the replacing tests check both the new file
// and everything around it. A StepDeadline is in scope around the calls where a pipe or an endless
// device could make a careless read or write wait forever. The pipes and device paths tie these
// tests to a Unix system.
class DataFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainFilesAreReadUpToTheirCap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("readStart");
        QTest::addColumn<qint64>("expected"); // -1: nothing is read

        // The LL suffixes matter: a row's values must have exactly the column's type, and a plain
        // int is not a qint64. This row expects an empty result, which is not the same as no
        // result.
        QTest::newRow("empty file") << 0LL << 100LL << false << 0LL;
        QTest::newRow("below the cap") << 1025LL << 4096LL << false << 1025LL;
        QTest::newRow("exactly the cap") << 4096LL << 4096LL << false << 4096LL;
        QTest::newRow("one byte over the cap is refused") << 4097LL << 4096LL << false << -1LL;
        QTest::newRow("over the cap, the start is read") << 200000LL << 65536LL << true << 65536LL;
        QTest::newRow("below the cap, read whole") << 300LL << 65536LL << true << 300LL;
    }
    void plainFilesAreReadUpToTheirCap()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, cap);
        QFETCH(bool, readStart);
        QFETCH(qint64, expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bestand"));
        QByteArray bytes(size, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, a prime, so data taken from a wrong offset shows:
        // byte 0 is 0, but byte 4096 is 4096 * 7 % 251 = 58.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 251);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), size);
        file.close();

        const auto read =
            readDataFile(path, cap, readStart ? Overlong::ReadStart : Overlong::Refuse);
        // A refused file must give no value at all, rather than an empty or shortened array.
        if (expected < 0) {
            QVERIFY(!read);
            return;
        }
        QVERIFY(read);
        // For a file within the cap this is the whole content; for the 200000 byte file it is the
        // first 65536 bytes.
        QCOMPARE(*read, bytes.left(expected));
    }

    void onlyPlainFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readStart");
        // Each kind runs under both policies, as being allowed to read just the start of a long
        // file must not open the way to a device that never ends.
        for (const bool readStart : {false, true}) {
            const char* how = readStart ? ", start wanted" : "";
            QTest::addRow("named pipe%s", how) << "pipe" << readStart;
            QTest::addRow("link to an endless device%s", how) << "endless" << readStart;
            QTest::addRow("link to random bytes%s", how) << "random" << readStart;
            QTest::addRow("folder%s", how) << "folder" << readStart;
            QTest::addRow("missing%s", how) << "missing" << readStart;
            QTest::addRow("dangling link%s", how) << "dangling" << readStart;
        }
    }
    void onlyPlainFilesAreRead()
    {
        // The kind "missing" has no branch below: nothing is created, and the path is tried as it
        // is.
        QFETCH(QString, kind);
        QFETCH(bool, readStart);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        // Nobody writes to this pipe, so an ordinary blocking open for reading would wait for a
        // writer that never comes.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "endless")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == "random")
            QVERIFY(QFile::link(QStringLiteral("/dev/urandom"), path));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Help.txt")));
        else if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("weg")), path));

        const StepDeadline deadline;
        // The cap of 1 << 20 bytes, one MiB, is far above anything made here, so the refusal comes
        // from the kind of path and not from its length.
        QVERIFY(!readDataFile(path, 1 << 20, readStart ? Overlong::ReadStart : Overlong::Refuse));
    }

    // Without a Links argument a link is followed, provided that its target is a plain file.
    void aLinkToAPlainFileIsRead()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("echt.jpg"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("JFIF");
        file.close();
        const QString link = dir.filePath(QStringLiteral("vogelA1.jpg"));
        QVERIFY(QFile::link(target, link));
        // value_or turns a failed read into a text that differs from the content, so the
        // comparison fails with both values instead of reading an empty optional.
        QCOMPARE(readDataFile(link, 100).value_or("nothing"), QByteArray("JFIF"));
    }

    void aLinkIsNotFollowedWhenLinksAreRefused()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("werkstuk.txt"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("privé");
        file.close();
        const QString link = dir.filePath(QStringLiteral("scores1.dat"));
        QVERIFY(QFile::link(target, link));
        // The target is a plain file well below the cap, so the link is the only ground for
        // refusal.
        QVERIFY(!readDataFile(link, 100, Overlong::ReadStart, Links::Refuse));
        // pathKind judges the name itself: a link is Other, even when it leads to a plain file.
        QCOMPARE(pathKind(link), PathKind::Other);
        QCOMPARE(pathKind(target), PathKind::PlainFile);
        QCOMPARE(pathKind(dir.filePath(QStringLiteral("weg"))), PathKind::Missing);
    }

    void replacingPutsAFileOfItsOwnAtTheName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nothing there") << "missing";
        QTest::newRow("plain file") << "plain";
        QTest::newRow("link to another file") << "link";
        QTest::newRow("link to nothing yet") << "dangling";
        QTest::newRow("named pipe") << "pipe";
    }
    // Whatever stood at the name, a plain file with the new content must stand there afterwards.
    // The second file shows whether a link was replaced or written through.
    void replacingPutsAFileOfItsOwnAtTheName()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scores1.dat"));
        const QString other = dir.filePath(QStringLiteral("werkstuk.txt"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));
        otherFile.write("privé");
        otherFile.close();
        const QByteArray name = QFile::encodeName(path);
        if (kind == "plain") {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Longer than the new content, so a write over the old bytes without cutting them off
            // would leave a tail behind.
            old.write("oud en veel langer dan het nieuwe");
            old.close();
            // Set explicitly, so that the starting mode does not depend on the umask; the last
            // check of this test expects the replacement to keep it.
            QCOMPARE(::chmod(name.constData(), 0640), 0);
        } else if (kind == "link") {
            QVERIFY(QFile::link(other, path));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nog-niet")), path));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        }

        {
            // The inner block ends the deadline right after the replacement. Opening a pipe for
            // writing can block until a reader comes.
            const StepDeadline deadline;
            QVERIFY(replaceFile(path, "nieuw"));
        }
        QCOMPARE(pathKind(path), PathKind::PlainFile);
        QCOMPARE(readDataFile(path, 100).value_or("nothing"), QByteArray("nieuw"));
        QCOMPARE(readDataFile(other, 100).value_or("nothing"), QByteArray("privé"));
        // Writing through the dangling link would have created its target.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nog-niet"))));
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 (QStringList{"scores1.dat", "werkstuk.txt"}));
        if (kind == "plain") {
            struct stat info {
            };
            QCOMPARE(::stat(name.constData(), &info), 0);
            // st_mode also holds the file type, so a plain file reads as 0100640; the mask leaves
            // 0640.
            QCOMPARE(info.st_mode & 0777, mode_t(0640));
        }
    }

    // A folder at the name is the case where replacing must report failure, and the attempt may
    // not leave a file behind.
    void replacingAFolderFailsAndLeavesIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scores1.dat"));
        QVERIFY(QDir().mkdir(path));
        QVERIFY(!replaceFile(path, "nieuw"));
        QVERIFY(QFileInfo(path).isDir());
        // The filter has no Dirs flag, so the folder itself is not listed and the expected list is
        // empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_datafile.moc"
