#include "SchoolInstelling.h"

#include "SystemSettings.h"

#include <QSettings>

SchoolInstelling SchoolInstelling::lees()
{
    SchoolInstelling instelling;
    instelling.server = systemSetting(QStringLiteral("School/Server"));
    const QSettings eigen(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("onthoudtal"), QStringLiteral("onthoudtal"));
    // QSettings reads the system's file under the account's own: only a value
    // in the account's own file overrides the administrator's.
    const QString eigenKlas = QSettings(eigen.fileName(), QSettings::IniFormat)
                                  .value(QStringLiteral("School/Klas"))
                                  .toString();
    instelling.klas = eigenKlas.trimmed();
    if (instelling.klas.isEmpty())
        instelling.klas = systemSetting(QStringLiteral("School/Klas"));
    if (instelling.klas.isEmpty())
        instelling.klas = standaardKlas();
    return instelling;
}
