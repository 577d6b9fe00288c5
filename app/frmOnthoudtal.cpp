#include "frmOnthoudtal.h"

#include "AntwoordVak.h"
#include "Controls.h"
#include "DialogService.h"
#include "Logboek.h"
#include "MediaPlayer.h"
#include "Muziek.h"
#include "MuziekKeuze.h"
#include "Oefenverslag.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "ProgramFolders.h"
#include "RandomSource.h"
#include "ScoreBewaarder.h"
#include "Services.h"
#include "SoundPlayer.h"
#include "Speler.h"
#include "Spelregels.h"
#include "Voorlezer.h"
#include "Zijschermen.h"
#include "frmMuziek.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace
{
const QString crlf = QStringLiteral("\r\n");
// The music's loudness while a number is remembered, of its own level.
constexpr double zachteMuziek = 0.3;
} // namespace

frmOnthoudtal::frmOnthoudtal(Services& services, Zijschermen& schermen, ScoreBewaarder& scores,
                             const Oefenkeuzes& keuzes)
    : instellingen(*this), m_services(services), m_schermen(schermen), m_scores(scores)
{
    instellingen.zetOefenkeuzes(keuzes);
    m_voorlezer = new Voorlezer(m_services.sound, this);
    connect(m_voorlezer, &Voorlezer::uitgesproken, this, &frmOnthoudtal::NummerGehoord);
    connect(&m_scores, &ScoreBewaarder::gelezen, this, &frmOnthoudtal::ScoresGelezen);
    maakScherm();
    verbindGebeurtenissen();
    zetTabVolgorde();

    Form_Load();
}

void frmOnthoudtal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The title starts scrolling when the screen first shows, also when the
    // screen was made ahead, hidden; it is never stopped after that.
    if (!tmrTitel->isActive())
        tmrTitel->start();
}

void frmOnthoudtal::geefFocusAanVolgendeStap()
{
    for (QWidget* stap : {static_cast<QWidget*>(txtAntwoord), static_cast<QWidget*>(cmdOpnieuw),
                          static_cast<QWidget*>(cmdStarten)}) {
        if (stap->isVisibleTo(this) && stap->isEnabled()) {
            stap->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // No step to take: the window itself holds the focus, so Enter and Space
    // reach no control at all.
    setFocus(Qt::OtherFocusReason);
}

bool frmOnthoudtal::focusNextPrevChild(bool next)
{
    // Qt calls this also when the focused control is hidden or disabled, and
    // then hands the focus to the next control of the tab chain, an icon as
    // often as not: the child's next Enter would open the about screen. The
    // focus goes to the child's next step instead; Tab itself moves as usual.
    QWidget* gefocust = focusWidget();
    if (gefocust && gefocust != this && (!gefocust->isVisibleTo(this) || !gefocust->isEnabled())) {
        geefFocusAanVolgendeStap();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void frmOnthoudtal::laadBeeld(PictureBox& box, const QString& bestand)
{
    // The picture it replaces is let go first: the two are never held at
    // once. Nothing is painted in between.
    box.setPicture({});
    box.setPicture(
        m_services.pictures.load(m_services.folders.programFile(QStringLiteral("Beeld"), bestand)));
}

void frmOnthoudtal::setScore(QLabel& label, int waarde)
{
    setLabelText(label, QString::number(waarde));
    // A score of three digits would not fit the label's table width.
    const int nodig = label.sizeHint().width();
    if (nodig > label.width())
        label.resize(nodig, label.height());
}

// ---- The game reset -------------------------------------------------------

void frmOnthoudtal::Form_Load()
{
    TitelTekst = Spelregels::beginTitel();

    m_services.random.reseedFromClock();
    const int startBeeld =
        Spelregels::trekGeheel(m_services.random.next(), 1, Spelregels::aantalStartBeelden);
    laadBeeld(*img01, QStringLiteral("vogelA%1.jpg").arg(startBeeld));
    img01->show();
    img02->hide();
    imgVogel->hide();

    // One option of each group is always chosen; were none, the game would
    // keep what it had.
    const QString aantal = instellingen.gekozenAantal();
    const int cijfers = instellingen.gekozenCijfers();
    spel.nieuwSpel(cijfers != 0 ? Spelregels::niveauVoorCijfers(cijfers) : spel.Niveau,
                   aantal.isEmpty() ? spel.reeksLengte : aantal.toInt());
    const Oefenkeuzes keuzes = instellingen.gekozenOefenkeuzes();
    zetVorm(keuzes.vorm);
    m_voorlezer->stop();
    if (keuzes.vorm.luisteren)
        m_voorlezer->laad(m_services.folders.programFolder());
    // Music left softer by a game stopped half-way is raised again.
    if (m_muziekZachter && !keuzes.muziekZachter)
        m_services.media.setLoudness(1);
    m_muziekZachter = keuzes.muziekZachter;
    txtAantalOef->setText(QString::number(spel.reeksLengte));
    setScore(*lblMaxScore, spel.OefeningTeller);
    setScore(*lblScore, spel.Punten);
    VerbergOefening();

    GeluidGoed = LaadGeluid(m_services.folders.programFolder(), QStringLiteral("goed.wav"));
    GeluidFout = LaadGeluid(m_services.folders.programFolder(), QStringLiteral("fout.wav"));

    m_services.random.reseedFromClock();
    BeeldNr = Spelregels::trekGeheel(m_services.random.next(), 1, Spelregels::aantalOefenBeelden);
    m_services.random.reseedFromClock();
    BeeldStap = static_cast<qint16>(Spelregels::trekGeheel(m_services.random.next(), 1, 3));

    tmrTijd2->stop();
    cmdStarten->show();
    cmdStarten->setEnabled(true);
    cmdStarten->setFocus(Qt::OtherFocusReason);
}

void frmOnthoudtal::VerbergOefening()
{
    imgControle->hide();
    prgBar1->hide();
    txtAntwoord->hide();
    txtAntwoord->setEnabled(false);
    lblOpdracht->hide();
    lblOpdracht2->hide();
    lblNummer->hide();
    lbl1->hide();
    lbl2->hide();
    lblScore->hide();
    lblMaxScore->hide();
    cmdControleer->hide();
    cmdControleer->setEnabled(false);
    cmdOpnieuw->hide();
    cmdOpnieuw->setEnabled(false);
}

void frmOnthoudtal::tmrTitel_Timer()
{
    TitelTekst = Spelregels::schuifTitel(TitelTekst);
    setWindowTitle(TitelTekst);
}

// ---- The exercise cycle ---------------------------------------------------

void frmOnthoudtal::cmdStarten_Click()
{
    cmdStarten->hide();
    cmdStarten->setEnabled(false);
    img01->hide();
    // Not shown again before the next reset, which draws a new start picture.
    img01->setPicture({});
    // The name prompt has been answered by now.
    spel.naam = strNaam.isEmpty() ? standaardNaam() : strNaam;
    // A length that follows the child starts where its history stands.
    if (spel.vorm.volgtHetKind()) {
        const Oefenvorm vorm = spel.vorm.vorm();
        spel.vorm = Vormregels::Vormspel(
            vorm, m_services.logboek.cijferSpan(spel.naam, vorm.achterstevoren, vorm.luisteren));
    }
    ToonSpelbord();
    NieuweOefening();
}

void frmOnthoudtal::ToonSpelbord()
{
    txtAntwoord->show();
    txtAntwoord->setEnabled(true);
    lbl1->show();
    lbl2->show();
    lblScore->show();
    lblMaxScore->show();
    laadBeeld(*imgVogel, QStringLiteral("roofvogel.wmf"));
    imgVogel->show();
}

void frmOnthoudtal::NieuweOefening()
{
    cmdControleer->show();
    cmdControleer->setEnabled(true);
    txtAntwoord->setText(QString());
    imgControle->hide();
    BeeldNr = Spelregels::volgendBeeldNr(BeeldNr, BeeldStap);
    laadBeeld(*img02, QStringLiteral("vogelB%1.jpg").arg(BeeldNr));
    img02->show();
    MaakNummer();
    lblOpdracht->show();
    lblOpdracht2->show();
    lblNummer->show();
    txtAntwoord->setEnabled(true);
    txtAntwoord->setFocus();
    // Background music disturbs remembering numbers: softer until judged.
    if (m_muziekZachter)
        m_services.media.setLoudness(zachteMuziek);
    if (spel.vorm.vorm().luisteren) {
        // Heard, not seen: the countdown waits for the last digit.
        lblNummer->hide();
        cmdControleer->setEnabled(false);
        m_voorlezer->lees(spel.opdracht);
        return;
    }
    startAftellen();
}

void frmOnthoudtal::NummerGehoord()
{
    cmdControleer->setEnabled(true);
    startAftellen();
}

void frmOnthoudtal::startAftellen()
{
    spel.startAftellen();
    prgBar1->setValue(prgBar1->minimum());
    txtTijdOver->setText(QString::number(spel.secondenOver));
    prgBar1->show();
    tmrTijd2->start();
}

void frmOnthoudtal::MaakNummer()
{
    const int cijfers =
        spel.vorm.volgtHetKind() ? spel.vorm.volgendeCijfers() : instellingen.gekozenCijfers();
    if (cijfers == 0)
        return;
    spel.zetNummer(Spelregels::trekNummer(m_services.random, cijfers));
    txtOpdracht->setText(spel.opdracht);
    setLabelText(*lblNummer, spel.opdracht);
}

void frmOnthoudtal::txtAntwoord_Change()
{
    lblNummer->hide();
}

void frmOnthoudtal::txtAntwoord_KeyPress(int& tekenCode)
{
    // A child eager to answer before the last digit has sounded is not
    // told off: the key is simply not taken.
    if (m_voorlezer->bezig()) {
        tekenCode = 0;
        return;
    }
    if (!Spelregels::isToegestaneToets(tekenCode)) {
        tekenCode = 0;
        m_services.dialogs.showMessage(this, QStringLiteral("Je mag enkel CIJFERS intikken !"),
                                       QStringLiteral("OPGELET !"), DialogService::Icon::Warning,
                                       DialogService::Buttons::Ok);
    }
    // The countdown may have judged the answer while the box was open; a
    // disabled answer box then simply does not take the focus.
    if (txtAntwoord->isEnabled())
        txtAntwoord->setFocus();
}

void frmOnthoudtal::tmrTijd2_Timer()
{
    const int tik = spel.tik();
    prgBar1->setValue(tik);
    txtTijdOver->setText(QString::number(spel.secondenOver));
    if (tik == Spelregels::aftelTikken) {
        tmrTijd2->stop();
        prgBar1->setValue(prgBar1->minimum());
        cmdControleer_Click();
    }
}

// ---- The answer check -----------------------------------------------------

void frmOnthoudtal::cmdControleer_Click()
{
    cmdControleer->hide();
    cmdControleer->setEnabled(false);
    tmrTijd2->stop();
    txtAntwoord->setEnabled(false);
    // A warning for a refused key may still be open: the countdown runs on
    // beneath it and judged the answer. It belongs to this exercise and
    // goes with it, or it would stand over the next one's answer box and
    // take the digits typed there.
    m_services.dialogs.closeMessages(this);
    if (m_muziekZachter)
        m_services.media.setLoudness(1);
    const Spelstand::Oordeel oordeel = spel.oordeel(txtAntwoord->text());
    setScore(*lblMaxScore, spel.OefeningTeller);
    // Kept from the verdict on: a logout's signal or the window manager's
    // close while a box below is open ends the game inside that box, and
    // the answer is then already on its way to the history and the store.
    // The child sees nothing of it before the box.
    legVast(oordeel);

    toonOordeel(oordeel);

    if (!oordeel.reeksVoorbij) {
        NieuweOefening();
    } else {
        m_services.dialogs.showMessage(
            this,
            QStringLiteral("Je hebt ") + QString::number(spel.reeksLengte) +
                QStringLiteral(" oefeningen gemaakt.") + crlf + crlf +
                QStringLiteral("Klik op 'Nog eens' of sluit af."),
            QStringLiteral("EINDE VAN DE OEFENING !"), DialogService::Icon::Information,
            DialogService::Buttons::Ok);
        cmdOpnieuw->show();
        cmdOpnieuw->setEnabled(true);
        cmdOpnieuw->setFocus(Qt::OtherFocusReason);
    }

    // The child sees the running score ranked in at once; the list read
    // back after the save follows when the store's thread has it.
    LeesScores();
}

void frmOnthoudtal::toonOordeel(const Spelstand::Oordeel& oordeel)
{
    // The sound starts first and is heard whole before the box shows; the
    // score, the picture and the box are made ready while it sounds. None of
    // it is drawn before the box's own event loop runs, so the child sees
    // them only after the sound, as before.
    if (instellingen.chkGeluid->isChecked())
        m_services.sound.startFromMemory(oordeel.juist ? GeluidGoed : GeluidFout);
    setScore(*lblScore, spel.Punten);
    imgControle->show();
    imgControle->setPicture(oordeel.juist ? imgGoed : imgFout);
    const QString volgende = QStringLiteral("Probeer het volgende NUMMER eens te onthouden.");
    const auto naHetGeluid = [this] { m_services.sound.waitForSound(); };
    if (oordeel.juist)
        m_services.dialogs.showMessage(
            this, QStringLiteral("Je hebt het NUMMER JUIST ingetikt.") + crlf + crlf + volgende,
            QStringLiteral("PRIMA !"), DialogService::Icon::Warning, DialogService::Buttons::Ok,
            naHetGeluid);
    else
        m_services.dialogs.showMessage(
            this,
            QStringLiteral("Je hebt het NUMMER NIET JUIST ingetikt.") + crlf + crlf +
                QStringLiteral("Het juiste NUMMER was ") + spel.opdracht + QStringLiteral(" .") +
                achterstevorenRegel() + crlf + crlf + volgende,
            QStringLiteral("OEPS ! FOUT !"), DialogService::Icon::Warning,
            DialogService::Buttons::Ok, naHetGeluid);
}

void frmOnthoudtal::legVast(const Spelstand::Oordeel& oordeel)
{
    m_services.logboek.legVast(spel.verslag(oordeel, QDateTime::currentDateTime()));
    VoegScoreToe();
    BewaarScores();
}

void frmOnthoudtal::zetVorm(const Oefenvorm& vorm)
{
    spel.vorm = Vormregels::Vormspel(vorm, 0);
    // A length that follows the child goes up to nine digits.
    txtAntwoord->setMaxLength(spel.vorm.volgtHetKind() ? Vormregels::langsteLengte : 7);
    setLabelText(*lblOpdracht2, vorm.achterstevoren
                                    ? QStringLiteral("Tik het nummer achterstevoren.")
                                    : QStringLiteral("Tik het nummer in het gele vakje."));
}

QString frmOnthoudtal::achterstevorenRegel() const
{
    if (!spel.vorm.vorm().achterstevoren)
        return {};
    return crlf + QStringLiteral("Achterstevoren is dat ") +
           Vormregels::verwachtAntwoord(spel.opdracht, true) + QStringLiteral(" .");
}

void frmOnthoudtal::cmdOpnieuw_Click()
{
    Form_Load();
}

// ---- The top 10 -------------------------------------------------------------

void frmOnthoudtal::LeesScores()
{
    // The table as last read from the file, with the entries on their way
    // ranked in: reading the file again here would keep the window waiting.
    Scores = m_scores.tabel();
    m_lijstGevuld = true;
    m_schermen.vulTop10Lijst(Scores);
}

void frmOnthoudtal::ScoresGelezen(const ScoreTabel& tabel)
{
    Scores = tabel;
    if (m_lijstGevuld)
        m_schermen.vulTop10Lijst(Scores);
}

void frmOnthoudtal::VoegScoreToe()
{
    // The farewell thanks the player by the name the top 10 got.
    if (strNaam.isEmpty())
        strNaam = standaardNaam();
    const ScoreRegel kandidaat{spel.naam, double(spel.Punten), double(spel.niveauVoorTop10())};
    rangschikScore(Scores, kandidaat.Naam, kandidaat.Score, kandidaat.Niveau);
    m_nieuweScores.append(kandidaat);
}

void frmOnthoudtal::BewaarScores()
{
    // The store ranks the new entries again into the table as it finds it:
    // another game may have saved since it was read. What cannot be saved
    // now waits for a later save; the game goes on.
    m_scores.bewaar(m_nieuweScores);
    m_nieuweScores.clear();
}

// ---- Icons, settings and side screens -------------------------------------

void frmOnthoudtal::imgInfo_Click()
{
    m_schermen.toonOver(*this);
}

void frmOnthoudtal::imgMuziek_Click()
{
    MuziekAanUit(m_schermen.muziek().achtergrond());
}

void frmOnthoudtal::imgMuziek2_Click()
{
    const bool metToetsenbord = imgMuziek2->hasFocus();
    imgMuziek2->setEnabled(false);
    fraMuziek->show();
    fraMuziek->raise();
    // Opened from the keyboard, the choice of a tune is the next step.
    if (metToetsenbord) {
        QWidget* keuze = fraMuziek->optMuziek.front();
        for (QRadioButton* optie : fraMuziek->optMuziek) {
            if (optie->isChecked())
                keuze = optie;
        }
        keuze->setFocus(Qt::TabFocusReason);
    }
}

void frmOnthoudtal::cmdMuziekKeuze_Gesloten()
{
    imgMuziek2->setEnabled(true);
}

void frmOnthoudtal::imgHelp_Click()
{
    m_schermen.toonHelp();
}

void frmOnthoudtal::imgInstellen_Click()
{
    tmrTijd2->stop();
    m_voorlezer->stop();
    instellingen.toon();
}

void frmOnthoudtal::cmdInstellen_Click()
{
    instellingen.verberg();
    Form_Load();
}

void frmOnthoudtal::imgSluiten_Click()
{
    // The question's own event loop would let the countdown run on and judge
    // the exercise under it; leaving never judges an exercise in progress.
    tmrTijd2->stop();
    m_voorlezer->stop();
    const auto antwoord = m_services.dialogs.showMessage(
        this, QStringLiteral("Wil je de 10 hoogste scores zien ?"),
        QStringLiteral("EINDE van ") + Spelregels::programmaTitel + QStringLiteral("."),
        DialogService::Icon::Information, DialogService::Buttons::YesNo);
    if (antwoord == DialogService::Answer::Yes)
        m_schermen.toonTop10();
    else
        m_schermen.toonAfscheid();
    m_schermen.sluitHelp();
    m_verlaten = true;
    close();
}

void frmOnthoudtal::mousePressEvent(QMouseEvent* event)
{
    // Only a click on the bare background, outside every control. The icon
    // panel and the grey lines are background too: for the child they are
    // drawn on the screen, and they take no clicks of their own.
    const QWidget* onder = childAt(event->position().toPoint());
    const bool achtergrond = !onder || onder == shp1 || onder == Line1 || onder == Line2;
    if (event->button() == Qt::LeftButton && achtergrond)
        m_schermen.sluitHelp();
    QWidget::mousePressEvent(event);
}

void frmOnthoudtal::closeEvent(QCloseEvent* event)
{
    if (!m_verlaten) {
        // The desktop asked to close the window (there is no close box):
        // leave the way the close icon does.
        event->ignore();
        imgSluiten_Click();
        return;
    }
    tmrTijd2->stop();
    tmrTitel->stop();
    QWidget::closeEvent(event);
}
