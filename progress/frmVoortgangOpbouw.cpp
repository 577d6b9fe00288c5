// The building of the progress window's controls and their layout; the
// handlers are in frmVoortgang.cpp.
#include "frmVoortgang.h"

#include "Looks.h"
#include "ProgramTitle.h"
#include "VoortgangDatabase.h"
#include "VoortgangGrafieken.h"
#include "VoortgangZijpaneel.h"

#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

const QColor navy = rgb(0x000080);

// The object name identifies the view in code, while the description is what a screen reader says
// for a chart it cannot read out.
QChartView* maakGrafiekVak(QWidget* ouder, const QString& naam, const QString& beschrijving)
{
    auto* vak = new QChartView(ouder);
    vak->setObjectName(naam);
    vak->setAccessibleName(beschrijving);
    vak->setRenderHint(QPainter::Antialiasing);
    // Small enough that two of them and the tables fit a screen of 800.
    vak->setMinimumSize(240, 170);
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
    // The palette is read back after setButtonColour and only its Disabled group is changed, so
    // the enabled button keeps the colour it was given.
    palet.setColor(QPalette::Disabled, QPalette::Button, rgb(0xC8C8C8));
    palet.setColor(QPalette::Disabled, QPalette::ButtonText, rgb(0x808080));
    knop->setPalette(palet);
    return knop;
}

} // namespace

// Builds the controls, connects them, and only then reads the histories, because leesNamen and
// toonKind use nearly all of these controls without checking them for null. The database and the
// dialogs are held by reference and `bron` as a bare pointer, so they must outlive the window;
// `bron` may be null. Qt::Window keeps it a window of its own even when it has a parent.
frmVoortgang::frmVoortgang(VoortgangDatabase& database, DialogService& dialogs, const QString& kind,
                           Kopiebron* bron, QWidget* parent)
    : QWidget(parent, Qt::Window), m_database(database), m_dialogs(dialogs), m_bron(bron)
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setWindowTitle(QStringLiteral("Voortgang - ") + programmaTitel);
    setBackground(*this, rgb(0xE0E0E0));
    setTextColour(*this, navy);
    resize(1240, 760);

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
    // Goes with the 24 average characters to which leesNamen cuts the names; change the two
    // together.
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
    // Left to itself a QLabel guesses whether its text is markup, and a child's name with
    // something like <b> in it would then be shown as formatting.
    lblSamenvatting->setTextFormat(Qt::PlainText);
    lblSamenvatting->setWordWrap(true);
    lblSamenvatting->setMargin(6);
    setBackground(*lblSamenvatting, rgb(0xFFFFC0));
    kop->addWidget(lblKind);
    kop->addWidget(cboKind);
    kop->addSpacing(24);
    // The stretch gives this label the width the box leaves over, so its text wraps as late as
    // possible.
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
    // Set up once per view and not per chart, as toonKind puts a new chart in these views each
    // time. They are also the two whose points open a series.
    for (QChartView* vak : {chtScores, chtJuist})
        VoortgangGrafieken::toonUitlegBijPunten(*vak);
    // The order counts: the charts must be page 0, because toonKind returns to them by that index.
    // The message is found by its widget.
    stkGrafieken->addWidget(grafieken);
    stkGrafieken->addWidget(lblBericht);

    auto* knoppen = new QHBoxLayout;
    cmdExporteren = maakKnop(this, QStringLiteral("cmdExporteren"),
                             QStringLiteral("Bewaren als werkmap of CSV..."), 0xFFFF00);
    cmdAfdrukken =
        maakKnop(this, QStringLiteral("cmdAfdrukken"), QStringLiteral("Afdrukken\u2026"), 0xFFFF00);
    cmdWissen = maakKnop(this, QStringLiteral("cmdWissen"),
                         QStringLiteral("Geschiedenis van dit kind wissen..."), 0xFFFFC0);
    cmdSluiten = maakKnop(this, QStringLiteral("cmdSluiten"), QStringLiteral("Sluiten"), 0x00FF00);
    knoppen->addWidget(cmdExporteren);
    knoppen->addWidget(cmdAfdrukken);
    knoppen->addWidget(cmdWissen);
    lblBewaard = new QLabel(this);
    lblBewaard->setObjectName(QStringLiteral("lblBewaard"));
    lblBewaard->setAccessibleName(QStringLiteral("bewaard"));
    lblBewaard->setTextFormat(Qt::PlainText);
    lblBewaard->setFont(arial(10));
    // Takes the spare width, which keeps the close button at the right-hand edge whether or not
    // there is a message.
    knoppen->addWidget(lblBewaard, 1);
    knoppen->addWidget(cmdSluiten);

    // bestandsmelding forgets a recovery once it has told of it, so it is called a single time and
    // the text is read from the label after that.
    lblGeschiedenis = new QLabel(bestandsmelding(), this);
    lblGeschiedenis->setObjectName(QStringLiteral("lblGeschiedenis"));
    lblGeschiedenis->setAccessibleName(lblGeschiedenis->text());
    lblGeschiedenis->setFont(arial(11, FontStyle::Bold));
    lblGeschiedenis->setTextFormat(Qt::PlainText);
    lblGeschiedenis->setWordWrap(true);
    // A hidden label takes no room in the layout, so without a message the window starts with the
    // choice of child.
    lblGeschiedenis->setVisible(!lblGeschiedenis->text().isEmpty());

    // The tables stay beside the charts, and beside the friendly word where
    // there is nothing to chart yet.
    tabZijpaneel = new VoortgangZijpaneel(this);
    tabZijpaneel->setMinimumWidth(260);
    // A series chosen in the tables takes the same path as a click on a chart's point, with its
    // number counted from 1.
    connect(tabZijpaneel, &VoortgangZijpaneel::reeksGekozen, this, &frmVoortgang::toonReeks);
    // Goes through the box instead of calling toonKind, so that the box and the window agree on
    // the child. The changed index then runs toonKind; choosing the child already shown changes
    // nothing.
    connect(tabZijpaneel, &VoortgangZijpaneel::kindGekozen, this, [this](const QString& kind) {
        cboKind->setCurrentIndex(cboKind->findData(kind));
        cboKind->setFocus();
    });
    auto* midden = new QHBoxLayout;
    // The stretches divide the width three to one: of 1200 pixels about 900 go to the charts and
    // 300 to the tables.
    midden->addWidget(stkGrafieken, 3);
    midden->addWidget(tabZijpaneel, 1);

    auto* geheel = new QVBoxLayout(this);
    geheel->addWidget(lblGeschiedenis);
    geheel->addLayout(kop);
    geheel->addWidget(lblSamenvatting);
    // The only row with a stretch, so extra height goes to the charts and tables and not to the
    // labels or buttons.
    geheel->addLayout(midden, 1);
    geheel->addLayout(knoppen);

    // This signal comes for changes made by the program as well as by the user, which the choice
    // of a child in the tables relies on. leesNamen blocks it while it fills the box.
    connect(cboKind, &QComboBox::currentIndexChanged, this, [this] { toonKind(gekozenKind()); });
    connect(cmdExporteren, &QPushButton::clicked, this, &frmVoortgang::cmdExporteren_Click);
    connect(cmdAfdrukken, &QPushButton::clicked, this, &frmVoortgang::cmdAfdrukken_Click);
    connect(cmdWissen, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape the way a QDialog does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    leesNamen(kind);
    pasInScherm();
}

// Gives the message for the top of the window, or an empty string where there is nothing to say. A
// newer game's history is reported first, and the early return leaves a recovery unforgotten, to
// be told another time.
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
    // One call to arg fills both places in a single pass, so a percent sign with a digit in the
    // name of the kept file stays as it is.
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
    // The available area leaves out taskbars and the like. The window only ever gets smaller here:
    // on a free area of 1280 by 800 the width stays 1240, as 1264 would fit, and the height goes
    // from 760 to 752.
    const QSize ruimte = scherm->availableGeometry().size();
    // Room for the window manager's frame around it.
    resize(std::min(width(), ruimte.width() - 16), std::min(height(), ruimte.height() - 48));
}
