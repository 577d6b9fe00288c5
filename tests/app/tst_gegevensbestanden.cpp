// The game with its real data files: where each kind is looked for, and a
// damaged installation in which a data file is a named pipe or a link to an
// endless device, or a metafile that would keep its player busy for minutes.
// The game goes on to its farewell in every case.

#include "AntwoordVak.h"
#include "HelpSurface.h"
#include "MetafileFixture.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Schermen.h"
#include "ScoreOpslag.h"
#include "ScoreFormaat.h"
#include "Speler.h"
#include "StepDeadline.h"
#include "TestDoubles.h"
#include "frmEinde.h"
#include "frmHelp.h"
#include "frmOnthoudtal.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

namespace
{

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile::copy(file, to + QLatin1Char('/') + files.fileName());
    }
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A program folder laid as the build lays it, a separate working folder, and
// the real picture loader; the other services are doubles.
struct Installation {
    TestPlatform platform;
    QTemporaryDir programma;
    QTemporaryDir werkmap;
    FilePictureLoader realPictures;
    ProgramFolders folders{programma.path(), werkmap.path()};
    Services services;
    ScoreOpslag bestand =
        ScoreOpslag::kies({programma.path(), programma.path() + QStringLiteral("/gebruiker")});
    std::unique_ptr<Schermen> schermen;

    enum class Pictures { Real, Recorded };
    explicit Installation(Pictures pictures = Pictures::Real)
        : services{platform.dialogs,
                   pictures == Pictures::Real ? static_cast<PictureLoader&>(realPictures)
                                              : platform.pictures,
                   platform.random,
                   platform.sound,
                   platform.media,
                   platform.browser,
                   platform.process,
                   folders,
                   platform.logboek}
    {
        for (const char* sub : {"Beeld", "Data", "Geluid"})
            copyFolder(QStringLiteral(SHIPPED_DATA "/") + QLatin1String(sub),
                       programma.filePath(QLatin1String(sub)));
        schermen = std::make_unique<Schermen>(services, bestand);
    }

    QString inProgramma(const QString& relative) const { return programma.filePath(relative); }
};

} // namespace

class GegevensBestandenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void musicFollowsTheWorkingFolderAndEverythingElseTheProgramFolder()
    {
        Installation spel(Installation::Pictures::Recorded);
        // The working folder holds files of the same names that must not be
        // used, and the program folder a tune that must not be played.
        const QString werk = spel.werkmap.path();
        writeBytes(werk + QStringLiteral("/Geluid/cooleys.mid"), "MThd-werk");
        writeBytes(werk + QStringLiteral("/Geluid/goed.wav"), "RIFF-werk");
        writeBytes(werk + QStringLiteral("/Data/Help.txt"), "verkeerde map");
        writeBytes(spel.inProgramma(QStringLiteral("Geluid/goed.wav")), "RIFF-programma");
        writeBytes(spel.inProgramma(QStringLiteral("Data/Help.txt")), "goede map");

        spel.schermen->laadMuziek();
        QCOMPARE(QDir::cleanPath(spel.platform.media.fileName),
                 QDir::cleanPath(werk + QStringLiteral("/Geluid/cooleys.mid")));

        strNaam = QStringLiteral("Lotte");
        frmOnthoudtal& scherm = spel.schermen->toonOefenScherm();
        scherm.cmdStarten_Click();
        QCOMPARE(scherm.GeluidGoed, QByteArray("RIFF-programma"));
        const QStringList paden = spel.platform.pictures.paths;
        QVERIFY(paden.size() >= 3); // start picture, exercise picture, bird
        for (const QString& pad : paden)
            QVERIFY2(QDir::cleanPath(pad).startsWith(spel.inProgramma(QStringLiteral("Beeld/"))),
                     qPrintable(pad));

        spel.schermen->toonHelp();
        QCOMPARE(spel.schermen->help()->picEinde->accessibleDescription(),
                 QStringLiteral("goede map"));
    }

    void damagedDataFileLeavesTheGameGoingOn_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("kind");
        QStringList birds;
        for (int n = 1; n <= 9; ++n)
            birds << QStringLiteral("Beeld/vogelA%1.jpg").arg(n);
        for (int n = 1; n <= 13; ++n)
            birds << QStringLiteral("Beeld/vogelB%1.jpg").arg(n);
        const QList<std::pair<const char*, QStringList>> kinds{
            {"pictures", birds},
            {"metafile", {QStringLiteral("Beeld/roofvogel.wmf")}},
            {"help text", {QStringLiteral("Data/Help.txt")}},
            {"sound effects",
             {QStringLiteral("Geluid/goed.wav"), QStringLiteral("Geluid/fout.wav")}},
            {"score file", {QStringLiteral("Data/scores1.dat")}},
        };
        for (const auto& [name, files] : kinds) {
            QTest::addRow("%s as named pipes", name) << files << "pipe";
            QTest::addRow("%s linked to an endless device", name) << files << "endless";
        }
        // 900 KB; libwmf alone would take minutes, at the start and at the farewell.
        QTest::newRow("metafile saving 150,000 drawing states")
            << QStringList{QStringLiteral("Beeld/roofvogel.wmf")} << "saved states";
    }
    void damagedDataFileLeavesTheGameGoingOn()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, kind);
        Installation spel;
        for (const QString& file : files) {
            const QString path = spel.inProgramma(file);
            QVERIFY(QFile::remove(path));
            if (kind == "pipe")
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            else if (kind == "saved states")
                writeBytes(path, metafile::savingStates(150000));
            else
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }

        const StepDeadline deadline;
        strNaam = QStringLiteral("Lotte");
        frmOnthoudtal& scherm = spel.schermen->toonOefenScherm();
        scherm.cmdStarten_Click();
        // As for a missing file: an empty sound, no bird.
        const bool geluiden = files.first().startsWith(QLatin1String("Geluid/"));
        QCOMPARE(scherm.GeluidGoed.isEmpty() && scherm.GeluidFout.isEmpty(), geluiden);
        QCOMPARE(scherm.imgVogel->picture().isNull(), files.first() == "Beeld/roofvogel.wmf");
        scherm.txtAntwoord->setText(scherm.spel.opdracht);
        scherm.cmdControleer_Click();
        QVERIFY(scherm.lblScore->text().toInt() > 0);

        // The judged answer was ranked and kept, in the user's own file when
        // the program's file cannot be used.
        QVERIFY(spel.schermen->scoreBewaarder().wachtTotKlaar(std::chrono::seconds(10)));
        ScoreTabel bewaard;
        spel.bestand.lees(bewaard);
        QCOMPARE(bewaard[0].Naam, QStringLiteral("Lotte"));
        QCOMPARE(QString::number(bewaard[0].Score), scherm.lblScore->text());

        spel.schermen->toonHelp();
        frmHelp* help = spel.schermen->help();
        QVERIFY(help);
        for (int tick = 0; tick < 30; ++tick)
            help->tmrVeld_Timer();
        QCOMPARE(help->AantalRegels() > 0, files.first() != "Data/Help.txt");

        spel.platform.dialogs.answers = {DialogService::Answer::No};
        scherm.imgSluiten_Click();
        frmEinde* afscheid = spel.schermen->afscheid();
        QVERIFY(afscheid);
        QCOMPARE(afscheid->imgEinde->picture().isNull(), files.first() == "Beeld/roofvogel.wmf");
        afscheid->Timer1_Timer();
        QCOMPARE(spel.platform.process.exits, 1);
    }
};

QTEST_MAIN(GegevensBestandenTest)
#include "tst_gegevensbestanden.moc"
