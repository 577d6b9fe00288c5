// The history file's tables: what a new file holds is what a renewal of a
// damaged one copies, column for column.
#include "VoortgangDatabase.h"
#include "VoortgangSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QStringList kolommenVan(const QSqlDatabase& db, const QString& tabel)
{
    QStringList kolommen;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabel))) {
        while (query.next())
            kolommen.append(query.value(1).toString());
    }
    return kolommen;
}

} // namespace

class VoortgangSchemaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aNewFileHoldsExactlyTheColumnsARenewalCopies();
};

void VoortgangSchemaTest::aNewFileHoldsExactlyTheColumnsARenewalCopies()
{
    QTemporaryDir map;
    {
        VoortgangDatabase nieuw(map.path(), VoortgangDatabase::Schijf::Lokaal);
        QCOMPARE(nieuw.open(), VoortgangDatabase::Opening::Klaar);
    }
    const QString verbinding = QStringLiteral("schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
        db.setDatabaseName(map.filePath(QStringLiteral("voortgang.sqlite")));
        QVERIFY(db.open());
        const QString scheiding = QStringLiteral(", ");
        QCOMPARE(kolommenVan(db, QStringLiteral("oefening")).join(scheiding),
                 VoortgangSchema::oefeningKolommen);
        QCOMPARE(kolommenVan(db, QStringLiteral("reeks")).join(scheiding),
                 VoortgangSchema::reeksKolommen);
        QSqlQuery versie(db);
        QVERIFY(versie.exec(QStringLiteral("PRAGMA user_version")) && versie.next());
        QCOMPARE(versie.value(0).toInt(), VoortgangSchema::versie);
        db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
}

QTEST_GUILESS_MAIN(VoortgangSchemaTest)
#include "tst_voortgangschema.moc"
