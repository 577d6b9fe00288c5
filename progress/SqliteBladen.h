#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rows a damaged SQLite file still holds on its table leaf pages, read by
// the file format SQLite documents (https://www.sqlite.org/fileformat.html),
// without the tree above them: a lost root page, interior page or header
// hides no leaf. Used only where SQLite itself can no longer reach them; the
// library Debian's games link holds no recovery of its own.
//
// Every cell of every page that reads as a table leaf is returned, of any
// table: the caller tells the tables apart by the shape of their records.
// Pages SQLite lists as free (where the header still tells) are left out, as
// their rows were deleted.
namespace SqliteBladen
{

struct Rij {
    qint64 sleutel = 0;   // the rowid
    QVariantList waarden; // NULL, qint64, double, QString or QByteArray
};

// Reads at most `maxRijen` rows. An empty list where the file cannot be
// mapped.
QList<Rij> lees(const QString& pad, qsizetype maxRijen);

} // namespace SqliteBladen
