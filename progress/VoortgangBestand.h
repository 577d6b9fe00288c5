#pragma once

// Small facts of the history file that opening it and repairing it share.

#include <QFileInfo>
#include <QSqlError>
#include <QString>

namespace VoortgangBestand
{

inline const QString naam = QStringLiteral("voortgang.sqlite");

// A lock held by another program must not hold up the answer check: a write
// that cannot have the file at once is kept for later instead.
inline const QString gewoneOpties = QStringLiteral("QSQLITE_BUSY_TIMEOUT=50");

// SQLite's primary result codes that matter here.
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;

inline int foutCode(const QSqlError& fout)
{
    // Extended result codes carry the primary code in their low byte.
    bool ok = false;
    const int code = fout.nativeErrorCode().toInt(&ok);
    if (ok)
        return code & 0xFF;
    return fout.type() == QSqlError::NoError ? 0 : -1;
}

inline bool isBezet(int code)
{
    return code == sqliteBusy || code == sqliteLocked;
}

// Without following a link: what lies at the name itself.
enum class Soort { Niets, GewoonBestand, Anders };

inline Soort soortOp(const QString& pad)
{
    const QFileInfo info(pad);
    if (info.isSymLink())
        return Soort::Anders;
    if (!info.exists())
        return Soort::Niets;
    return info.isFile() ? Soort::GewoonBestand : Soort::Anders;
}

} // namespace VoortgangBestand
