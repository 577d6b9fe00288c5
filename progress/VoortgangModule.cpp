// The entry of the progress-window module.

#include "VoortgangModule.h"

#include "DialogService.h"
#include "VoortgangDatabase.h"
#include "frmVoortgang.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT int onthoudtal_voortgang()
{
    QtDialogService dialogs;
    VoortgangDatabase geschiedenis(VoortgangDatabase::standaardMap());
    geschiedenis.open();
    frmVoortgang voortgang(geschiedenis, dialogs);
    voortgang.show();
    return QApplication::exec();
}
