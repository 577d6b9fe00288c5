// The progress window, offscreen, on the hand-made history: its charts, the
// friendly word, the export and the erasing of a child's history.
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "VoortgangFixture.h"
#include "VoortgangGrafieken.h"
#include "frmVoortgang.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QXYSeries>

using VoortgangFixture::om;

namespace {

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

qreal tijd(const QDateTime& t)
{
    return qreal(t.toMSecsSinceEpoch());
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class VoortgangSchermTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void childrenAreListedByName();
    void chartsHoldTheHistorysPoints();
    void childWithoutAFinishedSeriesGetsAFriendlyWord();
    void emptyHistoryGetsAFriendlyWordAndNothingToDo();
    void exportIsByteExact_data();
    void exportIsByteExact();
    void cancelledExportWritesNothing();
    void erasingAChildAsksFirstAndKeepsTheOthers();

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

void VoortgangSchermTest::chartsHoldTheHistorysPoints()
{
    frmVoortgang scherm(*m_db, m_platform->dialogs);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    QCOMPARE(scherm.stkGrafieken->currentIndex(), 0);
    QCOMPARE(scherm.lblSpan->text(), QStringLiteral("Cijferspan: 4 cijfers"));

    // Finished series only, by level: 18 and 27 at level 1, 0 at level 2.
    const auto scores = lijnen(scherm.chtScores);
    QCOMPARE(scores.keys(), (QStringList{QStringLiteral("niveau 1 (4 cijfers)"),
                                         QStringLiteral("niveau 2 (5 cijfers)")}));
    QCOMPARE(scores[QStringLiteral("niveau 1 (4 cijfers)")],
             (QList<QPointF>{{tijd(om(2, 16, 2)), 18}, {tijd(om(3, 9, 42)), 27}}));
    QCOMPARE(scores[QStringLiteral("niveau 2 (5 cijfers)")],
             (QList<QPointF>{{tijd(om(2, 16, 12)), 0}}));

    const qreal dag1 = VoortgangGrafieken::dagWaarde(QDate(2026, 3, 2));
    const qreal dag2 = VoortgangGrafieken::dagWaarde(QDate(2026, 3, 3));
    const auto juist = lijnen(scherm.chtJuist);
    QCOMPARE(juist[QStringLiteral("4 cijfers")],
             (QList<QPointF>{{dag1, 200.0 / 3}, {dag2, 100}}));
    QCOMPARE(juist[QStringLiteral("5 cijfers")], (QList<QPointF>{{dag1, 0}}));

    const auto plaatsen = lijnen(scherm.chtPlaatsen);
    QCOMPARE(plaatsen[QStringLiteral("4 cijfers")],
             (QList<QPointF>{{1, 0}, {2, 0}, {3, 12.5}, {4, 12.5}}));
    QCOMPARE(plaatsen[QStringLiteral("5 cijfers")],
             (QList<QPointF>{{1, 100.0 / 3}, {2, 100.0 / 3}, {3, 200.0 / 3}, {4, 200.0 / 3},
                             {5, 200.0 / 3}}));

    QCOMPARE(lijnen(scherm.chtSpan)[QStringLiteral("cijferspan")],
             (QList<QPointF>{{dag1, 0}, {dag2, 4}}));

    // Drawn in the game's light yellow, titled in Dutch.
    QCOMPARE(scherm.chtScores->chart()->backgroundBrush().color(), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(scherm.chtPlaatsen->chart()->title(), QStringLiteral("Fouten per plaats in het nummer"));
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
    QTest::newRow("quotes, comma, UTF-8 and a formula typed") << 1
                                                               << QStringLiteral("export-zoe.csv");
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
    m_platform->dialogs.saveAnswers = {m_platform->programFolder() + QStringLiteral("/geen/map.csv")};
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
    QCOMPARE(vraag.buttons, DialogService::Buttons::YesNo);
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

QTEST_MAIN(VoortgangSchermTest)
#include "tst_voortgangscherm.moc"
