/*
 * Fills the progress window and handles its buttons. leesNamen reads each child's exercises from
 * the database into m_geschiedenissen, picks a child and hands over to toonKind. That puts the
 * child's exercises in m_oefeningen, derives m_uitslagen from them, and fills the summary, the
 * tables and the charts, or a message where there is nothing to chart. Opening a series, exporting
 * and printing work from those two members, so they cover the child last shown. Erasing ends in
 * leesNamen again, because the histories in memory are then out of date.
 */
#include "frmVoortgang.h"

#include "DialogService.h"
#include "Exportnaam.h"
#include "Kindkeuze.h"
#include "Kopiebron.h"
#include "VoortgangDatabase.h"
#include "VoortgangGrafieken.h"
#include "VoortgangZijpaneel.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangscijfers.h"
#include "Voortgangsexport.h"
#include "Voortgangsrapport.h"
#include "frmReeks.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QXYSeries>

namespace
{

const QString crlf = QStringLiteral("\r\n");

// The chart view owns the chart it shows; a new one replaces the old.
void toon(QChartView& vak, QChart* grafiek)
{
    // The view owns the new chart from setChart on but gives the old one back undeleted, so the
    // old one is kept here and deleted once the view has let go of it.
    QChart* oud = vak.chart();
    vak.setChart(grafiek);
    delete oud;
}

} // namespace

void frmVoortgang::zetVandaag(const QDate& vandaag)
{
    // Both the list of children and the figures of the child shown depend on the day, so both are
    // filled again, from the histories already in memory.
    m_vandaag = vandaag;
    tabZijpaneel->toonKinderen(m_database.namen(), m_geschiedenissen, m_vandaag);
    toonKind(gekozenKind());
}

// Cuts in the middle, so that the start and the end of a long name both stay readable. The 360
// pixels are measured in the summary's font, also for names that go into messages, so
// lblSamenvatting must exist before this is called.
QString frmVoortgang::kortNaam(const QString& naam) const
{
    return lblSamenvatting->fontMetrics().elidedText(naam, Qt::ElideMiddle, 360);
}

// The whole name is in the item's data; the item's text may be cut short and cannot serve as a
// key. With an empty box this gives an empty string, which the button handlers take as nothing to
// do.
QString frmVoortgang::gekozenKind() const
{
    return cboKind->currentData().toString();
}

void frmVoortgang::leesNamen(const QString& naam)
{
    const QStringList namen = m_database.namen();
    m_geschiedenissen.clear();
    QString laatstGespeeld;
    QDateTime laatst;
    for (const QString& kind : namen) {
        const QList<Oefenverslag> oefeningen = m_database.oefeningen(kind);
        // Only the last exercise of each list is looked at, which counts on the database giving
        // them oldest first. Where two children stopped at the same moment, the one listed first
        // stays.
        if (!oefeningen.isEmpty() && (laatst.isNull() || oefeningen.last().tijdstip > laatst)) {
            laatst = oefeningen.last().tijdstip;
            laatstGespeeld = kind;
        }
        m_geschiedenissen.insert(kind, oefeningen);
    }
    // The first choice is the child asked for, then the one who played last, then the first in the
    // list. Without any children value(0) gives an empty name, and the window ends up with its
    // message.
    const QStringList gevraagd = kiesKinderen(namen, naam);
    const QString eerst = !naam.isEmpty() && !gevraagd.isEmpty() ? gevraagd.first()
                          : !laatstGespeeld.isEmpty()            ? laatstGespeeld
                                                                 : namen.value(0);
    {
        // Clearing, adding the first item and setting the index would each emit
        // currentIndexChanged and run toonKind for a child shown only in passing. With the signals
        // blocked, toonKind runs once, from the call at the end.
        const QSignalBlocker stil(cboKind);
        cboKind->clear();
        // The box shows as many characters as ordinary names need; a longer
        // name is cut with an ellipsis, whole in its tooltip.
        const int ruimte = cboKind->fontMetrics().averageCharWidth() * 24;
        for (const QString& kind : namen) {
            cboKind->addItem(cboKind->fontMetrics().elidedText(kind, Qt::ElideRight, ruimte), kind);
            cboKind->setItemData(cboKind->count() - 1, kind, Qt::ToolTipRole);
            cboKind->setItemData(cboKind->count() - 1, kind, Qt::AccessibleTextRole);
        }
        // Searches the items' data, so a name that is cut short in the box is still found.
        cboKind->setCurrentIndex(cboKind->findData(eerst));
    }
    cboKind->setEnabled(!namen.isEmpty());
    tabZijpaneel->toonKinderen(namen, m_geschiedenissen, m_vandaag);
    toonKind(gekozenKind());
}

void frmVoortgang::toonBericht(const QString& tekst)
{
    lblBericht->setText(tekst);
    stkGrafieken->setCurrentWidget(lblBericht);
}

void frmVoortgang::toonKind(const QString& naam)
{
    // A name without a history, the empty one included, gives an empty list, which switches the
    // buttons off and leads to the first message below.
    m_oefeningen = m_geschiedenissen.value(naam);
    // A series of the child shown before is no longer what the window shows.
    if (m_reeksVenster != nullptr)
        m_reeksVenster->close();
    cboKind->setToolTip(naam);
    cmdExporteren->setEnabled(!m_oefeningen.isEmpty());
    cmdWissen->setEnabled(!m_oefeningen.isEmpty());
    cmdAfdrukken->setEnabled(!m_oefeningen.isEmpty());
    const QList<Voortgangscijfers::ReeksScore> reeksen =
        Voortgangscijfers::afgemaakteReeksen(m_oefeningen);
    // Kept as a member because toonReeks looks up a series by its place in this list, the same
    // list the score charts are drawn from.
    m_uitslagen = Voortgangscijfers::reeksUitslagen(m_oefeningen);
    // The tables and the summary are filled before the early returns below, so that they follow
    // the child even when there are no charts to draw.
    tabZijpaneel->toon(m_oefeningen, m_uitslagen, m_vandaag);
    lblSamenvatting->setVisible(!m_oefeningen.isEmpty());
    lblSamenvatting->setText(
        Voortgangsamenvatting::samenvatting(kortNaam(naam), m_oefeningen, m_vandaag));
    if (m_oefeningen.isEmpty()) {
        lblSpan->clear();
        toonBericht(QStringLiteral("Hier is nog niets te zien.") + crlf + crlf +
                    QStringLiteral("Zodra er geoefend is, staat hier hoe het gaat."));
        return;
    }
    // There are exercises but no finished series. Exporting, printing and erasing stay possible,
    // as they only need exercises.
    if (reeksen.isEmpty()) {
        lblSpan->clear();
        toonBericht(kortNaam(naam) + QStringLiteral(" is goed begonnen!") + crlf + crlf +
                    QStringLiteral("Na de eerste hele reeks oefeningen staat hier hoe het gaat."));
        return;
    }
    lblSpan->setText(Voortgangsamenvatting::spanTekstPerVorm(m_oefeningen));
    // Each call makes new charts, and the click connections go with the series of the old ones.
    // That is why the points are connected again below, without a click ever being handled twice.
    toon(*chtScores, VoortgangGrafieken::scores(m_uitslagen));
    toon(*chtJuist, VoortgangGrafieken::juist(m_uitslagen));
    // A click on a series' point opens it; its x is the series' number.
    for (QChartView* vak : {chtScores, chtJuist})
        for (QAbstractSeries* reeks : vak->chart()->series())
            if (auto* punten = qobject_cast<QXYSeries*>(reeks))
                connect(punten, &QXYSeries::clicked, this,
                        [this](const QPointF& punt) { toonReeks(qRound(punt.x())); });
    toon(*chtPlaatsen,
         VoortgangGrafieken::plaatsen(Voortgangscijfers::foutenPerPlaats(m_oefeningen)));
    toon(*chtSpan, VoortgangGrafieken::span(Voortgangscijfers::spanVerloop(m_oefeningen),
                                            Voortgangsamenvatting::spanKop(m_oefeningen)));
    // Page 0 holds the four charts; this also takes away a message left by toonBericht for another
    // child.
    stkGrafieken->setCurrentIndex(0);
}

// Null until a series has been opened, and again once its window has been destroyed, since
// QPointer clears itself then.
frmReeks* frmVoortgang::reeksVenster() const
{
    return m_reeksVenster;
}

void frmVoortgang::toonReeks(int nummer)
{
    // Series count from 1 and the list from 0: series 3 is m_uitslagen[2]. A number outside the
    // list is ignored.
    if (nummer < 1 || nummer > m_uitslagen.size())
        return;
    const Voortgangscijfers::ReeksUitslag& reeks = m_uitslagen[nummer - 1];
    if (m_reeksVenster != nullptr)
        m_reeksVenster->close();
    m_reeksVenster =
        new frmReeks(kortNaam(gekozenKind()), reeks,
                     Voortgangscijfers::oefeningenVanReeks(m_oefeningen, reeks.reeks), this);
    // show returns at once, so another child can be chosen while the series is open; toonKind then
    // closes it.
    m_reeksVenster->show();
}

void frmVoortgang::cmdExporteren_Click()
{
    const QString naam = gekozenKind();
    if (naam.isEmpty())
        return;
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    const QString voorstel = map + QLatin1Char('/') + exportNaam(naam, QStringLiteral("xlsx"));
    QString pad =
        m_dialogs.askSaveFileName(this, QStringLiteral("Voortgang bewaren"), voorstel,
                                  QStringLiteral("Werkmap (*.xlsx);;CSV-bestand (*.csv)"));
    if (pad.isEmpty())
        return;
    // A name typed without a known extension gets the workbook's.
    if (exportsoort(pad) == Exportsoort::Onbekend)
        pad += QStringLiteral(".xlsx");
    // The message of an earlier export goes first, so that it does not stay beside the buttons
    // when this one fails.
    lblBewaard->clear();
    if (!bewaarExport(pad, {{naam, m_oefeningen}}, m_vandaag)) {
        m_dialogs.showMessage(this,
                              QStringLiteral("Het bestand kon niet bewaard worden:") + crlf + pad,
                              QStringLiteral("Voortgang bewaren"), DialogService::Icon::Warning,
                              DialogService::Buttons::Ok);
        return;
    }
    // Said beside the buttons, not in a box to be clicked away.
    lblBewaard->setText(QStringLiteral("Bewaard: ") + QDir::toNativeSeparators(pad));
    lblBewaard->setToolTip(lblBewaard->text());
}

void frmVoortgang::cmdAfdrukken_Click()
{
    const QString naam = gekozenKind();
    if (naam.isEmpty())
        return;
    // The drawing function below captures this list by reference, so it has to run before print
    // returns.
    const QList<KindGeschiedenis> kind{{naam, m_oefeningen}};
    const DialogService::PrintResult uitkomst = m_dialogs.print(
        this, QStringLiteral("Voortgang afdrukken"), [&](QPagedPaintDevice& printer) {
            return Voortgangsrapport::teken(printer, kind, m_vandaag);
        });
    // A cancelled print leaves the message of the last export or print as it was; only a print
    // that went ahead or failed replaces it.
    if (uitkomst == DialogService::PrintResult::Cancelled)
        return;
    lblBewaard->clear();
    if (uitkomst == DialogService::PrintResult::Failed) {
        m_dialogs.showMessage(this, QStringLiteral("Het rapport kon niet afgedrukt worden."),
                              QStringLiteral("Voortgang afdrukken"), DialogService::Icon::Warning,
                              DialogService::Buttons::Ok);
        return;
    }
    lblBewaard->setText(QStringLiteral("Het rapport van ") + kortNaam(naam) +
                        QStringLiteral(" is naar de printer gestuurd."));
    lblBewaard->setToolTip(lblBewaard->text());
}

void frmVoortgang::cmdWissen_Click()
{
    const QString naam = gekozenKind();
    if (naam.isEmpty())
        return;
    const QString ook = m_bron != nullptr ? QStringLiteral(", ook ") + m_bron->plaats() : QString();
    const auto antwoord =
        m_dialogs.showMessage(this,
                              QStringLiteral("Wil je alles wissen wat er van ") + kortNaam(naam) +
                                  QStringLiteral(" bewaard is") + ook + QStringLiteral("?") + crlf +
                                  crlf + QStringLiteral("Dit kan niet ongedaan gemaakt worden."),
                              QStringLiteral("Geschiedenis wissen"), DialogService::Icon::Warning,
                              DialogService::Buttons::YesNoDefaultNo);
    if (antwoord != DialogService::Answer::Yes)
        return;
    if (m_bron != nullptr) {
        // The button stays off while the source is asked, so that a second
        // click cannot ask again meanwhile.
        cmdWissen->setEnabled(false);
        // Gives the reason why nothing was erased, or an empty string on success. On a failure the
        // handler stops before touching m_database, so the child stays in the list and can be
        // erased again later.
        const QString waaromNiet = m_bron->wis(naam);
        cmdWissen->setEnabled(true);
        if (!waaromNiet.isEmpty()) {
            m_dialogs.showMessage(this,
                                  QStringLiteral("De geschiedenis van ") + kortNaam(naam) +
                                      QStringLiteral(" is nergens gewist.") + crlf + crlf +
                                      waaromNiet,
                                  QStringLiteral("Geschiedenis wissen"),
                                  DialogService::Icon::Warning, DialogService::Buttons::Ok);
            return;
        }
    }
    if (!m_database.wis(naam))
        m_dialogs.showMessage(
            this,
            QStringLiteral("De geschiedenis van ") + kortNaam(naam) +
                QStringLiteral(" kon nu niet gewist worden. Probeer het later nog eens."),
            QStringLiteral("Geschiedenis wissen"), DialogService::Icon::Warning,
            DialogService::Buttons::Ok);
    // Runs after a failed erase as well, so that the window shows what the database really holds.
    // Without a name it moves to the child who played last.
    leesNamen();
}
