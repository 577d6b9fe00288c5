// The side windows of the exercise screen as a window manager and a keyboard
// meet them: which window the help belongs to, and every panel and screen
// reached, used and closed with the keyboard alone.
#include "HelpSurface.h"
#include "MuziekKeuze.h"
#include "PictureBox.h"
#include "SpelOpzet.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmMuziek.h"
#include "frmScores1.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

namespace
{

QWidget* gefocust()
{
    return QApplication::focusWidget();
}

// The help window as the help icon opens it, its text moved off the start
// so that it can go both ways.
QPointer<frmHelp> openHelp(SpelOpzet& spel)
{
    spel.scherm->imgHelp_Click();
    QPointer<frmHelp> help = spel.schermen.help();
    return help;
}

} // namespace

class VenstersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpWindowBelongsToTheExerciseScreen();
    void helpTakesTheFocusAndClosesWithEscapeOrEnter_data();
    void helpTakesTheFocusAndClosesWithEscapeOrEnter();
    void wheelAndArrowsHoldTheHelpTextAndMoveIt_data();
    void wheelAndArrowsHoldTheHelpTextAndMoveIt();
    void settingsPanelTakesTheFocusAndKeepsTabWithin();
    void arrowKeysChooseATuneAndEnterPlaysIt();
    void escapeClosesTheAboutScreenAndTheTopTen();
};

void VenstersTest::helpWindowBelongsToTheExerciseScreen()
{
    SpelOpzet spel;
    spel.scherm->imgHelp_Click();
    const frmHelp* help = spel.schermen.help();
    QVERIFY(help && help->windowHandle());
    // Not Qt's hidden leader window: the window manager keeps a window above
    // the one it belongs to, also when that one is raised for its boxes.
    QCOMPARE(help->windowHandle()->transientParent(), spel.scherm->windowHandle());
}

void VenstersTest::helpTakesTheFocusAndClosesWithEscapeOrEnter_data()
{
    QTest::addColumn<int>("toets");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void VenstersTest::helpTakesTheFocusAndClosesWithEscapeOrEnter()
{
    QFETCH(int, toets);
    SpelOpzet spel;
    // Opened with Space on its icon, as a child without a mouse does.
    spel.scherm->imgHelp->setFocus();
    QTest::keyClick(spel.scherm->imgHelp, Qt::Key_Space);
    QPointer<frmHelp> help = spel.schermen.help();
    QVERIFY(help);
    // A tool window counts as active at once; the focus tells.
    QTRY_VERIFY(gefocust() == help || help->isAncestorOf(gefocust()));
    // In the first pass, while "Sluiten" is still hidden.
    QVERIFY(!help->cmdEinde->isVisible());
    QTest::keyClick(gefocust(), Qt::Key(toets));
    QTRY_VERIFY(help.isNull());
}

void VenstersTest::wheelAndArrowsHoldTheHelpTextAndMoveIt_data()
{
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("wiel");
    QTest::addColumn<int>("verschoven");
    // A line is 18 pixels, a page the 277-pixel surface less a line.
    QTest::newRow("arrow down: the text goes up a line") << int(Qt::Key_Down) << 0 << -18;
    QTest::newRow("arrow up: down a line") << int(Qt::Key_Up) << 0 << 18;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << -259;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 259;
    QTest::newRow("wheel towards the reader: three lines up") << 0 << -120 << -54;
    QTest::newRow("wheel away: three lines down") << 0 << 120 << 54;
}

void VenstersTest::wheelAndArrowsHoldTheHelpTextAndMoveIt()
{
    QFETCH(int, toets);
    QFETCH(int, wiel);
    QFETCH(int, verschoven);
    SpelOpzet spel;
    QPointer<frmHelp> help = openHelp(spel);
    QVERIFY(help);
    // Away from the start, below which the text never goes.
    QTest::keyClick(help, Qt::Key_PageDown);
    QTest::keyClick(help, Qt::Key_PageDown);
    QVERIFY(help->tekstStil());
    QVERIFY(!help->tmrVeld->isActive());

    const int voor = help->Verschuiving();
    if (toets != 0) {
        QTest::keyClick(help, Qt::Key(toets));
    } else {
        const QPointF midden = help->picEinde->geometry().center();
        QWheelEvent draai(midden, help->mapToGlobal(midden), {}, {0, wiel}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(help, &draai);
    }
    // The frame at the new place is shown at once; the text waits there.
    QCOMPARE(help->Verschuiving(), voor + verschoven - 1);
    QTest::qWait(250);
    QCOMPARE(help->Verschuiving(), voor + verschoven - 1);
    QVERIFY(help->tekstStil());

    // Space lets it rise again.
    QTest::keyClick(help, Qt::Key_Space);
    QVERIFY(!help->tekstStil());
    QTRY_VERIFY(help->Verschuiving() < voor + verschoven - 1);
}

void VenstersTest::settingsPanelTakesTheFocusAndKeepsTabWithin()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    InstellingenPaneel& paneel = s.instellingen;
    paneel.opt9->setChecked(true);
    s.imgInstellen->setFocus();
    QTest::keyClick(s.imgInstellen, Qt::Key_Space);
    QVERIFY(paneel.isOpen());
    // The chosen number of digits first, then the chosen series length.
    QCOMPARE(gefocust(), paneel.opt2);

    // The forms of exercise stand between the sound switch and "Sluiten".
    const QList<QWidget*> rondje{paneel.opt9,
                                 paneel.chkGeluid,
                                 paneel.optVanzelf,
                                 paneel.chkAchterstevoren,
                                 paneel.chkLuisteren,
                                 paneel.chkMuziekZachter,
                                 paneel.cmdInstellen,
                                 paneel.opt2,
                                 paneel.opt9};
    for (QWidget* volgende : rondje) {
        QTest::keyClick(gefocust(), Qt::Key_Tab);
        QCOMPARE(gefocust(), volgende);
    }
    for (QWidget* vorige : std::initializer_list<QWidget*>{paneel.opt2, paneel.cmdInstellen}) {
        QTest::keyClick(gefocust(), Qt::Key_Backtab);
        QCOMPARE(gefocust(), vorige);
    }
    // Space there closes the panel: a new game, nothing started beneath it.
    QTest::keyClick(gefocust(), Qt::Key_Space);
    QVERIFY(!paneel.isOpen());
    QVERIFY(s.cmdStarten->isVisible());
    QVERIFY(!s.tmrTijd2->isActive());
}

void VenstersTest::arrowKeysChooseATuneAndEnterPlaysIt()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    s.imgMuziek2->setFocus();
    QTest::keyClick(s.imgMuziek2, Qt::Key_Space);
    MuziekKeuze& menu = *s.fraMuziek;
    QVERIFY(menu.isVisible());
    QCOMPARE(gefocust(), menu.optMuziek[0]);
    QLineEdit& gekozen = *spel.schermen.muziek().txtMuziek;
    const QStringList eerder = spel.platform.media.calls;

    // From top to bottom: "even dansen ?" (5), "Iers deuntje 1" (1),
    // "kleine symfonie" (2).
    struct Stap {
        Qt::Key toets;
        std::size_t optie;
        const char* nummer;
    };
    for (const Stap& stap :
         {Stap{Qt::Key_Down, 1, "1"}, Stap{Qt::Key_Down, 2, "2"}, Stap{Qt::Key_Up, 1, "1"},
          Stap{Qt::Key_Up, 0, "5"}, Stap{Qt::Key_Up, 0, "5"}, Stap{Qt::Key_Right, 1, "1"}}) {
        QTest::keyClick(gefocust(), stap.toets);
        QCOMPARE(gefocust(), menu.optMuziek[stap.optie]);
        QVERIFY(menu.optMuziek[stap.optie]->isChecked());
        QCOMPARE(gekozen.text(), QString::fromLatin1(stap.nummer));
    }
    // Choosing records the tune; only "O.K." plays it.
    QCOMPARE(spel.platform.media.calls, eerder);
    QTest::keyClick(gefocust(), Qt::Key_Return);
    QVERIFY(!menu.isVisible());
    QVERIFY(s.imgMuziek2->isEnabled());
    QVERIFY(spel.platform.media.fileName.endsWith(QStringLiteral("wilucome.mid")));
    QCOMPARE(spel.platform.media.calls.last(), QStringLiteral("play"));
}

void VenstersTest::escapeClosesTheAboutScreenAndTheTopTen()
{
    SpelOpzet spel;
    spel.scherm->imgInfo_Click();
    QPointer<frmGebruik> over = spel.schermen.over();
    QVERIFY(over && over->isVisible());
    QVERIFY(!spel.scherm->isVisible());
    QTest::keyClick(over->focusWidget() ? over->focusWidget() : over.data(), Qt::Key_Escape);
    QTRY_VERIFY(over.isNull());
    QVERIFY(spel.scherm->isVisible());

    spel.schermen.toonTop10();
    QPointer<frmScores1> top10 = spel.schermen.bestaandTop10();
    QVERIFY(top10 && top10->isVisible());
    QTest::keyClick(top10->focusWidget() ? top10->focusWidget() : top10.data(), Qt::Key_Escape);
    QTRY_VERIFY(top10.isNull());
    // Left the way "Sluiten" leaves it: on to the farewell.
    QVERIFY(spel.schermen.afscheid());
}

QTEST_MAIN(VenstersTest)
#include "tst_vensters.moc"
