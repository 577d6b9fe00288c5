#include "SchoolInstelling.h"

#include "SystemSettings.h"

SchoolInstelling SchoolInstelling::lees()
{
    SchoolInstelling instelling;
    instelling.server = systemSetting(QStringLiteral("School/Server"));
    // Only a value in the account's own file overrides the administrator's.
    instelling.klas = accountSetting(QStringLiteral("School/Klas"));
    if (instelling.klas.isEmpty())
        instelling.klas = systemSetting(QStringLiteral("School/Klas"));
    if (instelling.klas.isEmpty())
        instelling.klas = standaardKlas();
    return instelling;
}
