#pragma once

#include "Oefenverslag.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

// The history files other computers write into the same network home, read
// without ever writing them or their journals: each is copied whole into a
// private folder, checked, and read from the copy. A copy taken while the
// other computer was writing is taken again; a file that cannot be read, is
// not a plain file or is larger than a history grows is passed over, and
// remembered as such until it changes. Copies are read again only when a
// file has changed; new files only for a bounded time at each reading.
class AndereGeschiedenissen
{
public:
    AndereGeschiedenissen();
    ~AndereGeschiedenissen();
    AndereGeschiedenissen(const AndereGeschiedenissen&) = delete;
    AndereGeschiedenissen& operator=(const AndereGeschiedenissen&) = delete;

    // Every exercise of each file that could be read, in the file's order.
    QList<QList<Oefenverslag>> lees(const QStringList& bestanden);

    // One file's exercises; nothing where it cannot be read, an empty list
    // where it does not exist.
    std::optional<QList<Oefenverslag>> leesKopie(const QString& bestand);

private:
    struct Kopie {
        QByteArray kenmerk; // sizes, times and heads of the file and its journal
        std::optional<QList<Oefenverslag>> rijen; // nothing: unreadable as it stands
    };
    QHash<QString, Kopie> m_kopieen;
    std::unique_ptr<QTemporaryDir> m_werkMap;
};
