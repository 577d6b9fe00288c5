#include "PictureLoader.h"

#include "ProgramFolders.h"
#include "WmfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

Picture FilePictureLoader::load(const QString& path)
{
    const QFileInfo requested(path);
    const QString actual = findFileIgnoringCase(requested.path(), requested.fileName());
    if (requested.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0) {
        QFile file(actual);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return readWindowsMetafile(file.readAll());
    }
    QImageReader reader(actual);
    reader.setDecideFormatFromContent(true);
    return Picture(reader.read());
}
