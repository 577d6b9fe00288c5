#include "Browser.h"
#include "DatabaseLogboek.h"
#include "DialogService.h"
#include "DisplayCheck.h"
#include "FontWarmUp.h"
#include "Kopiebron.h"
#include "LazyAudio.h"
#include "LogboekWerker.h"
#include "ModuleEntry.h"
#include "Opdrachtregel.h"
#include "PictureLoader.h"
#include "ProcessControl.h"
#include "ProgramFolders.h"
#include "QtVertaling.h"
#include "RandomSource.h"
#include "Schermen.h"
#include "SchoolModule.h"
#include "ScoreOpslag.h"
#include "Services.h"
#include "SystemSettings.h"
#include "VoortgangDatabase.h"
#include "VoortgangModule.h"
#include "WaylandSeat.h"
#include "frmIntro.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

namespace
{

// Reads the command line before any window system is touched, so that
// --help and --version answer on a machine without a display.
Opdracht leesOpdracht(int argc, char* argv[])
{
    // The way a child starts the game: no options, and no reader made for
    // them (it costs a QCoreApplication of its own before the first window).
    if (argc <= 1)
        return {};
    QCoreApplication lezer(argc, argv);
    Opdrachtregel opdrachtregel;
    return opdrachtregel.lees(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("onthoudtal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ONTHOUDTAL_VERSION));
    const Opdracht opdracht = leesOpdracht(argc, argv);
    if (opdracht.soort == Opdracht::Soort::Tekst || opdracht.soort == Opdracht::Soort::Fout) {
        const bool fout = opdracht.soort == Opdracht::Soort::Fout;
        std::fputs(opdracht.uitvoer.toLocal8Bit().constData(), fout ? stderr : stdout);
        return fout ? 1 : 0;
    }
    if (opdracht.soort == Opdracht::Soort::Exporteren) {
        // A script's export: no window system, no display needed.
        QCoreApplication app(argc, argv);
        QString fout;
        const auto exporteer = reinterpret_cast<VoortgangExportEntry>(moduleEntry(
            modulePath(ONTHOUDTAL_VOORTGANG_MODULE), ONTHOUDTAL_VOORTGANG_EXPORT_ENTRY, fout));
        if (exporteer == nullptr) {
            std::fprintf(stderr, "onthoudtal: het voortgangsvenster ontbreekt: %s\n",
                         fout.toLocal8Bit().constData());
            return 1;
        }
        return exporteer(opdracht.bestand, opdracht.kind);
    }

    if (opdracht.soort == Opdracht::Soort::Rapport) {
        // Pages drawn with fonts but never shown: the offscreen platform
        // needs no display. A script reads one Dutch line on failure, not
        // the platform's remarks (a session without XDG_RUNTIME_DIR).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(
            [](QtMsgType soort, const QMessageLogContext&, const QString& tekst) {
                if (soort == QtCriticalMsg || soort == QtFatalMsg)
                    std::fprintf(stderr, "%s\n", tekst.toLocal8Bit().constData());
            });
        QGuiApplication app(argc, argv);
        QString fout;
        const auto maakRapport = reinterpret_cast<VoortgangRapportEntry>(moduleEntry(
            modulePath(ONTHOUDTAL_VOORTGANG_MODULE), ONTHOUDTAL_VOORTGANG_RAPPORT_ENTRY, fout));
        if (maakRapport == nullptr) {
            std::fprintf(stderr, "onthoudtal: het voortgangsvenster ontbreekt: %s\n",
                         fout.toLocal8Bit().constData());
            return 1;
        }
        return maakRapport(opdracht.bestand, opdracht.kind);
    }

    if (!desktopReachable()) {
        std::fputs("onthoudtal: dit spel heeft een grafisch bureaublad nodig; start het vanuit "
                   "een bureaubladsessie.\n",
                   stderr);
        return 1;
    }

    leaveOutTextInputWithoutSeat();
    const FontWarmUp fonts;
    QApplication app(argc, argv);
    // Desktops tie the running windows to the menu entry by this name (on
    // X11 besides the window class, on Wayland as the application id).
    QGuiApplication::setDesktopFileName(QStringLiteral(ONTHOUDTAL_APP_ID));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The boxes' buttons are named by the dialog service and need nothing
    // from here; what Qt draws by itself (the progress window's save dialog,
    // a text box's context menu) speaks Dutch where Qt's translation is
    // installed.
    QTranslator qtInHetNederlands;
    laadQtVertaling(qtInHetNederlands);
    if (opdracht.soort == Opdracht::Soort::Voortgang) {
        // The window for grown-ups on its own: no intro, no music, no game.
        QApplication::setWindowIcon(Schermen::programmaIcoon());
        QString fout;
        const auto voortgang = reinterpret_cast<VoortgangEntry>(
            moduleEntry(modulePath(ONTHOUDTAL_VOORTGANG_MODULE), ONTHOUDTAL_VOORTGANG_ENTRY, fout));
        if (voortgang == nullptr) {
            std::fprintf(stderr, "onthoudtal: het voortgangsvenster ontbreekt: %s\n",
                         fout.toLocal8Bit().constData());
            return 1;
        }
        // Started by the class overview on a copy of the server's data:
        // erasing there erases on the server. Where the school module cannot
        // be had, the window offers no erasing of the copy alone either.
        std::unique_ptr<Kopiebron> bron;
        if (!qEnvironmentVariableIsEmpty(serverKopieKenmerk)) {
            const auto maak = reinterpret_cast<ServerKopieEntry>(moduleEntry(
                modulePath(ONTHOUDTAL_SCHOOL_MODULE), ONTHOUDTAL_SERVERKOPIE_ENTRY, fout));
            if (maak == nullptr) {
                std::fprintf(stderr, "onthoudtal: de schoolserver is niet te gebruiken: %s\n",
                             fout.toLocal8Bit().constData());
                return 1;
            }
            bron.reset(maak(SchoolInstelling::lees()));
        }
        return voortgang(opdracht.kind, bron.get());
    }
    if (opdracht.soort == Opdracht::Soort::Klas) {
        QApplication::setWindowIcon(Schermen::programmaIcoon());
        QString fout;
        const auto klas = reinterpret_cast<KlasoverzichtEntry>(moduleEntry(
            modulePath(ONTHOUDTAL_SCHOOL_MODULE), ONTHOUDTAL_KLASOVERZICHT_ENTRY, fout));
        if (klas == nullptr) {
            std::fprintf(stderr, "onthoudtal: het klasoverzicht ontbreekt: %s\n",
                         fout.toLocal8Bit().constData());
            return 1;
        }
        return klas(SchoolInstelling::lees(), QCoreApplication::applicationFilePath());
    }

    // The program ends through its farewell screen; between two screens no
    // window may be visible for a moment (the top-10 screen is a tool window).
    QApplication::setQuitOnLastWindowClosed(false);
    const QtFontWarmUp introLetters(frmIntro::lettertypen());

    const ProgramFolders folders = ProgramFolders::ofRunningProgram();
    QtDialogService dialogs;
    FilePictureLoader pictures;
    ClockRandomSource random;
    // Loaded while the intro shows, when the music is first prepared.
    LazyAudio audio(modulePath(ONTHOUDTAL_AUDIO_MODULE));
    DesktopBrowser browser;
    QtProcessControl process;
    // The progress history is opened while the intro shows; whatever becomes
    // of it, the game plays on. It is opened, written and closed on a thread
    // of its own: the window never waits for its disk.
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    DatabaseLogboek lokaalLogboek(geschiedenis);
    // A school's server, where the administrator set one, gets every exercise
    // and holds the classroom's top 10; all its work is on a thread of its
    // own. Its module (and libpq) is loaded only then; where it cannot be,
    // the game keeps everything on this computer.
    std::unique_ptr<SchoolDienst> school;
    const SchoolInstelling instelling = SchoolInstelling::lees();
    if (instelling.aan() && !VoortgangDatabase::standaardMap().isEmpty()) {
        QString fout;
        const auto maak = reinterpret_cast<SchoolDienstEntry>(moduleEntry(
            modulePath(ONTHOUDTAL_SCHOOL_MODULE), ONTHOUDTAL_SCHOOL_DIENST_ENTRY, fout));
        if (maak != nullptr)
            school.reset(maak(instelling, VoortgangDatabase::standaardMap(), lokaalLogboek));
        else
            std::fprintf(stderr, "onthoudtal: de schoolserver is niet te gebruiken: %s\n",
                         fout.toLocal8Bit().constData());
    }
    LogboekWerker logboek(school ? school->logboek() : static_cast<Logboek&>(lokaalLogboek));
    SoundPlayer& sound = audio.sound();
    MediaPlayer& media = audio.media();
    Services services{dialogs, pictures, random, sound, media, browser, process, folders, logboek};

    // Chosen once: every save of this run goes the same way.
    ScorePlaatsen plaatsen{folders.programFolder(), QString(),
                           systemSetting(QStringLiteral("Scores/GedeeldeMap")),
                           QStringLiteral(ONTHOUDTAL_SHARED_SCORE_DIR)};
    if (school)
        plaatsen.server = [&school] { return school->scoreWeg(); };
    ScoreOpslag scores = ScoreOpslag::kies(plaatsen);
    Schermen schermen(services, scores);
    // The farewell ends the process without unwinding: the saves still under
    // way are finished first, then the history is closed, its running series
    // marked as left early. Each waits a few seconds at most.
    process.bijHetEinde(
        [&schermen] { schermen.scoreBewaarder().rondAf(ScoreBewaarder::eindGrens); });
    process.bijHetEinde([&logboek] { logboek.sluit(); });
    process.eindigOokBijSignalen();
    auto* intro = new frmIntro(services, schermen);
    intro->show();
    return QApplication::exec();
}
