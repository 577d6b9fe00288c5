// The real boxes, with no translation loaded (but for the save dialog's
// test): their buttons speak Dutch and give back the answer clicked.

#include "DialogService.h"
#include "QtVertaling.h"
#include "StepDeadline.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace
{

// Waits for the box to open, notes its buttons' texts, then lets `answer` act
// on it as a user would.
class BoxAnswerer
{
public:
    // Make the answerer before the call that opens the box: that call blocks in its own event
    // loop, and only a timer already set can act inside it. The timers hold a bare pointer to this
    // object, so it must live until the box has been answered.
    explicit BoxAnswerer(std::function<void(QDialog&)> answer) : m_answer(std::move(answer))
    {
        QTimer::singleShot(10, [this] { look(); });
    }

    // Holds the visible buttons only, sorted, with their & marks. It is filled before the answer
    // runs, so it can be read once the box call has returned.
    QStringList buttonTexts;

private:
    // Tries again every 10 ms until a modal dialog is active, then acts once and sets no new
    // timer. One answerer therefore serves one box; a second box needs its own.
    void look()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { look(); });
            return;
        }
        const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        for (const QAbstractButton* button : buttons) {
            // A dialog may own buttons that it keeps hidden, and the user never sees those.
            if (button->isVisible())
                buttonTexts.append(button->text());
        }
        // The order of the buttons differs between desktop styles; sorting makes the expected
        // lists independent of it.
        buttonTexts.sort();
        // Comes last because the answer may close the box, or open another one and return only
        // after that.
        m_answer(*box);
    }

    // Runs inside the event loop of the open box, so what it does happens before the blocked box
    // call returns.
    std::function<void(QDialog&)> m_answer;
};

// Finds the button by its text without the mnemonic mark, so "&Ja" is clicked as "Ja". If no
// button matches, the box is rejected, so that a wrong text leads to a failed comparison rather
// than to a box left waiting.
void click(QDialog& box, const QString& text)
{
    const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // remove() changes the string it works on, hence the copy.
        if (QString(button->text()).remove(QLatin1Char('&')) == text) {
            button->click();
            // Nothing touches the button list after the click, which may have ended the box.
            return;
        }
    }
    box.reject();
}

} // namespace

// Runs the real QtDialogService with its modal boxes. The tests share one order: first the
// deadline, then a BoxAnswerer with what the user would do, then the blocking call, and only after
// its return the comparisons.
class DialogServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The answer travels as an int, so the enum need not be known to Qt's meta-type system as a
    // column type.
    void messageBoxButtonsAreDutchAndGiveTheAnswer_data()
    {
        QTest::addColumn<bool>("yesNo");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ja") << true << "Ja" << QStringList{"&Ja", "&Nee"}
                            << int(DialogService::Answer::Yes);
        QTest::newRow("Nee") << true << "Nee" << QStringList{"&Ja", "&Nee"}
                             << int(DialogService::Answer::No);
        QTest::newRow("OK") << false << "OK" << QStringList{"&OK"}
                            << int(DialogService::Answer::Ok);
    }
    void messageBoxButtonsAreDutchAndGiveTheAnswer()
    {
        QFETCH(bool, yesNo);
        QFETCH(QString, clicked);
        QFETCH(QStringList, texts);
        QFETCH(int, answer);
        QtDialogService dialogs;
        const StepDeadline deadline;
        BoxAnswerer answerer([&](QDialog& box) { click(box, clicked); });
        const DialogService::Answer given = dialogs.showMessage(
            nullptr, QStringLiteral("Wil je de 10 hoogste scores zien ?"),
            QStringLiteral("EINDE van Onthoudtal."), DialogService::Icon::Information,
            yesNo ? DialogService::Buttons::YesNo : DialogService::Buttons::Ok);
        // The texts keep their & marks here, which also proves that each button has its letter
        // key.
        QCOMPARE(answerer.buttonTexts, texts);
        QCOMPARE(int(given), answer);
    }

    // A warning left open over a window that closes its boxes: hidden at
    // once, before the next box shows; its call returns when the code
    // running inside it has.
    void closingAWindowsMessagesEndsTheBoxOpenOverIt()
    {
        // The calls nest: the first showMessage runs the outer answer in its event loop, which
        // closes the window's messages and opens a second box. That box gets its own answerer and
        // ends on OK; only then does the outer answer finish and the first call return.
        QtDialogService dialogs;
        const StepDeadline deadline;
        QWidget venster;
        venster.show();
        // Turns null if the box is destroyed meanwhile, so the later look at it does not depend on
        // how long it lives.
        QPointer<QDialog> waarschuwing;
        // Starts at the failing value, so the test cannot pass if the second box never opens.
        bool zichtbaarOnderVolgende = true;
        bool gezien = false;
        BoxAnswerer sluiter([&](QDialog& box) {
            gezien = box.windowTitle() == QStringLiteral("OPGELET !");
            waarschuwing = &box;
            // Must hide the warning by itself: no button of that box is ever clicked.
            dialogs.closeMessages(&venster);
            BoxAnswerer volgende([&](QDialog& binnen) {
                zichtbaarOnderVolgende = waarschuwing && waarschuwing->isVisible();
                click(binnen, QStringLiteral("OK"));
            });
            dialogs.showMessage(&venster, QStringLiteral("Je hebt het NUMMER JUIST ingetikt."),
                                QStringLiteral("PRIMA !"), DialogService::Icon::Warning,
                                DialogService::Buttons::Ok);
        });
        const DialogService::Answer given = dialogs.showMessage(
            &venster, QStringLiteral("Je mag enkel CIJFERS intikken !"),
            QStringLiteral("OPGELET !"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
        // A box closed this way reports Ok, as if the user had clicked it away.
        QCOMPARE(given, DialogService::Answer::Ok);
        QVERIFY(gezien);
        QVERIFY(!zichtbaarOnderVolgende);
    }

    // Keys pressed one after the other on the focused button of the real box;
    // a key that must not answer leaves the box open for the next one.
    void keysAnswerTheBoxAsAChildExpects_data()
    {
        QTest::addColumn<bool>("yesNo");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("answer");
        const auto yes = int(DialogService::Answer::Yes);
        const auto no = int(DialogService::Answer::No);
        const auto ok = int(DialogService::Answer::Ok);
        // The letter is pressed without Alt.
        QTest::newRow("J is Ja") << true << QList<int>{Qt::Key_J} << yes;
        QTest::newRow("N is Nee") << true << QList<int>{Qt::Key_N} << no;
        // J can only give Ja if Escape left the box open.
        QTest::newRow("Escape does not answer Ja/Nee")
            << true << QList<int>{Qt::Key_Escape, Qt::Key_J} << yes;
        // The test sets no focus itself, so this row also fixes Ja as the button that has it when
        // the box opens.
        QTest::newRow("Enter presses the focused button")
            << true << QList<int>{Qt::Key_Return} << yes;
        QTest::newRow("O is OK") << false << QList<int>{Qt::Key_O} << ok;
    }
    void keysAnswerTheBoxAsAChildExpects()
    {
        QFETCH(bool, yesNo);
        QFETCH(QList<int>, keys);
        QFETCH(int, answer);
        QtDialogService dialogs;
        const StepDeadline deadline;
        // Gets one entry after each key except the last, whose effect is seen in the answer
        // itself.
        QStringList stillOpen;
        BoxAnswerer answerer([&](QDialog& box) {
            for (int i = 0; i < keys.size(); ++i) {
                // A real key press goes to the widget with the focus; the box itself is the
                // fallback when it has none.
                QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
                QTest::keyClick(target, Qt::Key(keys[i]));
                // The letter animates a click: the box answers a moment later.
                if (i + 1 < keys.size()) {
                    // Long enough for an animated click to finish, so that a key which wrongly
                    // answers is caught before the next one is sent.
                    QTest::qWait(300);
                    stillOpen.append(box.isVisible() ? QStringLiteral("open")
                                                     : QStringLiteral("answered"));
                }
            }
        });
        const DialogService::Answer given = dialogs.showMessage(
            nullptr, QStringLiteral("Wil je de 10 hoogste scores zien ?"),
            QStringLiteral("EINDE van Onthoudtal."), DialogService::Icon::Information,
            yesNo ? DialogService::Buttons::YesNo : DialogService::Buttons::Ok);
        // One key expects an empty list; Escape followed by J expects a single "open".
        QCOMPARE(stillOpen, QStringList(keys.size() - 1, QStringLiteral("open")));
        QCOMPARE(int(given), answer);
    }

    // The window manager's close is no way out of a Ja/Nee question either.
    void closingAYesNoBoxLeavesItOpen()
    {
        QtDialogService dialogs;
        const StepDeadline deadline;
        bool openAfterClose = false;
        BoxAnswerer answerer([&](QDialog& box) {
            // close() sends the box the same close event as the window manager's button would.
            box.close();
            openAfterClose = box.isVisible();
            // The question still has to be answered, or the blocking call would not return.
            click(box, QStringLiteral("Ja"));
        });
        const DialogService::Answer given =
            dialogs.showMessage(nullptr, QStringLiteral("Wil je de 10 hoogste scores zien ?"),
                                QStringLiteral("EINDE van Onthoudtal."),
                                DialogService::Icon::Information, DialogService::Buttons::YesNo);
        QVERIFY(openAfterClose);
        QCOMPARE(given, DialogService::Answer::Yes);
    }

    // The titles are wide compared with the texts, above all in the second row, where a box sized
    // by its contents alone would cut the title off.
    void messageBoxIsWideEnoughForItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("madeReadyDuringASound");
        const QString seriesEnd = QStringLiteral("Je hebt 10 oefeningen gemaakt.\r\n\r\n"
                                                 "Klik op 'Nog eens' of sluit af.");
        QTest::newRow("the series end") << "EINDE VAN DE OEFENING !" << seriesEnd << false;
        QTest::newRow("a long title over one short word") << "EINDE VAN DE OEFENING !"
                                                          << "Klaar." << false;
        QTest::newRow("built while a sound plays")
            << "EINDE VAN DE OEFENING !" << seriesEnd << true;
    }
    void messageBoxIsWideEnoughForItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, madeReadyDuringASound);
        QtDialogService dialogs;
        const StepDeadline deadline;
        int width = 0;
        BoxAnswerer answerer([&](QDialog& box) {
            // Taken while the box is open, since the box is out of reach once the call has
            // returned.
            width = box.width();
            click(box, QStringLiteral("OK"));
        });
        // The sound's end is waited for once, while no box shows yet.
        QStringList waits;
        // Stays empty in the rows without a sound, and the call must accept that.
        std::function<void()> soundEnd;
        if (madeReadyDuringASound) {
            soundEnd = [&waits] {
                // Counts the windows visible at the moment the box service waits for the sound.
                const QWidgetList shown = QApplication::topLevelWidgets();
                waits.append(QString::number(
                    std::count_if(shown.begin(), shown.end(),
                                  [](const QWidget* window) { return window->isVisible(); })));
            };
        }
        dialogs.showMessage(nullptr, text, title, DialogService::Icon::Information,
                            DialogService::Buttons::Ok, soundEnd);
        // One entry "0" means a single wait with no window on screen yet; a second wait would add
        // an entry.
        QCOMPARE(waits, madeReadyDuringASound ? QStringList{"0"} : QStringList{});
        // The title in a bold face, beside the window manager's icon and
        // three title-bar buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Each of the icon and the three buttons is counted as a square of one line height. A
        // title 200 pixels wide with a line height of 17 asks for at least 200 + 4 * 17 = 268.
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 4 * metrics.height(),
                 qPrintable(QString::number(width)));
    }

    void promptButtonsAreDutchAndCancelGivesNothing_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK gives the name") << "OK"
                                           << "Lotte";
        // The name has been typed in this row too, so the empty answer shows that Annuleren drops
        // it.
        QTest::newRow("Annuleren gives nothing") << "Annuleren"
                                                 << "";
    }
    void promptButtonsAreDutchAndCancelGivesNothing()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, answer);
        QtDialogService dialogs;
        const StepDeadline deadline;
        BoxAnswerer answerer([&](QDialog& box) {
            // The name goes in before either button is clicked, so the two rows differ only in the
            // click.
            if (auto* field = box.findChild<QLineEdit*>())
                field->setText(QStringLiteral("Lotte"));
            click(box, clicked);
        });
        const QString given =
            dialogs.askText(nullptr, QStringLiteral("Onthoudtal"), QStringLiteral("Hoe heet je ?"));
        QCOMPARE(answerer.buttonTexts, (QStringList{"&Annuleren", "&OK"}));
        QCOMPARE(given, answer);
    }

    void enterOnAQuestionThatCannotBeUndoneAnswersNo()
    {
        QtDialogService dialogs;
        const StepDeadline deadline;
        // The key goes to the box and not to a chosen button, so the box's default decides the
        // answer.
        BoxAnswerer answerer([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(dialogs.showMessage(nullptr, QStringLiteral("Alles wissen?"),
                                     QStringLiteral("Wissen"), DialogService::Icon::Warning,
                                     DialogService::Buttons::YesNoDefaultNo),
                 DialogService::Answer::No);
        // The buttons are the same as for an ordinary Ja/Nee question; only the default differs.
        QCOMPARE(answerer.buttonTexts, (QStringList{"&Ja", "&Nee"}));
    }

    // Qt's own file dialog, not the desktop's, so that Qt's Dutch translation
    // (qt6-translations-l10n, which the package recommends) reaches it.
    void saveDialogIsDutchWithQtsTranslation()
    {
        QTranslator vertaling;
        // Stops here when the translation cannot be loaded, as the checks on Dutch texts would
        // have no meaning.
        QVERIFY2(laadQtVertaling(vertaling), "qt6-translations-l10n is not installed");
        QtDialogService dialogs;
        const StepDeadline deadline;
        QStringList labels;
        BoxAnswerer answerer([&](QDialog& box) {
            // Only Qt's own dialog consists of widgets that can be searched for labels and
            // buttons.
            QVERIFY(qobject_cast<QFileDialog*>(&box));
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (label->isVisible())
                    labels << label->text();
            box.reject();
        });
        const QString gekozen =
            dialogs.askSaveFileName(nullptr, QStringLiteral("Voortgang bewaren"),
                                    QDir::tempPath() + QStringLiteral("/voortgang-Lotte.xlsx"),
                                    QStringLiteral("Werkmap (*.xlsx)"));
        // Taken out before the checks, because a failed check leaves the function at once and the
        // other tests want their boxes without a translation.
        QCoreApplication::removeTranslator(&vertaling);
        // A rejected dialog gives an empty name, although a file name was proposed.
        QVERIFY(gekozen.isEmpty());
        QVERIFY2(answerer.buttonTexts.contains(QStringLiteral("Annuleren")),
                 qPrintable(answerer.buttonTexts.join(QLatin1Char('|'))));
        // Looks for the English texts as well, so a dialog translated only in part fails.
        QVERIFY2(!answerer.buttonTexts.contains(QStringLiteral("&Save")) &&
                     !answerer.buttonTexts.contains(QStringLiteral("Cancel")),
                 qPrintable(answerer.buttonTexts.join(QLatin1Char('|'))));
        QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join('|')));
    }
};

// Makes a full QApplication, which the widgets and fonts used here need.
QTEST_MAIN(DialogServiceTest)
#include "tst_dialogservice.moc"
