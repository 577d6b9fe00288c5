// How long the window's thread is held by each judged answer of a series,
// now that the save and the history go to threads of their own: with the
// installed helper (a stand-in that takes 0.1 s, as the real one does on a
// quiet machine), with a shared folder whose lock another game holds (each
// save waits its full half second), and with the game's own folder; the
// history is written in every case. Beside it, what the same answers cost
// when the window waits for the save and the history as well, as when both
// ran on its thread. Figures, no verdict: set ONTHOUDTAL_BENCH_REEKS for the
// length of the series (30 unless set).

#include "AntwoordVak.h"
#include "DatabaseLogboek.h"
#include "LogboekWerker.h"
#include "Schermen.h"
#include "ScoreOpslag.h"
#include "Services.h"
#include "Speler.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "frmOnthoudtal.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace
{

using namespace std::chrono_literals;

const QString schrijver = QStringLiteral(ONTHOUDTAL_SCORESCHRIJVER);

double ms(const QElapsedTimer& klok)
{
    return double(klok.nsecsElapsed()) / 1e6;
}

QString figuren(QList<double> waarden)
{
    std::sort(waarden.begin(), waarden.end());
    return QStringLiteral("longest %1 ms, median %2 ms")
        .arg(waarden.last(), 0, 'f', 2)
        .arg(waarden[waarden.size() / 2], 0, 'f', 2);
}

} // namespace

class BenchAntwoordOpslag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowThreadPerAnswer_data()
    {
        QTest::addColumn<QString>("plaats");
        QTest::newRow("helper") << QStringLiteral("helper");
        QTest::newRow("shared folder, lock held by another game") << QStringLiteral("gedeeld");
        QTest::newRow("own folder") << QStringLiteral("eigen");
    }

    void windowThreadPerAnswer()
    {
        QFETCH(QString, plaats);
        const int reeks = qEnvironmentVariableIsSet("ONTHOUDTAL_BENCH_REEKS")
                              ? qEnvironmentVariableIntValue("ONTHOUDTAL_BENCH_REEKS")
                              : 30;
        TestPlatform platform;
        const QString basis = platform.programFolder();
        ScorePlaatsen plaatsen{basis, basis + QStringLiteral("/eigen")};
        QProcess houder;
        if (plaats == QLatin1String("helper")) {
            plaatsen.helperMap = basis + QStringLiteral("/games");
            QDir().mkpath(plaatsen.helperMap);
            platform.writeFile(QStringLiteral("onthoudtal-scores"),
                               "#!/bin/sh\nsleep 0.1\nexec '" + schrijver.toUtf8() + "' helper '" +
                                   plaatsen.helperMap.toUtf8() + "'\n");
            QFile::setPermissions(basis + QStringLiteral("/onthoudtal-scores"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (plaats == QLatin1String("gedeeld")) {
            plaatsen.beheerdersMap = basis + QStringLiteral("/gedeeld");
            QDir().mkpath(plaatsen.beheerdersMap);
            houder.start(schrijver, {QStringLiteral("houd"), plaatsen.beheerdersMap});
            QVERIFY(houder.waitForReadyRead(10000));
        }
        ScoreOpslag opslag = ScoreOpslag::kies(plaatsen);

        VoortgangDatabase database(basis + QStringLiteral("/geschiedenis"));
        DatabaseLogboek databaseLogboek(database);
        LogboekWerker logboek(databaseLogboek);
        Services services{platform.dialogs, platform.pictures, platform.random,
                          platform.sound,   platform.media,    platform.browser,
                          platform.process, platform.folders,  logboek};
        Schermen schermen(services, opslag);
        logboek.bereidVoor();
        strNaam = QStringLiteral("Lotte");
        frmOnthoudtal& s = schermen.toonOefenScherm();
        s.cmdStarten_Click();
        const auto allesKlaar = [&] {
            return schermen.scoreBewaarder().wachtTotKlaar(30s) && logboek.wachtTotKlaar(30s);
        };
        QVERIFY(allesKlaar());
        QCoreApplication::sendPostedEvents();

        QList<double> venster;
        QList<double> zoalsVroeger;
        for (int antwoord = 0; antwoord < reeks; ++antwoord) {
            if (s.cmdOpnieuw->isVisible()) {
                s.cmdOpnieuw_Click();
                s.cmdStarten_Click();
            }
            s.txtAntwoord->setText(s.spel.opdracht);
            QElapsedTimer klok;
            klok.start();
            s.cmdControleer_Click();
            const double antwoordTijd = ms(klok);
            klok.restart();
            QVERIFY(allesKlaar());
            const double opslagTijd = ms(klok);
            // The read-back reaches the list through the event loop: a
            // slice of the window's thread of its own.
            klok.restart();
            QCoreApplication::sendPostedEvents();
            const double lijstTijd = ms(klok);
            venster.append(std::max(antwoordTijd, lijstTijd));
            zoalsVroeger.append(antwoordTijd + opslagTijd + lijstTijd);
        }
        houder.kill();
        houder.waitForFinished();
        // The first answer also makes the hidden top-10 screen.
        qInfo("%s, %d answers: window's thread %s (the first %.2f ms); waiting for the save "
              "and the history as well %s",
              QTest::currentDataTag(), reeks, qPrintable(figuren(venster)), venster.first(),
              qPrintable(figuren(zoalsVroeger)));
        QVERIFY(s.Scores[0].Score > 0);
    }
};

QTEST_MAIN(BenchAntwoordOpslag)
#include "bench_antwoordopslag.moc"
