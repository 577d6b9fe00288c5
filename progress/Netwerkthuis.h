#pragma once

#include "Oefenverslag.h"
#include "Wismerken.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AndereGeschiedenissen;

// A data folder several computers share: this computer writes only its own
// folder under computers/, and reads the others' histories (and a file an
// older game left at the top) beside its own, leaving out what an erase mark
// of any of them covers.
class Netwerkthuis
{
public:
    // `dataMap` is the shared folder, `eigenMap` this computer's own in it.
    Netwerkthuis(QString dataMap, QString eigenMap);
    ~Netwerkthuis();
    Netwerkthuis(const Netwerkthuis&) = delete;
    Netwerkthuis& operator=(const Netwerkthuis&) = delete;

    // What this computer's own file holds, as far as it is open.
    struct EigenBestand {
        bool open = false;
        QString pad;
        std::function<QStringList()> namen;
        std::function<QList<Oefenverslag>(const QString&)> oefeningen;
    };

    // The names of every computer's history, in the window's order, and one
    // player's exercises in the order they were judged.
    QStringList namen(const EigenBestand& eigen);
    QList<Oefenverslag> oefeningen(const QString& naam, const EigenBestand& eigen);

    // Leaves a mark for the other computers' files. False where it could not
    // be written.
    bool legWismerk(const QString& naam) const;

    // Takes from this computer's own open file the rows any mark covers; a
    // file another program holds keeps them until the next opening (readers
    // go by the marks meanwhile).
    void pasWismerkenToe(QSqlDatabase db, const QStringList& eigenNamen);

private:
    QStringList wismerkMappen() const;
    QList<QList<Oefenverslag>> andereBestanden(const EigenBestand& eigen);
    // Every mark of every computer, each read once until its file changes.
    Wisgrenzen wisgrenzen();
    void laadGezien();

    struct GelezenMerk {
        QByteArray kenmerk; // size and time of its file
        std::optional<Wismerk> merk;
    };
    QHash<QString, GelezenMerk> m_merken;
    // Marks dated after the moment this computer first saw them count from
    // that moment: kept in its own folder, by the mark's file.
    QHash<QString, QDateTime> m_gezien;
    bool m_gezienGeladen = false;

    QString m_dataMap;
    QString m_eigenMap;
    std::unique_ptr<AndereGeschiedenissen> m_andere;
};
