#include "Geluid.h"

#include "ProgramFolders.h"

#include <QFile>
#include <QFileInfo>

Geluid LaadGeluid(const QString& programFolder, const QString& name)
{
    const QString path = findFileIgnoringCase(programFolder + QStringLiteral("/Geluid"), name);
    // Only a plain file is read: a pipe would hold the game still at every
    // reset, and a device such as /dev/zero would never end.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Geluid sound;
    char block[1024];
    for (;;) {
        const qint64 read = file.read(block, sizeof block);
        if (read < 0)
            return {};
        if (read == 0)
            break;
        sound.append(block, static_cast<qsizetype>(read));
    }
    return sound;
}
