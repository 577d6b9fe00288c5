/*
 * Builds paths below the program folder, and scans a directory for a name in other letter case
 * only when the exact one does not exist.
 */
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramFolders::ProgramFolders(QString programFolder, QString workingFolder)
    : m_programFolder(std::move(programFolder)), m_workingFolder(std::move(workingFolder))
{
}

ProgramFolders ProgramFolders::ofRunningProgram()
{
    return ProgramFolders(QCoreApplication::applicationDirPath(), QDir::currentPath());
}

QString ProgramFolders::programFile(const QString& sub, const QString& name) const
{
    return findFileIgnoringCase(m_programFolder + QLatin1Char('/') + sub, name);
}

QString findFileIgnoringCase(const QString& folder, const QString& name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    // A folder of this name is accepted too, while the scan below sees only files.
    if (QFileInfo::exists(exact))
        return exact;
    // Only the name is matched loosely; the folder must be spelled exactly.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return exact;
}
