// The exercise screen outside a series: the game reset, the scrolling title,
// the icon bar, the settings panel and the way out.
#include "SpelOpzet.h"
#include "PictureBox.h"
#include "Twips.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmScores1.h"

#include <QGroupBox>
#include <QMouseEvent>

class OefenSchermTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetLeavesTheStartState();
    void resetDrawsPicturesFromScriptedValues_data();
    void resetDrawsPicturesFromScriptedValues();
    void titleScrollsFromThirtySpacesAfterEveryReset();
    void iconBarHasSixIconsWithTheirTooltips();
    void settingsAreReadAtResetNotBefore();
    void openingSettingsStopsCountdownAndClosingResetsTheGame();
    void judgingWorksWhileSettingsAreOpen();
    void closeIconAsksAndLeavesWithoutJudging_data();
    void closeIconAsksAndLeavesWithoutJudging();
    void desktopCloseRequestAsksTheExitQuestion();
    void helpIconShowsTheOneHelpWindowAndBackgroundClickClosesIt();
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
    for (QWidget* w : std::initializer_list<QWidget*>{
             s.imgControle, s.prgBar1, s.txtAntwoord, s.lblOpdracht, s.lblOpdracht2, s.lblNummer,
             s.lbl1, s.lbl2, s.lblScore, s.lblMaxScore, s.cmdControleer, s.cmdOpnieuw})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!s.txtAntwoord->isEnabled());
    QVERIFY(!s.cmdControleer->isEnabled());
    QVERIFY(!s.cmdOpnieuw->isEnabled());
    QVERIFY(!s.tmrTijd2->isActive());
    QVERIFY(s.tmrTitel->isActive());
    QCOMPARE(s.tmrTitel->interval(), 600);
    QCOMPARE(s.OefeningTeller, 0);
    QCOMPARE(s.Punten, 0);
    QCOMPARE(s.lblScore->text(), QStringLiteral("0"));
    QCOMPARE(s.lblMaxScore->text(), QStringLiteral("0"));
    QCOMPARE(s.txtAantalOef->text(), QStringLiteral("10"));
    QCOMPARE(s.Niveau, 2);
    QCOMPARE(s.windowTitle(), QStringLiteral("- "));
    QVERIFY(!s.TikTeller.has_value());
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
    QTest::newRow("lowest ends") << 0.0 << QStringLiteral("vogelA1.jpg") << 1 << 1;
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
    spel.platform.random.values = {r, r, r};
    const int reseeds = spel.platform.random.reseeds;
    spel.platform.pictures.paths.clear();
    spel.scherm->cmdOpnieuw_Click();
    QCOMPARE(spel.platform.pictures.fileNames(), QStringList{startBeeld});
    QCOMPARE(spel.platform.pictures.paths.first(),
             spel.platform.programFolder() + QStringLiteral("/Beeld/") + startBeeld);
    QCOMPARE(spel.scherm->BeeldNr, beeldNr);
    QCOMPARE(spel.scherm->BeeldStap, beeldStap);
    QCOMPARE(spel.platform.random.reseeds - reseeds, 3);
}

void OefenSchermTest::titleScrollsFromThirtySpacesAfterEveryReset()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    auto tik = [&](int n) {
        for (int i = 0; i < n; ++i)
            s.tmrTitel_Timer();
    };
    tik(1);
    QCOMPARE(s.windowTitle(), QString(29, QLatin1Char(' ')) + QStringLiteral("Onthoudtal "));
    tik(29);
    QCOMPARE(s.windowTitle(), QStringLiteral("Onthoudtal") + QString(30, QLatin1Char(' ')));
    tik(10);
    QCOMPARE(s.windowTitle(), QString(30, QLatin1Char(' ')) + QStringLiteral("Onthoudtal"));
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

void OefenSchermTest::settingsAreReadAtResetNotBefore()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    s.imgInstellen_Click();
    s.instellingen.opt4->click();
    s.instellingen.opt9->click();
    QCOMPARE(s.Niveau, 2);
    QCOMPARE(s.txtAantalOef->text(), QStringLiteral("10"));
    QVERIFY(s.instellingen.opt4->isChecked() && !s.instellingen.opt2->isChecked());
    QVERIFY(s.instellingen.opt9->isChecked() && !s.instellingen.opt7->isChecked());
    // A choice moves only within its own frame.
    QVERIFY(s.instellingen.opt9->isChecked() && s.instellingen.opt4->isChecked());
    s.instellingen.cmdInstellen->click();
    QCOMPARE(s.Niveau, 4);
    QCOMPARE(s.txtAantalOef->text(), QStringLiteral("30"));
    QVERIFY(!s.instellingen.isOpen());
}

void OefenSchermTest::openingSettingsStopsCountdownAndClosingResetsTheGame()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    spel.tik(spel.nummer());
    s.cmdControleer_Click();
    spel.tikken(3);
    QVERIFY(s.tmrTijd2->isActive());
    QVERIFY(s.Punten > 0);

    s.imgInstellen_Click();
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
    QCOMPARE(s.Punten, 0);
    QCOMPARE(s.OefeningTeller, 0);
    QCOMPARE(s.lblScore->text(), QStringLiteral("0"));
}

void OefenSchermTest::judgingWorksWhileSettingsAreOpen()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    s.imgInstellen_Click();
    s.instellingen.opt4->click();
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("PRIMA !")});
    // Level 2 from the last reset, 10 seconds left.
    QCOMPARE(s.Punten, 12);
    // The next number already has the seven digits chosen.
    QCOMPARE(spel.nummer().size(), 7);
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
    QPointer<frmOnthoudtal> scherm = spel.scherm;
    spel.start();
    spel.tik(spel.nummer());
    spel.platform.dialogs.answers = {toonScores ? DialogService::Answer::Yes
                                                : DialogService::Answer::No};
    spel.scherm->imgSluiten_Click();

    QCOMPARE(spel.platform.dialogs.messages.size(), 1);
    const auto& vraag = spel.platform.dialogs.messages.first();
    QCOMPARE(vraag.text, QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    QCOMPARE(vraag.title, QStringLiteral("EINDE van Onthoudtal."));
    QCOMPARE(vraag.icon, DialogService::Icon::Information);
    QCOMPARE(vraag.buttons, DialogService::Buttons::YesNo);
    QTRY_VERIFY(scherm.isNull());
    QCOMPARE(spel.schermen.bestaandTop10() != nullptr, toonScores);
    if (toonScores)
        QVERIFY(spel.schermen.bestaandTop10()->isVisible());
    QCOMPARE(spel.schermen.afscheid() != nullptr, !toonScores);
    // The exercise in progress was not judged.
    QVERIFY(!QFile::exists(spel.bestand.pad()));
}

void OefenSchermTest::desktopCloseRequestAsksTheExitQuestion()
{
    SpelOpzet spel;
    QPointer<frmOnthoudtal> scherm = spel.scherm;
    QCloseEvent verzoek;
    QApplication::sendEvent(spel.scherm, &verzoek);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("EINDE van Onthoudtal.")});
    QTRY_VERIFY(scherm.isNull());
    QVERIFY(spel.schermen.afscheid());
}

void OefenSchermTest::helpIconShowsTheOneHelpWindowAndBackgroundClickClosesIt()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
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
    QCOMPARE(spel.schermen.help(), help.data());
    // The countdown goes on beside the help window.
    QVERIFY(s.tmrTijd2->isActive());

    // A click on a control is not a click on the background.
    QTest::mouseClick(s.lblOpdracht, Qt::LeftButton);
    QVERIFY(help);
    QTest::mouseClick(&s, Qt::LeftButton, {}, achtergrond);
    QTRY_VERIFY(help.isNull());
}

void OefenSchermTest::infoIconHidesTheScreenWhileTheGameGoesOn()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    const QString nummer = spel.nummer();
    spel.tik(nummer.left(3));
    spel.tikken(2);
    s.imgInfo_Click();
    QPointer<frmGebruik> over = spel.schermen.over();
    QVERIFY(over && over->isVisible());
    QVERIFY(!s.isVisible());
    QVERIFY(s.tmrTijd2->isActive());
    QVERIFY(s.tmrTitel->isActive());
    spel.tikken(3);

    over->cmdSluit_Click();
    QTRY_VERIFY(over.isNull());
    QVERIFY(s.isVisible());
    QVERIFY(s.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(s.txtAntwoord->text(), nummer.left(3));
    QCOMPARE(spel.nummer(), nummer);
    QCOMPARE(s.txtTijdOver->text(), QStringLiteral("5"));
    QVERIFY(s.tmrTijd2->isActive());

    // A time-out while the about screen is open is judged all the same.
    s.imgInfo_Click();
    spel.tikken(5);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("OEPS ! FOUT !")});
    QCOMPARE(s.OefeningTeller, 1);
    QVERIFY(!s.isVisible());
}

QTEST_MAIN(OefenSchermTest)
#include "tst_oefenscherm.moc"
