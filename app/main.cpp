#include "Beheervensters.h"
#include "Browser.h"
#include "DatabaseLogboek.h"
#include "DialogService.h"
#include "DisplayCheck.h"
#include "FontWarmUp.h"
#include "LazyAudio.h"
#include "LogboekWerker.h"
#include "ModuleEntry.h"
#include "Oefeninstelling.h"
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
#include "WaylandSeat.h"
#include "frmIntro.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>
#include <optional>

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

// What is answered without a window: --help, --version, a mistake on the
// command line, the export and the report for a script, and a start
// without a display.
// Nothing where the program goes on to its windows.
std::optional<int> zonderVenster(int argc, char* argv[], const Opdracht& opdracht)
{
    if (opdracht.soort == Opdracht::Soort::Tekst || opdracht.soort == Opdracht::Soort::Fout) {
        const bool fout = opdracht.soort == Opdracht::Soort::Fout;
        std::fputs(opdracht.uitvoer.toLocal8Bit().constData(), fout ? stderr : stdout);
        return fout ? 1 : 0;
    }
    if (opdracht.soort == Opdracht::Soort::Exporteren)
        return exporteerVoortgang(argc, argv, opdracht);
    if (opdracht.soort == Opdracht::Soort::Rapport)
        return maakVoortgangsrapport(argc, argv, opdracht);
    if (!desktopReachable()) {
        std::fputs("onthoudtal: dit spel heeft een grafisch bureaublad nodig; start het vanuit "
                   "een bureaubladsessie.\n",
                   stderr);
        return 1;
    }
    return std::nullopt;
}

// The application as every window of the program wants it.
void richtIn(QTranslator& qtInHetNederlands)
{
    // Desktops tie the running windows to the menu entry by this name (on
    // X11 besides the window class, on Wayland as the application id).
    QGuiApplication::setDesktopFileName(QStringLiteral(ONTHOUDTAL_APP_ID));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The boxes' buttons are named by the dialog service and need nothing
    // from here; what Qt draws by itself (the progress window's save dialog,
    // a text box's context menu) speaks Dutch where Qt's translation is
    // installed.
    laadQtVertaling(qtInHetNederlands);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("onthoudtal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ONTHOUDTAL_VERSION));
    const Opdracht opdracht = leesOpdracht(argc, argv);
    if (const std::optional<int> status = zonderVenster(argc, argv, opdracht))
        return *status;

    leaveOutTextInputWithoutSeat();
    const FontWarmUp fonts;
    QApplication app(argc, argv);
    QTranslator qtInHetNederlands;
    richtIn(qtInHetNederlands);
    if (opdracht.soort == Opdracht::Soort::Voortgang)
        return toonVoortgang(opdracht);
    if (opdracht.soort == Opdracht::Soort::Klas)
        return toonKlasoverzicht();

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
        const auto maak = moduleEntryBeside<SchoolDienstEntry>(
            ONTHOUDTAL_SCHOOL_MODULE, ONTHOUDTAL_SCHOOL_DIENST_ENTRY,
            "de schoolserver is niet te gebruiken");
        if (maak != nullptr)
            school.reset(maak(instelling, VoortgangDatabase::standaardMap(), lokaalLogboek));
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
    Schermen schermen(services, scores, leesOefenkeuzes());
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
