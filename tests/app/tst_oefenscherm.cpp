// The exercise screen outside a series: the game reset, the scrolling title,
// the icon bar, the settings panel and the way out.
#include "MuziekKeuze.h"
#include "PictureBox.h"
#include "SpelOpzet.h"
#include "Twips.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmScores1.h"

#include <QGroupBox>
#include <QMouseEvent>

// Every test builds its own SpelOpzet, so none depends on what another left behind. Random values,
// pictures, dialogs and sound go through its scripted platform, which records what the game asked
// for. Handlers are called directly where only their effect counts; real mouse and key events are
// used where focus or the place of a click matters.
class OefenSchermTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetLeavesTheStartState();
    void resetDrawsPicturesFromScriptedValues_data();
    void resetDrawsPicturesFromScriptedValues();
    void titleScrollsFromThirtySpacesAfterEveryReset();
    void iconBarHasSixIconsWithTheirTooltips();
    void everyCaptionOfTheScreenAndItsPanels_data();
    void colouredControlsShowTheirColourOnScreen_data();
    void colouredControlsShowTheirColourOnScreen();
    void everyCaptionOfTheScreenAndItsPanels();
    void settingsAreReadAtResetNotBefore();
    void openingSettingsStopsCountdownAndClosingResetsTheGame();
    void judgingWorksWhileSettingsAreOpen();
    void closeIconAsksAndLeavesWithoutJudging_data();
    void closeIconAsksAndLeavesWithoutJudging();
    void exitQuestionHoldsTheRunningCountdown();
    void desktopCloseRequestAsksTheExitQuestion();
    void helpIconShowsTheOneHelpWindowAndBackgroundClickClosesIt();
    void clickOnThePanelOrALineClosesTheHelpWindow_data();
    void clickOnThePanelOrALineClosesTheHelpWindow();
    void focusGoesToTheChildsNextStepNeverToAnIcon_data();
    void focusGoesToTheChildsNextStepNeverToAnIcon();
    void enterOrSpaceAfterTheSeriesEndOpensNoOtherScreen_data();
    void enterOrSpaceAfterTheSeriesEndOpensNoOtherScreen();
    void iconBarStaysUsableByKeyboard();
    void screenStaysMaximisedWhenTheWindowManagerRestoresIt();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterPressesTheFocusedButtonOfTheOtherScreens_data();
    void enterPressesTheFocusedButtonOfTheOtherScreens();
    void infoIconHidesTheScreenWhileTheGameGoesOn();
};

void OefenSchermTest::resetLeavesTheStartState()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    QVERIFY(s.img01->isVisible());
    QVERIFY(!s.img02->isVisible());
    QVERIFY(!s.imgVogel->isVisible());
    QVERIFY(s.cmdStarten->isVisible() && s.cmdStarten->isEnabled());
    QCOMPARE(s.cmdStarten->text(), QStringLiteral("Starten"));
    QVERIFY(s.Line1->isVisible() && s.Line2->isVisible());
    // The object name goes into the failure message, since a loop over many controls would
    // otherwise not tell which one was visible.
    for (QWidget* w : std::initializer_list<QWidget*>{
             s.imgControle, s.prgBar1, s.txtAntwoord, s.lblOpdracht, s.lblOpdracht2, s.lblNummer,
             s.lbl1, s.lbl2, s.lblScore, s.lblMaxScore, s.cmdControleer, s.cmdOpnieuw})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // Hidden and disabled are separate states in Qt, so the answer box and both buttons are
    // checked for each of them.
    QVERIFY(!s.txtAntwoord->isEnabled());
    QVERIFY(!s.cmdControleer->isEnabled());
    QVERIFY(!s.cmdOpnieuw->isEnabled());
    QVERIFY(!s.tmrTijd2->isActive());
    QVERIFY(s.tmrTitel->isActive());
    QCOMPARE(s.tmrTitel->interval(), 600);
    QCOMPARE(s.spel.OefeningTeller, 0);
    QCOMPARE(s.spel.Punten, 0);
    QCOMPARE(s.lblScore->text(), QStringLiteral("0"));
    QCOMPARE(s.lblMaxScore->text(), QStringLiteral("0"));
    QCOMPARE(s.spel.reeksLengte, 10);
    // The level is the number of the digit option, not the number of digits: opt2, with caption 5,
    // gives level 2.
    QCOMPARE(s.spel.Niveau, 2);
    // The scrolling text reaches the title bar only at the first tick of tmrTitel; until then this
    // short title stands there.
    QCOMPARE(s.windowTitle(), QStringLiteral("- "));
    QVERIFY(!s.spel.TikTeller.has_value());
    QVERIFY(!s.instellingen.isOpen());
    QVERIFY(s.instellingen.chkGeluid->isChecked());
    QVERIFY(s.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!s.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!s.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(s.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

void OefenSchermTest::resetDrawsPicturesFromScriptedValues_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("startBeeld");
    QTest::addColumn<int>("beeldNr");
    QTest::addColumn<int>("beeldStap");
    // The expected numbers follow the whole part of r times n, plus 1, with n = 9 for the start
    // picture, 13 for BeeldNr and 3 for BeeldStap. With r = 0.5 that is 4 + 1 = 5, 6 + 1 = 7 and 1
    // + 1 = 2.
    QTest::newRow("lowest ends") << 0.0 << QStringLiteral("vogelA1.jpg") << 1 << 1;
    // Just below 1, the upper end of the range: 8.99991, 12.99987 and 2.99997 are cut to 8, 12 and
    // 2 before the 1 is added. A value of 1 itself would give 10, 14 and 4.
    QTest::newRow("highest ends") << 0.99999 << QStringLiteral("vogelA9.jpg") << 13 << 3;
    QTest::newRow("middle") << 0.5 << QStringLiteral("vogelA5.jpg") << 7 << 2;
}

void OefenSchermTest::resetDrawsPicturesFromScriptedValues()
{
    QFETCH(double, r);
    QFETCH(QString, startBeeld);
    QFETCH(int, beeldNr);
    QFETCH(int, beeldStap);
    SpelOpzet spel;
    // Set after SpelOpzet has brought the screen to its start state, so that the three values are
    // there for the reset below and not for the first one.
    spel.platform.random.values = {r, r, r};
    // The count so far is kept because building the game may have reseeded already; only the
    // difference belongs to this reset.
    const int reseeds = spel.platform.random.reseeds;
    spel.platform.pictures.paths.clear();
    spel.scherm->cmdOpnieuw_Click();
    // The list was emptied just before the reset, so this also proves that a reset loads one
    // picture and no more.
    QCOMPARE(spel.platform.pictures.fileNames(), QStringList{startBeeld});
    QCOMPARE(spel.platform.pictures.paths.first(),
             spel.platform.programFolder() + QStringLiteral("/Beeld/") + startBeeld);
    QCOMPARE(spel.scherm->BeeldNr, beeldNr);
    QCOMPARE(spel.scherm->BeeldStap, beeldStap);
    // Three values are drawn and the generator is reseeded three times, once for each.
    QCOMPARE(spel.platform.random.reseeds - reseeds, 3);
}

void OefenSchermTest::titleScrollsFromThirtySpacesAfterEveryReset()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // Calls the timer's handler directly, so that many steps of the title take no waiting time.
    auto tik = [&](int n) {
        for (int i = 0; i < n; ++i)
            s.tmrTitel_Timer();
    };
    // The text is 30 spaces and 10 letters, 40 characters, and each tick moves the first one to
    // the end. After 1 tick 29 spaces are left in front, after 30 the word stands first, and after
    // 40 the text is back where it began.
    tik(1);
    QCOMPARE(s.windowTitle(), QString(29, QLatin1Char(' ')) + QStringLiteral("Onthoudtal "));
    tik(29);
    QCOMPARE(s.windowTitle(), QStringLiteral("Onthoudtal") + QString(30, QLatin1Char(' ')));
    tik(10);
    QCOMPARE(s.windowTitle(), QString(30, QLatin1Char(' ')) + QStringLiteral("Onthoudtal"));
    // Moves the text away from its beginning, so that the reset has something to put back.
    tik(5);
    s.cmdOpnieuw_Click();
    QCOMPARE(s.TitelTekst, QString(30, QLatin1Char(' ')) + QStringLiteral("Onthoudtal"));
    tik(1);
    QCOMPARE(s.windowTitle(), QString(29, QLatin1Char(' ')) + QStringLiteral("Onthoudtal "));
}

void OefenSchermTest::iconBarHasSixIconsWithTheirTooltips()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    const std::pair<PictureBox*, const char*> iconen[] = {
        {s.imgInfo, "Over VELOMA"},
        {s.imgMuziek, "MUZIEK : aan / uit"},
        {s.imgMuziek2, "ACHTERGRONDMUZIEK : maak je keuze"},
        {s.imgHelp, "HELP : Uitleg"},
        {s.imgInstellen, "INSTELLINGEN"},
        {s.imgSluiten, "AFSLUITEN"},
    };
    // Positions are in twips. Each icon is 630 wide and the next starts 720 further on, which
    // leaves a gap of 90; the sixth starts at 360 + 5 * 720 = 3960. The order of the table is
    // therefore the order on screen.
    int links = 360;
    for (const auto& [icoon, tip] : iconen) {
        QCOMPARE(icoon->toolTip(), QString::fromLatin1(tip));
        QCOMPARE(icoon->accessibleName(), QString::fromLatin1(tip));
        QCOMPARE(icoon->geometry(), rectFromTwips(links, 7560, 630, 630));
        QVERIFY(icoon->isVisible());
        QVERIFY(!icoon->picture().isNull());
        // Above the start picture and the panel: a click reaches the icon.
        QCOMPARE(s.childAt(icoon->geometry().center()), icoon);
        links += 720;
    }
}

void OefenSchermTest::everyCaptionOfTheScreenAndItsPanels_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("opschrift");
    const std::pair<const char*, const char*> opschriften[] = {
        // The play area and the exercise.
        {"cmdStarten", "Starten"},
        {"lblOpdracht", "Onthoud je dit nummer ?"},
        {"lblOpdracht2", "Tik het nummer in het gele vakje."},
        {"cmdControleer", "Juist ?"},
        {"cmdOpnieuw", "Nog eens"},
        {"lbl1", "Je punten :"},
        {"lblScore", "0"},
        {"lbl2", "Oefening :"},
        {"lblMaxScore", "0"},
        // The settings panel.
        {"fraInstellen2", "aantal cijfers ? "},
        {"opt1", "4"},
        {"opt2", "5"},
        {"opt3", "6"},
        {"opt4", "7"},
        {"fraInstellen3", "aantal oefeningen ? "},
        {"opt7", "10"},
        {"opt8", "20"},
        {"opt9", "30"},
        {"fraInstellen", "geluiden ?"},
        {"chkGeluid", "aan / uit"},
        {"cmdInstellen", "Sluiten"},
        // The tune menu.
        {"fraMuziek", " Kies de muziek :"},
        {"optMuziek0", "even dansen ?"},
        {"optMuziek1", "Iers deuntje 1"},
        {"optMuziek2", "kleine symfonie"},
        {"optMuziek3", "Iers deuntje 2"},
        {"optMuziek4", "piano-muziek"},
        {"optMuziek5", "Iers deuntje 3"},
        {"optMuziek6", "regendansje"},
        {"cmdMuziekKeuze", "O.K."},
    };
    // The object name also serves as the row name, so a failure names the control at once.
    for (const auto& [naam, opschrift] : opschriften)
        QTest::newRow(naam) << QString::fromLatin1(naam) << QString::fromLatin1(opschrift);
}

void OefenSchermTest::everyCaptionOfTheScreenAndItsPanels()
{
    QFETCH(QString, naam);
    QFETCH(QString, opschrift);
    SpelOpzet spel;
    // findChild also finds controls that are hidden, so the captions of closed panels can be read
    // without opening them.
    QWidget* control = spel.scherm->findChild<QWidget*>(naam);
    QVERIFY(control);
    QString getoond;
    // QAbstractButton covers the push buttons, the options and the check box in one cast. A
    // control of none of the three kinds leaves getoond empty and fails the comparison.
    if (auto* knop = qobject_cast<QAbstractButton*>(control))
        getoond = knop->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        getoond = label->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        getoond = frame->title();
    QCOMPARE(getoond, opschrift);
}

namespace
{
// How much of the picture is exactly the colour, and whether any of it is
// the desktop style's own grey.
struct KleurTelling {
    double aandeel = 0;
    bool stijlGrijs = false;
};
// Counts pixel by pixel and wants an exact match, so a gradient or a tint near the colour does not
// count.
KleurTelling telKleur(const QImage& beeld, QRgb kleur)
{
    KleurTelling telling;
    qsizetype gelijk = 0;
    // The application's own window colour is what shows through where a control does not paint its
    // background itself.
    const QRgb grijs = QApplication::palette().color(QPalette::Window).rgb();
    for (int y = 0; y < beeld.height(); ++y) {
        for (int x = 0; x < beeld.width(); ++x) {
            // The colours in the test table are written without alpha, for example 0xFFFF00. Both
            // sides are made opaque here, or equal colours would differ in their top byte.
            const QRgb pixel = beeld.pixel(x, y) | 0xFF000000;
            gelijk += pixel == (kleur | 0xFF000000);
            telling.stijlGrijs |= pixel == grijs;
        }
    }
    // The cast keeps this from being a whole-number division, which would give 0 for anything
    // short of a full match. The picture must have an area; for an empty one the result is not a
    // number and fails the caller's comparison.
    telling.aandeel = double(gelijk) / (beeld.width() * beeld.height());
    return telling;
}
} // namespace

void OefenSchermTest::colouredControlsShowTheirColourOnScreen_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QRgb>("kleur");
    // A share between 0 and 1. It stays below 1 because the caption and the edge of a control take
    // up pixels too.
    QTest::addColumn<double>("minsteAandeel"); // of the control's own area
    // A button face, flat and full, not a gradient around the colour.
    QTest::newRow("Starten") << QStringLiteral("cmdStarten") << QRgb(0xFFFF00) << 0.7;
    QTest::newRow("Juist ?") << QStringLiteral("cmdControleer") << QRgb(0xFFFF00) << 0.7;
    QTest::newRow("Nog eens") << QStringLiteral("cmdOpnieuw") << QRgb(0x00FF00) << 0.7;
    QTest::newRow("Sluiten") << QStringLiteral("cmdInstellen") << QRgb(0x00FF00) << 0.6;
    // Options and the check box on the yellow of their frame, with no patch.
    QTest::newRow("option 4") << QStringLiteral("opt1") << QRgb(0xFFFFC0) << 0.6;
    QTest::newRow("option 30") << QStringLiteral("opt9") << QRgb(0xFFFFC0) << 0.6;
    QTest::newRow("sound check box") << QStringLiteral("chkGeluid") << QRgb(0xFFFFC0) << 0.6;
    QTest::newRow("a tune") << QStringLiteral("optMuziek2") << QRgb(0xFFFFC0) << 0.6;
    QTest::newRow("digits frame") << QStringLiteral("fraInstellen2") << QRgb(0xFFFFC0) << 0.6;
    QTest::newRow("answer box") << QStringLiteral("txtAntwoord") << QRgb(0xFFFFC0) << 0.6;
}

void OefenSchermTest::colouredControlsShowTheirColourOnScreen()
{
    QFETCH(QString, naam);
    QFETCH(QRgb, kleur);
    QFETCH(double, minsteAandeel);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // Both panels are opened first: a control inside a closed panel stays invisible even after its
    // own show().
    s.imgInstellen_Click();
    s.imgMuziek2_Click();
    // Shown on top, as in its own phase of the game.
    QWidget* control = s.findChild<QWidget*>(naam);
    QVERIFY(control);
    control->show();
    control->raise();
    // raise() only changes the order among the children of one parent, so the frame around the
    // control has to come forward as well.
    control->parentWidget()->raise();
    // What the screen shows, not what the control was told.
    const QImage scherm = s.grab().toImage();
    // Set this variable to a file name to keep the grabbed screen and look at it; the outcome of
    // the test does not change.
    if (!qEnvironmentVariableIsEmpty("ONTHOUDTAL_SAVE_GRAB"))
        scherm.save(qEnvironmentVariable("ONTHOUDTAL_SAVE_GRAB"));
    // The control may lie inside a frame, where its own position counts from that frame. mapTo()
    // turns it into a position in the grabbed screen.
    const QImage stuk = scherm.copy(QRect(control->mapTo(&s, QPoint(0, 0)), control->size()));
    const KleurTelling telling = telKleur(stuk, kleur);
    QVERIFY2(telling.aandeel >= minsteAandeel, qPrintable(QString::number(telling.aandeel)));
    QVERIFY(!telling.stijlGrijs);
}

void OefenSchermTest::settingsAreReadAtResetNotBefore()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    s.imgInstellen_Click();
    s.instellingen.opt4->click();
    s.instellingen.opt9->click();
    // Two clicks have been made on the panel, yet the game still has the values of the last reset.
    // Only the closing button below, which resets the game, brings them in.
    QCOMPARE(s.spel.Niveau, 2);
    QCOMPARE(s.spel.reeksLengte, 10);
    QVERIFY(s.instellingen.opt4->isChecked() && !s.instellingen.opt2->isChecked());
    QVERIFY(s.instellingen.opt9->isChecked() && !s.instellingen.opt7->isChecked());
    // A choice moves only within its own frame.
    QVERIFY(s.instellingen.opt9->isChecked() && s.instellingen.opt4->isChecked());
    s.instellingen.cmdInstellen->click();
    // opt4 gives level 4 and opt9 a series of 30.
    QCOMPARE(s.spel.Niveau, 4);
    QCOMPARE(s.spel.reeksLengte, 30);
    QVERIFY(!s.instellingen.isOpen());
}

void OefenSchermTest::openingSettingsStopsCountdownAndClosingResetsTheGame()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    // A right answer earns points and three ticks take time off the next exercise, so that the
    // reset at the end has a score and a running countdown to clear.
    spel.tik(spel.nummer());
    s.cmdControleer_Click();
    spel.tikken(3);
    QVERIFY(s.tmrTijd2->isActive());
    QVERIFY(s.spel.Punten > 0);

    s.imgInstellen_Click();
    // Opening the panel stops the clock and nothing else: the number, the answer box and the
    // button stay as they were.
    QVERIFY(!s.tmrTijd2->isActive());
    QVERIFY(s.instellingen.isOpen());
    QVERIFY(s.lblNummer->isVisible());
    QVERIFY(s.cmdControleer->isVisible() && s.txtAntwoord->isEnabled());
    // Clicking the icon again only stops the countdown again.
    s.imgInstellen_Click();
    QVERIFY(s.instellingen.isOpen());

    s.instellingen.cmdInstellen->click();
    QVERIFY(!s.instellingen.isOpen());
    QVERIFY(!s.tmrTijd2->isActive());
    QVERIFY(s.img01->isVisible() && s.cmdStarten->isVisible());
    QVERIFY(!s.img02->isVisible() && !s.imgVogel->isVisible());
    QVERIFY(!s.txtAntwoord->isVisible() && !s.lblScore->isVisible());
    // The score goes to zero in the game as well as on the label; one without the other would show
    // a wrong total in the next series.
    QCOMPARE(s.spel.Punten, 0);
    QCOMPARE(s.spel.OefeningTeller, 0);
    QCOMPARE(s.lblScore->text(), QStringLiteral("0"));
}

void OefenSchermTest::judgingWorksWhileSettingsAreOpen()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    s.imgInstellen_Click();
    // This choice works in two steps. The level is taken at a reset, so the answer below still
    // earns 2 + 10 = 12 points, while the number of digits is looked up when the next number is
    // made.
    s.instellingen.opt4->click();
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("PRIMA !")});
    // Level 2 from the last reset, 10 seconds left.
    QCOMPARE(s.spel.Punten, 12);
    // The next number already has the seven digits chosen.
    QCOMPARE(spel.nummer().size(), 7);
    // Opening the panel had stopped the countdown; going on to the next exercise starts it again,
    // even with the panel still open.
    QVERIFY(s.tmrTijd2->isActive());
    QVERIFY(s.instellingen.isOpen());
}

void OefenSchermTest::closeIconAsksAndLeavesWithoutJudging_data()
{
    QTest::addColumn<bool>("toonScores");
    QTest::newRow("yes: the top 10") << true;
    QTest::newRow("no: the farewell at once") << false;
}

void OefenSchermTest::closeIconAsksAndLeavesWithoutJudging()
{
    QFETCH(bool, toonScores);
    SpelOpzet spel;
    // A QPointer becomes null when its object is deleted, so the test can ask whether the screen
    // is gone without touching freed memory.
    QPointer<frmOnthoudtal> scherm = spel.scherm;
    spel.start();
    spel.tik(spel.nummer());
    // The help window is opened here to see at the end that it goes away together with the screen.
    spel.scherm->imgHelp_Click();
    QPointer<frmHelp> help = spel.schermen.help();
    QVERIFY(help);
    spel.platform.dialogs.answers = {toonScores ? DialogService::Answer::Yes
                                                : DialogService::Answer::No};
    spel.scherm->imgSluiten_Click();

    // One message means the question alone: a judged answer would have brought a dialog of its
    // own.
    QCOMPARE(spel.platform.dialogs.messages.size(), 1);
    const auto& vraag = spel.platform.dialogs.messages.first();
    QCOMPARE(vraag.text, QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    QCOMPARE(vraag.title, QStringLiteral("EINDE van Onthoudtal."));
    QCOMPARE(vraag.icon, DialogService::Icon::Information);
    QCOMPARE(vraag.buttons, DialogService::Buttons::YesNo);
    // The screen need not be gone when the click handler returns, so the check is repeated while
    // events are handled.
    QTRY_VERIFY(scherm.isNull());
    // Exactly one of the two windows may follow: the top 10 after Yes, the farewell after No. Both
    // lines check presence and absence at once.
    QCOMPARE(spel.schermen.bestaandTop10() != nullptr, toonScores);
    if (toonScores)
        QVERIFY(spel.schermen.bestaandTop10()->isVisible());
    QCOMPARE(spel.schermen.afscheid() != nullptr, !toonScores);
    // The exercise in progress was not judged.
    QVERIFY(!QFile::exists(spel.bestand.pad()));
    QTRY_VERIFY(help.isNull());
}

void OefenSchermTest::exitQuestionHoldsTheRunningCountdown()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    // A real running countdown, quicker than a second a tick: while the
    // question is open, time passes and the timers get their events.
    s.tmrTijd2->setInterval(5);
    // The value -1 means the question never opened, 0 that the seconds stood still and 1 that they
    // changed. Comparing with 0 below therefore proves both that the question came and that the
    // clock was held.
    int tikkenInDeVraag = -1;
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message&) {
        const int tijdVoor = s.spel.secondenOver;
        // qWait handles events while it waits. At 5 ms a tick, a countdown that was not held would
        // have had time for some 60 ticks.
        QTest::qWait(300);
        tikkenInDeVraag = tijdVoor == s.spel.secondenOver ? 0 : 1;
    };
    // Lets the quick countdown run for a moment, so that it is really under way when the question
    // comes.
    QTest::qWait(20);
    s.imgSluiten_Click();
    QCOMPARE(tikkenInDeVraag, 0);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("EINDE van Onthoudtal.")});
    // No exercise counted, no sound and no score file: time did not run out behind the question.
    QCOMPARE(s.spel.OefeningTeller, 0);
    QVERIFY(spel.platform.sound.played.isEmpty());
    QVERIFY(!QFile::exists(spel.bestand.pad()));
}

void OefenSchermTest::desktopCloseRequestAsksTheExitQuestion()
{
    SpelOpzet spel;
    QPointer<frmOnthoudtal> scherm = spel.scherm;
    QCloseEvent verzoek;
    // sendEvent delivers the request at once, so the question has been asked and answered by the
    // time it returns.
    QApplication::sendEvent(spel.scherm, &verzoek);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("EINDE van Onthoudtal.")});
    QTRY_VERIFY(scherm.isNull());
    QVERIFY(spel.schermen.afscheid());
}

void OefenSchermTest::helpIconShowsTheOneHelpWindowAndBackgroundClickClosesIt()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // The point must be bare background. The check below makes sure that no control lies there,
    // since a click on a control would not reach the screen itself.
    const QPoint achtergrond(700, 700);
    QVERIFY(!s.childAt(achtergrond));
    // Nothing to close yet.
    QTest::mouseClick(&s, Qt::LeftButton, {}, achtergrond);
    QVERIFY(!spel.schermen.help());

    spel.start();
    s.imgHelp_Click();
    QPointer<frmHelp> help = spel.schermen.help();
    QVERIFY(help && help->isVisible());
    s.imgHelp_Click();
    // The second click has to come back to the same window, not make another beside it.
    QCOMPARE(spel.schermen.help(), help.data());
    // The countdown goes on beside the help window.
    QVERIFY(s.tmrTijd2->isActive());

    // A click on a control is not a click on the background.
    QTest::mouseClick(s.lblOpdracht, Qt::LeftButton);
    QVERIFY(help);
    QTest::mouseClick(&s, Qt::LeftButton, {}, achtergrond);
    QTRY_VERIFY(help.isNull());
}

void OefenSchermTest::clickOnThePanelOrALineClosesTheHelpWindow_data()
{
    QTest::addColumn<QString>("waar");
    QTest::newRow("the yellow icon panel") << QStringLiteral("shp1");
    QTest::newRow("the grey line under the picture") << QStringLiteral("Line1");
    QTest::newRow("the grey line beside the picture") << QStringLiteral("Line2");
}

void OefenSchermTest::clickOnThePanelOrALineClosesTheHelpWindow()
{
    QFETCH(QString, waar);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // At its design size, so that the line beside the picture lies in view
    // (shown again at that size: a shown screen keeps itself maximised).
    s.hide();
    s.setWindowState(Qt::WindowNoState);
    resizeInTwips(s, 19080, 12990);
    s.show();
    auto* vlak = s.findChild<QWidget*>(waar);
    QVERIFY(vlak);
    // A corner of the panel, away from the icons; the middle of a line.
    const QPoint punt =
        vlak == s.shp1 ? vlak->geometry().topLeft() + QPoint(3, 3) : vlak->geometry().center();
    // The click further on is sent straight to this widget, whatever lies above it. This check
    // makes sure that a real click at the point would arrive there too.
    QCOMPARE(s.childAt(punt), vlak);
    s.imgHelp_Click();
    QPointer<frmHelp> help = spel.schermen.help();
    QVERIFY(help);
    // mouseClick wants the point in the widget's own coordinates, while punt is in those of the
    // screen.
    QTest::mouseClick(vlak, Qt::LeftButton, {}, vlak->mapFrom(&s, punt));
    QTRY_VERIFY(help.isNull());
}

// The moments at which the focus is checked, each reached from a new game by breng(). The order
// has no meaning; the names are what the tables and the comparisons use.
enum class Moment {
    EersteKeer,
    Oefening,
    NaJuistMetMuis,
    NaLaatsteAntwoord,
    NaNogEens,
    NaSluitenInstellingen
};
// Needed before the enum can be the type of a test column. The macro has to stand outside any
// namespace, which is why the enum does too.
Q_DECLARE_METATYPE(Moment)

namespace
{

// Brings the game to the moment, through clicks as the child makes them.
void breng(SpelOpzet& spel, Moment moment)
{
    frmOnthoudtal& s = *spel.scherm;
    if (moment == Moment::EersteKeer)
        return;
    QTest::mouseClick(s.cmdStarten, Qt::LeftButton);
    if (moment == Moment::Oefening)
        return;
    // Goes from a running exercise through the settings and back to the start, so no answers have
    // to be given.
    if (moment == Moment::NaSluitenInstellingen) {
        QTest::mouseClick(s.imgInstellen, Qt::LeftButton);
        QTest::mouseClick(s.instellingen.cmdInstellen, Qt::LeftButton);
        return;
    }
    // Ten is the series length a new game starts with, so the tenth click ends the series. The
    // answer box is left empty: a wrong answer counts as an exercise too. NaNogEens also needs the
    // full ten, because its button appears only then.
    const int antwoorden = moment == Moment::NaJuistMetMuis ? 1 : 10;
    for (int i = 0; i < antwoorden; ++i)
        QTest::mouseClick(s.cmdControleer, Qt::LeftButton);
    if (moment == Moment::NaNogEens)
        QTest::mouseClick(s.cmdOpnieuw, Qt::LeftButton);
}
} // namespace

void OefenSchermTest::focusGoesToTheChildsNextStepNeverToAnIcon_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("stap");
    QTest::newRow("first showing: Starten") << Moment::EersteKeer << QStringLiteral("cmdStarten");
    QTest::newRow("an exercise: the answer box")
        << Moment::Oefening << QStringLiteral("txtAntwoord");
    QTest::newRow("Juist ? clicked: the next answer box")
        << Moment::NaJuistMetMuis << QStringLiteral("txtAntwoord");
    QTest::newRow("the series ended: Nog eens")
        << Moment::NaLaatsteAntwoord << QStringLiteral("cmdOpnieuw");
    QTest::newRow("after Nog eens: Starten") << Moment::NaNogEens << QStringLiteral("cmdStarten");
    QTest::newRow("after Sluiten of the settings: Starten")
        << Moment::NaSluitenInstellingen << QStringLiteral("cmdStarten");
}

void OefenSchermTest::focusGoesToTheChildsNextStepNeverToAnIcon()
{
    QFETCH(Moment, moment);
    QFETCH(QString, stap);
    SpelOpzet spel;
    breng(spel, moment);
    QWidget* focus = QApplication::focusWidget();
    // Without an active window there is no focus widget at all, so this comes before its name is
    // read.
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), stap);
}

void OefenSchermTest::enterOrSpaceAfterTheSeriesEndOpensNoOtherScreen_data()
{
    QTest::addColumn<int>("toets");
    QTest::newRow("Enter held down") << int(Qt::Key_Return);
    QTest::newRow("Space pressed again and again") << int(Qt::Key_Space);
}

void OefenSchermTest::enterOrSpaceAfterTheSeriesEndOpensNoOtherScreen()
{
    QFETCH(int, toets);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    breng(spel, Moment::NaLaatsteAntwoord);
    // Makes sure that the series has really ended before the keys are pressed; otherwise the test
    // would check another moment.
    QCOMPARE(spel.platform.dialogs.titles().last(), QStringLiteral("EINDE VAN DE OEFENING !"));
    // The focus is looked up again in every round, because a press can move it: from Nog eens to
    // Starten, and from there to the answer box.
    for (int i = 0; i < 6; ++i) {
        // Sent where the keyboard focus is, as the desktop would.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The icons are PictureBox widgets, and a key pressed on one of them would open its screen
        // or panel.
        QVERIFY2(!qobject_cast<PictureBox*>(focus), qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key(toets));
    }
    QVERIFY(!spel.schermen.over());
    QVERIFY(!spel.schermen.help());
    QVERIFY(!spel.schermen.bestaandTop10() || !spel.schermen.bestaandTop10()->isVisible());
    QVERIFY(!s.instellingen.isOpen());
    QVERIFY(!s.fraMuziek->isVisible());
    QVERIFY(s.isVisible());
    QCOMPARE(spel.platform.dialogs.titles().count(QStringLiteral("EINDE van Onthoudtal.")), 0);
}

void OefenSchermTest::iconBarStaysUsableByKeyboard()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // Tab from Starten reaches the icons after the child's own controls.
    QCOMPARE(QApplication::focusWidget(), s.cmdStarten);
    // The answer box and the other two buttons are hidden at the start, and Tab skips hidden
    // controls, so the first stop after Starten is an icon.
    QTest::keyClick(s.cmdStarten, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.imgInfo);
    QTest::keyClick(s.imgInfo, Qt::Key_Tab);
    QTest::keyClick(s.imgMuziek, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.imgMuziek2);
    // The tune menu, opened with Space, takes the focus to its choices.
    QTest::keyClick(s.imgMuziek2, Qt::Key_Space);
    QVERIFY(s.fraMuziek->isVisible());
    QCOMPARE(QApplication::focusWidget(), s.fraMuziek->optMuziek[0]);
    // The menu has seven tunes and one button, so eight steps are enough. The limit turns a broken
    // tab order into a failed comparison below instead of an endless loop.
    for (int i = 0; i < 8 && QApplication::focusWidget() != s.fraMuziek->cmdMuziekKeuze; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.fraMuziek->cmdMuziekKeuze);
    QTest::keyClick(s.fraMuziek->cmdMuziekKeuze, Qt::Key_Space);
    QVERIFY(!s.fraMuziek->isVisible());
    // Closing the menu hands the focus back to the child's next step, not to the icon that opened
    // the menu.
    QCOMPARE(QApplication::focusWidget(), s.cmdStarten);
    // Enter works on an icon the keyboard went to.
    s.imgHelp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.imgHelp, Qt::Key_Return);
    QVERIFY(spel.schermen.help());
}

void OefenSchermTest::screenStaysMaximisedWhenTheWindowManagerRestoresIt()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    QTRY_VERIFY(s.windowState() & Qt::WindowMaximized);
    // Kept to compare with later: the state flag alone would not show that the window also got its
    // full size back.
    const QSize gemaximaliseerd = s.size();
    // What a double click on the title bar does: the state taken away.
    s.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(s.windowState() & Qt::WindowMaximized);
    QTRY_COMPARE(s.size(), gemaximaliseerd);
    // Minimised by the desktop it stays minimised until the player comes back.
    s.setWindowState(Qt::WindowMinimized);
    // A fixed wait, because the test is that nothing happens. A repeated check would succeed at
    // once, before the screen had a chance to undo the state.
    QTest::qWait(50);
    QVERIFY(s.windowState() & Qt::WindowMinimized);
}

enum class Knop { Starten, Juist, NogEens, InstellingenSluiten, MuziekOK };
Q_DECLARE_METATYPE(Knop)

namespace
{
// Both Enter keys a keyboard has: the Return key and the keypad's Enter.
void voegEnterToetsenToe(const char* wat, auto waarde)
{
    // The order is value, key, modifier, and the columns of both tables that use this function
    // must be declared in that same order. The value is a template parameter, so one function
    // serves Knop and Scherm.
    QTest::newRow((QByteArray(wat) + " / Return").constData())
        << waarde << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's Enter has its own key code and comes with the keypad modifier, so a handler
    // that knows only Key_Return would miss it.
    QTest::newRow((QByteArray(wat) + " / keypad Enter").constData())
        << waarde << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}
} // namespace

void OefenSchermTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<Knop>("knop");
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("extra");
    voegEnterToetsenToe("Starten", Knop::Starten);
    voegEnterToetsenToe("Juist ?", Knop::Juist);
    voegEnterToetsenToe("Nog eens", Knop::NogEens);
    voegEnterToetsenToe("Sluiten of the settings", Knop::InstellingenSluiten);
    voegEnterToetsenToe("O.K. of the tune menu", Knop::MuziekOK);
}

void OefenSchermTest::enterPressesTheFocusedButton()
{
    QFETCH(Knop, knop);
    QFETCH(int, toets);
    QFETCH(int, extra);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    QPushButton* doel = s.cmdStarten;
    std::function<bool()> gedrukt;
    // Each case brings its button on screen, points doel at it and sets gedrukt to a condition
    // that becomes true only through the press. Starten needs no steps, because a new game already
    // shows it.
    switch (knop) {
    case Knop::Starten:
        gedrukt = [&s] { return s.txtAntwoord->isVisible() && !s.cmdStarten->isVisible(); };
        break;
    case Knop::Juist:
        breng(spel, Moment::Oefening);
        doel = s.cmdControleer;
        // The label goes from 0 to 1 when the first exercise has been judged, right or wrong.
        gedrukt = [&s] { return s.lblMaxScore->text() == QStringLiteral("1"); };
        break;
    case Knop::NogEens:
        breng(spel, Moment::NaLaatsteAntwoord);
        doel = s.cmdOpnieuw;
        gedrukt = [&s] { return s.cmdStarten->isVisible() && !s.cmdOpnieuw->isVisible(); };
        break;
    case Knop::InstellingenSluiten:
        s.imgInstellen_Click();
        doel = s.instellingen.cmdInstellen;
        gedrukt = [&s] { return !s.instellingen.isOpen(); };
        break;
    case Knop::MuziekOK:
        s.imgMuziek2_Click();
        doel = s.fraMuziek->cmdMuziekKeuze;
        gedrukt = [&s] { return !s.fraMuziek->isVisible(); };
        break;
    }
    doel->setFocus(Qt::TabFocusReason);
    // A hidden or disabled button would not get the focus, so this also checks that the steps
    // above led to the right moment.
    QCOMPARE(QApplication::focusWidget(), doel);
    // The condition must be false beforehand, or its being true after the key would prove nothing.
    QVERIFY(!gedrukt());
    QTest::keyClick(doel, Qt::Key(toets), Qt::KeyboardModifiers(extra));
    QVERIFY(gedrukt());
}

enum class Scherm { Help, Top10, Over };
Q_DECLARE_METATYPE(Scherm)

void OefenSchermTest::enterPressesTheFocusedButtonOfTheOtherScreens_data()
{
    QTest::addColumn<Scherm>("scherm");
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("extra");
    voegEnterToetsenToe("Sluiten of the help window", Scherm::Help);
    voegEnterToetsenToe("Sluiten of the top 10", Scherm::Top10);
    voegEnterToetsenToe("the agree button of the about screen", Scherm::Over);
}

void OefenSchermTest::enterPressesTheFocusedButtonOfTheOtherScreens()
{
    QFETCH(Scherm, scherm);
    QFETCH(int, toets);
    QFETCH(int, extra);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // Closing may delete the window or only hide it; a QPointer can be asked about either.
    QPointer<QWidget> venster;
    QPushButton* doel = nullptr;
    switch (scherm) {
    case Scherm::Help:
        s.imgHelp_Click();
        venster = spel.schermen.help();
        doel = spel.schermen.help()->cmdEinde;
        // Shown from the first restart of the text on.
        doel->show();
        break;
    case Scherm::Top10:
        // The top 10 has no icon on the exercise screen, so it is opened directly.
        spel.schermen.toonTop10();
        venster = spel.schermen.bestaandTop10();
        doel = spel.schermen.bestaandTop10()->cmdSluiten;
        break;
    case Scherm::Over:
        s.imgInfo_Click();
        venster = spel.schermen.over();
        doel = spel.schermen.over()->cmdSluit;
        break;
    }
    QVERIFY(venster);
    venster->activateWindow();
    // Keyboard focus belongs to the active window. Without this wait the button could have the
    // focus within its own window while focusWidget() still gave another.
    QVERIFY(QTest::qWaitForWindowActive(venster));
    doel->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), doel);
    QTest::keyClick(doel, Qt::Key(toets), Qt::KeyboardModifiers(extra));
    // The null check comes first, so that isVisible() is not called on a window that has been
    // deleted.
    QTRY_VERIFY(venster.isNull() || !venster->isVisible());
}

void OefenSchermTest::infoIconHidesTheScreenWhileTheGameGoesOn()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    const QString nummer = spel.nummer();
    // Three digits typed and two seconds gone: a half-finished exercise, to be compared after the
    // about screen has been open.
    spel.tik(nummer.left(3));
    spel.tikken(2);
    s.imgInfo_Click();
    QPointer<frmGebruik> over = spel.schermen.over();
    QVERIFY(over && over->isVisible());
    QVERIFY(!s.isVisible());
    QVERIFY(s.tmrTijd2->isActive());
    QVERIFY(s.tmrTitel->isActive());
    // These three ticks fall while the screen is hidden. With the two before them, 10 - 5 = 5
    // seconds are left, as checked below.
    spel.tikken(3);

    over->cmdSluit_Click();
    QTRY_VERIFY(over.isNull());
    QVERIFY(s.isVisible());
    QVERIFY(s.windowState().testFlag(Qt::WindowMaximized));
    // The typed digits and the number must both be as they were: coming back shows the same
    // exercise and does not start a new one.
    QCOMPARE(s.txtAntwoord->text(), nummer.left(3));
    QCOMPARE(spel.nummer(), nummer);
    QCOMPARE(s.spel.secondenOver, 5);
    QVERIFY(s.tmrTijd2->isActive());

    // A time-out while the about screen is open is judged all the same.
    s.imgInfo_Click();
    // The 5 seconds that were left run out here, with only three digits typed, so the exercise is
    // judged as wrong. It counts as one, and the screen stays hidden behind the about screen.
    spel.tikken(5);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("OEPS ! FOUT !")});
    QCOMPARE(s.spel.OefeningTeller, 1);
    QVERIFY(!s.isVisible());
}

// Supplies main() with a QApplication, so this file builds into a test program of its own.
QTEST_MAIN(OefenSchermTest)
#include "tst_oefenscherm.moc"
