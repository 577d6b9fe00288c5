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

// The JPEG decoder goes over the whole picture once for every scan, however
// few bytes the scan holds: 70,000 scans of 36 bytes on a 4000 x 4000 photo
// (7.9 MB) held the game for two minutes. A photo has one scan, a progressive
// one about ten. Every scan starts with the marker FF DA, which coded data
// never holds (an FF there is followed by 00), so counting the pair anywhere
// in the file bounds the scans the decoder can meet.
constexpr qsizetype mostJpegScans = 100;

bool hasFewScans(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArrayView("\xFF\xD8", 2)))
        return true;
    return bytes.count(QByteArrayView("\xFF\xDA", 2)) <= mostJpegScans;
}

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
    if (!hasFewScans(*bytes))
        return {};
    QBuffer buffer(&*bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Picture(reader.read());
}
