#include "SystemJournal.h"

#include <syslog.h>

void writeToSystemJournal(const QString& line)
{
    // "%s": the line may hold a name or a server's text with a percent sign.
    openlog("onthoudtal", LOG_PID, LOG_USER);
    syslog(LOG_WARNING, "%s", line.toUtf8().constData());
    closelog();
}
