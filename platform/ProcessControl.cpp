#include "ProcessControl.h"

#include <QApplication>

void QtProcessControl::exitNow()
{
    // Leaving the event loop ends main(); the windows go with it, and no
    // screen's close handler runs.
    QApplication::exit(0);
}
