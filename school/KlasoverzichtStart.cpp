#include "KlasoverzichtStart.h"

#include "ComputerFolder.h"
#include "DialogService.h"
#include "Exportnaam.h"
#include "Klasexport.h"
#include "Klasoverzicht.h"
#include "SchoolModule.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "VoortgangDatabase.h"
#include "frmKlasoverzicht.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace
{

// The progress window reads a history file: the child's exercises from the
// server are laid in one of its own, in a folder that lives as long as the
// overview. A new one at every click, read from the server just now: a
// window still open on an earlier copy keeps that one.
void toonVoortgangVan(const QString& programma, const QString& map, const QString& klas,
                      const QList<Oefenverslag>& oefeningen)
{
    const QString kopie = map + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::Id128);
    {
        VoortgangDatabase geschiedenis(kopie + QStringLiteral("/onthoudtal"));
        geschiedenis.open();
        qint64 vorige = -1;
        for (const Oefenverslag& v : oefeningen) {
            geschiedenis.schrijf(v, v.reeks != vorige);
            vorige = v.reeks;
        }
        geschiedenis.sluit();
    }
    QProcess proces;
    proces.setProgram(programma);
    proces.setArguments(
        {QStringLiteral("--voortgang"), QStringLiteral("--kind"), oefeningen.value(0).naam});
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("XDG_DATA_HOME"), kopie);
    // Erasing the child there erases it on the server.
    omgeving.insert(QString::fromLatin1(serverKopieKenmerk), klas);
    proces.setProcessEnvironment(omgeving);
    proces.startDetached();
}

QList<Oefenverslag> lokaleOefeningen()
{
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    QList<Oefenverslag> alle;
    if (geschiedenis.open() == VoortgangDatabase::Opening::Onbruikbaar)
        return alle;
    for (const QString& naam : geschiedenis.namen())
        alle += geschiedenis.oefeningen(naam);
    return alle;
}

void exporteerOverzicht(DialogService& dialogs, QWidget* venster, const QString& klas,
                        const QList<Klasoverzicht::Kind>& kinderen)
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    const QString titel = QStringLiteral("Klasoverzicht bewaren");
    QString pad = dialogs.askSaveFileName(
        venster, titel,
        map + QLatin1Char('/') +
            exportNaam(klas, QStringLiteral("xlsx"), QStringLiteral("klasoverzicht")),
        QStringLiteral("Werkmap (*.xlsx)"));
    if (pad.isEmpty())
        return;
    if (!pad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        pad += QStringLiteral(".xlsx");
    if (!bewaarKlasoverzicht(pad, klas, kinderen))
        dialogs.showMessage(venster, QStringLiteral("Het bestand kon niet bewaard worden:\n") + pad,
                            titel, DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

} // namespace

int toonKlasoverzicht(const SchoolInstelling& instelling, const QString& programma)
{
    QtDialogService dialogs;
    auto* venster = new frmKlasoverzicht(instelling.klas);
    venster->setAttribute(Qt::WA_DeleteOnClose);
    venster->exporteer = [&dialogs, venster](const QString& klas,
                                             const QList<Klasoverzicht::Kind>& kinderen) {
        exporteerOverzicht(dialogs, venster, klas, kinderen);
    };
    QTemporaryDir kopieen;

    if (!instelling.aan()) {
        // A home on a network file system holds what this account played on
        // every computer, and that is what is read.
        const bool alleComputers = gedeeldMetAndereComputers(VoortgangDatabase::standaardMap());
        venster->vernieuw = [venster, alleComputers] {
            venster->toon(
                Klasoverzicht::kinderen(lokaleOefeningen(), QDate::currentDate()),
                alleComputers
                    ? QStringLiteral("Uit de geschiedenis van dit account op alle computers")
                    : QStringLiteral("Uit de geschiedenis van deze computer"));
        };
        venster->vernieuw();
        venster->openKind = [programma](const QString& kind) {
            QProcess::startDetached(
                programma, {QStringLiteral("--voortgang"), QStringLiteral("--kind"), kind});
        };
        venster->show();
        return QApplication::exec();
    }

    struct Gelezen {
        QString klas; // chosen on the window's thread while no read runs
        std::optional<QList<Klasoverzicht::Samenvatting>> samenvattingen;
        QList<Klasoverzicht::Geweigerd> geweigerd;
        QStringList klassen;
        QString reden;
    };
    auto gelezen = std::make_shared<Gelezen>();
    gelezen->klas = instelling.klas;
    // Set when the window closes: every wait on the server ends at once.
    auto stoppen = std::make_shared<std::atomic<bool>>(false);
    const auto afbreken = [stoppen] { return stoppen->load(); };
    // A reader for every refresh and every classroom chosen, one at a time.
    const auto lezen = [server = instelling.server, gelezen, afbreken] {
        // A whole class may take a while on a busy server; nobody waits on this thread.
        SchoolVerbinding verbinding(server, std::chrono::minutes(1), afbreken);
        gelezen->samenvattingen =
            SchoolServer::klasSamenvattingen(verbinding, gelezen->klas, QDate::currentDate());
        gelezen->reden = verbinding.reden();
        gelezen->geweigerd.clear();
        if (gelezen->samenvattingen) {
            gelezen->geweigerd = SchoolServer::geweigerd(verbinding, gelezen->klas)
                                     .value_or(QList<Klasoverzicht::Geweigerd>{});
            gelezen->klassen = SchoolServer::klassen(verbinding).value_or(gelezen->klassen);
        }
    };
    std::unique_ptr<QThread> lezer;
    std::function<void()> getoond;
    const auto lees = [&lezer, &getoond, venster, gelezen, lezen] {
        if (lezer && lezer->isRunning())
            return;
        venster->leest(true);
        venster->toonBericht(
            QStringLiteral("De klas %1 wordt gelezen van de server...").arg(gelezen->klas));
        lezer.reset(QThread::create(lezen));
        QObject::connect(lezer.get(), &QThread::finished, venster, [&getoond] { getoond(); });
        lezer->start();
    };
    venster->vernieuw = lees;
    venster->kiesKlas = [gelezen, lees](const QString& klas) {
        gelezen->klas = klas;
        lees();
    };
    getoond = [=, &kopieen] {
        venster->leest(false);
        if (!gelezen->samenvattingen) {
            venster->toonBericht(
                QStringLiteral("De klas kan niet gelezen worden: %1.").arg(gelezen->reden));
            return;
        }
        const QString klas = gelezen->klas;
        venster->toon(Klasoverzicht::kinderen(*gelezen->samenvattingen),
                      QStringLiteral("Van de server, klas %1").arg(klas));
        venster->toonWachtend(Klasoverzicht::geweigerdTekst(gelezen->geweigerd));
        venster->toonKlassen(gelezen->klassen, klas);
        venster->openKind = [=, &kopieen](const QString& kind) {
            // The child's whole history, read while the overview stays usable.
            auto eigen = std::make_shared<std::optional<QList<Oefenverslag>>>();
            QThread* kindLezer =
                QThread::create([server = instelling.server, klas, kind, eigen, afbreken] {
                    SchoolVerbinding verbinding(server, std::chrono::minutes(1), afbreken);
                    *eigen = SchoolServer::oefeningen(verbinding, klas, kind);
                });
            QObject::connect(kindLezer, &QThread::finished, venster, [=, &kopieen] {
                if (*eigen && !(*eigen)->isEmpty())
                    toonVoortgangVan(programma, kopieen.path(), klas, **eigen);
            });
            QObject::connect(kindLezer, &QThread::finished, kindLezer, &QObject::deleteLater);
            kindLezer->start();
        };
    };
    lees();
    venster->show();
    const int uitkomst = QApplication::exec();
    // Closed while the server does not answer: the reader gives up within a
    // tenth of a second instead of waiting out its minute.
    *stoppen = true;
    if (lezer)
        lezer->wait();
    return uitkomst;
}
