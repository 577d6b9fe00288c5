/*
 * Builds the widgets of the exercise screen, wires their events and sets the Tab order. maakScherm
 * sets up the window and then calls maakSpeelveld, maakIconen and maakOefening in that order,
 * because Qt stacks a later sibling above an earlier one; a few raise calls settle the rest. The
 * settings panel's frames must exist before that, since maakScherm raises them.
 * verbindGebeurtenissen and zetTabVolgorde use the pointers filled in there, so they can only run
 * after it. Most controls start hidden and wait for the game's own steps to show them.
 */
#include "frmOnthoudtal.h"

#include "AntwoordVak.h"
#include "Controls.h"
#include "EmbeddedPictures.h"
#include "Looks.h"
#include "MuziekKeuze.h"
#include "PictureBox.h"
#include "Spelregels.h"
#include "StaysMaximised.h"
#include "TitleBar.h"
#include "Twips.h"
#include "Zijschermen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace
{
// Written as red, green, blue from the high byte down: 0xC00000 is red 192 with no green or blue.
const QColor schermGrijs = rgb(0xE0E0E0);
const QColor navy = rgb(0x000080);
const QColor donkerRood = rgb(0xC00000);
const QColor blauw = rgb(0x0000FF);
const QColor geel = rgb(0xFFFF00);

// Makes one icon of the bar. The row's top and the icon size are fixed here, so callers give only
// the left edge, in twips. The parent widget owns the result.
PictureBox* maakIcoon(QWidget* ouder, const char* naam, const QImage& beeld, int links,
                      const char* tip)
{
    auto* icoon = new PictureBox(ouder);
    icoon->setObjectName(QString::fromLatin1(naam));
    icoon->setPicture(Picture(beeld));
    icoon->setToolTip(QString::fromUtf8(tip));
    // Read back from the tool tip, so the tip has to be set first.
    icoon->setAccessibleName(icoon->toolTip());
    // The icon bar can be used with the keyboard alone.
    icoon->setFocusPolicy(Qt::TabFocus);
    placeInTwips(*icoon, links, 7560, 630, 630);
    return icoon;
}

// Draws a line as a thin filled widget. Unlike the other placements here, plaats is in pixels, so
// that the thickness does not depend on twip rounding.
QWidget* maakLijn(QWidget* ouder, const char* naam, QRect plaats)
{
    auto* lijn = new QWidget(ouder);
    lijn->setObjectName(QString::fromLatin1(naam));
    setBackground(*lijn, rgb(0x808080));
    lijn->setGeometry(plaats);
    return lijn;
}

// The explicit hide matters: Qt shows a child together with its parent unless the child was hidden
// by name.
QLineEdit* maakVerborgenTekst(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* vak = new QLineEdit(tekst, ouder);
    vak->setObjectName(QString::fromLatin1(naam));
    vak->hide();
    return vak;
}
} // namespace

void frmOnthoudtal::maakScherm()
{
    setObjectName(QStringLiteral("frmOnthoudtal"));
    // Closing the window deletes this object along with its child widgets and timers, so it must
    // be created with new, and a pointer kept elsewhere goes stale.
    setAttribute(Qt::WA_DeleteOnClose);
    // No system menu and no title-bar buttons: the player leaves through the
    // close icon.
    setWindowFlags(Qt::Window);
    // Comes after setWindowFlags, which replaces the whole set of flags at once.
    setTitleBar(*this, TitleBar::Bare);
    keepMaximised(*this);
    setWindowTitle(QStringLiteral("- "));
    setBackground(*this, schermGrijs);
    resizeInTwips(*this, 19080, 12990);

    // Created bottom to top: pictures, labels, lines and the panel first,
    // then the icons, then buttons, boxes and the progress bar, then frames.
    maakSpeelveld();
    maakIconen();
    maakOefening();
    // maakOefening creates this button before the answer box and the other buttons, which would
    // leave it beneath them.
    cmdStarten->raise();
    // The last one raised ends on top: fraInstellen lies above fraInstellen3, which lies above
    // fraInstellen2, and all three cover cmdStarten. The tune menu, raised after them, covers
    // everything.
    instellingen.fraInstellen2->raise();
    instellingen.fraInstellen3->raise();
    instellingen.fraInstellen->raise();
    fraMuziek = new MuziekKeuze(m_schermen.muziek(), this);
    fraMuziek->raise();

    txtOpdracht = maakVerborgenTekst(this, "txtOpdracht", QString());
    txtTijdOver = maakVerborgenTekst(this, "txtTijdOver", QString());
    txtAantalOef = maakVerborgenTekst(this, "txtAantalOef", QStringLiteral("10"));
    imgGoed = Picture(EmbeddedPictures::rightSign());
    imgFout = Picture(EmbeddedPictures::wrongSign());

    // Both timers are only prepared here, not started. They repeat until stopped, every 600 and
    // 1000 milliseconds.
    tmrTitel = new QTimer(this);
    tmrTitel->setInterval(600);
    tmrTijd2 = new QTimer(this);
    tmrTijd2->setInterval(1000);
}

void frmOnthoudtal::maakSpeelveld()
{
    img01 = new PictureBox(this);
    img01->setObjectName(QStringLiteral("img01"));
    img01->setAccessibleName(QStringLiteral("startbeeld"));
    img01->setBorder(true);
    placeInTwips(*img01, 0, 0, 12015, 8415);

    // Lies within img01's area and is created later, so it covers that part of img01 once shown.
    img02 = new PictureBox(this);
    img02->setObjectName(QStringLiteral("img02"));
    img02->setAccessibleName(QStringLiteral("oefenbeeld"));
    img02->setBorder(true);
    placeInTwips(*img02, 5400, 120, 6495, 8175);
    img02->hide();

    imgVogel = new PictureBox(this);
    imgVogel->setObjectName(QStringLiteral("imgVogel"));
    imgVogel->setAccessibleName(QStringLiteral("roofvogel"));
    // The lower edge, 5400 + 2040 = 7440, just meets the top of the icon bar's band.
    placeInTwips(*imgVogel, 960, 5400, 2940, 2040);
    imgVogel->hide();

    imgControle = new PictureBox(this);
    imgControle->setObjectName(QStringLiteral("imgControle"));
    imgControle->setAccessibleName(QStringLiteral("juist of fout"));
    placeInTwips(*imgControle, 480, 4320, 735, 735);
    imgControle->hide();

    // The lines are centred on the picture's edge by moving them back half their thickness. At 15
    // twips to a pixel, 8400 twips is 560, so Line1 fills pixel rows 559 and 560.
    const int dikte = 2;
    Line1 = maakLijn(this, "Line1",
                     QRect(0, pixelsFromTwips(8400) - dikte / 2, pixelsFromTwips(12000), dikte));
    Line2 = maakLijn(this, "Line2",
                     QRect(pixelsFromTwips(12000) - dikte / 2, 0, dikte, pixelsFromTwips(8400)));

    const QFont titelLetter = arial(15.75, FontStyle::BoldUnderline);
    lblOpdracht =
        makeLabel(this, QStringLiteral("lblOpdracht"), QStringLiteral("Onthoud je dit nummer ?"),
                  {840, 120, 3765, 360}, {navy, titelLetter, {}, true});
    lblNummer =
        makeLabel(this, QStringLiteral("lblNummer"), QStringLiteral("88888888"),
                  {1560, 600, 1935, 510}, {donkerRood, arial(21.75, FontStyle::Bold), {}, true});
    lblOpdracht2 = makeLabel(this, QStringLiteral("lblOpdracht2"),
                             QStringLiteral("Tik het nummer in het gele vakje."),
                             {240, 1200, 5010, 360}, {navy, titelLetter, {}, true});
    const QFont scoreTekst = arial(15.75, FontStyle::Bold);
    const QFont scoreGetal = arial(27.75, FontStyle::Bold);
    lbl1 = makeLabel(this, QStringLiteral("lbl1"), QStringLiteral("Je punten :"),
                     {1440, 4200, 1935, 375}, {blauw, scoreTekst});
    lblScore = makeLabel(this, QStringLiteral("lblScore"), QStringLiteral("0"),
                         {3360, 3960, 615, 615}, {donkerRood, scoreGetal});
    lbl2 = makeLabel(this, QStringLiteral("lbl2"), QStringLiteral("Oefening :"),
                     {1440, 4800, 1815, 375}, {blauw, scoreTekst});
    lblMaxScore = makeLabel(this, QStringLiteral("lblMaxScore"), QStringLiteral("0"),
                            {3360, 4560, 735, 615}, {donkerRood, scoreGetal});
    // A label added to this screen belongs in this list too, or it appears as soon as the window
    // does.
    for (QLabel* label : {lblOpdracht, lblNummer, lblOpdracht2, lbl1, lblScore, lbl2, lblMaxScore})
        label->hide();
}

void frmOnthoudtal::maakIconen()
{
    // The band comes first so that the icons, its siblings, lie on top of it.
    shp1 = new QWidget(this);
    shp1->setObjectName(QStringLiteral("shp1"));
    setBackground(*shp1, rgb(0xFFFFC0));
    placeInTwips(*shp1, 240, 7440, 4455, 855);

    // Left edges go up by 720 twips: 630 for the icon and 90 for the gap. The last icon ends at
    // 3960 + 630 = 4590, inside the band's right edge at 4695.
    imgInfo = maakIcoon(this, "imgInfo", EmbeddedPictures::infoIcon(), 360, "Over VELOMA");
    imgMuziek =
        maakIcoon(this, "imgMuziek", EmbeddedPictures::musicIcon(), 1080, "MUZIEK : aan / uit");
    imgMuziek2 = maakIcoon(this, "imgMuziek2", EmbeddedPictures::tuneIcon(), 1800,
                           "ACHTERGRONDMUZIEK : maak je keuze");
    imgHelp = maakIcoon(this, "imgHelp", EmbeddedPictures::helpIcon(), 2520, "HELP : Uitleg");
    imgInstellen =
        maakIcoon(this, "imgInstellen", EmbeddedPictures::settingsIcon(), 3240, "INSTELLINGEN");
    imgSluiten = maakIcoon(this, "imgSluiten", EmbeddedPictures::closeIcon(), 3960, "AFSLUITEN");
}

void frmOnthoudtal::maakOefening()
{
    const QFont knopLetter = arial(18, FontStyle::Bold);
    // The one control made in this method that is not hidden.
    cmdStarten = makeButton(this, QStringLiteral("cmdStarten"), QStringLiteral("Starten"),
                            {5520, 120, 1695, 735}, knopLetter, geel);

    txtAntwoord = new AntwoordVak(this);
    txtAntwoord->setObjectName(QStringLiteral("txtAntwoord"));
    txtAntwoord->setAccessibleName(QStringLiteral("je antwoord"));
    txtAntwoord->setText(QStringLiteral("8888888"));
    // Qt cuts text already present down to a new maximum; the seven characters set above just fit.
    txtAntwoord->setMaxLength(7);
    txtAntwoord->setAlignment(Qt::AlignCenter);
    txtAntwoord->setFont(knopLetter);
    setBackground(*txtAntwoord, rgb(0xFFFFC0));
    setTextColour(*txtAntwoord, navy);
    placeInTwips(*txtAntwoord, 1680, 1800, 1695, 585);
    txtAntwoord->hide();
    // Hidden and disabled are separate states in Qt: showing the box does not make it accept
    // typing, so it must be enabled as well.
    txtAntwoord->setEnabled(false);

    cmdControleer = makeButton(this, QStringLiteral("cmdControleer"), QStringLiteral("Juist ?"),
                               {1680, 2520, 1695, 735}, knopLetter, geel);
    cmdControleer->hide();
    cmdControleer->setEnabled(false);
    // Covers cmdControleer completely when both are shown: same top and height, from 1560 to 3495
    // against 1680 to 3375.
    cmdOpnieuw = makeButton(this, QStringLiteral("cmdOpnieuw"), QStringLiteral("Nog eens"),
                            {1560, 2520, 1935, 735}, knopLetter, rgb(0x00FF00));
    cmdOpnieuw->hide();
    cmdOpnieuw->setEnabled(false);

    prgBar1 = new QProgressBar(this);
    prgBar1->setObjectName(QStringLiteral("prgBar1"));
    prgBar1->setAccessibleName(QStringLiteral("tijd"));
    // Counted in countdown ticks, so the bar follows a change to Spelregels::aftelTikken by
    // itself.
    prgBar1->setRange(0, Spelregels::aftelTikken);
    prgBar1->setValue(0);
    prgBar1->setTextVisible(false);
    placeInTwips(*prgBar1, 840, 3360, 3135, 495);
    prgBar1->hide();
}

void frmOnthoudtal::verbindGebeurtenissen()
{
    connect(tmrTitel, &QTimer::timeout, this, &frmOnthoudtal::tmrTitel_Timer);
    connect(tmrTijd2, &QTimer::timeout, this, &frmOnthoudtal::tmrTijd2_Timer);
    connect(cmdStarten, &QPushButton::clicked, this, &frmOnthoudtal::cmdStarten_Click);
    connect(cmdControleer, &QPushButton::clicked, this, &frmOnthoudtal::cmdControleer_Click);
    connect(cmdOpnieuw, &QPushButton::clicked, this, &frmOnthoudtal::cmdOpnieuw_Click);
    // textChanged also fires when code changes the text, not only when the child types.
    connect(txtAntwoord, &QLineEdit::textChanged, this, &frmOnthoudtal::txtAntwoord_Change);
    // A plain callback instead of a signal; the code is passed by reference, so the handler can
    // change it for the caller.
    txtAntwoord->keyPress = [this](int& code) { txtAntwoord_KeyPress(code); };
    connect(imgInfo, &PictureBox::clicked, this, &frmOnthoudtal::imgInfo_Click);
    connect(imgMuziek, &PictureBox::clicked, this, &frmOnthoudtal::imgMuziek_Click);
    connect(imgMuziek2, &PictureBox::clicked, this, &frmOnthoudtal::imgMuziek2_Click);
    connect(imgHelp, &PictureBox::clicked, this, &frmOnthoudtal::imgHelp_Click);
    connect(imgInstellen, &PictureBox::clicked, this, &frmOnthoudtal::imgInstellen_Click);
    connect(imgSluiten, &PictureBox::clicked, this, &frmOnthoudtal::imgSluiten_Click);
    connect(instellingen.cmdInstellen, &QPushButton::clicked, this,
            &frmOnthoudtal::cmdInstellen_Click);
    connect(fraMuziek, &MuziekKeuze::gesloten, this, &frmOnthoudtal::cmdMuziekKeuze_Gesloten);
}

// Gathers the controls in one list and links each to its predecessor. Hidden or disabled controls
// keep their place in the chain, and Tab skips them until they can be used.
void frmOnthoudtal::zetTabVolgorde()
{
    // The child's own steps come first, the icon bar last: Tab still reaches
    // every icon, but nothing ever passes over an icon on its way to a button.
    QList<QWidget*> volgorde{cmdStarten, txtAntwoord, cmdControleer, cmdOpnieuw};
    volgorde.append(instellingen.tabVolgorde());
    for (QWidget* keuze : fraMuziek->optMuziek)
        volgorde.append(keuze);
    volgorde.append(fraMuziek->cmdMuziekKeuze);
    for (QWidget* icoon : {imgInfo, imgMuziek, imgMuziek2, imgHelp, imgInstellen, imgSluiten})
        volgorde.append(icoon);
    // Starts at 1 because each step needs a predecessor: first cmdStarten to txtAntwoord, then
    // txtAntwoord to cmdControleer. Linking front to back keeps the earlier pairs intact.
    for (qsizetype i = 1; i < volgorde.size(); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
}
