// A series on the exercise screen: numbers, keys, the countdown, the answer
// check with its points, boxes and sounds, and the end of a series.
#include "SpelOpzet.h"
#include "PictureBox.h"
#include "VastgehoudenWeg.h"
#include "frmScores1.h"

#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QListWidget>

namespace {
// The refused-key tests compare against this title, and the time-out test uses it to tell the
// warning from the verdict box that opens inside it.
const QString warningTitle = QStringLiteral("OPGELET !");
}

// The tests rest on the defaults of a fresh fixture: five digits, level 2, ten seconds and ten
// exercises. A right answer before the first tick therefore earns 2 + 10 = 12, the score that
// recurs below. The dialog double returns without a user, so when a click on cmdControleer comes
// back, the answer has been judged, its boxes are closed and, unless the series ended, the next
// exercise is on the board. What holds only while a box is open has to be sampled through
// whileMessageOpen.
class OefeningTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startingShowsTheBoardAndTheFirstExercise();
    void numberHasTheChosenLength_data();
    void numberHasTheChosenLength();
    void keysAreAcceptedOrRefused_data();
    void keysAreAcceptedOrRefused();
    void eighthDigitIsRefusedSilently();
    void composedCharactersAreFilteredLikeTypedKeys_data();
    void composedCharactersAreFilteredLikeTypedKeys();
    void answerIsComparedAsText_data();
    void answerIsComparedAsText();
    void countdownFollowsItsTimeline();
    void rightAnswerEarnsLevelPlusSecondsLeft_data();
    void rightAnswerEarnsLevelPlusSecondsLeft();
    void timeOutWithWholeNumberTypedIsRightWithNothingLeft();
    void wrongAnswerKeepsScoreButCountsExercise();
    void soundsFollowTheAnswerAndTheSwitch();
    void lastExerciseShowsTwoBoxesThenNogEens();
    void seriesEndsAfterExactlyItsLength_data();
    void seriesEndsAfterExactlyItsLength();
    void digitsChangedMidSeriesChangeLengthButNotPoints();
    void countdownRunningOutWhileWarningIsOpenJudgesTheAnswer();
    void everyJudgedAnswerRanksTheRunningScore();
    void theAnswerReturnsWhileItsSaveIsHeldAndTheListThenShowsTheFileReadBack();
};

// Sets the picture counter by hand so that the bird to expect is known, then checks what is shown,
// what is hidden and where the countdown stands before any tick.
void OefeningTest::startingShowsTheBoardAndTheFirstExercise()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    s.BeeldNr = 12;
    s.BeeldStap = 3;
    // Bringing up the screen has already asked for pictures. Clearing the list leaves just those
    // that the start itself loads, which are compared in order below.
    spel.platform.pictures.paths.clear();
    spel.start();
    QVERIFY(!s.cmdStarten->isVisible() && !s.cmdStarten->isEnabled());
    QVERIFY(!s.img01->isVisible());
    QVERIFY(s.img02->isVisible() && s.imgVogel->isVisible());
    QCOMPARE(spel.platform.pictures.fileNames(),
             (QStringList{QStringLiteral("roofvogel.wmf"), QStringLiteral("vogelB3.jpg")}));
    QCOMPARE(s.BeeldNr, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{s.lblOpdracht, s.lblOpdracht2, s.lblNummer,
                                                      s.txtAntwoord, s.cmdControleer, s.prgBar1,
                                                      s.lbl1, s.lbl2, s.lblScore, s.lblMaxScore})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!s.imgControle->isVisible());
    QVERIFY(s.txtAntwoord->isEnabled() && s.txtAntwoord->text().isEmpty());
    QVERIFY(s.txtAntwoord->hasFocus());
    QCOMPARE(s.lblNummer->text(), spel.nummer());
    QCOMPARE(s.spel.secondenOver, 10);
    QCOMPARE(s.prgBar1->value(), 0);
    // The tick counter starts at 1 while the bar starts at 0, so it stays one ahead of the bar
    // during the countdown.
    QCOMPARE(s.spel.TikTeller, 1);
    QVERIFY(s.tmrTijd2->isActive());
    // One tick a second makes ten ticks the full ten seconds. The other tests call the tick
    // handler directly instead of waiting for this timer.
    QCOMPARE(s.tmrTijd2->interval(), 1000);
}

// The expected numbers fit the draw times ten to the power of the digits, plus 1, with the
// fraction dropped. For four digits 0.25 gives 2500 + 1 = 2501, while 0.05 gives 501, which is too
// short and must be drawn again.
void OefeningTest::numberHasTheChosenLength_data()
{
    QTest::addColumn<int>("cijfers");
    QTest::addColumn<QList<double>>("trekkingen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4 digits, a too short draw first") << 4 << QList<double>{0.05, 0.25}
                                                      << QStringLiteral("2501");
    // 0.99999 gives 99999 + 1 = 100000, six digits, so it is refused. The second draw gives
    // 9999.00001 + 1, which drops to 10000, the smallest number of five digits.
    QTest::newRow("5 digits, a one-digit-too-long draw first")
        << 5 << QList<double>{0.99999, 0.0999900001} << QStringLiteral("10000");
    QTest::newRow("6 digits") << 6 << QList<double>{0.123456} << QStringLiteral("123457");
    // The upper edge: 9999998.5 + 1 drops to 9999999, which still has seven digits and needs no
    // second draw.
    QTest::newRow("7 digits") << 7 << QList<double>{0.99999985} << QStringLiteral("9999999");
}

void OefeningTest::numberHasTheChosenLength()
{
    QFETCH(int, cijfers);
    QFETCH(QList<double>, trekkingen);
    QFETCH(QString, expected);
    SpelOpzet spel;
    QRadioButton* keuzes[] = {spel.scherm->instellingen.opt1, spel.scherm->instellingen.opt2,
                              spel.scherm->instellingen.opt3, spel.scherm->instellingen.opt4};
    // The choices run from four to seven digits, so subtracting 4 gives the index: 4 picks opt1
    // and 7 picks opt4.
    keuzes[cijfers - 4]->click();
    // The draws must be in place before the start, because the first number is drawn there.
    spel.platform.random.values = trekkingen;
    spel.start();
    QCOMPARE(spel.nummer(), expected);
    QCOMPARE(spel.scherm->lblNummer->text(), expected);
    // An empty list proves that a refused draw was followed by another one. A number built from
    // the first draw would leave the second behind.
    QVERIFY(spel.platform.random.values.isEmpty());
}

void OefeningTest::keysAreAcceptedOrRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxAfter");     // the answer box's text
    QTest::addColumn<bool>("warned");
    // The number to remember disappears with the first accepted digit. A refused key, or one that
    // changes nothing, leaves it in view.
    QTest::addColumn<bool>("numberShown");
    const int none = Qt::NoModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << none << QStringLiteral("7") << QStringLiteral("7")
                           << false << false;
    // Backspace is let through without a warning, and as it adds no digit the number stays
    // visible.
    QTest::newRow("backspace in an empty box") << int(Qt::Key_Backspace) << none << QString()
                                               << QString() << false << true;
    QTest::newRow("letter") << int(Qt::Key_A) << none << QStringLiteral("a") << QString() << true
                            << true;
    QTest::newRow("space") << int(Qt::Key_Space) << none << QStringLiteral(" ") << QString()
                           << true << true;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << QStringLiteral("-") << QString()
                           << true << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << none << QStringLiteral("\r") << QString()
                           << true << true;
    // Control combinations arrive with a control character as their text, here 3 for copy and 22
    // for paste. They are no digits, so they are refused with the same warning as a letter.
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << QStringLiteral("\x03")
                          << QString() << true << true;
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << QStringLiteral("\x16")
                           << QString() << true << true;
    QTest::newRow("arrow key produces no character") << int(Qt::Key_Left) << none << QString()
                                                     << QString() << false << true;
}

void OefeningTest::keysAreAcceptedOrRefused()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, boxAfter);
    QFETCH(bool, warned);
    QFETCH(bool, numberShown);
    SpelOpzet spel;
    // Paste needs digits on the clipboard to be a real test: if it were let through, 123 would
    // appear in the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    spel.start();
    // The event is built by hand so that each row fixes the key, the modifiers and the text
    // separately. sendEvent delivers it at once, so the results can be checked on the next line.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(spel.scherm->txtAntwoord, &press);
    QCOMPARE(spel.scherm->txtAntwoord->text(), boxAfter);
    QCOMPARE(spel.scherm->lblNummer->isVisible(), numberShown);
    if (!warned) {
        QVERIFY(spel.platform.dialogs.messages.isEmpty());
        return;
    }
    QCOMPARE(spel.platform.dialogs.messages.size(), 1);
    const auto& box = spel.platform.dialogs.messages.first();
    QCOMPARE(box.text, QStringLiteral("Je mag enkel CIJFERS intikken !"));
    QCOMPARE(box.title, warningTitle);
    QCOMPARE(box.icon, DialogService::Icon::Warning);
    QCOMPARE(box.buttons, DialogService::Buttons::Ok);
    // The warning must give the focus back, or the child could not type on after closing it.
    QVERIFY(spel.scherm->txtAntwoord->hasFocus());
}

void OefeningTest::eighthDigitIsRefusedSilently()
{
    SpelOpzet spel;
    spel.start();
    // The box takes seven digits, the longest number there is, even though the number here has
    // five. The limit therefore does not give away the length of the answer.
    spel.tik(QStringLiteral("12345678"));
    QCOMPARE(spel.scherm->txtAntwoord->text(), QStringLiteral("1234567"));
    QVERIFY(spel.platform.dialogs.messages.isEmpty());
}

// Text from a dead key or input method reaches the box as a commit and not as a key press, so it
// needs the same filter on a second path.
void OefeningTest::composedCharactersAreFilteredLikeTypedKeys_data()
{
    QTest::addColumn<QString>("eerst");  // typed before, as keys
    QTest::addColumn<QString>("tekens"); // committed by a dead key or input method
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<bool>("warned");
    QTest::newRow("a dead key's accented letter")
        << QString() << QStringLiteral("\u00e9") << QString() << true;
    QTest::newRow("a digit") << QStringLiteral("4") << QStringLiteral("2") << QStringLiteral("42")
                             << false;
    // A commit is taken or refused as a whole: the box keeps 4 and does not become 423.
    QTest::newRow("digits with a letter among them")
        << QStringLiteral("4") << QStringLiteral("2x3") << QStringLiteral("4") << true;
    // Unicode counts this character as a digit, so a filter based on that property would let it
    // in. Only the plain digits 0 to 9 may pass.
    QTest::newRow("a full-width digit")
        << QString() << QStringLiteral("\uff17") << QString() << true;
    QTest::newRow("a space") << QStringLiteral("9") << QStringLiteral(" ") << QStringLiteral("9")
                             << true;
}

void OefeningTest::composedCharactersAreFilteredLikeTypedKeys()
{
    QFETCH(QString, eerst);
    QFETCH(QString, tekens);
    QFETCH(QString, boxAfter);
    QFETCH(bool, warned);
    SpelOpzet spel;
    spel.start();
    spel.tik(eerst);
    // First comes the unfinished composition, as a dead key sends it. It must not warn by itself:
    // the exact list of titles below would then hold one warning too many.
    QInputMethodEvent opbouw(QStringLiteral("\u00b4"), {});
    QApplication::sendEvent(spel.scherm->txtAntwoord, &opbouw);
    QInputMethodEvent klaar;
    klaar.setCommitString(tekens);
    QApplication::sendEvent(spel.scherm->txtAntwoord, &klaar);
    QCOMPARE(spel.scherm->txtAntwoord->text(), boxAfter);
    // One refused commit gives one warning, also when it holds several characters.
    QCOMPARE(spel.platform.dialogs.titles(), warned ? QStringList{warningTitle} : QStringList());
    // A refused character leaves the number in view, as a refused key does.
    QCOMPARE(spel.scherm->lblNummer->isVisible(), boxAfter.isEmpty());
}

void OefeningTest::answerIsComparedAsText_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<bool>("juist");
    // The number is 5001.
    QTest::newRow("the number itself") << QStringLiteral("5001") << true;
    // Compared as numbers, 05001 and 5001 would be equal. This row keeps the comparison on text.
    QTest::newRow("a leading zero") << QStringLiteral("05001") << false;
    QTest::newRow("a digit short") << QStringLiteral("500") << false;
    QTest::newRow("a digit too many") << QStringLiteral("50010") << false;
    QTest::newRow("nothing typed") << QString() << false;
}

void OefeningTest::answerIsComparedAsText()
{
    QFETCH(QString, antwoord);
    QFETCH(bool, juist);
    SpelOpzet spel;
    spel.scherm->instellingen.opt1->click();
    // With four digits 0.5 gives 5000 + 1 = 5001, the number on which the rows are built.
    spel.platform.random.values = {0.5};
    spel.start();
    QCOMPARE(spel.nummer(), QStringLiteral("5001"));
    spel.tik(antwoord);
    // Makes sure that the whole answer got into the box, so that a wrong verdict cannot come from
    // a lost key.
    QCOMPARE(spel.scherm->txtAntwoord->text(), antwoord);
    spel.scherm->cmdControleer->click();
    QCOMPARE(spel.platform.dialogs.titles(),
             QStringList{juist ? QStringLiteral("PRIMA !") : QStringLiteral("OEPS ! FOUT !")});
    // The score is 12 and not 11, although the number has four digits. The radio button changes
    // the length at once, but the level for the points stays 2 because cmdInstellen was not
    // clicked.
    QCOMPARE(spel.scherm->spel.Punten, juist ? 12 : 0);
}

void OefeningTest::countdownFollowsItsTimeline()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    // Nine ticks only count down: after tick 3 the bar is at 3, seven seconds are left and the
    // counter is at 4. No box may open yet.
    for (int tik = 1; tik <= 9; ++tik) {
        s.tmrTijd2_Timer();
        QCOMPARE(s.prgBar1->value(), tik);
        QCOMPARE(s.spel.secondenOver, 10 - tik);
        QCOMPARE(s.spel.TikTeller, tik + 1);
        QVERIFY(spel.platform.dialogs.messages.isEmpty());
    }
    // A value that the countdown never takes, so the test fails if the callback does not run.
    int tijdBijOordeel = -1;
    int balkBijOordeel = -1;
    // When the tenth tick returns, the next exercise has already put the clock back to 10. The
    // values at the moment of judging can be read only while the box is open.
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message&) {
        tijdBijOordeel = s.spel.secondenOver;
        balkBijOordeel = s.prgBar1->value();
    };
    s.tmrTijd2_Timer();
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("OEPS ! FOUT !")});
    QCOMPARE(tijdBijOordeel, 0);
    // The bar is already emptied when the verdict shows; it does not stand at 10.
    QCOMPARE(balkBijOordeel, 0);
    QCOMPARE(s.spel.OefeningTeller, 1);
    // The next exercise has started.
    QCOMPARE(s.spel.secondenOver, 10);
    QCOMPARE(s.spel.TikTeller, 1);
    QVERIFY(s.tmrTijd2->isActive());
}

// The points are the level, which is the digits minus 3, plus the seconds left. Seven digits after
// one tick give 4 + 9 = 13, and four digits after nine ticks give 1 + 1 = 2.
void OefeningTest::rightAnswerEarnsLevelPlusSecondsLeft_data()
{
    QTest::addColumn<int>("cijfers");
    QTest::addColumn<int>("tikken");
    QTest::addColumn<int>("expected");
    QTest::newRow("level 4 with 9 left") << 7 << 1 << 13;
    QTest::newRow("level 3 after four ticks") << 6 << 4 << 9;
    QTest::newRow("level 2 before the first tick") << 5 << 0 << 12;
    QTest::newRow("level 1 with 1 left") << 4 << 9 << 2;
}

void OefeningTest::rightAnswerEarnsLevelPlusSecondsLeft()
{
    QFETCH(int, cijfers);
    QFETCH(int, tikken);
    QFETCH(int, expected);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    QRadioButton* keuzes[] = {s.instellingen.opt1, s.instellingen.opt2, s.instellingen.opt3,
                              s.instellingen.opt4};
    keuzes[cijfers - 4]->click();
    // The click puts the chosen level into effect for the points. Without it the length would
    // change but the points would still be those of level 2.
    s.instellingen.cmdInstellen->click();
    spel.start();
    // The ticks must come before the check and stay below ten, since the tenth would judge the
    // empty box.
    spel.tikken(tikken);
    spel.tik(spel.nummer());
    bool tekenZichtbaar = false;
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message&) {
        tekenZichtbaar = s.imgControle->isVisible() &&
                         s.imgControle->picture().raster() == s.imgGoed.raster();
    };
    s.cmdControleer->click();
    QCOMPARE(s.spel.Punten, expected);
    QCOMPARE(s.lblScore->text(), QString::number(expected));
    // This label counts the exercises judged so far, not points.
    QCOMPARE(s.lblMaxScore->text(), QStringLiteral("1"));
    QVERIFY(tekenZichtbaar);
    const auto& box = spel.platform.dialogs.messages.first();
    QCOMPARE(box.title, QStringLiteral("PRIMA !"));
    QCOMPARE(box.text, QStringLiteral("Je hebt het NUMMER JUIST ingetikt.\r\n\r\n"
                                      "Probeer het volgende NUMMER eens te onthouden."));
    QCOMPARE(box.icon, DialogService::Icon::Warning);
    QCOMPARE(box.buttons, DialogService::Buttons::Ok);
    // The next exercise hides the sign again.
    QVERIFY(!s.imgControle->isVisible());
}

void OefeningTest::timeOutWithWholeNumberTypedIsRightWithNothingLeft()
{
    SpelOpzet spel;
    spel.start();
    spel.tik(spel.nummer());
    // Nobody presses the check button: the tenth tick judges what is in the box. The answer is
    // right, but no seconds are left, so it earns 2 + 0 = 2.
    spel.tikken(10);
    QCOMPARE(spel.platform.dialogs.titles(), QStringList{QStringLiteral("PRIMA !")});
    QCOMPARE(spel.scherm->spel.Punten, 2);
}

void OefeningTest::wrongAnswerKeepsScoreButCountsExercise()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    // One draw for each exercise: five digits turn 0.5 into 50001 and 0.25 into 25001.
    spel.platform.random.values = {0.5, 0.25};
    spel.start();
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    QCOMPARE(s.spel.Punten, 12);
    QCOMPARE(spel.nummer(), QStringLiteral("25001"));
    // The right number without its last digit, so the beginning matches and the answer is still
    // wrong.
    spel.tik(QStringLiteral("2500"));
    bool tekenFout = false;
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message&) {
        tekenFout = s.imgControle->isVisible() &&
                    s.imgControle->picture().raster() == s.imgFout.raster();
        // While the verdict is open the child can neither type nor check again, and the clock
        // stands still. Otherwise one exercise could be judged twice. A failing QVERIFY here
        // leaves just the lambda, but the test is still marked as failed.
        QVERIFY(!s.txtAntwoord->isEnabled());
        QVERIFY(!s.cmdControleer->isVisible());
        QVERIFY(!s.tmrTijd2->isActive());
    };
    s.cmdControleer->click();
    // The first answer's 12 points stay as they are: a mistake costs nothing, but the exercise
    // counts.
    QCOMPARE(s.spel.Punten, 12);
    QCOMPARE(s.lblScore->text(), QStringLiteral("12"));
    QCOMPARE(s.spel.OefeningTeller, 2);
    QCOMPARE(s.lblMaxScore->text(), QStringLiteral("2"));
    QVERIFY(tekenFout);
    const auto& box = spel.platform.dialogs.messages.last();
    QCOMPARE(box.title, QStringLiteral("OEPS ! FOUT !"));
    QCOMPARE(box.text, QStringLiteral("Je hebt het NUMMER NIET JUIST ingetikt.\r\n\r\n"
                                      "Het juiste NUMMER was 25001 .\r\n\r\n"
                                      "Probeer het volgende NUMMER eens te onthouden."));
    QCOMPARE(box.icon, DialogService::Icon::Warning);
}

void OefeningTest::soundsFollowTheAnswerAndTheSwitch()
{
    SpelOpzet spel;
    spel.platform.writeFile(QStringLiteral("Geluid/goed.wav"), "GOED");
    spel.platform.writeFile(QStringLiteral("Geluid/fout.wav"), "FOUT");
    frmOnthoudtal& s = *spel.scherm;
    s.cmdOpnieuw_Click(); // the sounds are read at every reset
    int boxenBijGeluid = -1;
    // Notes how many boxes have opened at the moment a sound plays, which gives the order of sound
    // and box.
    spel.platform.sound.whilePlaying = [&](const QByteArray&) {
        boxenBijGeluid = static_cast<int>(spel.platform.dialogs.messages.size());
    };
    spel.start();
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    QCOMPARE(boxenBijGeluid, 0); // the sound ends before the box shows
    // The box is empty again in the new exercise, so this click is a wrong answer and plays the
    // other sound.
    s.cmdControleer->click();
    QCOMPARE(spel.platform.sound.played, (QList<QByteArray>{"GOED", "FOUT"}));

    // Switched off in the middle of a series, it works from the next answer on. The two answers
    // below bring the boxes to four while the sounds stay at two.
    s.instellingen.chkGeluid->setChecked(false);
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    s.cmdControleer->click();
    QCOMPARE(spel.platform.sound.played.size(), 2);
    QCOMPARE(spel.platform.dialogs.messages.size(), 4);
}

void OefeningTest::lastExerciseShowsTwoBoxesThenNogEens()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    // Each click judges an empty box, so nine wrong answers bring the series to its last exercise
    // without any points.
    for (int i = 0; i < 9; ++i)
        s.cmdControleer->click();
    QCOMPARE(spel.platform.dialogs.messages.size(), 9);
    QVERIFY(!s.cmdOpnieuw->isVisible());

    // Gets one entry for each box. Two times false means that the button for a new series appears
    // only after the closing message is gone, not behind it.
    QList<bool> nogEensBijBox;
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message&) {
        nogEensBijBox.append(s.cmdOpnieuw->isVisible());
    };
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    // Skips the nine boxes of the earlier answers, which leaves the two of the last one.
    QCOMPARE(spel.platform.dialogs.titles().mid(9),
             (QStringList{QStringLiteral("PRIMA !"), QStringLiteral("EINDE VAN DE OEFENING !")}));
    const auto& einde = spel.platform.dialogs.messages.last();
    QCOMPARE(einde.text, QStringLiteral("Je hebt 10 oefeningen gemaakt.\r\n\r\n"
                                        "Klik op 'Nog eens' of sluit af."));
    QCOMPARE(einde.icon, DialogService::Icon::Information);
    QCOMPARE(nogEensBijBox, (QList<bool>{false, false}));
    QVERIFY(s.cmdOpnieuw->isVisible() && s.cmdOpnieuw->isEnabled());
    QVERIFY(!s.cmdControleer->isVisible());
    QVERIFY(!s.txtAntwoord->isEnabled());
    QVERIFY(!s.tmrTijd2->isActive());
    // The sign stays in view here, because it is the start of a next exercise that hides it and
    // none follows.
    QVERIFY(s.imgControle->isVisible());
    QCOMPARE(s.lblMaxScore->text(), QStringLiteral("10"));
    QCOMPARE(s.lblScore->text(), QStringLiteral("12"));

    // The start picture, let go during the series, is there again.
    QVERIFY(s.img01->picture().isNull());
    s.cmdOpnieuw->click();
    QVERIFY(!s.cmdOpnieuw->isVisible());
    QVERIFY(s.cmdStarten->isVisible());
    QVERIFY(s.img01->isVisible());
    // A visible widget could still be empty; the colour of a pixel shows that the picture itself
    // was loaded again.
    QCOMPARE(s.img01->picture().raster().pixelColor(1, 1), QColor(Qt::darkGreen));
    QCOMPARE(s.spel.Punten, 0);
    QCOMPARE(s.spel.OefeningTeller, 0);
}

void OefeningTest::seriesEndsAfterExactlyItsLength_data()
{
    // The names must be the object names of the radio buttons, since the test looks them up with
    // findChild.
    QTest::addColumn<QString>("keuze");
    QTest::addColumn<int>("lengte");
    QTest::newRow("10") << QStringLiteral("opt7") << 10;
    QTest::newRow("20") << QStringLiteral("opt8") << 20;
    QTest::newRow("30") << QStringLiteral("opt9") << 30;
}

void OefeningTest::seriesEndsAfterExactlyItsLength()
{
    QFETCH(QString, keuze);
    QFETCH(int, lengte);
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    s.imgInstellen_Click();
    s.findChild<QRadioButton*>(keuze)->click();
    s.instellingen.cmdInstellen->click();
    spel.start();
    const QString einde = QStringLiteral("EINDE VAN DE OEFENING !");
    // Starting at 1 gives one answer fewer than the length. After each of them the clock must run
    // again and no closing box may have shown; the click after the loop is the last exercise.
    for (int i = 1; i < lengte; ++i) {
        s.cmdControleer->click();
        QVERIFY(!spel.platform.dialogs.titles().contains(einde));
        QVERIFY(s.tmrTijd2->isActive());
    }
    s.cmdControleer->click();
    // One verdict for each answer plus the closing box, so 31 for a series of 30.
    QCOMPARE(spel.platform.dialogs.titles().size(), lengte + 1);
    QCOMPARE(spel.platform.dialogs.titles().last(), einde);
    QCOMPARE(spel.platform.dialogs.messages.last().text,
             QStringLiteral("Je hebt %1 oefeningen gemaakt.\r\n\r\n"
                            "Klik op 'Nog eens' of sluit af.")
                 .arg(lengte));
    QCOMPARE(s.lblMaxScore->text(), QString::number(lengte));
    QVERIFY(s.cmdOpnieuw->isVisible());
    QVERIFY(!s.tmrTijd2->isActive());
}

void OefeningTest::digitsChangedMidSeriesChangeLengthButNotPoints()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    QCOMPARE(spel.nummer().size(), 5);
    // The button is set without a click on cmdInstellen, so only the length of the next number
    // follows it. The number already on the board keeps its five digits.
    s.instellingen.opt1->setChecked(true); // chosen while the panel is closed again
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    QCOMPARE(spel.nummer().size(), 4);
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    // With the level of four digits the second answer would earn 11 and the total would be 23.
    QCOMPARE(s.spel.Punten, 24); // level 2 twice, 10 seconds left twice
}

void OefeningTest::countdownRunningOutWhileWarningIsOpenJudgesTheAnswer()
{
    SpelOpzet spel;
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    const QString eerste = spel.nummer();
    // Set after the start, so the draw goes to the next exercise: 0.75 gives 75001, by which that
    // exercise is recognised below.
    spel.platform.random.values = {0.75};
    spel.tik(eerste.left(2));
    spel.platform.dialogs.whileMessageOpen = [&](const ScriptedDialogs::Message& box) {
        // The ticks run out the clock and open the verdict box inside the warning, which calls
        // this function again. The test on the title stops it there; without it each verdict would
        // run out the next exercise as well.
        if (box.title == warningTitle)
            spel.tikken(10);
    };
    QTest::keyClick(s.txtAntwoord, 'x');
    QCOMPARE(spel.platform.dialogs.titles(),
             (QStringList{warningTitle, QStringLiteral("OEPS ! FOUT !")}));
    QCOMPARE(s.spel.OefeningTeller, 1);
    // The next exercise started inside the warning; the refused key did not
    // reach its fresh answer box.
    QCOMPARE(spel.nummer(), QStringLiteral("75001"));
    QVERIFY(s.txtAntwoord->text().isEmpty());
    QVERIFY(s.txtAntwoord->isEnabled() && s.txtAntwoord->hasFocus());
}

void OefeningTest::everyJudgedAnswerRanksTheRunningScore()
{
    // Starts with an empty name, for which the game fills in a name of its own before it ranks the
    // score.
    SpelOpzet spel{QString()};
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    spel.tik(spel.nummer());
    s.cmdControleer->click();
    s.cmdControleer->click(); // wrong: the unchanged 12 is ranked again
    QCOMPARE(strNaam, QStringLiteral("vriendje"));
    // The saving runs apart from the answer, so the file may be read only after this wait.
    QVERIFY(spel.scoresBewaard());
    QFile bestand(spel.bestand.pad());
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QList<QByteArray> regels = bestand.readAll().split('\n');
    // Ten lines that each end in a line feed split into eleven pieces, the last one empty. The
    // carriage return stays at the end of each line.
    QCOMPARE(regels.size(), 11);
    QCOMPARE(regels[0], QByteArray("\"vriendje\",12,2\r"));
    // The same name with the same score is not merged: each judged answer takes a place of its
    // own.
    QCOMPARE(regels[1], QByteArray("\"vriendje\",12,2\r"));
    // Places not yet filled are written too, as an empty name with zeros, so the file keeps its
    // ten lines.
    QCOMPARE(regels[2], QByteArray("\"\",0,0\r"));
    // The top-10 list, made hidden, shows the file as just written.
    frmScores1* top10 = spel.schermen.bestaandTop10();
    QVERIFY(top10 && !top10->isVisible());
    QCOMPARE(top10->lstScores->count(), 10);
    QCOMPARE(top10->lstScores->item(1)->text(),
             QStringLiteral("2. vriendje                   12    2"));
}

// Builds the game by hand instead of using the fixture, because the store must write through a
// path that the test can hold up and let go.
void OefeningTest::theAnswerReturnsWhileItsSaveIsHeldAndTheListThenShowsTheFileReadBack()
{
    TestPlatform platform;
    auto eigenWeg = std::make_unique<VastgehoudenWeg>(platform.programFolder() +
                                                      QStringLiteral("/Data/scores1.dat"));
    // The reference is taken before the pointer is moved into the store. The object itself stays
    // where it is, so the test can still steer it while the store owns it.
    VastgehoudenWeg& weg = *eigenWeg;
    ScoreOpslag opslag(ScoreOpslag::Plaats::ProgrammaMap, std::move(eigenWeg),
                       platform.programFolder() + QStringLiteral("/gebruiker"), QString());
    Schermen schermen(platform.services, opslag);
    strNaam = QStringLiteral("Lotte");
    frmOnthoudtal& s = schermen.toonOefenScherm();
    s.cmdStarten_Click();
    // Sets the text directly, past the key filter, so this test needs no keyboard focus.
    s.txtAntwoord->setText(s.spel.opdracht);
    s.cmdControleer_Click();

    // Back from the answer, the next exercise on the board, while its save
    // is still held on the store's thread.
    QVERIFY(weg.wachtOpBegin(1));
    QCOMPARE(weg.klaar(), 0);
    QCOMPARE(s.spel.OefeningTeller, 1);
    QVERIFY(s.txtAntwoord->isEnabled() && s.txtAntwoord->text().isEmpty());
    frmScores1* top10 = schermen.bestaandTop10();
    QVERIFY(top10);
    const ScoreRegel lotte{QStringLiteral("Lotte"), 12, 2};
    // The list already shows the new score, at 2 + 10 = 12 points, before the save is finished.
    QCOMPARE(top10->lstScores->item(0)->text(), lijstRegel(1, lotte));

    // Another game saved meanwhile: the list shows it once the save is
    // done and the file read back.
    const ScoreRegel bram{QStringLiteral("Bram"), 50, 1};
    // The other game's score must be in place before the save is let go, or the table read back
    // would not hold it. Its 50 points beat 12, so Lotte must move to the second place.
    weg.zetAnderSpel({bram});
    weg.laatGaan();
    QVERIFY(schermen.scoreBewaarder().wachtTotKlaar(std::chrono::seconds(10)));
    QVERIFY(!weg.teLaat());
    // The wait above covers the save only; the table read back reaches the list through the event
    // loop. This macro keeps processing events until the text matches or its time is up.
    QTRY_COMPARE(top10->lstScores->item(0)->text(), lijstRegel(1, bram));
    QCOMPARE(top10->lstScores->item(1)->text(), lijstRegel(2, lotte));
    // The exercise screen's own table must follow the file as well, not just the visible list.
    QCOMPARE(s.Scores[0].Naam, QStringLiteral("Bram"));
}

QTEST_MAIN(OefeningTest)
#include "tst_oefening.moc"
