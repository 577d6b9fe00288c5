// How long the top-10 update after a judged answer takes (read, rank, save,
// read and fill the list), and how long a 10 MB file takes to read.

#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "ScoreOpslag.h"
#include "frmScores1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Both benchmarks use fresh temporary program and user folders, so they neither read nor change
// real scores. The first repeats a whole update with the list on screen, the second just the
// reading of a large file.
class BenchScores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void updateAfterAJudgedAnswer()
    {
        QTemporaryDir programma;
        QTemporaryDir gebruiker;
        QDir(programma.path()).mkpath(QStringLiteral("Data"));
        ScoreOpslag opslag = ScoreOpslag::kies({programma.path(), gebruiker.path()});
        frmScores1 scherm(opslag, [] {});
        ScoreTabel tabel;
        // Rises with each repetition, so the new entry goes to the top and the table really
        // changes.
        double punten = 0;
        QBENCHMARK
        {
            opslag.lees(tabel);
            scherm.vulLijst(tabel);
            const ScoreRegel kandidaat{QStringLiteral("vriendje"), ++punten, 2};
            rangschikScore(tabel, kandidaat.Naam, kandidaat.Score, kandidaat.Niveau);
            opslag.bewaar({kandidaat});
            opslag.lees(tabel);
            scherm.vulLijst(tabel);
        }
        QVERIFY(tabel[0].Score > 0);
    }

    void readingATenMegabyteFile()
    {
        QByteArray groot;
        // A line is 16 bytes, so the loop ends after 655,360 lines.
        while (groot.size() < 10 * 1024 * 1024)
            groot += "\"veel\",12345,4\r\n";
        QTemporaryDir programma;
        QTemporaryDir gebruiker;
        // Opening a file for writing does not create its folder, so Data must exist first.
        QDir(programma.path()).mkpath(QStringLiteral("Data"));
        QFile f(programma.path() + QStringLiteral("/Data/scores1.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(groot);
        f.close();
        const ScoreBestand bestand(programma.path(), gebruiker.path());
        ScoreTabel tabel;
        QBENCHMARK
        {
            bestand.lees(tabel);
        }
        // The tenth record being filled shows that the large file was really read.
        QCOMPARE(tabel[9].Naam, QStringLiteral("veel"));
    }
};

QTEST_MAIN(BenchScores)
#include "bench_scores.moc"
