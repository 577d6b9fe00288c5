#include "frmVoortgang.h"

#include "DialogService.h"
#include "Exportnaam.h"
#include "Kindkeuze.h"
#include "Kopiebron.h"
#include "Looks.h"
#include "ProgramTitle.h"
#include "VoortgangDatabase.h"
#include "VoortgangGrafieken.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangscijfers.h"
#include "Voortgangsexport.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace
{

const QColor navy = rgb(0x000080);
const QString crlf = QStringLiteral("\r\n");

QChartView* maakGrafiekVak(QWidget* ouder, const QString& naam, const QString& beschrijving)
{
    auto* vak = new QChartView(ouder);
    vak->setObjectName(naam);
    vak->setAccessibleName(beschrijving);
    vak->setRenderHint(QPainter::Antialiasing);
    vak->setMinimumSize(320, 180);
    return vak;
}

QPushButton* maakKnop(QWidget* ouder, const QString& naam, const QString& tekst, unsigned kleur)
{
    auto* knop = new QPushButton(tekst, ouder);
    knop->setObjectName(naam);
    knop->setAccessibleName(tekst);
    knop->setFont(arial(11, FontStyle::Bold));
    setButtonColour(*knop, rgb(kleur));
    // A button that cannot be used is grey, not in its colour.
    QPalette palet = knop->palette();
    palet.setColor(QPalette::Disabled, QPalette::Button, rgb(0xC8C8C8));
    palet.setColor(QPalette::Disabled, QPalette::ButtonText, rgb(0x808080));
    knop->setPalette(palet);
    return knop;
}

// The chart view owns the chart it shows; a new one replaces the old.
void toon(QChartView& vak, QChart* grafiek)
{
    QChart* oud = vak.chart();
    vak.setChart(grafiek);
    delete oud;
}

} // namespace

frmVoortgang::frmVoortgang(VoortgangDatabase& database, DialogService& dialogs, const QString& kind,
                           Kopiebron* bron, QWidget* parent)
    : QWidget(parent, Qt::Window), m_database(database), m_dialogs(dialogs), m_bron(bron)
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setWindowTitle(QStringLiteral("Voortgang - ") + programmaTitel);
    setBackground(*this, rgb(0xE0E0E0));
    setTextColour(*this, navy);
    resize(1000, 720);

    auto* kop = new QHBoxLayout;
    auto* lblKind = new QLabel(QStringLiteral("Kind:"), this);
    lblKind->setFont(arial(12, FontStyle::Bold));
    cboKind = new QComboBox(this);
    cboKind->setObjectName(QStringLiteral("cboKind"));
    cboKind->setAccessibleName(QStringLiteral("kind"));
    cboKind->setFont(arial(12));
    cboKind->setMinimumWidth(220);
    // Sized for ordinary names, never for the longest: a long one is cut
    // short in the box instead of widening the window.
    cboKind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboKind->setMinimumContentsLength(24);
    lblKind->setBuddy(cboKind);
    lblSpan = new QLabel(this);
    lblSpan->setObjectName(QStringLiteral("lblSpan"));
    lblSpan->setFont(arial(12, FontStyle::Bold));
    lblSpan->setTextFormat(Qt::PlainText);
    lblSpan->setWordWrap(true);
    lblSamenvatting = new QLabel(this);
    lblSamenvatting->setObjectName(QStringLiteral("lblSamenvatting"));
    lblSamenvatting->setAccessibleName(QStringLiteral("samenvatting"));
    lblSamenvatting->setFont(arial(12));
    lblSamenvatting->setTextFormat(Qt::PlainText);
    lblSamenvatting->setWordWrap(true);
    lblSamenvatting->setMargin(6);
    setBackground(*lblSamenvatting, rgb(0xFFFFC0));
    kop->addWidget(lblKind);
    kop->addWidget(cboKind);
    kop->addSpacing(24);
    kop->addWidget(lblSpan, 1);

    stkGrafieken = new QStackedWidget(this);
    auto* grafieken = new QWidget(stkGrafieken);
    auto* rooster = new QGridLayout(grafieken);
    rooster->setContentsMargins(0, 0, 0, 0);
    chtScores = maakGrafiekVak(grafieken, QStringLiteral("chtScores"),
                               QStringLiteral("score van elke afgemaakte reeks"));
    chtJuist = maakGrafiekVak(grafieken, QStringLiteral("chtJuist"),
                              QStringLiteral("juiste antwoorden per aantal cijfers"));
    chtPlaatsen = maakGrafiekVak(grafieken, QStringLiteral("chtPlaatsen"),
                                 QStringLiteral("fouten per plaats in het nummer"));
    chtSpan = maakGrafiekVak(grafieken, QStringLiteral("chtSpan"), QStringLiteral("cijferspan"));
    rooster->addWidget(chtScores, 0, 0);
    rooster->addWidget(chtJuist, 0, 1);
    rooster->addWidget(chtPlaatsen, 1, 0);
    rooster->addWidget(chtSpan, 1, 1);
    lblBericht = new QLabel(stkGrafieken);
    lblBericht->setObjectName(QStringLiteral("lblBericht"));
    lblBericht->setAlignment(Qt::AlignCenter);
    lblBericht->setWordWrap(true);
    lblBericht->setTextFormat(Qt::PlainText);
    lblBericht->setFont(arial(16, FontStyle::Bold));
    setBackground(*lblBericht, rgb(0xFFFFC0));
    for (QChartView* vak : {chtScores, chtJuist})
        VoortgangGrafieken::toonUitlegBijPunten(*vak);
    stkGrafieken->addWidget(grafieken);
    stkGrafieken->addWidget(lblBericht);

    auto* knoppen = new QHBoxLayout;
    cmdExporteren = maakKnop(this, QStringLiteral("cmdExporteren"),
                             QStringLiteral("Bewaren als werkmap of CSV..."), 0xFFFF00);
    cmdWissen = maakKnop(this, QStringLiteral("cmdWissen"),
                         QStringLiteral("Geschiedenis van dit kind wissen..."), 0xFFFFC0);
    cmdSluiten = maakKnop(this, QStringLiteral("cmdSluiten"), QStringLiteral("Sluiten"), 0x00FF00);
    knoppen->addWidget(cmdExporteren);
    knoppen->addWidget(cmdWissen);
    lblBewaard = new QLabel(this);
    lblBewaard->setObjectName(QStringLiteral("lblBewaard"));
    lblBewaard->setAccessibleName(QStringLiteral("bewaard"));
    lblBewaard->setTextFormat(Qt::PlainText);
    lblBewaard->setFont(arial(10));
    knoppen->addWidget(lblBewaard, 1);
    knoppen->addWidget(cmdSluiten);

    lblGeschiedenis = new QLabel(bestandsmelding(), this);
    lblGeschiedenis->setObjectName(QStringLiteral("lblGeschiedenis"));
    lblGeschiedenis->setAccessibleName(lblGeschiedenis->text());
    lblGeschiedenis->setFont(arial(11, FontStyle::Bold));
    lblGeschiedenis->setTextFormat(Qt::PlainText);
    lblGeschiedenis->setWordWrap(true);
    lblGeschiedenis->setVisible(!lblGeschiedenis->text().isEmpty());

    auto* geheel = new QVBoxLayout(this);
    geheel->addWidget(lblGeschiedenis);
    geheel->addLayout(kop);
    geheel->addWidget(lblSamenvatting);
    geheel->addWidget(stkGrafieken, 1);
    geheel->addLayout(knoppen);

    connect(cboKind, &QComboBox::currentIndexChanged, this, [this] { toonKind(gekozenKind()); });
    connect(cmdExporteren, &QPushButton::clicked, this, &frmVoortgang::cmdExporteren_Click);
    connect(cmdWissen, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    leesNamen(kind);
    pasInScherm();
}

QString frmVoortgang::bestandsmelding()
{
    if (m_database.opening() == VoortgangDatabase::Opening::Nieuwer)
        return QStringLiteral("Een nieuwere versie van het spel heeft deze geschiedenis "
                              "bijgehouden: ze wordt hier alleen getoond, er wordt niets in "
                              "bewaard.");
    // Said once: the window after this one shows the history as any other.
    const auto herstel = m_database.herstelmelding();
    if (!herstel)
        return {};
    m_database.vergeetHerstelmelding();
    return QStringLiteral("De geschiedenis was beschadigd en is hersteld: %1 konden worden "
                          "teruggelezen. Het beschadigde bestand is bewaard als %2.")
        .arg(herstel->gelezen == 1 ? QStringLiteral("1 oefening")
                                   : QStringLiteral("%1 oefeningen").arg(herstel->gelezen),
             herstel->bewaard);
}

void frmVoortgang::pasInScherm()
{
    const QScreen* scherm = screen();
    if (scherm == nullptr)
        return;
    const QSize ruimte = scherm->availableGeometry().size();
    // Room for the window manager's frame around it.
    resize(std::min(width(), ruimte.width() - 16), std::min(height(), ruimte.height() - 48));
}

void frmVoortgang::zetVandaag(const QDate& vandaag)
{
    m_vandaag = vandaag;
    toonKind(gekozenKind());
}

QString frmVoortgang::kortNaam(const QString& naam) const
{
    return lblSamenvatting->fontMetrics().elidedText(naam, Qt::ElideMiddle, 360);
}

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
        if (!oefeningen.isEmpty() && (laatst.isNull() || oefeningen.last().tijdstip > laatst)) {
            laatst = oefeningen.last().tijdstip;
            laatstGespeeld = kind;
        }
        m_geschiedenissen.insert(kind, oefeningen);
    }
    const QStringList gevraagd = kiesKinderen(namen, naam);
    const QString eerst = !naam.isEmpty() && !gevraagd.isEmpty() ? gevraagd.first()
                          : !laatstGespeeld.isEmpty()            ? laatstGespeeld
                                                                 : namen.value(0);
    {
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
        cboKind->setCurrentIndex(cboKind->findData(eerst));
    }
    cboKind->setEnabled(!namen.isEmpty());
    toonKind(gekozenKind());
}

void frmVoortgang::toonBericht(const QString& tekst)
{
    lblBericht->setText(tekst);
    stkGrafieken->setCurrentWidget(lblBericht);
}

void frmVoortgang::toonKind(const QString& naam)
{
    m_oefeningen = m_geschiedenissen.value(naam);
    cboKind->setToolTip(naam);
    cmdExporteren->setEnabled(!m_oefeningen.isEmpty());
    cmdWissen->setEnabled(!m_oefeningen.isEmpty());
    const QList<Voortgangscijfers::ReeksScore> reeksen =
        Voortgangscijfers::afgemaakteReeksen(m_oefeningen);
    lblSamenvatting->setVisible(!m_oefeningen.isEmpty());
    lblSamenvatting->setText(
        Voortgangsamenvatting::samenvatting(kortNaam(naam), m_oefeningen, m_vandaag));
    if (m_oefeningen.isEmpty()) {
        lblSpan->clear();
        toonBericht(QStringLiteral("Hier is nog niets te zien.") + crlf + crlf +
                    QStringLiteral("Zodra er geoefend is, staat hier hoe het gaat."));
        return;
    }
    if (reeksen.isEmpty()) {
        lblSpan->clear();
        toonBericht(kortNaam(naam) + QStringLiteral(" is goed begonnen!") + crlf + crlf +
                    QStringLiteral("Na de eerste hele reeks oefeningen staat hier hoe het gaat."));
        return;
    }
    lblSpan->setText(Voortgangsamenvatting::spanTekstPerVorm(m_oefeningen));
    const QList<Voortgangscijfers::ReeksUitslag> uitslagen =
        Voortgangscijfers::reeksUitslagen(m_oefeningen);
    toon(*chtScores, VoortgangGrafieken::scores(uitslagen));
    toon(*chtJuist, VoortgangGrafieken::juist(uitslagen));
    toon(*chtPlaatsen,
         VoortgangGrafieken::plaatsen(Voortgangscijfers::foutenPerPlaats(m_oefeningen)));
    toon(*chtSpan, VoortgangGrafieken::span(Voortgangscijfers::spanVerloop(m_oefeningen),
                                            Voortgangsamenvatting::spanKop(m_oefeningen)));
    stkGrafieken->setCurrentIndex(0);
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
    leesNamen();
}
