#pragma once

#include <QString>

// Where the program finds its files: the folder that holds the executable
// (Beeld, Data, Geluid) and the current working folder (the music).
class ProgramFolders {
public:
    ProgramFolders(QString programFolder, QString workingFolder);
    // The folders of the running program.
    static ProgramFolders ofRunningProgram();

    const QString& programFolder() const { return m_programFolder; }
    const QString& workingFolder() const { return m_workingFolder; }

    // <program folder>/<sub>/<name>, with the name matched without regard to
    // letter case when the exact name does not exist.
    QString programFile(const QString& sub, const QString& name) const;

private:
    QString m_programFolder;
    QString m_workingFolder;
};

// Finds a file in a folder by name, ignoring letter case; returns the path of
// the exact name when nothing matches.
QString findFileIgnoringCase(const QString& folder, const QString& name);
