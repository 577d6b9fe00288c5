#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The exercises straight from a history file, read only, bypassing
// everything the program's classes do: all of them, or one child's. -1 when
// the file cannot be read.
inline int rijenIn(const QString& bestand, const QString& naam = {})
{
    int aantal = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("telling"));
        db.setDatabaseName(bestand);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(naam.isNull()
                          ? QStringLiteral("SELECT count(*) FROM oefening")
                          : QStringLiteral("SELECT count(*) FROM oefening WHERE naam = ?"));
            if (!naam.isNull())
                q.addBindValue(naam);
            if (q.exec() && q.next())
                aantal = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("telling"));
    return aantal;
}
