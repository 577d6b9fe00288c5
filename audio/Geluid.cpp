#include "Geluid.h"

#include "DataFile.h"
#include "ProgramFolders.h"

namespace
{

// A sound effect lasts a second or two. This is over three minutes of CD
// sound: a larger file is no sound effect, and the screen would stand still
// for as long as it plays.
constexpr qint64 langsteGeluid = qint64(32) * 1024 * 1024;

} // namespace

Geluid LaadGeluid(const QString& programFolder, const QString& name)
{
    const QString path = findFileIgnoringCase(programFolder + QStringLiteral("/Geluid"), name);
    // Only a plain file is read: a pipe would hold the game still at every
    // reset, and a device such as /dev/zero would never end.
    return readDataFile(path, langsteGeluid).value_or(Geluid());
}
