// Reading the program's data files: only plain files, never past a cap.

#include "DataFile.h"
#include "StepDeadline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 251);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), size);
        file.close();

        const auto read =
            readDataFile(path, cap, readStart ? Overlong::ReadStart : Overlong::Refuse);
        if (expected < 0) {
            QVERIFY(!read);
            return;
        }
        QVERIFY(read);
        QCOMPARE(*read, bytes.left(expected));
    }

    void onlyPlainFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readStart");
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
        QFETCH(QString, kind);
        QFETCH(bool, readStart);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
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
        QVERIFY(!readDataFile(path, 1 << 20, readStart ? Overlong::ReadStart : Overlong::Refuse));
    }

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
        QCOMPARE(readDataFile(link, 100).value_or("nothing"), QByteArray("JFIF"));
    }
};

QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_datafile.moc"
