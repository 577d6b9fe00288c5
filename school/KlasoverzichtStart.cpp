#include "KlasoverzichtStart.h"

#include "ComputerFolder.h"
#include "Klasoverzicht.h"
#include "SchoolModule.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "VoortgangDatabase.h"
#include "frmKlasoverzicht.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>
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

} // namespace

int toonKlasoverzicht(const SchoolInstelling& instelling, const QString& programma)
{
    auto* venster = new frmKlasoverzicht(instelling.klas);
    venster->setAttribute(Qt::WA_DeleteOnClose);
    QTemporaryDir kopieen;

    if (!instelling.aan()) {
        // A home on a network file system holds what this account played on
        // every computer, and that is what is read.
        const bool alleComputers = gedeeldMetAndereComputers(VoortgangDatabase::standaardMap());
        venster->toon(Klasoverzicht::kinderen(lokaleOefeningen(), QDate::currentDate()),
                      alleComputers
                          ? QStringLiteral("Uit de geschiedenis van dit account op alle computers")
                          : QStringLiteral("Uit de geschiedenis van deze computer"));
        venster->openKind = [programma](const QString& kind) {
            QProcess::startDetached(
                programma, {QStringLiteral("--voortgang"), QStringLiteral("--kind"), kind});
        };
        venster->show();
        return QApplication::exec();
    }

    venster->toonBericht(
        QStringLiteral("De klas %1 wordt gelezen van de server...").arg(instelling.klas));
    struct Gelezen {
        std::optional<QList<Klasoverzicht::Samenvatting>> samenvattingen;
        QList<Klasoverzicht::Geweigerd> geweigerd;
        QString reden;
    };
    auto gelezen = std::make_shared<Gelezen>();
    // Set when the window closes: every wait on the server ends at once.
    auto stoppen = std::make_shared<std::atomic<bool>>(false);
    const auto afbreken = [stoppen] { return stoppen->load(); };
    const QDate vandaag = QDate::currentDate();
    const std::unique_ptr<QThread> lezer(QThread::create([instelling, gelezen, afbreken, vandaag] {
        // A whole class may take a while on a busy server; nobody waits on this thread.
        SchoolVerbinding verbinding(instelling.server, std::chrono::minutes(1), afbreken);
        gelezen->samenvattingen =
            SchoolServer::klasSamenvattingen(verbinding, instelling.klas, vandaag);
        gelezen->reden = verbinding.reden();
        if (gelezen->samenvattingen)
            gelezen->geweigerd = SchoolServer::geweigerd(verbinding, instelling.klas)
                                     .value_or(QList<Klasoverzicht::Geweigerd>{});
    }));
    QObject::connect(lezer.get(), &QThread::finished, venster, [=, &kopieen] {
        if (!gelezen->samenvattingen) {
            venster->toonBericht(
                QStringLiteral("De klas kan niet gelezen worden: %1.").arg(gelezen->reden));
            return;
        }
        venster->toon(Klasoverzicht::kinderen(*gelezen->samenvattingen),
                      QStringLiteral("Van de server, klas %1").arg(instelling.klas));
        venster->toonWachtend(Klasoverzicht::geweigerdTekst(gelezen->geweigerd));
        venster->openKind = [=, &kopieen](const QString& kind) {
            // The child's whole history, read while the overview stays usable.
            auto eigen = std::make_shared<std::optional<QList<Oefenverslag>>>();
            QThread* kindLezer = QThread::create([instelling, kind, eigen, afbreken] {
                SchoolVerbinding verbinding(instelling.server, std::chrono::minutes(1), afbreken);
                *eigen = SchoolServer::oefeningen(verbinding, instelling.klas, kind);
            });
            QObject::connect(kindLezer, &QThread::finished, venster, [=, &kopieen] {
                if (*eigen && !(*eigen)->isEmpty())
                    toonVoortgangVan(programma, kopieen.path(), instelling.klas, **eigen);
            });
            QObject::connect(kindLezer, &QThread::finished, kindLezer, &QObject::deleteLater);
            kindLezer->start();
        };
    });
    lezer->start();
    venster->show();
    const int uitkomst = QApplication::exec();
    // Closed while the server does not answer: the reader gives up within a
    // tenth of a second instead of waiting out its minute.
    *stoppen = true;
    lezer->wait();
    return uitkomst;
}
