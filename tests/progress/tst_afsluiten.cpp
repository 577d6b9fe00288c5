// The game ends without unwinding (from the farewell's timer, or at a
// logout's SIGTERM): what the child played must be in the history's file
// itself, not only in its write-ahead log, and a series left half-way must
// say so.
#include "ScoreBewaarder.h"
#include "SpelMetGeschiedenis.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{

const char* const spelArgument = "--speel-en-stop";

// The program under test: one whole series and three answers of the next,
// then the way out, with the real ending and the hook as the program sets
// it.
int spelDatStopt(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString map = QString::fromLocal8Bit(argv[2]);
    const bool doorSignaal = std::strcmp(argv[3], "signaal") == 0;
    auto* platform = new TestPlatform;
    QtProcessControl process;
    auto* spel = new SpelMetGeschiedenis(*platform, map, QStringLiteral("Lotte"), &process);
    process.bijHetEinde([spel] { spel->logboek->sluit(); });
    // The test's own program folder goes too: no destructor will remove it.
    process.bijHetEinde([platform] { platform->dir.remove(); });
    process.eindigOokBijSignalen();

    spel->speelReeks();
    spel->scherm->cmdOpnieuw_Click();
    spel->scherm->cmdStarten_Click();
    for (int i = 0; i < 3; ++i)
        spel->goedAntwoord();
    if (doorSignaal)
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    else
        spel->scherm->imgSluiten_Click(); // "No": the farewell, then its timer
    QApplication::exec();
    return 3;
}

const char* const oordeelArgument = "--oordeel-open-en-stop";

// The program under test: one right answer, and while its "PRIMA !" is open
// the game is ended by `manier`: a signal's name, or "venster" for the
// window manager's close (the exit question, "No", the farewell). The end
// steps are the program's own; a last one keeps what the game left for the
// score list in the folder the test reads.
int oordeelOpenEnStop(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString map = QString::fromLocal8Bit(argv[2]);
    const QByteArray manier = argv[3];
    auto* platform = new TestPlatform;
    QtProcessControl process;
    auto* spel = new SpelMetGeschiedenis(*platform, map, QStringLiteral("Lotte"), &process);
    process.bijHetEinde(
        [spel] { spel->schermen->scoreBewaarder().wachtTotKlaar(ScoreBewaarder::eindGrens); });
    process.bijHetEinde([spel] { spel->logboek->sluit(); });
    process.bijHetEinde([spel, map] {
        QFile::copy(spel->bestand->pad(), map + QStringLiteral("/lijst.dat"));
        QFile::copy(spel->bestand->wachtendBestand(), map + QStringLiteral("/wachtend.dat"));
    });
    process.bijHetEinde([platform] { platform->dir.remove(); });
    process.eindigOokBijSignalen();

    bool gestopt = false;
    platform->dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message& box) {
        if (gestopt || box.title != QStringLiteral("PRIMA !"))
            return;
        gestopt = true;
        if (manier == "venster")
            spel->scherm->close();
        else
            ::kill(::getpid(), manier == "SIGHUP" ? SIGHUP : manier == "SIGINT" ? SIGINT : SIGTERM);
        // The box stays open until the end: its own event loop runs on.
        QEventLoop open;
        open.exec();
    };
    spel->scherm->cmdStarten_Click();
    spel->goedAntwoord();
    return 3;
}

// Runs this test program as the game under test, in the part `argument`
// names, until it ends; false, with the game killed, when it does not.
bool speelTotHetEinde(QProcess& spel, const char* argument, const QString& map,
                      const QString& manier)
{
    spel.setProcessChannelMode(QProcess::ForwardedChannels);
    spel.start(QCoreApplication::applicationFilePath(),
               {QString::fromLatin1(argument), map, manier});
    if (!spel.waitForStarted())
        return false;
    if (spel.waitForFinished(60000))
        return true;
    spel.kill();
    spel.waitForFinished();
    return false;
}

} // namespace

class AfsluitenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFileAloneHoldsTheSessionWithItsSeriesEnded_data();
    void theFileAloneHoldsTheSessionWithItsSeriesEnded();
    void anAnswerJudgedIsKeptWhateverEndsTheGameWithItsBoxOpen_data();
    void anAnswerJudgedIsKeptWhateverEndsTheGameWithItsBoxOpen();
};

void AfsluitenTest::theFileAloneHoldsTheSessionWithItsSeriesEnded_data()
{
    QTest::addColumn<QString>("manier");
    QTest::addColumn<bool>("doorSignaal");
    QTest::newRow("farewell") << QStringLiteral("afscheid") << false;
    QTest::newRow("SIGTERM at logout") << QStringLiteral("signaal") << true;
}

void AfsluitenTest::theFileAloneHoldsTheSessionWithItsSeriesEnded()
{
    QFETCH(QString, manier);
    QFETCH(bool, doorSignaal);

    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("geschiedenis"));
    QProcess spel;
    QVERIFY2(speelTotHetEinde(spel, spelArgument, map, manier), "the game did not end");
    if (doorSignaal) {
        QCOMPARE(spel.exitStatus(), QProcess::CrashExit);
        QCOMPARE(spel.exitCode(), SIGTERM);
    } else {
        QCOMPARE(spel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(spel.exitCode(), 0);
    }

    // The file alone, as a backup of it would hold it.
    const QString kopie = dir.filePath(QStringLiteral("kopie"));
    QVERIFY(QDir().mkpath(kopie));
    QVERIFY(QFile::copy(map + QStringLiteral("/voortgang.sqlite"),
                        kopie + QStringLiteral("/voortgang.sqlite")));
    VoortgangDatabase database(kopie);
    QCOMPARE(database.open(), VoortgangDatabase::Opening::Klaar);
    const QList<Oefenverslag> lotte = database.oefeningen(QStringLiteral("Lotte"));
    QCOMPARE(lotte.size(), 13);
    QCOMPARE(lotte[9].reeksStand, ReeksStand::Af);
    QCOMPARE(lotte[12].reeksStand, ReeksStand::Afgebroken);
    QVERIFY(lotte[12].reeks != lotte[9].reeks);
}

void AfsluitenTest::anAnswerJudgedIsKeptWhateverEndsTheGameWithItsBoxOpen_data()
{
    QTest::addColumn<QString>("manier");
    QTest::addColumn<int>("signaal"); // 0: the farewell's own end
    QTest::newRow("SIGTERM at logout") << QStringLiteral("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP, the terminal closed") << QStringLiteral("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C") << QStringLiteral("SIGINT") << int(SIGINT);
    QTest::newRow("the window manager's close, then the farewell")
        << QStringLiteral("venster") << 0;
}

void AfsluitenTest::anAnswerJudgedIsKeptWhateverEndsTheGameWithItsBoxOpen()
{
    QFETCH(QString, manier);
    QFETCH(int, signaal);

    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("geschiedenis"));
    QProcess spel;
    QVERIFY2(speelTotHetEinde(spel, oordeelArgument, map, manier), "the game did not end");
    QCOMPARE(spel.exitStatus(), signaal != 0 ? QProcess::CrashExit : QProcess::NormalExit);
    QCOMPARE(spel.exitCode(), signaal);

    VoortgangDatabase database(map);
    QCOMPARE(database.open(), VoortgangDatabase::Opening::Klaar);
    const QList<Oefenverslag> lotte = database.oefeningen(QStringLiteral("Lotte"));
    QCOMPARE(lotte.size(), 1);
    QVERIFY(lotte[0].juist);
    QCOMPARE(lotte[0].punten, 12);
    // In the list, or waiting for the next save to take it there.
    QByteArray scores;
    for (const char* naam : {"/lijst.dat", "/wachtend.dat"}) {
        QFile bestand(map + QLatin1String(naam));
        if (bestand.open(QIODevice::ReadOnly))
            scores += bestand.readAll();
    }
    QVERIFY2(scores.contains("\"Lotte\",12,2"), scores.constData());
}

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], oordeelArgument) == 0)
        return oordeelOpenEnStop(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], spelArgument) == 0)
        return spelDatStopt(argc, argv);
    QApplication app(argc, argv);
    AfsluitenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_afsluiten.moc"
