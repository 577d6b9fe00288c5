#include "PictureLoader.h"

#include "DataFile.h"
#include "ProgramFolders.h"
#include "WmfReader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace
{

// The game's pictures take a few hundred kilobytes and its metafile a few;
// a file many times that size is not one of them and is not read.
constexpr qint64 largestPicture = qint64(8) * 1024 * 1024;
constexpr qint64 largestMetafile = qint64(1) * 1024 * 1024;

} // namespace

Picture FilePictureLoader::load(const QString& path)
{
    const QFileInfo requested(path);
    const QString actual = findFileIgnoringCase(requested.path(), requested.fileName());
    const bool metafile =
        requested.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0;
    std::optional<QByteArray> bytes =
        readDataFile(actual, metafile ? largestMetafile : largestPicture);
    if (!bytes)
        return {};
    if (metafile)
        return readWindowsMetafile(*bytes);
    QBuffer buffer(&*bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Picture(reader.read());
}
