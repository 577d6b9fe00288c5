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

#include <memory>
#include <optional>

namespace
{

// The progress window reads a history file: the child's exercises from the
// server are laid in one of its own, in a folder that lives as long as the
// overview.
void toonVoortgangVan(const QString& programma, const QString& map,
                      const QList<Oefenverslag>& oefeningen)
{
    const QString kopie =
        map + QStringLiteral("/") + QString::number(qHash(oefeningen.value(0).naam));
    {
        VoortgangDatabase geschiedenis(kopie + QStringLiteral("/onthoudtal"));
        if (!QFileInfo::exists(geschiedenis.pad())) {
            geschiedenis.open();
            qint64 vorige = -1;
            for (const Oefenverslag& v : oefeningen) {
                geschiedenis.schrijf(v, v.reeks != vorige);
                vorige = v.reeks;
            }
            geschiedenis.sluit();
        }
    }
    QProcess proces;
    proces.setProgram(programma);
    proces.setArguments(
        {QStringLiteral("--voortgang"), QStringLiteral("--kind"), oefeningen.value(0).naam});
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("XDG_DATA_HOME"), kopie);
    // Erasing the child there erases it on the server.
    omgeving.insert(QString::fromLatin1(serverKopieKenmerk), QStringLiteral("1"));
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
    auto gelezen = std::make_shared<std::optional<QList<Klasoverzicht::Samenvatting>>>();
    auto fout = std::make_shared<QString>();
    const QDate vandaag = QDate::currentDate();
    const std::unique_ptr<QThread> lezer(QThread::create([instelling, gelezen, fout, vandaag] {
        // A whole class may take a while on a busy server; nobody waits on this thread.
        SchoolVerbinding verbinding(instelling.server, std::chrono::minutes(1));
        *gelezen = SchoolServer::klasSamenvattingen(verbinding, instelling.klas, vandaag);
        *fout = verbinding.fout();
    }));
    QObject::connect(lezer.get(), &QThread::finished, venster, [=, &kopieen] {
        if (!*gelezen) {
            venster->toonBericht(QStringLiteral("De server is niet te bereiken: %1").arg(*fout));
            return;
        }
        venster->toon(Klasoverzicht::kinderen(**gelezen),
                      QStringLiteral("Van de server, klas %1").arg(instelling.klas));
        venster->openKind = [=, &kopieen](const QString& kind) {
            // The child's whole history, read while the overview stays usable.
            auto eigen = std::make_shared<std::optional<QList<Oefenverslag>>>();
            QThread* kindLezer = QThread::create([instelling, kind, eigen] {
                SchoolVerbinding verbinding(instelling.server, std::chrono::minutes(1));
                *eigen = SchoolServer::oefeningen(verbinding, instelling.klas, kind);
            });
            QObject::connect(kindLezer, &QThread::finished, venster, [=, &kopieen] {
                if (*eigen && !(*eigen)->isEmpty())
                    toonVoortgangVan(programma, kopieen.path(), **eigen);
            });
            QObject::connect(kindLezer, &QThread::finished, kindLezer, &QObject::deleteLater);
            kindLezer->start();
        };
    });
    lezer->start();
    venster->show();
    const int uitkomst = QApplication::exec();
    lezer->wait();
    return uitkomst;
}
