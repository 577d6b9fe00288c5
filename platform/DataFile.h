#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a read does with a file that holds more than its cap.
enum class Overlong {
    Refuse,    // nothing is read: a file that large is not one of ours
    ReadStart, // the first bytes up to the cap are read
};

// Reads one of the program's data files (pictures, help text, sounds, the
// score file). Only a plain file is read: opening a named pipe would wait for
// a writer on the only thread, and a device such as /dev/zero never ends.
// Nothing past maxBytes is ever read. Gives nothing when the file is missing,
// is not a plain file, cannot be read, or (Refuse) holds more than maxBytes.
std::optional<QByteArray> readDataFile(const QString& path, qint64 maxBytes,
                                       Overlong overlong = Overlong::Refuse);
