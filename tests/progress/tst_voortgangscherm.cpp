// The progress window, offscreen, on the hand-made history: its charts, the
// friendly word, the export and the erasing of a child's history.
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"
#include "VoortgangGrafieken.h"
#include "Voortgangsexport.h"
#include "frmVoortgang.h"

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
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>
#include <utility>

using VoortgangFixture::om;

namespace
{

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
    QMap<QString, QList<QPointF>> uitkomst;
    for (QAbstractSeries* reeks : vak->chart()->series())
        uitkomst.insert(reeks->name(), static_cast<QXYSeries*>(reeks)->points());
    return uitkomst;
}

// The fields of a CSV file's rows as RFC 4180 reads them.
QList<QStringList> csvRijen(const QByteArray& csv)
{
    QList<QStringList> rijen(1);
    QString veld;
    bool binnen = false;
    const QString tekst = QString::fromUtf8(csv);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (binnen) {
            if (c == QLatin1Char('"') && i + 1 < tekst.size() && tekst[i + 1] == QLatin1Char('"'))
                veld += tekst[++i];
            else if (c == QLatin1Char('"'))
                binnen = false;
            else
                veld += c;
        } else if (c == QLatin1Char('"')) {
            binnen = true;
        } else if (c == QLatin1Char(',')) {
            rijen.last().append(std::exchange(veld, QString()));
        } else if (c == QLatin1Char('\r') && i + 1 < tekst.size() &&
                   tekst[i + 1] == QLatin1Char('\n')) {
            rijen.last().append(std::exchange(veld, QString()));
            rijen.append(QStringList());
            ++i;
        } else {
            veld += c;
        }
    }
    if (rijen.last().isEmpty())
        rijen.removeLast();
    return rijen;
}

// A workbook as an independent reader (openpyxl) finds it.
QJsonArray leesWerkmap(const QString& pad)
{
    QProcess lezer;
    // Debian's own Python, which has Debian's openpyxl.
    lezer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONTHOUDTAL_WERKMAPLEZER), pad});
    if (!lezer.waitForFinished(60000) || lezer.exitCode() != 0) {
        qWarning() << lezer.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(lezer.readAllStandardOutput()).array();
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class VoortgangSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void childrenAreListedByName();
    void opensOnTheChildAskedForElseTheFirst();
    void chartsHoldTheHistorysPoints();
    void childWithoutAFinishedSeriesGetsAFriendlyWord();
    void emptyHistoryGetsAFriendlyWordAndNothingToDo();
    void exportIsByteExact_data();
    void exportIsByteExact();
    void cancelledExportWritesNothing();
    void erasingAChildAsksFirstAndKeepsTheOthers();
    void unknownSpanIsNotPlottedButExplained();
    void hostileNamesStayPlainFitTheScreenAndSurviveBothExports_data();
    void hostileNamesStayPlainFitTheScreenAndSurviveBothExports();
    void workbookKeepsTypesForASpreadsheet();
    void escapeClosesAndUnusableButtonsLookIt();

private:
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<VoortgangDatabase> m_db;
};

void VoortgangSchermTest::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_db = std::make_unique<VoortgangDatabase>(m_platform->programFolder() +
                                               QStringLiteral("/geschiedenis"));
    schrijfFixture(*m_db);
}

void VoortgangSchermTest::cleanup()
{
    m_db.reset();
    m_platform.reset();
}

void VoortgangSchermTest::childrenAreListedByName()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    QCOMPARE(scherm.cboKind->count(), 2);
    QCOMPARE(scherm.cboKind->itemText(0), VoortgangFixture::lotte);
    QCOMPARE(scherm.cboKind->itemText(1), VoortgangFixture::zoe);
    QCOMPARE(scherm.cboKind->currentText(), VoortgangFixture::lotte);
}

void VoortgangSchermTest::opensOnTheChildAskedForElseTheFirst()
{
    frmVoortgang zoe(*m_db, m_platform->dialogs, VoortgangFixture::zoe);
    QCOMPARE(zoe.cboKind->currentText(), VoortgangFixture::zoe);
    QVERIFY(!zoe.oefeningen().isEmpty());
    for (const Oefenverslag& v : zoe.oefeningen())
        QCOMPARE(v.naam, VoortgangFixture::zoe);

    frmVoortgang onbekend(*m_db, m_platform->dialogs, QStringLiteral("Niemand"));
    QCOMPARE(onbekend.cboKind->currentText(), VoortgangFixture::lotte);
}

void VoortgangSchermTest::chartsHoldTheHistorysPoints()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
    QCOMPARE(scherm.lblSpan->text(), QStringLiteral("Cijferspan: 4 cijfers"));
    QVERIFY(scherm.lblSamenvatting->isVisible());
    QVERIFY(scherm.lblSamenvatting->text().startsWith(
        QStringLiteral("Lotte heeft 4 reeksen geoefend, samen 11 oefeningen.")));

    // Series in the order played, numbered as in the export: 1 and 2 on the
    // first day stand apart; 3 was left early and has no score.
    const auto scores = lijnen(scherm.chtScores);
    QCOMPARE(scores.keys(), (QStringList{QStringLiteral("niveau 1 (4 cijfers)"),
                                         QStringLiteral("niveau 2 (5 cijfers)")}));
    QCOMPARE(scores[QStringLiteral("niveau 1 (4 cijfers)")], (QList<QPointF>{{1, 18}, {4, 27}}));
    QCOMPARE(scores[QStringLiteral("niveau 2 (5 cijfers)")], (QList<QPointF>{{2, 0}}));

    // The share right of every series, finished or not.
    const auto juist = lijnen(scherm.chtJuist);
    QCOMPARE(juist[QStringLiteral("4 cijfers")],
             (QList<QPointF>{{1, 200.0 / 3}, {3, 100}, {4, 100}}));
    QCOMPARE(juist[QStringLiteral("5 cijfers")], (QList<QPointF>{{2, 0}}));

    const auto plaatsen = lijnen(scherm.chtPlaatsen);
    QCOMPARE(plaatsen[QStringLiteral("4 cijfers")],
             (QList<QPointF>{{1, 0}, {2, 0}, {3, 12.5}, {4, 12.5}}));
    QCOMPARE(plaatsen[QStringLiteral("5 cijfers")],
             (QList<QPointF>{
                 {1, 100.0 / 3}, {2, 100.0 / 3}, {3, 200.0 / 3}, {4, 200.0 / 3}, {5, 200.0 / 3}}));

    // The first day had no span yet: nothing is plotted for it.
    QCOMPARE(lijnen(scherm.chtSpan)[QStringLiteral("cijferspan")], (QList<QPointF>{{2, 4}}));

    // Every axis leaves room past its first and last value for a whole marker.
    for (QChartView* vak :
         {scherm.chtScores, scherm.chtJuist, scherm.chtPlaatsen, scherm.chtSpan}) {
        for (QAbstractAxis* as : vak->chart()->axes()) {
            const auto* waarden = qobject_cast<QValueAxis*>(as);
            const auto* categorieen = qobject_cast<QCategoryAxis*>(as);
            const qreal van = categorieen ? categorieen->min() : waarden->min();
            const qreal tot = categorieen ? categorieen->max() : waarden->max();
            for (QAbstractSeries* reeks : vak->chart()->series())
                for (const QPointF& punt : static_cast<QXYSeries*>(reeks)->points()) {
                    const qreal waarde = as->orientation() == Qt::Horizontal ? punt.x() : punt.y();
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

void VoortgangSchermTest::childWithoutAFinishedSeriesGetsAFriendlyWord()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    scherm.show();
    scherm.cboKind->setCurrentIndex(1);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    QVERIFY(scherm.lblBericht->text().startsWith(VoortgangFixture::zoe +
                                                 QStringLiteral(" is goed begonnen!")));
    // What she did is still there to export or erase.
    QVERIFY(scherm.cmdExporteren->isEnabled() && scherm.cmdWissen->isEnabled());
    scherm.cboKind->setCurrentIndex(0);
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
}

void VoortgangSchermTest::emptyHistoryGetsAFriendlyWordAndNothingToDo()
{
    VoortgangDatabase leeg(m_platform->programFolder() + QStringLiteral("/leeg"));
    QCOMPARE(leeg.open(), VoortgangDatabase::Opening::Klaar);
    frmVoortgang scherm(leeg, m_platform->dialogs);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    QVERIFY(scherm.lblBericht->text().startsWith(QStringLiteral("Hier is nog niets te zien.")));
    QVERIFY(!scherm.cboKind->isEnabled());
    QVERIFY(!scherm.cmdExporteren->isEnabled() && !scherm.cmdWissen->isEnabled());
}

void VoortgangSchermTest::exportIsByteExact_data()
{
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
    const QString doel = m_platform->programFolder() + QStringLiteral("/uit.csv");
    m_platform->dialogs.saveAnswers = {doel};
    scherm.cmdExporteren->click();
    QCOMPARE(m_platform->dialogs.saveQuestions.size(), 1);
    QCOMPARE(lees(doel), lees(QStringLiteral(ONTHOUDTAL_FIXTURES "/") + verwacht));
    QVERIFY(m_platform->dialogs.messages.isEmpty());
}

void VoortgangSchermTest::cancelledExportWritesNothing()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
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
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    m_platform->dialogs.answers = {DialogService::Answer::No};
    scherm.cmdWissen->click();
    QCOMPARE(m_platform->dialogs.messages.size(), 1);
    const auto vraag = m_platform->dialogs.messages[0];
    // Enter must never erase a history: No is the box's default.
    QCOMPARE(vraag.buttons, DialogService::Buttons::YesNoDefaultNo);
    QVERIFY(vraag.text.contains(VoortgangFixture::lotte));
    QCOMPARE(m_db->oefeningen(VoortgangFixture::lotte).size(), 11);

    m_platform->dialogs.answers = {DialogService::Answer::Yes};
    scherm.cmdWissen->click();
    QVERIFY(m_db->oefeningen(VoortgangFixture::lotte).isEmpty());
    QCOMPARE(m_db->oefeningen(VoortgangFixture::zoe).size(), 2);
    QCOMPARE(scherm.cboKind->count(), 1);
    QCOMPARE(scherm.cboKind->currentText(), VoortgangFixture::zoe);
    // Gone from the file itself, not only from the tables.
    m_db->sluit();
    const QString pad = m_db->pad();
    QFile bestand(pad);
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QByteArray inhoud = bestand.readAll();
    QVERIFY(!inhoud.contains("Lotte"));
    QVERIFY(!QFile::exists(pad + QStringLiteral("-wal")) ||
            !lees(pad + QStringLiteral("-wal")).contains("Lotte"));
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
    QCOMPARE(scherm.lblSpan->text(),
             QStringLiteral("Cijferspan: nog niet bekend. 4 cijfers: 2 van de 3 goed, nog 2 keer "
                            "oefenen nodig"));
    QVERIFY(lijnen(scherm.chtSpan).value(QStringLiteral("cijferspan")).isEmpty());
    QCOMPARE(scherm.chtSpan->chart()->title(), QStringLiteral("Cijferspan: nog niet bekend"));
}

void VoortgangSchermTest::hostileNamesStayPlainFitTheScreenAndSurviveBothExports_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("inCsv"); // the name as a spreadsheet reads it from the CSV
    QTest::newRow("markup") << "<b>x</b>"
                            << "<b>x</b>";
    QTest::newRow("100 characters")
        << QString(100, QLatin1Char('W')) << QString(100, QLatin1Char('W'));
    QTest::newRow("slash") << "Anna/Bel"
                           << "Anna/Bel";
    QTest::newRow("semicolon") << "Jan;Piet"
                               << "Jan;Piet";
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
        v.naam = naam;
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    }
    // A second, ordinary child after it must stay reachable.
    for (Oefenverslag v : VoortgangFixture::zoes())
        QVERIFY(db.schrijf(v, v.volgnummer == 1));
    frmVoortgang scherm(db, m_platform->dialogs);
    scherm.cboKind->setCurrentText(naam);
    QCOMPARE(scherm.cboKind->currentText(), naam);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));

    for (const QLabel* label : {scherm.lblSamenvatting, scherm.lblSpan, scherm.lblBericht})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(scherm.stkGrafieken->currentWidget(), scherm.lblBericht);
    for (const QLabel* label : {scherm.lblSamenvatting, scherm.lblBericht}) {
        const QString getoond = label->text();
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
    m_platform->dialogs.saveAnswers = {csv, xlsx};
    scherm.cmdExporteren->click();
    scherm.cmdExporteren->click();
    QVERIFY(m_platform->dialogs.messages.isEmpty());
    const QString voorstel =
        m_platform->dialogs.saveQuestions.at(0).section(QStringLiteral(": "), 1);
    QCOMPARE(QFileInfo(voorstel).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(QFileInfo(voorstel).fileName().startsWith(QStringLiteral("voortgang-")));
    QVERIFY(QFileInfo(voorstel).fileName().endsWith(QStringLiteral(".xlsx")));

    const QList<QStringList> rijen = csvRijen(lees(csv));
    QCOMPARE(rijen.size(), 3);
    for (const QStringList& rij : rijen)
        QCOMPARE(rij.size(), 14);
    QCOMPARE(rijen[1][1], inCsv);

    const QJsonArray boek = leesWerkmap(xlsx);
    QCOMPARE(boek.size(), 2);
    const QJsonObject samenvatting = boek[0].toObject();
    QCOMPARE(samenvatting[QStringLiteral("naam")].toString(), QStringLiteral("Samenvatting"));
    const QJsonObject kindCel =
        samenvatting[QStringLiteral("rijen")].toArray()[1].toArray()[0].toObject();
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
    // The header stays in sight and is bold.
    for (int blad = 0; blad < 3; ++blad) {
        QCOMPARE(boek[blad].toObject()[QStringLiteral("bevroren")].toString(),
                 QStringLiteral("A2"));
        QVERIFY(cel(blad, 0, 0)[QStringLiteral("vet")].toBool());
        QVERIFY(!boek[blad].toObject()[QStringLiteral("breedtes")].toObject().isEmpty());
    }
    // Lotte's sheet: a real date-time, numbers as numbers, texts as text.
    QCOMPARE(soort(1, 1, 0), QStringLiteral("d"));
    QCOMPARE(cel(1, 1, 0)[QStringLiteral("waarde")].toString(),
             QStringLiteral("2026-03-02T16:00:00"));
    const QString typen = QStringLiteral("dsnnsnnnsssnnn");
    for (int kolom = 0; kolom < typen.size(); ++kolom)
        QCOMPARE(soort(1, 1, kolom), QString(typen[kolom]));
    QCOMPARE(cel(1, 11, 13)[QStringLiteral("waarde")].toDouble(), 27.0);
    // The empty answer of a time-out is an empty cell.
    QCOMPARE(cel(1, 5, 9)[QStringLiteral("waarde")].toString(), QString());
    // Zoë's sheet: the leading zero kept, the formula typed kept as text.
    QCOMPARE(cel(2, 1, 8)[QStringLiteral("waarde")].toString(), QStringLiteral("012345"));
    QCOMPARE(cel(2, 1, 9)[QStringLiteral("waarde")].toString(), QStringLiteral("012345"));
    QCOMPARE(soort(2, 2, 9), QStringLiteral("s"));
    QCOMPARE(cel(2, 2, 9)[QStringLiteral("waarde")].toString(), QStringLiteral("=1+1"));
    // The summary: per child its figures and the sentence of the window.
    QCOMPARE(cel(0, 1, 0)[QStringLiteral("waarde")].toString(), VoortgangFixture::lotte);
    QCOMPARE(cel(0, 1, 1)[QStringLiteral("waarde")].toDouble(), 4.0);
    QCOMPARE(cel(0, 1, 2)[QStringLiteral("waarde")].toDouble(), 11.0);
    QCOMPARE(cel(0, 1, 3)[QStringLiteral("waarde")].toDouble(), 7.0 / 11);
    QCOMPARE(cel(0, 1, 3)[QStringLiteral("opmaak")].toString(), QStringLiteral("0%"));
    QCOMPARE(cel(0, 1, 5)[QStringLiteral("waarde")].toDouble(), 4.0);
    QVERIFY(cel(0, 1, 6)[QStringLiteral("waarde")].toString().contains(
        QStringLiteral("vooral in de laatste twee cijfers")));
}

void VoortgangSchermTest::escapeClosesAndUnusableButtonsLookIt()
{
    VoortgangDatabase leeg(m_platform->programFolder() + QStringLiteral("/leeg"));
    QCOMPARE(leeg.open(), VoortgangDatabase::Opening::Klaar);
    frmVoortgang scherm(leeg, m_platform->dialogs);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QVERIFY(!scherm.cmdWissen->isEnabled());
    const QColor uit = scherm.cmdWissen->grab().toImage().pixelColor(6, 6);
    scherm.cmdWissen->setEnabled(true);
    const QColor aan = scherm.cmdWissen->grab().toImage().pixelColor(6, 6);
    QCOMPARE(aan, QColor(0xFF, 0xFF, 0xC0));
    QVERIFY2(uit.saturation() < 20, qPrintable(uit.name()));

    QTest::keyClick(&scherm, Qt::Key_Escape);
    QVERIFY(!scherm.isVisible());
}

QTEST_MAIN(VoortgangSchermTest)
#include "tst_voortgangscherm.moc"
