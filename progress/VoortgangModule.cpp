// The entries of the progress-window module.

#include "VoortgangModule.h"

#include "Kindkeuze.h"
#include "PrintingDialogService.h"
#include "VoortgangDatabase.h"
#include "Voortgangsexport.h"
#include "Voortgangsrapport.h"
#include "frmVoortgang.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace
{

// Looking creates nothing: where no history exists, none is made, and the
// window or export finds no children.
void openAlsHetBestaat(VoortgangDatabase& geschiedenis)
{
    if (QFileInfo::exists(geschiedenis.pad()))
        geschiedenis.open();
}

// Gives back 1, the exit code of a failure, so that an entry can write its line and stop in one
// step with `return meld(...)`.
int meld(const QString& regel)
{
    // The bytes from toLocal8Bit live until the end of this whole statement, so constData stays
    // valid while fputs reads it.
    std::fputs(
        (QStringLiteral("onthoudtal: ") + regel + QLatin1Char('\n')).toLocal8Bit().constData(),
        stderr);
    return 1;
}

} // namespace

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang(const QString& kind, Kopiebron* bron)
{
    // The window is declared last and so destroyed first: the history and the dialogs it was given
    // outlive it.
    PrintingDialogService dialogs;
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    openAlsHetBestaat(geschiedenis);
    frmVoortgang voortgang(geschiedenis, dialogs, kind, bron);
    voortgang.show();
    return QApplication::exec();
}

namespace
{

// The children `kind` names (every child when empty), read from the history;
// false after one line on the error output where it names nobody.
bool leesKinderen(const QString& kind, QList<KindGeschiedenis>& kinderen)
{
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    openAlsHetBestaat(geschiedenis);
    const QStringList namen = kiesKinderen(geschiedenis.namen(), kind);
    // An empty history is an error only when a child was asked for. With an empty `kind` the
    // result is true and an empty list, and the caller decides what that means.
    if (!kind.isEmpty() && namen.isEmpty()) {
        meld(QStringLiteral("er is geen geschiedenis van %1").arg(kind));
        return false;
    }
    for (const QString& naam : namen)
        kinderen.append({naam, geschiedenis.oefeningen(naam)});
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang_export(const QString& pad, const QString& kind)
{
    // The extension is judged before the history is read, so a wrong name costs no work and leaves
    // `pad` untouched.
    if (exportsoort(pad) == Exportsoort::Onbekend)
        return meld(
            QStringLiteral("%1: onbekende soort bestand, kies een naam op .xlsx of .csv").arg(pad));
    QList<KindGeschiedenis> kinderen;
    // leesKinderen has written its line by now; a meld here would give a second one.
    if (!leesKinderen(kind, kinderen))
        return 1;
    if (!bewaarExport(pad, kinderen, QDate::currentDate()))
        return meld(QStringLiteral("%1 kon niet geschreven worden").arg(pad));
    return 0;
}

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang_rapport(const QString& pad, const QString& kind)
{
    if (!pad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return meld(QStringLiteral("%1: kies een naam op .pdf").arg(pad));
    QList<KindGeschiedenis> kinderen;
    if (!leesKinderen(kind, kinderen))
        return 1;
    // Only an empty `kind` gets here with no children, as a name without history has failed above.
    // The export lets the same empty list through to bewaarExport.
    if (kinderen.isEmpty())
        return meld(QStringLiteral("er is nog niet geoefend: er is niets om af te drukken"));
    if (!Voortgangsrapport::bewaarPdf(pad, kinderen, QDate::currentDate()))
        return meld(QStringLiteral("%1 kon niet geschreven worden").arg(pad));
    return 0;
}
