// What a name or an answer can do to an exported file: the proposed file
// name, and CSV fields a spreadsheet would split or take for a formula.
#include "CsvExport.h"
#include "Exportnaam.h"

#include <QTest>

// Checks two pure text conversions, exportNaam and csvVeld, against tables of input and exact
// expected output. Qt Test runs each slot once for every row its _data partner adds, so a new case
// needs only a new row, with values in the order of the columns.
class ExportVeiligTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proposedFileNameIsSafe_data();
    void proposedFileNameIsSafe();
    void csvFieldIsGuardedAndQuoted_data();
    void csvFieldIsGuardedAndQuoted();
};

void ExportVeiligTest::proposedFileNameIsSafe_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("naam");
    QTest::newRow("plain") << "Lotte"
                           << "voortgang-Lotte.xlsx";
    QTest::newRow("a slash is no folder") << "Anna/Bel"
                                          << "voortgang-Anna_Bel.xlsx";
    // Each forbidden character gets its own underscore, so the quote and backslash after T give
    // two; the space and the ë stay.
    QTest::newRow("quote, backslash, colon") << QStringLiteral("Zo\u00EB \"T\"\\x:y")
                                             << QStringLiteral("voortgang-Zo\u00EB _T__x_y.xlsx");
    // The slashes turn into underscores, giving .._.._etc, and the leading dots go; dots further
    // on may stay.
    QTest::newRow("no way up") << "../../etc"
                               << "voortgang-_.._etc.xlsx";
    QTest::newRow("control characters") << "a\tb\nc"
                                        << "voortgang-a_b_c.xlsx";
    // Spaces and dots alone leave an empty name, so the fixed word kind stands in.
    QTest::newRow("nothing left") << " ..."
                                  << "voortgang-kind.xlsx";
    // The limit of 60 counts the child's part only, not the prefix or extension.
    QTest::newRow("long name cut")
        << QString(100, QLatin1Char('x'))
        << QStringLiteral("voortgang-") + QString(60, QLatin1Char('x')) + QStringLiteral(".xlsx");
}

void ExportVeiligTest::proposedFileNameIsSafe()
{
    QFETCH(QString, kind);
    QFETCH(QString, naam);
    QCOMPARE(exportNaam(kind, QStringLiteral("xlsx")), naam);
}

void ExportVeiligTest::csvFieldIsGuardedAndQuoted_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QByteArray>("veld");
    // The expected value needs its QByteArray: Qt Test stores a bare literal as a QString, which
    // would not match the column's type.
    QTest::newRow("plain") << "Lotte" << QByteArray("Lotte");
    QTest::newRow("= formula") << "=1+1" << QByteArray("'=1+1");
    QTest::newRow("+ formula") << "+31 6" << QByteArray("'+31 6");
    QTest::newRow("- formula") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("@ function") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    // The apostrophe goes inside the quotes, so it is the first character of the field's content.
    QTest::newRow("leading tab: guarded and quoted") << "\t=1" << QByteArray("\"'\t=1\"");
    QTest::newRow("leading CR: guarded and quoted") << "\r=1" << QByteArray("\"'\r=1\"");
    QTest::newRow("= inside is no formula") << "a=b" << QByteArray("a=b");
    QTest::newRow("semicolon") << "Jan;Piet" << QByteArray("\"Jan;Piet\"");
    QTest::newRow("tab inside") << "Jan\tPiet" << QByteArray("\"Jan\tPiet\"");
    QTest::newRow("comma and quote") << "Zo\"e, 2" << QByteArray("\"Zo\"\"e, 2\"");
    QTest::newRow("newline") << "a\nb" << QByteArray("\"a\nb\"");
}

void ExportVeiligTest::csvFieldIsGuardedAndQuoted()
{
    QFETCH(QString, tekst);
    QFETCH(QByteArray, veld);
    QCOMPARE(csvVeld(tekst), veld);
}

QTEST_GUILESS_MAIN(ExportVeiligTest)
#include "tst_exportveilig.moc"
