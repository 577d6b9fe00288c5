// Something other than a file of the game's own at the history's name (a
// named pipe, a link to another file of the player's): getting the history
// ready returns at once, the game records its answers without touching what
// lies there, and the thing is left as it was.
#include "DatabaseLogboek.h"
#include "Oefenverslag.h"
#include "VoortgangDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

namespace
{

const char* const startArgument = "--start-met-geschiedenis";
const QByteArray werkstuk = "Mijn werkstuk over vogels.\n";

// As while the intro shows, then a few judged answers and the way out.
int startMetGeschiedenis(const QString& map)
{
    VoortgangDatabase database(map);
    DatabaseLogboek logboek(database);
    logboek.bereidVoor();
    for (int i = 1; i <= 3; ++i) {
        Oefenverslag v;
        v.tijdstip = QDateTime::currentDateTime();
        v.naam = QStringLiteral("Lotte");
        v.nummer = QStringLiteral("12345");
        v.antwoord = v.nummer;
        v.juist = true;
        v.reeksGrootte = 10;
        v.volgnummer = i;
        logboek.legVast(v);
    }
    logboek.sluit();
    return 0;
}

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(onleesbaar)");
}

} // namespace

class VreemdeGeschiedenisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nothingButAFileOfItsOwnIsOpened_data();
    void nothingButAFileOfItsOwnIsOpened();
};

void VreemdeGeschiedenisTest::nothingButAFileOfItsOwnIsOpened_data()
{
    QTest::addColumn<QString>("naam"); // what is put in place of a file
    QTest::addColumn<QString>("soort");
    QTest::newRow("named pipe at the file")
        << QStringLiteral("voortgang.sqlite") << QStringLiteral("pijp");
    QTest::newRow("link at the file to an empty file")
        << QStringLiteral("voortgang.sqlite") << QStringLiteral("leeg");
    QTest::newRow("link at the write-ahead log to a file")
        << QStringLiteral("voortgang.sqlite-wal") << QStringLiteral("werkstuk");
    QTest::newRow("named pipe at the write-ahead log")
        << QStringLiteral("voortgang.sqlite-wal") << QStringLiteral("pijp");
    // A damaged history that cannot be set aside is kept as it is rather
    // than given up for the part that could be read.
    QTest::newRow("folder where a damaged file is set aside")
        << QStringLiteral("voortgang.sqlite.beschadigd") << QStringLiteral("map");
}

void VreemdeGeschiedenisTest::nothingButAFileOfItsOwnIsOpened()
{
    QFETCH(QString, naam);
    QFETCH(QString, soort);

    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("geschiedenis"));
    QVERIFY(QDir().mkpath(map));
    const QString pad = map + QLatin1Char('/') + naam;
    const QString doel = dir.filePath(QStringLiteral("werkstuk.txt"));
    if (naam.endsWith(QLatin1String("-wal"))) {
        // A history with rows of its own beside it.
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(),
                                   {QString::fromLatin1(startArgument), map}),
                 0);
        QFile::remove(pad);
    }
    const QString geschiedenis = map + QStringLiteral("/voortgang.sqlite");
    const QByteArray beschadigd(8192, '\xA5');
    if (soort == QLatin1String("pijp")) {
        QCOMPARE(::mkfifo(QFile::encodeName(pad).constData(), 0600), 0);
    } else if (soort == QLatin1String("map")) {
        QVERIFY(QDir().mkpath(pad));
        QFile f(geschiedenis);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(beschadigd);
    } else {
        QFile f(doel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (soort == QLatin1String("werkstuk"))
            f.write(werkstuk);
        f.close();
        QVERIFY(QFile::link(doel, pad));
    }
    const QByteArray doelVooraf = inhoud(doel);

    QProcess spel;
    spel.setProcessChannelMode(QProcess::ForwardedChannels);
    spel.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(startArgument), map});
    QVERIFY(spel.waitForStarted());
    const bool klaar = spel.waitForFinished(20000);
    if (!klaar)
        spel.kill();
    QVERIFY2(klaar, "getting the history ready did not return");
    QCOMPARE(spel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(spel.exitCode(), 0);

    // Left where and as it was, and nothing written through it.
    const QFileInfo daar(pad);
    if (soort == QLatin1String("pijp")) {
        struct stat info {
        };
        QCOMPARE(::lstat(QFile::encodeName(pad).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    } else if (soort == QLatin1String("map")) {
        QVERIFY(daar.isDir());
        QCOMPARE(inhoud(geschiedenis), beschadigd);
    } else {
        QVERIFY(daar.isSymLink());
        QCOMPARE(daar.symLinkTarget(), doel);
        QCOMPARE(inhoud(doel), doelVooraf);
    }
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], startArgument) == 0) {
        QCoreApplication app(argc, argv);
        return startMetGeschiedenis(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    VreemdeGeschiedenisTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vreemdegeschiedenis.moc"
