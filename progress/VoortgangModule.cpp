// The entries of the progress-window module.

#include "VoortgangModule.h"

#include "DialogService.h"
#include "VoortgangDatabase.h"
#include "Voortgangsexport.h"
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

int meld(const QString& regel)
{
    std::fputs(
        (QStringLiteral("onthoudtal: ") + regel + QLatin1Char('\n')).toLocal8Bit().constData(),
        stderr);
    return 1;
}

} // namespace

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang(const QString& kind, Kopiebron* bron)
{
    QtDialogService dialogs;
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    openAlsHetBestaat(geschiedenis);
    frmVoortgang voortgang(geschiedenis, dialogs, kind, bron);
    voortgang.show();
    return QApplication::exec();
}

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang_export(const QString& pad, const QString& kind)
{
    if (exportsoort(pad) == Exportsoort::Onbekend)
        return meld(
            QStringLiteral("%1: onbekende soort bestand, kies een naam op .xlsx of .csv").arg(pad));
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    openAlsHetBestaat(geschiedenis);
    const QStringList namen = geschiedenis.namen();
    if (!kind.isEmpty() && !namen.contains(kind))
        return meld(QStringLiteral("er is geen geschiedenis van %1").arg(kind));
    QList<KindGeschiedenis> kinderen;
    for (const QString& naam : namen)
        if (kind.isEmpty() || naam == kind)
            kinderen.append({naam, geschiedenis.oefeningen(naam)});
    if (!bewaarExport(pad, kinderen, QDate::currentDate()))
        return meld(QStringLiteral("%1 kon niet geschreven worden").arg(pad));
    return 0;
}
