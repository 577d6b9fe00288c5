// The progress window, offscreen, on the hand-made history: its charts, the
// friendly word, the export and the erasing of a child's history.
#include "Kindkeuze.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"
#include "VoortgangGrafieken.h"
#include "VoortgangZijpaneel.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangsexport.h"
#include "frmReeks.h"
#include "frmVoortgang.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegendMarker>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <QXYSeries>
#include <utility>

using VoortgangFixture::om;

namespace
{

// Opens the database and stores Lotte's eleven exercises, then Zoë's two. The flag passed to
// schrijf is true for the exercise numbered 1 in its series. QCOMPARE and QVERIFY return from this
// helper alone when they fail, but Qt Test has recorded the failure by then and skips the test
// that init() was preparing.
void schrijfFixture(VoortgangDatabase& db)
{
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    for (const auto& lijst : {VoortgangFixture::lottes(), VoortgangFixture::zoes()})
        for (const Oefenverslag& v : lijst)
            QVERIFY(db.schrijf(v, v.volgnummer == 1));
}

// Every line of a chart by its name, with its points.
QMap<QString, QList<QPointF>> lijnen(QChartView* vak)
{
    // A QMap keeps its keys sorted, so keys() gives the names in alphabetical order, not in the
    // order the chart holds them. Two series of the same name would leave only the later one here.
    // The cast below is unchecked and needs line or scatter series, which both derive from
    // QXYSeries.
    QMap<QString, QList<QPointF>> uitkomst;
    for (QAbstractSeries* reeks : vak->chart()->series())
        uitkomst.insert(reeks->name(), static_cast<QXYSeries*>(reeks)->points());
    return uitkomst;
}

// The fields of a CSV file's rows as RFC 4180 reads them, with the
// semicolon of Dutch spreadsheets between them and a byte-order mark first.
QList<QStringList> csvRijen(const QByteArray& csv)
{
    // Starts with one empty row, so last() has a row to append to from the first field on.
    QList<QStringList> rijen(1);
    QString veld;
    // True between an opening and a closing quote, where semicolons and line ends are part of the
    // field.
    bool binnen = false;
    // Without the byte-order mark there are no rows at all, so a caller that counts rows fails at
    // once.
    if (!csv.startsWith("\xEF\xBB\xBF"))
        return {};
    // Skips the three bytes of the mark; otherwise they would become an invisible first character
    // of the first heading.
    const QString tekst = QString::fromUtf8(csv.mid(3));
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (binnen) {
            // A doubled quote inside a quoted field stands for one quote: "a""b" reads as a"b.
            // This has to be tried before the closing quote below, or the first of the pair would
            // end the field.
            if (c == QLatin1Char('"') && i + 1 < tekst.size() && tekst[i + 1] == QLatin1Char('"'))
                veld += tekst[++i];
            else if (c == QLatin1Char('"'))
                binnen = false;
            else
                veld += c;
        } else if (c == QLatin1Char('"')) {
            // The opening quote itself is not part of the field.
            binnen = true;
        } else if (c == QLatin1Char(';')) {
            // Moves the field into the row and leaves veld empty for the next one, so two
            // semicolons in a row give an empty field.
            rijen.last().append(std::exchange(veld, QString()));
        } else if (c == QLatin1Char('\r') && i + 1 < tekst.size() &&
                   tekst[i + 1] == QLatin1Char('\n')) {
            // Only CR and LF together end a row. A lone CR or LF falls through to the last branch
            // and stays in the field, and a pair inside quotes never gets here.
            rijen.last().append(std::exchange(veld, QString()));
            rijen.append(QStringList());
            // Steps over the LF, which would otherwise open the next row's first field.
            ++i;
        } else {
            veld += c;
        }
    }
    // The line end after the last row has opened one more row, which is dropped here. A last row
    // without its line end would lose its final field, as nothing appends veld after the loop, so
    // counting the fields of that row also checks how the file ends.
    if (rijen.last().isEmpty())
        rijen.removeLast();
    return rijen;
}

// A workbook as an independent reader (openpyxl) finds it.
QJsonArray leesWerkmap(const QString& pad)
{
    // Runs the script whose path the build gives in ONTHOUDTAL_WERKMAPLEZER and takes the JSON it
    // prints. The tests read that as an array with one object per sheet: "naam" is its name and
    // "rijen" its rows of cells, each cell an object with at least "type" and "waarde". Reading
    // the file with another library keeps an error in the writer from being hidden by the same
    // error in a reader.
    QProcess lezer;
    // Debian's own Python, which has Debian's openpyxl.
    lezer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONTHOUDTAL_WERKMAPLEZER), pad});
    // waitForFinished is also false when Python can't be started or takes longer than a minute.
    if (!lezer.waitForFinished(60000) || lezer.exitCode() != 0) {
        // Puts the script's own error in the test log, since the caller sees no more than an array
        // of the wrong size.
        qWarning() << lezer.readAllStandardError();
        return {};
    }
    // Output that is not JSON gives an empty array too, so the callers' check on the number of
    // sheets covers that case as well.
    return QJsonDocument::fromJson(lezer.readAllStandardOutput()).array();
}

// Reads a file whole, as raw bytes without any text conversion. A file that can't be opened reads
// as empty, which csvRijen turns into no rows.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot whose name ends in _data
// fills a table, and the slot of the same name without that ending runs once per row of it. The
// window's widgets are read directly, while its dialogs are answered from lists the test fills
// beforehand.
class VoortgangSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test knows init and cleanup by their names and runs them around each test, and around
    // each row of a test with data.
    void init();
    void cleanup();
    void childrenAreListedByName();
    void opensOnTheChildAskedForElseWhoPlayedLast();
    void kindOnTheCommandLineMatchesWithoutRegardToCase_data();
    void kindOnTheCommandLineMatchesWithoutRegardToCase();
    void longNameIsCutWithAnEllipsisAndWholeInItsTooltip();
    void seriesLeftEarlyIsMarkedApartNotAsATopResult();
    void spanChartShowsTheDaysItWasNotReachedAsTheWordsSay();
    void tooltipStaysWhileTheMouseStays();
    void savingSaysWhereTheFileWent();
    void chartsHoldTheHistorysPoints();
    void tablesBesideTheChartsTellLengthsAndWeeks();
    void seriesOpensFromItsPointOrFromTheListWithEnter();
    void overviewOfAllChildrenIsUnrankedAndOpensOne();
    void printingSendsTheReportPageThroughThePrintDialog();
    void childWithoutAFinishedSeriesGetsAFriendlyWord();
    void emptyHistoryGetsAFriendlyWordAndNothingToDo();
    void exportIsByteExact_data();
    void exportIsByteExact();
    void cancelledExportWritesNothing();
    void erasingAChildAsksFirstAndKeepsTheOthers();
    void unknownSpanIsNotPlottedButExplained();
    void spanIsShownPerFormPlayed();
    void hostileNamesStayPlainFitTheScreenAndSurviveBothExports_data();
    void hostileNamesStayPlainFitTheScreenAndSurviveBothExports();
    void workbookKeepsTypesForASpreadsheet();
    void childrenDifferingOnlyInCaseGetASheetEach();
    void escapeClosesAndUnusableButtonsLookIt();

private:
    // Gives the program folder for the test's files and the scripted dialogs. Declared before m_db
    // so that it also outlives it when the members are destroyed.
    std::unique_ptr<TestPlatform> m_platform;
    // The history of Lotte and Zoë. Tests that need other contents open a second database in a
    // folder of their own and leave this one alone.
    std::unique_ptr<VoortgangDatabase> m_db;
};

// Builds the platform and the filled database anew, so that what one test erases or scripts is not
// left in these objects for the next.
void VoortgangSchermTest::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_db = std::make_unique<VoortgangDatabase>(m_platform->programFolder() +
                                               QStringLiteral("/geschiedenis"));
    schrijfFixture(*m_db);
}

void VoortgangSchermTest::cleanup()
{
    // The database goes first, as its file lies under the platform's program folder.
    m_db.reset();
    m_platform.reset();
}

// Other tests build on this order: index 0 is Lotte and index 1 is Zoë.
void VoortgangSchermTest::childrenAreListedByName()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    QCOMPARE(scherm.cboKind->count(), 2);
    QCOMPARE(scherm.cboKind->itemText(0), VoortgangFixture::lotte);
    QCOMPARE(scherm.cboKind->itemText(1), VoortgangFixture::zoe);
}

void VoortgangSchermTest::opensOnTheChildAskedForElseWhoPlayedLast()
{
    // Lotte sorts first, Zoë played last (4 March against 3 March).
    frmVoortgang zelf(*m_db, m_platform->dialogs);
    // currentData holds the whole name, whereas the text of an item may have been cut to fit the
    // box.
    QCOMPARE(zelf.cboKind->currentData().toString(), VoortgangFixture::zoe);

    // The name to open on is matched without regard to case, and the data then gives the name as
    // it is stored.
    frmVoortgang lotte(*m_db, m_platform->dialogs, QStringLiteral("lOTTE"));
    QCOMPARE(lotte.cboKind->currentData().toString(), VoortgangFixture::lotte);
    // Checked before the loop, which would pass without looking at anything if the list were
    // empty.
    QVERIFY(!lotte.oefeningen().isEmpty());
    for (const Oefenverslag& v : lotte.oefeningen())
        QCOMPARE(v.naam, VoortgangFixture::lotte);

    // A name nobody has falls back to the child who played last, the same as when no name is
    // given.
    frmVoortgang onbekend(*m_db, m_platform->dialogs, QStringLiteral("Niemand"));
    QCOMPARE(onbekend.cboKind->currentData().toString(), VoortgangFixture::zoe);
}

// The table holds the children there are, the name typed, and the children that should be chosen,
// in the order of the list.
void VoortgangSchermTest::kindOnTheCommandLineMatchesWithoutRegardToCase_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("gekozen");
    const QStringList annas{QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Bram")};
    // An exact match wins alone, although ANNA differs from it only in case.
    QTest::newRow("as typed") << annas << QStringLiteral("Anna") << QStringList{"Anna"};
    // With no exact match, each name that is equal apart from case is chosen, so two children may
    // come back.
    QTest::newRow("another case: every one it may mean")
        << annas << QStringLiteral("anna") << QStringList{"ANNA", "Anna"};
    // The stored name starts with a capital and the typed one doesn't; the letter outside ASCII
    // must not get in the way of the match.
    QTest::newRow("lower case for capitals")
        << QStringList{"Zo\u00EB"} << QStringLiteral("zo\u00EB") << QStringList{"Zo\u00EB"};
    // A name that matches nobody gives an empty list. That has to stay different from the next
    // row, where giving no name means everyone.
    QTest::newRow("nobody") << annas << QStringLiteral("Noor") << QStringList();
    QTest::newRow("no name: everyone") << annas << QString() << annas;
}

void VoortgangSchermTest::kindOnTheCommandLineMatchesWithoutRegardToCase()
{
    QFETCH(QStringList, namen);
    QFETCH(QString, kind);
    QFETCH(QStringList, gekozen);
    // kiesKinderen is called directly, without a window. The lists are compared with their order,
    // not as sets.
    QCOMPARE(kiesKinderen(namen, kind), gekozen);
}

void VoortgangSchermTest::longNameIsCutWithAnEllipsisAndWholeInItsTooltip()
{
    const QString lang = QStringLiteral("Maximiliaan-Alexander van den Boogaard-Wijnstekers");
    // A database of its own, so that the long name is the only child in it and stands at index 0.
    VoortgangDatabase db(m_platform->programFolder() + QStringLiteral("/lang"));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    for (Oefenverslag v : VoortgangFixture::lottes()) {
        v.naam = lang;
        // The eleven exercises are Lotte's with the name alone replaced, which keeps finished
        // series in the history.
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    }
    frmVoortgang scherm(db, m_platform->dialogs);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    // The item's text itself is cut, not just its painting, so the whole name has to come from the
    // item's data, as checked below.
    const QString getoond = scherm.cboKind->itemText(0);
    QVERIFY2(getoond.endsWith(QChar(0x2026)), qPrintable(getoond));
    // Whole within the box, its arrow beside it.
    QVERIFY(scherm.cboKind->fontMetrics().horizontalAdvance(getoond) <
            scherm.cboKind->width() - 20);
    QCOMPARE(scherm.cboKind->currentData().toString(), lang);
    QCOMPARE(scherm.cboKind->itemData(0, Qt::ToolTipRole).toString(), lang);
    // The summary may shorten the name too, so no more than its first 20 of 50 characters are
    // compared.
    QVERIFY(scherm.lblSamenvatting->text().startsWith(lang.left(20)));
}

void VoortgangSchermTest::chartsHoldTheHistorysPoints()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    // Page 0 of the stack holds the charts; the page with the friendly word is lblBericht itself.
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
    QCOMPARE(scherm.lblSpan->text(), QStringLiteral("Cijferspan: 4 cijfers"));
    QVERIFY(scherm.lblSamenvatting->isVisible());
    QVERIFY(scherm.lblSamenvatting->text().startsWith(
        QStringLiteral("Lotte heeft 4 reeksen geoefend, samen 11 oefeningen.")));

    // Series in the order played, numbered as in the export: 1 and 2 on the
    // first day stand apart; 3 was left early and has no score.
    const auto scores = lijnen(scherm.chtScores);
    // Level and length together name a line, so play at another level or length gets a line of its
    // own.
    QCOMPARE(scores.keys(), (QStringList{QStringLiteral("niveau 1 (4 cijfers)"),
                                         QStringLiteral("niveau 2 (5 cijfers)")}));
    // The points are the series number and its score: series 1 gave 18 points and series 4 gave
    // 27.
    QCOMPARE(scores[QStringLiteral("niveau 1 (4 cijfers)")], (QList<QPointF>{{1, 18}, {4, 27}}));
    QCOMPARE(scores[QStringLiteral("niveau 2 (5 cijfers)")], (QList<QPointF>{{2, 0}}));

    // The share right of every finished series; series 3 stands apart.
    const auto juist = lijnen(scherm.chtJuist);
    // Series 1 had 2 of 3 right, so 200 / 3 percent, and series 4 had 3 of 3. QPointF compares its
    // coordinates with a small tolerance, so the fractions need not be equal to the last bit.
    QCOMPARE(juist[QStringLiteral("4 cijfers")], (QList<QPointF>{{1, 200.0 / 3}, {4, 100}}));
    QCOMPARE(juist[QStringLiteral("5 cijfers")], (QList<QPointF>{{2, 0}}));

    const auto plaatsen = lijnen(scherm.chtPlaatsen);
    // Series 1, 3 and 4 hold 3 + 2 + 3 = 8 tries at four digits. One was wrong, 5687 typed for
    // 5678, at places 3 and 4, so those places stand at 1 / 8 = 12.5 percent and the first two at
    // 0.
    QCOMPARE(plaatsen[QStringLiteral("4 cijfers")],
             (QList<QPointF>{{1, 0}, {2, 0}, {3, 12.5}, {4, 12.5}}));
    // Series 2 has three tries at five digits, so one error at a place is 100 / 3 percent and two
    // errors are 200 / 3.
    QCOMPARE(plaatsen[QStringLiteral("5 cijfers")],
             (QList<QPointF>{
                 {1, 100.0 / 3}, {2, 100.0 / 3}, {3, 200.0 / 3}, {4, 200.0 / 3}, {5, 200.0 / 3}}));

    // The first day had no span yet: it stands at the bottom.
    QCOMPARE(lijnen(scherm.chtSpan)[QStringLiteral("cijferspan")],
             (QList<QPointF>{{1, 0}, {2, 4}}));

    // Every axis leaves room past its first and last value for a whole marker.
    for (QChartView* vak :
         {scherm.chtScores, scherm.chtJuist, scherm.chtPlaatsen, scherm.chtSpan}) {
        for (QAbstractAxis* as : vak->chart()->axes()) {
            const auto* waarden = qobject_cast<QValueAxis*>(as);
            // A QCategoryAxis is a QValueAxis as well, so both casts succeed for it. An axis of
            // neither kind would leave both pointers null, and the two lines below need one of
            // them.
            const auto* categorieen = qobject_cast<QCategoryAxis*>(as);
            const qreal van = categorieen ? categorieen->min() : waarden->min();
            const qreal tot = categorieen ? categorieen->max() : waarden->max();
            for (QAbstractSeries* reeks : vak->chart()->series())
                for (const QPointF& punt : static_cast<QXYSeries*>(reeks)->points()) {
                    // A horizontal axis is held against the x of a point and a vertical one
                    // against its y.
                    const qreal waarde = as->orientation() == Qt::Horizontal ? punt.x() : punt.y();
                    // The comparison is strict: a share of 100 on an axis that ends at 100 fails,
                    // as half its marker would fall outside.
                    QVERIFY2(waarde > van && waarde < tot, qPrintable(vak->objectName()));
                }
        }
    }
    // The mouse on a point says which series and when.
    QCOMPARE(
        VoortgangGrafieken::reeksUitleg(
            Voortgangscijfers::reeksUitslagen(VoortgangFixture::lottes()).at(3)),
        QStringLiteral("Reeks 4, 3 maart 2026 om 9:42\n4 cijfers, 3 van de 3 goed, 27 punten"));

    // Drawn in the game's light yellow, titled in Dutch.
    QCOMPARE(scherm.chtScores->chart()->backgroundBrush().color(), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(scherm.chtPlaatsen->chart()->title(),
             QStringLiteral("Fouten per plaats in het nummer"));
}

namespace
{
// Reads a table row as the texts of its items. A cell needs an item for this, as item() is null
// where none was set; a widget laid over a cell is not read.
QStringList rij(const QTableWidget& tabel, int r)
{
    QStringList cellen;
    for (int k = 0; k < tabel.columnCount(); ++k)
        cellen << tabel.item(r, k)->text();
    return cellen;
}
} // namespace

void VoortgangSchermTest::tablesBesideTheChartsTellLengthsAndWeeks()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    // Fixes today, so that the weeks and the dates in the tables don't move with the computer's
    // clock.
    scherm.zetVandaag(QDate(2026, 3, 9));
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    // Beside the charts, in the same view.
    QVERIFY(scherm.tabZijpaneel->isVisible());
    // Both edges are mapped to the window first, since positions within different parents can't be
    // compared. The panel's left edge must lie at or past the chart's right edge.
    QVERIFY(scherm.tabZijpaneel->mapTo(&scherm, QPoint(0, 0)).x() >=
            scherm.chtJuist->mapTo(&scherm, QPoint(scherm.chtJuist->width(), 0)).x());

    const QTableWidget& cijfers = *scherm.tabZijpaneel->tblCijfers;
    QCOMPARE(cijfers.rowCount(), 2);
    // The share leaves out the older play: on 3 March all 5 tries at four digits were right, while
    // with those of 2 March it would be 7 of 8.
    QCOMPARE(rij(cijfers, 0), (QStringList{"4 cijfers", "100% (5 van 5)", "Klaar voor 5? ja"}));
    // The three tries at five digits date from 2 March, so the share says not practised, yet the
    // last column does count them: 3 done where 5 are needed.
    QCOMPARE(rij(cijfers, 1), (QStringList{"5 cijfers", "niet geoefend",
                                           "Klaar voor 6? nog niet: 3 keer geoefend, 5 nodig"}));
    QVERIFY(scherm.tabZijpaneel->lblKlaarRegel->text().contains(
        QStringLiteral("van de laatste 20 keer met dit aantal cijfers minstens 4 van de 5 goed")));

    const QTableWidget& weken = *scherm.tabZijpaneel->tblWeken;
    // Eight weeks are listed, newest first, though the child played in only two of them.
    QCOMPARE(weken.rowCount(), 8);
    // The weeks are blocks of seven days that end today, not calendar weeks: 9 March 2026 is a
    // Monday, and the block runs from 3 March up to and including that day.
    QCOMPARE(rij(weken, 0), (QStringList{"3 t/m 9 maart", "100% (5 van 5)", "5"}));
    // Series 1 with 2 of 3 right and series 2 with 0 of 3, both played on 2 March, make 2 of 6.
    QCOMPARE(rij(weken, 1), (QStringList{"24 februari t/m 2 maart", "33% (2 van 6)", "6"}));
    QCOMPARE(rij(weken, 2), (QStringList{"17 t/m 23 februari", "niet geoefend", "0"}));
}

void VoortgangSchermTest::seriesOpensFromItsPointOrFromTheListWithEnter()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QTableWidget& reeksen = *scherm.tabZijpaneel->tblReeksen;
    // Everything the tooltip of a point says, in a list the keyboard reaches.
    QCOMPARE(reeksen.rowCount(), 4);
    QCOMPARE(rij(reeksen, 2), (QStringList{"Reeks 3, 3 maart 2026 om 9:31",
                                           "4 cijfers, 2 van de 2 goed, vroeg gestopt"}));
    // Without this the Tab key would pass the list by, and the series could be opened with the
    // mouse alone.
    QVERIFY(reeksen.focusPolicy() & Qt::TabFocus);

    // The list's page has to be in front first, because a widget on a hidden page doesn't get the
    // keyboard focus.
    scherm.tabZijpaneel->setCurrentWidget(&reeksen);
    reeksen.setFocus();
    // Return works on the current cell, so the first row is made current before the key is sent.
    reeksen.setCurrentCell(0, 0);
    QTest::keyClick(&reeksen, Qt::Key_Return);
    // A QPointer becomes null when its window is destroyed, which is how the test sees further
    // down that this one has gone.
    QPointer<frmReeks> eerste = scherm.reeksVenster();
    QVERIFY(eerste != nullptr);
    QVERIFY(eerste->isVisible());
    QVERIFY(eerste->lblReeks->text().startsWith(QStringLiteral("Reeks 1, 2 maart 2026 om 16:02")));
    const QTableWidget& oefeningen = *eerste->tblOefeningen;
    QCOMPARE(oefeningen.rowCount(), 3);
    QCOMPARE(oefeningen.item(1, 0)->text(), QStringLiteral("5678"));
    // The item carries the answer and its faults in words, for a screen reader, which would not
    // learn them from bold and underline.
    QCOMPARE(oefeningen.item(1, 1)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("5687: fout op plaats 3 en 4"));
    // What is seen in this cell is a label laid over it. The two digits typed right stay plain and
    // the markup starts at the first wrong one, the third.
    const auto* antwoord = qobject_cast<QLabel*>(oefeningen.cellWidget(1, 1));
    QVERIFY(antwoord != nullptr);
    QCOMPARE(antwoord->textFormat(), Qt::RichText);
    QVERIFY(antwoord->text().startsWith(QStringLiteral("56<b><u>")));
    QCOMPARE(oefeningen.item(1, 2)->text(), QStringLiteral("3"));
    QCOMPARE(oefeningen.item(2, 3)->text(), QStringLiteral("11"));

    // A click on series 4's point opens it in place of the first.
    QXYSeries* vier = nullptr;
    for (QAbstractSeries* lijn : scherm.chtJuist->chart()->series())
        if (lijn->name() == QStringLiteral("4 cijfers"))
            vier = static_cast<QXYSeries*>(lijn);
    QVERIFY(vier != nullptr);
    // Sends the signal the chart gives on a click, with a spot a little beside the point at 4 and
    // 100, as a real mouse would hit it. The window therefore has to look for the nearest series
    // rather than an exact match.
    Q_EMIT vier->clicked(QPointF(4.1, 99));
    QVERIFY(scherm.reeksVenster() != nullptr);
    QVERIFY(scherm.reeksVenster()->lblReeks->text().startsWith(QStringLiteral("Reeks 4,")));
    // Waits while events are handled, so a window that is deleted a moment later still counts as
    // gone.
    QTRY_VERIFY(eerste == nullptr);
    QCOMPARE(scherm.reeksVenster()->tblOefeningen->rowCount(), 3);

    // Escape closes it again.
    QTest::keyClick(scherm.reeksVenster(), Qt::Key_Escape);
    QTRY_VERIFY(scherm.reeksVenster() == nullptr);
}

void VoortgangSchermTest::overviewOfAllChildrenIsUnrankedAndOpensOne()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    // Fixes today on the day after the last play, for figures that don't depend on the clock.
    scherm.zetVandaag(QDate(2026, 3, 5));
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QTableWidget& kinderen = *scherm.tabZijpaneel->tblKinderen;
    // In the list's order, though Zoë played last; the span as its chart says.
    QCOMPARE(kinderen.rowCount(), 2);
    // The four series had 2, 0, 2 and 3 right, so 7 of 11, which is 63.6 and rounds to 64 percent.
    QCOMPARE(rij(kinderen, 0),
             (QStringList{"Lotte", "3 maart 2026", "64% (7 van 11)", "4 cijfers"}));
    QCOMPARE(rij(kinderen, 1), (QStringList{VoortgangFixture::zoe, "4 maart 2026", "50% (1 van 2)",
                                            "nog niet bekend"}));
    // With sorting on, a click on a heading would rank the children by their results.
    QVERIFY(!kinderen.isSortingEnabled());

    scherm.tabZijpaneel->setCurrentWidget(&kinderen);
    kinderen.setFocus();
    // Row 1 is Zoë. Return on her row changes the child shown in the main window, where the same
    // key in the list of series opens a separate one.
    kinderen.setCurrentCell(1, 0);
    QTest::keyClick(&kinderen, Qt::Key_Return);
    QCOMPARE(scherm.cboKind->currentData().toString(), VoortgangFixture::zoe);
    QVERIFY(scherm.lblSamenvatting->text().contains(QStringLiteral("Tijger")));
    // The overview stays whole, whichever child is shown.
    QCOMPARE(kinderen.rowCount(), 2);
}

void VoortgangSchermTest::printingSendsTheReportPageThroughThePrintDialog()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    scherm.zetVandaag(QDate(2026, 3, 9));
    ScriptedDialogs& dialogs = m_platform->dialogs;
    QCOMPARE(scherm.cmdAfdrukken->text(), QStringLiteral("Afdrukken\u2026"));
    // The button's spoken name has to change along with its caption.
    QCOMPARE(scherm.cmdAfdrukken->accessibleName(), scherm.cmdAfdrukken->text());
    QVERIFY(scherm.cmdAfdrukken->isEnabled());

    // Cancelled: nothing printed, nothing said.
    dialogs.printFile = m_platform->programFolder() + QStringLiteral("/printer.pdf");
    // No answer has been scripted yet, which counts as a cancelled dialog. The output file is
    // already set, so a page printed anyway would be found by the check below.
    scherm.cmdAfdrukken->click();
    QCOMPARE(dialogs.printQuestions, QStringList{QStringLiteral("Voortgang afdrukken")});
    QVERIFY(!QFileInfo::exists(dialogs.printFile));
    QVERIFY(scherm.lblBewaard->text().isEmpty());

    // A printer chosen: the report's page of the child shown, one A4 page.
    dialogs.printAnswers = {true};
    scherm.cmdAfdrukken->click();
    QCOMPARE(scherm.lblBewaard->text(),
             QStringLiteral("Het rapport van Lotte is naar de printer gestuurd."));
    QVERIFY(dialogs.messages.isEmpty());
    QProcess info;
    // The printed page is inspected with pdfinfo and pdftotext, which must be on the search path;
    // if one is missing, waitForFinished is false and the test fails.
    info.start(QStringLiteral("pdfinfo"), {dialogs.printFile});
    QVERIFY(info.waitForFinished(60000));
    const QString pagina = QString::fromUtf8(info.readAllStandardOutput());
    // The pattern allows any number of spaces, as pdfinfo lines up its values in a column.
    QVERIFY2(pagina.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(pagina));
    QVERIFY2(pagina.contains(QStringLiteral("(A4)")), qPrintable(pagina));
    QProcess tekst;
    // The dash makes pdftotext write to its standard output instead of a file.
    tekst.start(QStringLiteral("pdftotext"), {dialogs.printFile, QStringLiteral("-")});
    QVERIFY(tekst.waitForFinished(60000));
    // Folds line breaks and repeated spaces into single spaces, so a heading that wraps on the
    // page is still found as one sentence.
    const QString woorden = QString::fromUtf8(tekst.readAllStandardOutput()).simplified();
    QVERIFY2(woorden.contains(QStringLiteral("Onthoudtal: hoe oefent Lotte?")),
             qPrintable(woorden));
    QVERIFY(woorden.contains(QStringLiteral("Gemaakt op 9 maart 2026")));
    // This word is in Zoë's summary, as the overview test shows, so finding it would mean that
    // another child's data is on Lotte's page.
    QVERIFY(!woorden.contains(QStringLiteral("Tijger")));
}

void VoortgangSchermTest::childWithoutAFinishedSeriesGetsAFriendlyWord()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    scherm.show();
    // Zoë has two exercises in a series she didn't finish, so there is a history but nothing for
    // the charts.
    scherm.cboKind->setCurrentIndex(1);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    QVERIFY(scherm.lblBericht->text().startsWith(VoortgangFixture::zoe +
                                                 QStringLiteral(" is goed begonnen!")));
    // What she did is still there to export or erase.
    QVERIFY(scherm.cmdExporteren->isEnabled() && scherm.cmdWissen->isEnabled());
    // Going back to Lotte has to bring the charts back, so the choice of page is made anew at each
    // change of child.
    scherm.cboKind->setCurrentIndex(0);
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
}

void VoortgangSchermTest::emptyHistoryGetsAFriendlyWordAndNothingToDo()
{
    // Opening where there is no history yet must succeed too, and leave a database without
    // children.
    VoortgangDatabase leeg(m_platform->programFolder() + QStringLiteral("/leeg"));
    QCOMPARE(leeg.open(), VoortgangDatabase::Opening::Klaar);
    frmVoortgang scherm(leeg, m_platform->dialogs);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    QVERIFY(scherm.lblBericht->text().startsWith(QStringLiteral("Hier is nog niets te zien.")));
    QVERIFY(!scherm.cboKind->isEnabled());
    // With no child to choose there is nothing to export or erase, so these are switched off,
    // unlike for a child who has begun.
    QVERIFY(!scherm.cmdExporteren->isEnabled() && !scherm.cmdWissen->isEnabled());
}

void VoortgangSchermTest::exportIsByteExact_data()
{
    // The index in the list of children, which is sorted by name: 0 is Lotte and 1 is Zoë.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("plain fields") << 0 << QStringLiteral("export-lotte.csv");
    QTest::newRow("quotes, comma, UTF-8 and a formula typed")
        << 1 << QStringLiteral("export-zoe.csv");
}

void VoortgangSchermTest::exportIsByteExact()
{
    QFETCH(int, kind);
    QFETCH(QString, verwacht);
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    scherm.cboKind->setCurrentIndex(kind);
    // The ending of the chosen file decides the format: .csv gives text here, and .xlsx gives a
    // workbook in the tests further down.
    const QString doel = m_platform->programFolder() + QStringLiteral("/uit.csv");
    m_platform->dialogs.saveAnswers = {doel};
    scherm.cmdExporteren->click();
    QCOMPARE(m_platform->dialogs.saveQuestions.size(), 1);
    // Compares the raw bytes, so the byte-order mark, the separators, the quoting and the line
    // ends all have to match the stored example. A deliberate change to the export needs a new
    // example file.
    QCOMPARE(lees(doel), lees(QStringLiteral(ONTHOUDTAL_FIXTURES "/") + verwacht));
    QVERIFY(m_platform->dialogs.messages.isEmpty());
}

void VoortgangSchermTest::cancelledExportWritesNothing()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    // With no file name scripted, the save dialog counts as cancelled: it was asked once and no
    // message follows.
    scherm.cmdExporteren->click();
    QCOMPARE(m_platform->dialogs.saveQuestions.size(), 1);
    QVERIFY(m_platform->dialogs.messages.isEmpty());
    // A folder that is not there is named in a warning.
    m_platform->dialogs.saveAnswers = {m_platform->programFolder() +
                                       QStringLiteral("/geen/map.csv")};
    scherm.cmdExporteren->click();
    QCOMPARE(m_platform->dialogs.titles(), QStringList{QStringLiteral("Voortgang bewaren")});
}

void VoortgangSchermTest::erasingAChildAsksFirstAndKeepsTheOthers()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    // The first click is answered with No, and the eleven exercises must still be there
    // afterwards.
    m_platform->dialogs.answers = {DialogService::Answer::No};
    scherm.cmdWissen->click();
    QCOMPARE(m_platform->dialogs.messages.size(), 1);
    // Copied out of the list, as the second click below may add to it.
    const auto vraag = m_platform->dialogs.messages[0];
    // Enter must never erase a history: No is the box's default.
    QCOMPARE(vraag.buttons, DialogService::Buttons::YesNoDefaultNo);
    QVERIFY(vraag.text.contains(VoortgangFixture::lotte));
    QCOMPARE(m_db->oefeningen(VoortgangFixture::lotte).size(), 11);

    m_platform->dialogs.answers = {DialogService::Answer::Yes};
    scherm.cmdWissen->click();
    QVERIFY(m_db->oefeningen(VoortgangFixture::lotte).isEmpty());
    QCOMPARE(m_db->oefeningen(VoortgangFixture::zoe).size(), 2);
    // The list is filled again after the erasing, and the window moves to the child who is left.
    QCOMPARE(scherm.cboKind->count(), 1);
    QCOMPARE(scherm.cboKind->currentText(), VoortgangFixture::zoe);
    // Gone from the file itself, not only from the tables.
    m_db->sluit();
    const QString pad = m_db->pad();
    QFile bestand(pad);
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QByteArray inhoud = bestand.readAll();
    // Deleted rows can leave their bytes behind in unused parts of a database file, where a query
    // doesn't find them but a search through the raw bytes does.
    QVERIFY(!inhoud.contains("Lotte"));
    QVERIFY(!QFile::exists(pad + QStringLiteral("-wal")) ||
            !lees(pad + QStringLiteral("-wal")).contains("Lotte"));
}

void VoortgangSchermTest::seriesLeftEarlyIsMarkedApartNotAsATopResult()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    // Series 3 was left after 2 right answers: not on the 4-digit line, but
    // a mark of its own, its count written beside it and named in the legend.
    QList<QScatterSeries*> apart;
    // The marks are told from the lines by their type: a scatter series against a line.
    for (QAbstractSeries* reeks : scherm.chtJuist->chart()->series())
        if (auto* punt = qobject_cast<QScatterSeries*>(reeks))
            apart << punt;
    QCOMPARE(apart.size(), 1);
    QCOMPARE(apart[0]->name(), QStringLiteral("vroeg gestopt"));
    // At x = 3 for series 3, and at 100 since both answers given were right.
    QCOMPARE(apart[0]->points(), (QList<QPointF>{{3, 100}}));
    QVERIFY(apart[0]->pointLabelsVisible());
    // The label is fixed text rather than a pattern for the point's value, so it gives the count
    // behind the 100 percent.
    QCOMPARE(apart[0]->pointLabelsFormat(), QStringLiteral("2 van 2"));
    // No fill: the mark is open, which sets it apart from a solid one.
    QCOMPARE(apart[0]->brush().style(), Qt::NoBrush);
    QVERIFY(scherm.chtJuist->chart()->legend()->markers(apart[0]).at(0)->isVisible());
    for (const QPointF& punt : lijnen(scherm.chtJuist).value(QStringLiteral("4 cijfers")))
        QVERIFY(punt.x() != 3);
}

void VoortgangSchermTest::spanChartShowsTheDaysItWasNotReachedAsTheWordsSay()
{
    // Ten right at four digits on 5 March (span 4), then 14 of the last 20
    // on 6 March: the span is lost again.
    VoortgangDatabase db(m_platform->programFolder() + QStringLiteral("/span"));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    // Ten right, then twenty with six wrong, at positions 8, 9, 13, 14, 18 and 19 of those twenty.
    // That leaves 14 of 20, or 70 percent, short of the 4 of 5 that the window's rule asks for.
    const QString patroon = QString(10, QLatin1Char('J')) + QStringLiteral("JJJJJJJFFJJJFFJJJFFJ");
    // Makes three series of ten, one exercise a minute. For i = 17 that is 6 March at 10:17,
    // series 2, exercise 8, and the letter F, so 1243 is typed for 1234.
    for (int i = 0; i < patroon.size(); ++i) {
        const QString nummer = QStringLiteral("1234");
        QVERIFY(db.schrijf(VoortgangFixture::oefening(
                               om(i < 10 ? 5 : 6, 10, i), QStringLiteral("Anna"), 1 + i / 10, 10,
                               i % 10 + 1, ReeksStand::Af, 1, nummer,
                               patroon[i] == QLatin1Char('J') ? nummer : QStringLiteral("1243"), 5,
                               0, 0),
                           i % 10 == 0));
    }
    frmVoortgang scherm(db, m_platform->dialogs);
    // The first number is the day of play, not the series: day 1 reaches 4, and day 2 stands at
    // the bottom although the child played.
    QCOMPARE(lijnen(scherm.chtSpan).value(QStringLiteral("cijferspan")),
             (QList<QPointF>{{1, 4}, {2, 0}}));
    QCOMPARE(scherm.chtSpan->chart()->title(),
             QStringLiteral("Cijferspan: 4 cijfers lukt nog niet altijd"));
    // The label opens with the same words as the chart's title, so that the two can't contradict
    // each other.
    QVERIFY(scherm.lblSpan->text().startsWith(scherm.chtSpan->chart()->title() + ':'));
    QVERIFY2(scherm.lblSamenvatting->text().contains(
                 QStringLiteral("4 cijfers lukt nog niet altijd: 14 van de laatste 20 goed")),
             qPrintable(scherm.lblSamenvatting->text()));
}

void VoortgangSchermTest::tooltipStaysWhileTheMouseStays()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs, VoortgangFixture::lotte);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QChartView* vak = scherm.chtScores;
    QChart* grafiek = vak->chart();
    QAbstractSeries* lijn = grafiek->series().at(0); // level 1: series 1 and 4
    // Goes from the values 4 and 27 to a place in the chart, then to the scene, and then to the
    // view's own pixels, so the spot stays right when the layout changes.
    const QPoint op = vak->mapFromScene(grafiek->mapToScene(grafiek->mapToPosition({4, 27}, lijn)));
    // The events go to the viewport, the inner widget that receives the mouse in a graphics view,
    // not to the view around it.
    QWidget* vlak = vak->viewport();
    QTest::mouseMove(vlak, op);
    // What Qt sends when the mouse rests on a widget.
    QHelpEvent rust(QEvent::ToolTip, op, vlak->mapToGlobal(op));
    QApplication::sendEvent(vlak, &rust);
    const QString uitleg = VoortgangGrafieken::reeksUitleg(
        Voortgangscijfers::reeksUitslagen(VoortgangFixture::lottes()).at(3));
    QTRY_VERIFY(QToolTip::isVisible());
    // A tip that closes or flickers away while the mouse lies still would be gone after this
    // second and a half.
    QTest::qWait(1500);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), uitleg);
    // Nothing beside a point: no tip.
    const QPoint leeg = op + QPoint(0, 60);
    QTest::mouseMove(vlak, leeg);
    QHelpEvent elders(QEvent::ToolTip, leeg, vlak->mapToGlobal(leeg));
    QApplication::sendEvent(vlak, &elders);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void VoortgangSchermTest::savingSaysWhereTheFileWent()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    const QString doel = m_platform->programFolder() + QStringLiteral("/uit.xlsx");
    m_platform->dialogs.saveAnswers = {doel};
    scherm.cmdExporteren->click();
    QVERIFY(QFileInfo::exists(doel));
    // Success is told in the window itself, with the whole path, and not in a box that has to be
    // clicked away.
    QCOMPARE(scherm.lblBewaard->text(), QStringLiteral("Bewaard: ") + doel);
    // A failed save says so in a box, and the old word goes.
    m_platform->dialogs.saveAnswers = {m_platform->programFolder() +
                                       QStringLiteral("/geen/map.csv")};
    scherm.cmdExporteren->click();
    QCOMPARE(m_platform->dialogs.messages.size(), 1);
    // Otherwise the path of the earlier export would stay in view and seem to belong to the save
    // that failed.
    QVERIFY(scherm.lblBewaard->text().isEmpty());
}

void VoortgangSchermTest::unknownSpanIsNotPlottedButExplained()
{
    // Lotte's first series alone: three tries at four digits, two right.
    VoortgangDatabase db(m_platform->programFolder() + QStringLiteral("/eerste"));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    for (const Oefenverslag& v : VoortgangFixture::lottes().mid(0, 3))
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    frmVoortgang scherm(db, m_platform->dialogs);
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
    // Five tries are needed before a span is given; with three done, two remain.
    QCOMPARE(scherm.lblSpan->text(),
             QStringLiteral("Cijferspan: nog niet bekend. 4 cijfers: 2 van de 3 goed, nog 2 keer "
                            "oefenen nodig"));
    // The day is on the chart, but at the bottom: the two right answers at four digits are no
    // ground for a point at 4 yet.
    QCOMPARE(lijnen(scherm.chtSpan).value(QStringLiteral("cijferspan")), (QList<QPointF>{{1, 0}}));
    QCOMPARE(scherm.chtSpan->chart()->title(), QStringLiteral("Cijferspan: nog niet bekend"));
}

void VoortgangSchermTest::spanIsShownPerFormPlayed()
{
    // Lotte's first series forwards, then the same series typed backwards.
    VoortgangDatabase db(m_platform->programFolder() + QStringLiteral("/vormen"));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    for (const Oefenverslag& v : VoortgangFixture::lottes().mid(0, 3))
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    for (Oefenverslag v : VoortgangFixture::lottes().mid(0, 3)) {
        // Moves the copy to a series number and a time of its own, so that it stands beside the
        // first series instead of mixing with it.
        v.reeks += 100;
        v.tijdstip = v.tijdstip.addSecs(3600);
        v.achterstevoren = true;
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    }
    frmVoortgang scherm(db, m_platform->dialogs);
    const QStringList regels = scherm.lblSpan->text().split(QLatin1Char('\n'));
    // One line for each form played. The forms are counted apart, so both say 2 of 3 and neither
    // says 4 of 6.
    QCOMPARE(regels.size(), 2);
    QVERIFY2(regels[0].startsWith(QStringLiteral("Cijferspan vooruit, gezien: nog niet bekend. 4 "
                                                 "cijfers: 2 van de 3 goed")),
             qPrintable(regels[0]));
    QVERIFY2(regels[1].startsWith(QStringLiteral("Cijferspan achterstevoren, gezien: nog niet "
                                                 "bekend. 4 cijfers: 2 van de 3 goed")),
             qPrintable(regels[1]));
}

void VoortgangSchermTest::hostileNamesStayPlainFitTheScreenAndSurviveBothExports_data()
{
    QTest::addColumn<QString>("naam");
    // A spreadsheet takes text that starts with =, +, - or @ for a formula. Such names therefore
    // come out of the CSV with an apostrophe in front, and the other names unchanged.
    QTest::addColumn<QString>("inCsv"); // the name as a spreadsheet reads it from the CSV
    QTest::newRow("markup") << "<b>x</b>"
                            << "<b>x</b>";
    // A W is among the widest letters, so this name pushes the window's width the hardest.
    QTest::newRow("100 characters")
        << QString(100, QLatin1Char('W')) << QString(100, QLatin1Char('W'));
    // A slash would split the proposed file name into a folder and a file, and Excel doesn't allow
    // one in a sheet name.
    QTest::newRow("slash") << "Anna/Bel"
                           << "Anna/Bel";
    // Holds the character that separates the fields, so it stays one field only if it is quoted.
    QTest::newRow("semicolon") << "Jan;Piet"
                               << "Jan;Piet";
    // Needs both measures at once: the apostrophe in front and its own quotes doubled.
    QTest::newRow("=") << "=HYPERLINK(\"x\")"
                       << "'=HYPERLINK(\"x\")";
    QTest::newRow("+") << "+31"
                       << "'+31";
    QTest::newRow("-") << "-Bo"
                       << "'-Bo";
    QTest::newRow("@") << "@Sam"
                       << "'@Sam";
}

void VoortgangSchermTest::hostileNamesStayPlainFitTheScreenAndSurviveBothExports()
{
    QFETCH(QString, naam);
    QFETCH(QString, inCsv);
    VoortgangDatabase db(m_platform->programFolder() + QStringLiteral("/namen"));
    QCOMPARE(db.open(), VoortgangDatabase::Opening::Klaar);
    // A series left early: the friendly word names the child, besides the
    // summary.
    for (Oefenverslag v : VoortgangFixture::lottes().mid(6, 2)) {
        // These are the exercises at 6 and 7, after the three of series 1 and the three of series
        // 2, so exactly the two of series 3.
        v.naam = naam;
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    }
    // A second, ordinary child after it must stay reachable.
    for (Oefenverslag v : VoortgangFixture::zoes())
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    frmVoortgang scherm(db, m_platform->dialogs, naam);
    QCOMPARE(scherm.cboKind->currentData().toString(), naam);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));

    // With plain text a name such as <b>x</b> is shown letter by letter instead of as a bold x.
    for (const QLabel* label : {scherm.lblSamenvatting, scherm.lblSpan, scherm.lblBericht})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    for (const QLabel* label : {scherm.lblSamenvatting, scherm.lblBericht}) {
        const QString getoond = label->text();
        // A name of more than 40 characters may be shortened in a sentence, so its first ten are
        // compared. A shorter one has to be there whole, with a space after it.
        QVERIFY2(getoond.startsWith(naam.size() > 40 ? naam.left(10) : naam + QLatin1Char(' ')),
                 qPrintable(getoond));
    }
    // The window fits a small laptop's screen, the buttons within it.
    QVERIFY2(scherm.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(scherm.minimumSizeHint().width())));
    QVERIFY(scherm.width() <= scherm.screen()->availableGeometry().width());
    QVERIFY(scherm.cmdSluiten->geometry().right() < scherm.width());

    // Proposed in the documents folder, under a name that is one file.
    const QString csv = m_platform->programFolder() + QStringLiteral("/uit.csv");
    const QString xlsx = m_platform->programFolder() + QStringLiteral("/uit.xlsx");
    // One file name for each of the two clicks below: first the CSV, then the workbook.
    m_platform->dialogs.saveAnswers = {csv, xlsx};
    scherm.cmdExporteren->click();
    scherm.cmdExporteren->click();
    QVERIFY(m_platform->dialogs.messages.isEmpty());
    const QString voorstel =
        m_platform->dialogs.saveQuestions.at(0).section(QStringLiteral(": "), 1);
    // section() above cuts off the dialog's title and keeps the rest as the proposed path. Its
    // folder must be the documents folder itself, which would not hold if the slash in a name had
    // made a folder below it.
    QCOMPARE(QFileInfo(voorstel).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(QFileInfo(voorstel).fileName().startsWith(QStringLiteral("voortgang-")));
    QVERIFY(QFileInfo(voorstel).fileName().endsWith(QStringLiteral(".xlsx")));

    const QList<QStringList> rijen = csvRijen(lees(csv));
    // The header and the two exercises of the child shown; the second child is not in the file.
    QCOMPARE(rijen.size(), 3);
    for (const QStringList& rij : rijen)
        QCOMPARE(rij.size(), 15);
    // Column 1 holds the name, after the time in column 0.
    QCOMPARE(rijen[1][1], inCsv);

    const QJsonArray boek = leesWerkmap(xlsx);
    // The summary and one sheet for the child shown.
    QCOMPARE(boek.size(), 2);
    const QJsonObject samenvatting = boek[0].toObject();
    QCOMPARE(samenvatting[QStringLiteral("naam")].toString(), QStringLiteral("Samenvatting"));
    const QJsonObject kindCel =
        samenvatting[QStringLiteral("rijen")].toArray()[1].toArray()[0].toObject();
    // The type s is text; openpyxl gives f for a formula. A workbook stores the type with the
    // cell, so the name needs no apostrophe here and is compared as it was typed.
    QCOMPARE(kindCel[QStringLiteral("type")].toString(), QStringLiteral("s"));
    QCOMPARE(kindCel[QStringLiteral("waarde")].toString(), naam);
    const QJsonObject naamCel =
        boek[1].toObject()[QStringLiteral("rijen")].toArray()[1].toArray()[1].toObject();
    QCOMPARE(naamCel[QStringLiteral("type")].toString(), QStringLiteral("s"));
    QCOMPARE(naamCel[QStringLiteral("waarde")].toString(), naam);
}

void VoortgangSchermTest::workbookKeepsTypesForASpreadsheet()
{
    QList<KindGeschiedenis> kinderen{{VoortgangFixture::lotte, VoortgangFixture::lottes()},
                                     {VoortgangFixture::zoe, VoortgangFixture::zoes()}};
    // A number with a leading zero, typed back with it.
    kinderen[1].oefeningen[0].nummer = QStringLiteral("012345");
    kinderen[1].oefeningen[0].antwoord = QStringLiteral("012345");
    const QString pad = m_platform->programFolder() + QStringLiteral("/alles.xlsx");
    QVERIFY(bewaarExport(pad, kinderen, QDate(2026, 3, 9)));
    const QJsonArray boek = leesWerkmap(pad);
    QCOMPARE(boek.size(), 3);
    QStringList bladen;
    for (const QJsonValue& blad : boek)
        bladen << blad.toObject()[QStringLiteral("naam")].toString();
    // Sheet names may not hold a quote-free comma? They may; they may not be
    // longer than 31 characters or hold []:*?/\.
    QCOMPARE(bladen, (QStringList{QStringLiteral("Samenvatting"), VoortgangFixture::lotte,
                                  VoortgangFixture::zoe}));

    // Sheet, row and column count from 0. Row 0 is the header, so row 1 is the first exercise or,
    // on the summary, the first child.
    const auto cel = [&](int blad, int rij, int kolom) {
        return boek[blad]
            .toObject()[QStringLiteral("rijen")]
            .toArray()[rij]
            .toArray()[kolom]
            .toObject();
    };
    const auto soort = [&](int blad, int rij, int kolom) {
        return cel(blad, rij, kolom)[QStringLiteral("type")].toString();
    };
    // Printed across A4 pages, every column on them, the header on each;
    // the summary on one page.
    for (int blad = 0; blad < 3; ++blad) {
        const QJsonObject afdruk = boek[blad].toObject()[QStringLiteral("afdruk")].toObject();
        QCOMPARE(afdruk[QStringLiteral("stand")].toString(), QStringLiteral("landscape"));
        // The format's code for A4. Going through a variant accepts it from the reader as a number
        // or as text.
        QCOMPARE(afdruk[QStringLiteral("papier")].toVariant().toString(), QStringLiteral("9"));
        QVERIFY(afdruk[QStringLiteral("passend")].toBool());
        // Left out of the file where it is the format's own default, 1.
        const auto pagina = [&](const char* sleutel) {
            const QJsonValue waarde = afdruk[QLatin1String(sleutel)];
            // A null from the reader stands for the default, while a written 0 stays 0 and means
            // no limit on the number of pages.
            return waarde.isNull() ? 1 : waarde.toVariant().toInt();
        };
        QCOMPARE(pagina("breed"), 1);
        // The sheets of the children may run on over as many pages as they need; the summary has
        // to fit on one.
        QCOMPARE(pagina("hoog"), blad == 0 ? 1 : 0);
        QCOMPARE(afdruk[QStringLiteral("kop")].toString(), QStringLiteral("$1:$1"));
    }
    // The header stays in sight and is bold.
    for (int blad = 0; blad < 3; ++blad) {
        // Freezing at A2 keeps what is above that cell, row 1, in place while the rest scrolls.
        QCOMPARE(boek[blad].toObject()[QStringLiteral("bevroren")].toString(),
                 QStringLiteral("A2"));
        QVERIFY(cel(blad, 0, 0)[QStringLiteral("vet")].toBool());
        QVERIFY(!boek[blad].toObject()[QStringLiteral("breedtes")].toObject().isEmpty());
    }
    // Lotte's sheet: a real date-time, numbers as numbers, texts as text.
    QCOMPARE(soort(1, 1, 0), QStringLiteral("d"));
    QCOMPARE(cel(1, 1, 0)[QStringLiteral("waarde")].toString(),
             QStringLiteral("2026-03-02T16:00:00"));
    // One letter per column, from 0 to 14: d is a date, s text and n a number. The number shown
    // and the answer, columns 8 and 9, are text so that a leading zero survives.
    const QString typen = QStringLiteral("dsnnsnnnsssnnns");
    for (int kolom = 0; kolom < typen.size(); ++kolom)
        QCOMPARE(soort(1, 1, kolom), QString(typen[kolom]));
    // The form in words, the game's own as well.
    QCOMPARE(cel(1, 0, 14)[QStringLiteral("waarde")].toString(), QStringLiteral("Vorm"));
    QCOMPARE(cel(1, 1, 14)[QStringLiteral("waarde")].toString(), QStringLiteral("vast"));
    QCOMPARE(cel(2, 2, 14)[QStringLiteral("waarde")].toString(),
             QStringLiteral("vanzelf, achterstevoren"));
    // Row 11 is Lotte's last exercise, in series 4, and column 13 holds the 27 points that the
    // chart of scores shows for it.
    QCOMPARE(cel(1, 11, 13)[QStringLiteral("waarde")].toDouble(), 27.0);
    // Series numbered 1, 2, ... in the order played, as the window numbers them.
    QList<int> reeksen;
    for (int rij = 1; rij <= 11; ++rij)
        reeksen << cel(1, rij, 2)[QStringLiteral("waarde")].toInt();
    QCOMPARE(reeksen, (QList<int>{1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4}));
    // The empty answer of a time-out is an empty cell.
    QCOMPARE(cel(1, 5, 9)[QStringLiteral("waarde")].toString(), QString());
    // Zoë's sheet: the leading zero kept, the formula typed kept as text.
    QCOMPARE(cel(2, 1, 8)[QStringLiteral("waarde")].toString(), QStringLiteral("012345"));
    QCOMPARE(cel(2, 1, 9)[QStringLiteral("waarde")].toString(), QStringLiteral("012345"));
    // A formula would have type f, and a spreadsheet would then show 2 instead of what the child
    // typed.
    QCOMPARE(soort(2, 2, 9), QStringLiteral("s"));
    QCOMPARE(cel(2, 2, 9)[QStringLiteral("waarde")].toString(), QStringLiteral("=1+1"));
    // The summary: per child its figures and the sentence of the window.
    QCOMPARE(cel(0, 1, 0)[QStringLiteral("waarde")].toString(), VoortgangFixture::lotte);
    QCOMPARE(cel(0, 1, 1)[QStringLiteral("waarde")].toDouble(), 4.0);
    QCOMPARE(cel(0, 1, 2)[QStringLiteral("waarde")].toDouble(), 11.0);
    // Stored as the bare fraction 7 / 11, with the percent sign coming from the cell's format, so
    // a spreadsheet can still calculate with it.
    QCOMPARE(cel(0, 1, 3)[QStringLiteral("waarde")].toDouble(), 7.0 / 11);
    QCOMPARE(cel(0, 1, 3)[QStringLiteral("opmaak")].toString(), QStringLiteral("0%"));
    QCOMPARE(cel(0, 1, 5)[QStringLiteral("waarde")].toDouble(), 4.0);
    QVERIFY(cel(0, 1, 6)[QStringLiteral("waarde")].toString().contains(
        QStringLiteral("vooral in de laatste twee cijfers")));
}

void VoortgangSchermTest::childrenDifferingOnlyInCaseGetASheetEach()
{
    QList<KindGeschiedenis> kinderen{{QStringLiteral("anna"), VoortgangFixture::lottes()},
                                     {QStringLiteral("Anna"), VoortgangFixture::zoes()}};
    const QString pad = m_platform->programFolder() + QStringLiteral("/annas.xlsx");
    QVERIFY(bewaarExport(pad, kinderen, QDate(2026, 3, 9)));
    const QJsonArray boek = leesWerkmap(pad);
    QCOMPARE(boek.size(), 3);
    QCOMPARE(boek[1].toObject()[QStringLiteral("naam")].toString(), QStringLiteral("anna"));
    // Excel compares sheet names without regard to case, so anna and Anna would clash in one
    // workbook. The later of the two gets a number behind it.
    QCOMPARE(boek[2].toObject()[QStringLiteral("naam")].toString(), QStringLiteral("Anna (2)"));
    // Eleven exercises and the header; the other sheet has two and the header. The renamed sheet
    // thus still holds its own child's rows.
    QCOMPARE(boek[1].toObject()[QStringLiteral("rijen")].toArray().size(), 12);
    QCOMPARE(boek[2].toObject()[QStringLiteral("rijen")].toArray().size(), 3);
}

void VoortgangSchermTest::escapeClosesAndUnusableButtonsLookIt()
{
    VoortgangDatabase leeg(m_platform->programFolder() + QStringLiteral("/leeg"));
    QCOMPARE(leeg.open(), VoortgangDatabase::Opening::Klaar);
    frmVoortgang scherm(leeg, m_platform->dialogs);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QVERIFY(!scherm.cmdWissen->isEnabled());
    // Takes one pixel near the button's top left corner, to read its background rather than its
    // caption.
    const QColor uit = scherm.cmdWissen->grab().toImage().pixelColor(6, 6);
    // Switched on by hand, with no child to erase, just to compare the two looks of the same
    // button.
    scherm.cmdWissen->setEnabled(true);
    const QColor aan = scherm.cmdWissen->grab().toImage().pixelColor(6, 6);
    QCOMPARE(aan, QColor(0xFF, 0xFF, 0xC0));
    // Saturation runs from 0 to 255, so below 20 is close to grey, whatever its brightness.
    QVERIFY2(uit.saturation() < 20, qPrintable(uit.name()));

    QTest::keyClick(&scherm, Qt::Key_Escape);
    QVERIFY(!scherm.isVisible());
}

// Makes the application object and runs the tests. The include after it brings in the code Qt's
// moc generates for the class, needed here because a Q_OBJECT class defined in a .cpp file has no
// header to generate it from.
QTEST_MAIN(VoortgangSchermTest)
#include "tst_voortgangscherm.moc"
