#include "SystemSettings.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>

namespace
{

const QString program = QStringLiteral("onthoudtal");

// Every file QSettings may read for the system scope: the program's own and
// its maker's, in each folder of $XDG_CONFIG_DIRS and in Qt's own settings
// folder (/etc/xdg).
QStringList settingsFiles()
{
    QStringList folders = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"))
                              .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::SettingsPath) << QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString& folder : std::as_const(folders))
        files << folder + QLatin1Char('/') + program + QLatin1Char('/') + program +
                     QStringLiteral(".conf")
              << folder + QLatin1Char('/') + program + QStringLiteral(".conf");
    return files;
}

} // namespace

QString systemSetting(const QString& key)
{
    // QSettings reads its files the moment it is made: a named pipe in place
    // of one would hold the game before its first window. A link is
    // followed, as these folders are the administrator's.
    for (const QString& file : settingsFiles()) {
        const QFileInfo info(file);
        if (info.exists() && !info.isFile())
            return {};
    }
    // Never the user's own settings: what every account of the computer
    // shares is the administrator's to set.
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, program, program);
    return settings.value(key).toString().trimmed();
}

QString accountSetting(const QString& key)
{
    // QSettings reads the system's files under the account's own: an INI
    // reader on the account's file alone sees only what the account set.
    const QSettings eigen(QSettings::NativeFormat, QSettings::UserScope, program, program);
    return QSettings(eigen.fileName(), QSettings::IniFormat).value(key).toString().trimmed();
}
