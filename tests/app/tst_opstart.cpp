// The start-up: three seconds after the intro shows, the music starts, the
// exercise screen opens and the player's name is asked once.
#include "SpelOpzet.h"
#include "frmIntro.h"

#include <QPointer>

#include <functional>

namespace {
// Calls its handler when the watched widget is about to show.
class BijTonen : public QObject {
public:
    // May be left empty; Show events then simply pass through.
    std::function<void()> handler;
    // An event filter runs before the widget handles the event itself, so the handler sees the
    // state as it was just before that. The base class's result is returned, so the event still
    // reaches the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && handler)
            handler();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The tests build the same chain: TestPlatform, then ScoreOpslag, then Schermen, then frmIntro,
// each handed to a later one, so the order of these locals matters. Where the tick is needed they
// call Timer1_Timer() themselves instead of waiting three seconds.
class OpstartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameIsKeptAsTypedOrBecomesVriendje_data();
    void nameIsKeptAsTypedOrBecomesVriendje();
    void promptComesAfterMusicAndExerciseScreen();
    void whileTheIntroShowsAllIsReadiedButNothingHeardOrShown();
    void furtherTickWhilePromptIsOpenDoesNothing();
    void enterAfterTheNamePromptOpensNoOtherScreen();
    void introHasNoTitleBarAndNoTaskBarEntry();
};

void OpstartTest::nameIsKeptAsTypedOrBecomesVriendje_data()
{
    QTest::addColumn<QStringList>("antwoorden"); // empty list: Cancel
    QTest::addColumn<QString>("expected");
    QTest::newRow("cancel") << QStringList() << QStringLiteral("vriendje");
    // A list holding one empty string is OK on an empty field, unlike the empty list above, which
    // is Cancel. Both must end in the same name.
    QTest::newRow("OK on an empty field") << QStringList{QString()} << QStringLiteral("vriendje");
    QTest::newRow("spaces only are kept") << QStringList{QStringLiteral("   ")}
                                          << QStringLiteral("   ");
    // The name has 25 characters. The prompt asks for at most 15, but that is a request and
    // nothing is cut off.
    QTest::newRow("longer than 15 characters is kept whole")
        << QStringList{QStringLiteral("Maximiliaan van den Broek")}
        << QStringLiteral("Maximiliaan van den Broek");
    // Every control character becomes one space: \r\n gives the two spaces in the middle and the
    // tab gives the one at the end.
    QTest::newRow("line breaks pasted in become spaces")
        << QStringList{QStringLiteral("Anna\r\nde Vries\t")} << QStringLiteral("Anna  de Vries ");
}

void OpstartTest::nameIsKeptAsTypedOrBecomesVriendje()
{
    QFETCH(QStringList, antwoorden);
    QFETCH(QString, expected);
    TestPlatform platform;
    platform.dialogs.textAnswers = antwoorden;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    // strNaam is shared by all rows in this process. Clearing it keeps the name of an earlier row
    // from passing for this row's result.
    strNaam.clear();
    // The intro is made with new because it goes away by itself after the tick; the QPointer turns
    // null when that happens.
    QPointer<frmIntro> intro = new frmIntro(platform.services, schermen);
    intro->show();
    intro->Timer1_Timer();
    QCOMPARE(strNaam, expected);
    // The name is already there when the tick returns, but the deletion may need the event loop,
    // so this waits for it.
    QTRY_VERIFY(intro.isNull());
}

void OpstartTest::promptComesAfterMusicAndExerciseScreen()
{
    TestPlatform platform;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    bool schermOpen = false;
    QStringList muziekBijVraag;
    // The callback runs while the prompt is open, with Timer1_Timer() still on the stack. Looking
    // only after the tick would show the end state and not the order of the steps. It must be set
    // before the tick.
    platform.dialogs.whilePromptOpen = [&](const ScriptedDialogs::Prompt&) {
        // The exercise screen may not exist yet, so the pointer is tested before it is used.
        schermOpen = schermen.oefenScherm() && schermen.oefenScherm()->isVisible();
        muziekBijVraag = platform.media.calls;
    };
    frmIntro intro(platform.services, schermen);
    intro.show();
    QVERIFY(intro.Timer1->isActive());
    QCOMPARE(intro.Timer1->interval(), 3000);
    intro.Timer1_Timer();

    QCOMPARE(platform.dialogs.prompts.size(), 1);
    QCOMPARE(platform.dialogs.prompts[0].title, QStringLiteral("JE NAAM IS ..."));
    QCOMPARE(platform.dialogs.prompts[0].prompt,
             QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                            "Gebruik in dit scherm even de knop 'HELP'\r\n"
                            "voor iets meer uitleg bij dit programma."));
    QVERIFY(schermOpen);
    // "play" is the latest media call at the moment of the question, which shows that the music
    // was started before it.
    QVERIFY(muziekBijVraag.last() == QStringLiteral("play"));
    QVERIFY(muziekBijVraag.contains(QStringLiteral("file ") + platform.programFolder() +
                                    QStringLiteral("/Geluid/cooleys.mid")));
    QVERIFY(schermen.oefenScherm()->windowState().testFlag(Qt::WindowMaximized));
}

void OpstartTest::whileTheIntroShowsAllIsReadiedButNothingHeardOrShown()
{
    TestPlatform platform;
    ScoreOpslag bestand =
        ScoreOpslag::kies({platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    QPointer<frmIntro> intro = new frmIntro(platform.services, schermen);
    // Not a moment early: a coarse timer may fire 150 ms before its time.
    QCOMPARE(intro->Timer1->timerType(), Qt::PreciseTimer);
    intro->show();
    QVERIFY(QTest::qWaitForWindowExposed(intro));
    // The screen is prepared from the event loop after the intro shows, so this waits for it. From
    // here to the tick below no events are processed, so Timer1 cannot fire in between.
    QTRY_VERIFY(schermen.oefenScherm() != nullptr);

    frmOnthoudtal* vooraf = schermen.oefenScherm();
    const QString deuntje = platform.programFolder() + QStringLiteral("/Geluid/cooleys.mid");
    // The tune may be loaded in advance, but "play" may not be logged before the tick.
    QVERIFY(platform.media.calls.contains(QStringLiteral("prepare ") + deuntje));
    QVERIFY(!platform.media.calls.contains(QStringLiteral("play")));
    QCOMPARE(platform.logboek.voorbereid, 1);
    QVERIFY(!vooraf->isVisible());
    // A title timer running behind the hidden screen would have scrolled part of the title away
    // before anyone saw it.
    QVERIFY(!vooraf->tmrTitel->isActive());
    QVERIFY(platform.dialogs.prompts.isEmpty());
    QVERIFY(intro->isVisible());

    QStringList muziekBijTonen;
    BijTonen bijTonen;
    // Copies the media calls at the moment the screen is about to show. Finding "play" in that
    // copy proves that the music starts before the screen appears.
    bijTonen.handler = [&] { muziekBijTonen = platform.media.calls; };
    vooraf->installEventFilter(&bijTonen);
    bool schermBijVraag = false;
    // Both flags start at the wrong outcome, so the checks below fail if the prompt never opens.
    bool introBijVraag = true;
    platform.dialogs.whilePromptOpen = [&](const ScriptedDialogs::Prompt&) {
        schermBijVraag = vooraf->isVisible();
        // The intro may already be deleted by then; the QPointer is null in that case, which
        // counts as not visible.
        introBijVraag = intro && intro->isVisible();
    };
    intro->Timer1_Timer();

    // The tick must show the screen that was prepared and not build a second one.
    QCOMPARE(schermen.oefenScherm(), vooraf);
    QCOMPARE(muziekBijTonen.count(QStringLiteral("play")), 1);
    QVERIFY(muziekBijTonen.contains(QStringLiteral("file ") + deuntje));
    QVERIFY(schermBijVraag);
    // Nothing of the intro shows over the exercise screen meanwhile.
    QVERIFY(!introBijVraag);
    QCOMPARE(platform.dialogs.prompts.size(), 1);
    QVERIFY(vooraf->windowState().testFlag(Qt::WindowMaximized));
    // The title starts from its beginning when the screen shows.
    QCOMPARE(vooraf->windowTitle(), QStringLiteral("- "));
    QVERIFY(vooraf->tmrTitel->isActive());
    // The handler refers to locals of this test, so the filter is taken off before they go out of
    // scope.
    vooraf->removeEventFilter(&bijTonen);
}

void OpstartTest::furtherTickWhilePromptIsOpenDoesNothing()
{
    TestPlatform platform;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    frmIntro intro(platform.services, schermen);
    intro.show();
    frmOnthoudtal* eerste = nullptr;
    platform.dialogs.whilePromptOpen = [&](const ScriptedDialogs::Prompt&) {
        eerste = schermen.oefenScherm();
        // A second tick arrives while the first is still waiting for the name. It must return
        // without asking again, without starting the music again and without replacing the
        // exercise screen.
        intro.Timer1_Timer();
    };
    intro.Timer1_Timer();
    QCOMPARE(platform.dialogs.prompts.size(), 1);
    QCOMPARE(platform.media.calls.count(QStringLiteral("play")), 1);
    QCOMPARE(schermen.oefenScherm(), eerste);
}

void OpstartTest::enterAfterTheNamePromptOpensNoOtherScreen()
{
    TestPlatform platform;
    platform.dialogs.textAnswers = {QStringLiteral("Noor")};
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    auto* intro = new frmIntro(platform.services, schermen);
    intro->show();
    // The intro deletes itself after the tick, so the plain pointer is not used below this line.
    intro->Timer1_Timer();
    frmOnthoudtal* scherm = schermen.oefenScherm();
    QVERIFY(scherm);
    // QApplication::focusWidget() is null while no window of the program is active, so the screen
    // has to be active before the focus is checked.
    scherm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(scherm));
    // The name was confirmed with Enter, and the key is still held down: it
    // presses "Starten", which has the focus, and then goes to the answer
    // box, which refuses it; no icon and no other screen ever gets it.
    QCOMPARE(QApplication::focusWidget(), scherm->cmdStarten);
    // Six presses stand in for the held key. The focus is read again each round because the first
    // press moves it from cmdStarten to txtAntwoord.
    for (int i = 0; i < 6; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus == scherm->cmdStarten || focus == scherm->txtAntwoord,
                 qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Return);
    }
    // Null pointers here mean that these two screens were not even created.
    QVERIFY(!schermen.over());
    QVERIFY(!schermen.help());
    QVERIFY(scherm->isVisible());
    QVERIFY(!scherm->cmdStarten->isVisible());
    QCOMPARE(QApplication::focusWidget(), scherm->txtAntwoord);
}

void OpstartTest::introHasNoTitleBarAndNoTaskBarEntry()
{
    TestPlatform platform;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    Schermen schermen(platform.services, bestand);
    frmIntro intro(platform.services, schermen);
    QVERIFY(intro.windowFlags().testFlag(Qt::FramelessWindowHint));
    // windowType() gives only the type part of the flags, so the frameless hint is checked
    // separately above.
    QCOMPARE(intro.windowType(), Qt::SplashScreen);
    QCOMPARE(intro.size(), QSize(545, 342));
}

// The tests create widgets, which need a QApplication; QTEST_MAIN makes one.
QTEST_MAIN(OpstartTest)
#include "tst_opstart.moc"
