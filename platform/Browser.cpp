#include "Browser.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopBrowser::navigate(const QString& link, const QString& /*targetFrame*/)
{
    // The desktop always opens a web address in a window of its own, so the
    // target frame needs no handling here. TolerantMode keeps the link as
    // written: spaces in a mail subject are encoded only on the way out.
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}
