#include "SystemSettings.h"

#include <QSettings>

QString systemSetting(const QString& key)
{
    // Never the user's own settings: what every account of the computer
    // shares is the administrator's to set.
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
                             QStringLiteral("onthoudtal"), QStringLiteral("onthoudtal"));
    return settings.value(key).toString().trimmed();
}
