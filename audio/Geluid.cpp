#include "Geluid.h"

#include "ProgramFolders.h"

#include <QFile>

Geluid LaadGeluid(const QString& programFolder, const QString& name)
{
    QFile file(findFileIgnoringCase(programFolder + QStringLiteral("/Geluid"), name));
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
