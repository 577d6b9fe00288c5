#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a read does with a file that holds more than its cap.
enum class Overlong {
    Refuse,    // nothing is read: a file that large is not one of ours
    ReadStart, // the first bytes up to the cap are read
};

// Whether a symbolic link at the file's own name is followed. In a folder
// another account can write, a link is that account's choice of file.
enum class Links {
    Follow,
    Refuse,
};

// Reads one of the program's data files (pictures, help text, sounds, the
// score file). Only a plain file is read: opening a named pipe would wait for
// a writer on the only thread, and a device such as /dev/zero never ends.
// Nothing past maxBytes is ever read. Gives nothing when the file is missing,
// is not a plain file, cannot be read, or (Refuse) holds more than maxBytes.
std::optional<QByteArray> readDataFile(const QString& path, qint64 maxBytes,
                                       Overlong overlong = Overlong::Refuse,
                                       Links links = Links::Follow);

// What stands at a path, the link itself where there is one.
enum class PathKind {
    Missing,
    PlainFile,
    Other, // a link, pipe, device or folder, or a name that cannot be looked at
};
PathKind pathKind(const QString& path);

// Whose file replaceFile lays at the name.
enum class Ownership {
    // A file several accounts take turns writing (a shared score list): the
    // new file keeps the permission bits of a plain file it replaces.
    Shared,
    // A file the user asked for (an export): its permission bits come from
    // the umask alone, whatever stood there, and the name must hold it once
    // it is renamed there: another account that swapped something else in
    // makes the replacement fail.
    Own,
};

// Replaces the file at path with bytes: they go into a new file of this
// program's own beside it (`<name>.XXXXXX`, six letters or digits), flushed to
// the disk, which is then renamed over the name. Whatever stood at the name
// (a link included) is replaced, never written through; a reader sees the old
// file or the new one, never part of one. False, with no new file left, when
// any step fails.
bool replaceFile(const QString& path, const QByteArray& bytes,
                 Ownership ownership = Ownership::Shared);

// Lays a new file at path holding bytes, only where nothing stands there
// yet. The creation itself decides, on the file server too where the folder
// is on a network file system: of several programs, on one computer or on
// many, exactly one gets Laid. Nothing is ever opened through a link.
enum class Claim {
    Laid,
    Taken, // something already stands at the name
    Failed,
};
Claim layNewFile(const QString& path, const QByteArray& bytes);
