#include "Browser.h"
#include "DialogService.h"
#include "EmbeddedPictures.h"
#include "PictureLoader.h"
#include "ProcessControl.h"
#include "ProgramFolders.h"
#include "RandomSource.h"
#include "Schermen.h"
#include "ScoreBestand.h"
#include "SdlAudio.h"
#include "Services.h"
#include "frmIntro.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("onthoudtal"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The boxes' own buttons speak Dutch too: "Annuleren", "Ja", "Nee".
    QTranslator qtInHetNederlands;
    if (qtInHetNederlands.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtInHetNederlands);
    QApplication::setWindowIcon(EmbeddedPictures::introIcon());
    // The program ends through its farewell screen; between two screens no
    // window may be visible for a moment (the top-10 screen is a tool window).
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramFolders folders = ProgramFolders::ofRunningProgram();
    QtDialogService dialogs;
    FilePictureLoader pictures;
    ClockRandomSource random;
    SdlAudio audio;
    SdlSoundPlayer sound(audio);
    SdlMediaPlayer media(audio);
    DesktopBrowser browser;
    QtProcessControl process;
    Services services{dialogs, pictures, random, sound, media, browser, process, folders};

    ScoreBestand scores(folders.programFolder());
    Schermen schermen(services, scores);
    auto* intro = new frmIntro(services, schermen);
    intro->show();
    return QApplication::exec();
}
