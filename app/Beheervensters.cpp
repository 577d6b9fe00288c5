#include "Beheervensters.h"

#include "Kopiebron.h"
#include "ModuleEntry.h"
#include "Schermen.h"
#include "SchoolModule.h"
#include "VoortgangModule.h"

#include <QApplication>

#include <memory>

namespace
{
const char* const voortgangOntbreekt = "het voortgangsvenster ontbreekt";
} // namespace

int exporteerVoortgang(int argc, char* argv[], const Opdracht& opdracht)
{
    // A script's export: no window system, no display needed.
    QCoreApplication app(argc, argv);
    const auto exporteer = moduleEntryBeside<VoortgangExportEntry>(
        ONTHOUDTAL_VOORTGANG_MODULE, ONTHOUDTAL_VOORTGANG_EXPORT_ENTRY, voortgangOntbreekt);
    if (exporteer == nullptr)
        return 1;
    return exporteer(opdracht.bestand, opdracht.kind);
}

int toonVoortgang(const Opdracht& opdracht)
{
    // The window for grown-ups on its own: no intro, no music, no game.
    QApplication::setWindowIcon(Schermen::programmaIcoon());
    const auto voortgang = moduleEntryBeside<VoortgangEntry>(
        ONTHOUDTAL_VOORTGANG_MODULE, ONTHOUDTAL_VOORTGANG_ENTRY, voortgangOntbreekt);
    if (voortgang == nullptr)
        return 1;
    // Started by the class overview on a copy of the server's data:
    // erasing there erases on the server. Where the school module cannot
    // be had, the window offers no erasing of the copy alone either.
    std::unique_ptr<Kopiebron> bron;
    if (!qEnvironmentVariableIsEmpty(serverKopieKenmerk)) {
        const auto maak = moduleEntryBeside<ServerKopieEntry>(
            ONTHOUDTAL_SCHOOL_MODULE, ONTHOUDTAL_SERVERKOPIE_ENTRY,
            "de schoolserver is niet te gebruiken");
        if (maak == nullptr)
            return 1;
        bron.reset(maak(SchoolInstelling::lees()));
    }
    return voortgang(opdracht.kind, bron.get());
}

int toonKlasoverzicht()
{
    QApplication::setWindowIcon(Schermen::programmaIcoon());
    const auto klas = moduleEntryBeside<KlasoverzichtEntry>(
        ONTHOUDTAL_SCHOOL_MODULE, ONTHOUDTAL_KLASOVERZICHT_ENTRY, "het klasoverzicht ontbreekt");
    if (klas == nullptr)
        return 1;
    return klas(SchoolInstelling::lees(), QCoreApplication::applicationFilePath());
}
