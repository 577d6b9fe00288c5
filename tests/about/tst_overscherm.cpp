// The about screen: its controls, the two links handed to the browser, the
// agreement and the way back to the game.

#include "Gebruiksovereenkomst.h"
#include "Makers.h"
#include "PictureBox.h"
#include "TestDoubles.h"
#include "frmGebruik.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace
{

// Closing a screen that has WA_DeleteOnClose only posts its deletion, and a test function does not
// return to an event loop that would carry it out. Sending the posted deletions here, for every
// receiver, lets a test check at once that its QPointer has become null.
void discardClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots as tests and feeds the rows of a _data slot to the test of the
// same name. Each test that opens the screen builds its own TestPlatform, so recorded links and
// messages do not carry over. Tests that close the screen make it with new and watch it through a
// QPointer, since closing deletes it; the others can keep it on the stack.
class OverSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenShowsItsControlsInTheirPlaces_data();
    void screenShowsItsControlsInTheirPlaces();
    void windowIsMaximisedWithoutItsBoxes();
    void addressesFitTheirLabels();
    void mailAddressOpensANewMessageWithItsSubject();
    void websiteOpensInANewWindow();
    void onlyTheTwoAddressesAreLinks();
    void handShowsOverTheTwoAddressesOnly();
    void linksWithoutMailProgramOrBrowserChangeNothing();
    void agreementIsReadOnlyAndStartsAtTheTop();
    void agreementTextHasParagraphsAndCrLf();
    void agreeingReturnsToTheGameThenCloses();
    void altAAgrees();
    void closingOtherwiseStillReturnsToTheGame();
};

// The places are in pixels, while the screen's constructor gives them in twips, 15 to a pixel. For
// lblEmail, {3840, 240, 1095, 375} becomes (256, 16, 73, 25). The addresses are spelled out here
// instead of taken from Makers, so that a change there shows up as a failure.
void OverSchermTest::screenShowsItsControlsInTheirPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("lblEmail") << "lblEmail" << QRect(256, 16, 73, 25) << "E-mail : ";
    QTest::newRow("lblMail") << "lblMail" << QRect(384, 16, 217, 25) << "info@veloma.example";
    QTest::newRow("lblWebsite") << "lblWebsite" << QRect(256, 112, 97, 25) << "Website : ";
    QTest::newRow("lblURL") << "lblURL" << QRect(384, 112, 249, 25) << "https://www.veloma.example";
    QTest::newRow("lblGebruik") << "lblGebruik" << QRect(24, 184, 297, 33)
                                << "GEBRUIKSOVEREENKOMST";
    QTest::newRow("cmdSluit") << "cmdSluit" << QRect(312, 496, 225, 41)
                              << "Ik heb de overeenkomst gelezen en ga &akkoord";
    // The last two rows have no text to compare: the test checks text for labels and buttons only.
    QTest::newRow("Text2") << "Text2" << QRect(24, 224, 769, 249) << QString();
    QTest::newRow("imgVeloma") << "imgVeloma" << QRect(24, 16, 216, 148) << QString();
}

void OverSchermTest::screenShowsItsControlsInTheirPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    // The hash turns a row's name into the control itself. A name it does not hold gives a null
    // pointer, which the check below catches before the control is used.
    const QHash<QString, QWidget*> controls = {
        {"lblEmail", over.lblEmail},     {"lblMail", over.lblMail},
        {"lblWebsite", over.lblWebsite}, {"lblURL", over.lblURL},
        {"lblGebruik", over.lblGebruik}, {"cmdSluit", over.cmdSluit},
        {"Text2", over.Text2},           {"imgVeloma", over.imgVeloma}};
    QWidget* widget = controls.value(control);
    QVERIFY(widget);
    // A child's geometry is relative to its parent, so the window's own position does not matter.
    QCOMPARE(widget->geometry(), place);
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
    // A label can be read out by its own text; any other control needs an accessible name.
    QVERIFY2(!widget->accessibleName().isEmpty() || qobject_cast<QLabel*>(widget),
             qPrintable(control));
}

void OverSchermTest::windowIsMaximisedWithoutItsBoxes()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    QCOMPARE(over.windowTitle(), QStringLiteral("   Veloma - Uw partner in educatieve software"));
    QVERIFY(over.windowState() & Qt::WindowMaximized);
    // The mask joins the hints for close, minimise, maximise and system menu; a single one left
    // set makes the test fail.
    QVERIFY(!(over.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                    Qt::WindowSystemMenuHint)));
    QVERIFY(over.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(over.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(over.lblMail->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(over.lblMail->font().underline() && over.lblMail->font().bold());
    QCOMPARE(over.lblGebruik->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!over.lblGebruik->autoFillBackground());
    QVERIFY(!over.imgVeloma->picture().isNull());
}

void OverSchermTest::addressesFitTheirLabels()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    // The constructor gives the labels fixed widths, so a longer address or a wider font would be
    // cut off. lblMail, for instance, has 217 pixels for its text.
    for (QLabel* label :
         {over.lblEmail, over.lblMail, over.lblWebsite, over.lblURL, over.lblGebruik})
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
}

void OverSchermTest::mailAddressOpensANewMessageWithItsSubject()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    over.show();
    QTest::mouseClick(over.lblMail, Qt::LeftButton);
    // The second click shows that the link keeps working after its first use: each click must hand
    // over one navigation.
    QTest::mouseClick(over.lblMail, Qt::LeftButton);
    QCOMPARE(platform.browser.navigations.size(), 2);
    for (const RecordingBrowser::Navigation& navigation : platform.browser.navigations) {
        // The subject must arrive with its spaces, commas and points as they are, since mailLink
        // does not encode them.
        QCOMPARE(navigation.link,
                 QStringLiteral("mailto:info@veloma.example?subject=Een bedenking, een vraagje, "
                                "... voor Veloma."));
        // The mail link names no target window, unlike the website, which asks for a new one.
        QVERIFY(navigation.targetFrame.isEmpty());
    }
}

void OverSchermTest::websiteOpensInANewWindow()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    over.show();
    QTest::mouseClick(over.lblURL, Qt::LeftButton);
    QCOMPARE(platform.browser.navigations.size(), 1);
    QCOMPARE(platform.browser.navigations.first().link,
             QStringLiteral("https://www.veloma.example"));
    QCOMPARE(platform.browser.navigations.first().targetFrame, QStringLiteral("_new"));
    QCOMPARE(over.lblURL->text(), Makers::website);
}

void OverSchermTest::onlyTheTwoAddressesAreLinks()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    over.show();
    // The point (5, 5) counts from each widget's own corner. On the window itself it falls on bare
    // background, as the controls start at 24 pixels from the left and 16 from the top. The text
    // box is clicked through its viewport, the child widget that receives its mouse events.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{over.lblEmail, over.lblWebsite, over.lblGebruik,
                                         over.imgVeloma, over.Text2->viewport(), &over})
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    // A press that leaves the address before the button comes up is no click.
    QTest::mousePress(over.lblMail, Qt::LeftButton);
    // The release still goes to the label, but outside its rectangle, so the event filter must
    // reject it by position.
    QTest::mouseRelease(over.lblMail, Qt::LeftButton, {}, QPoint(-20, -20));
    // This click lies inside the address and must be rejected for its button alone.
    QTest::mouseClick(over.lblMail, Qt::RightButton);
    QVERIFY(platform.browser.navigations.isEmpty());
}

void OverSchermTest::handShowsOverTheTwoAddressesOnly()
{
    TestPlatform platform;
    frmGebruik over(platform.services, [] {});
    for (QLabel* link : {over.lblMail, over.lblURL}) {
        // The attribute is set only on a widget that was given a cursor of its own. Checking it
        // tells the links apart from widgets that merely inherit a cursor from their parent.
        QVERIFY(link->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
        // The hot spot is the pixel of the hand that does the pointing; it belongs to the embedded
        // cursor picture and changes with it.
        QCOMPARE(link->cursor().hotSpot(), QPoint(13, 5));
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{
             &over, over.lblEmail, over.lblWebsite, over.lblGebruik, over.imgVeloma, over.cmdSluit})
        QVERIFY(!widget->testAttribute(Qt::WA_SetCursor));
}

void OverSchermTest::linksWithoutMailProgramOrBrowserChangeNothing()
{
    // Offscreen the desktop has no mail program and no browser to hand to.
    TestPlatform platform;
    DesktopBrowser desktop;
    // The members are filled by position, so their order must follow the struct. Only the browser
    // differs from the platform's own set.
    Services services{platform.dialogs, platform.pictures, platform.random,
                      platform.sound,   platform.media,    desktop,
                      platform.process, platform.folders,  platform.logboek};
    int terug = 0;
    frmGebruik over(services, [&terug] { ++terug; });
    over.show();
    // The handlers are called directly, because this test is about what follows a failed
    // hand-over: the screen stays open, the game is not called back and no message appears.
    over.lblMail_Click();
    over.lblURL_Click();
    QVERIFY(over.isVisible());
    QCOMPARE(terug, 0);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void OverSchermTest::agreementIsReadOnlyAndStartsAtTheTop()
{
    TestPlatform platform;
    // The second round opens a new screen after the first was scrolled down and closed, and must
    // find it at the top again.
    for (int opening = 0; opening < 2; ++opening) {
        QPointer<frmGebruik> over = new frmGebruik(platform.services, [] {});
        over->show();
        QVERIFY(over->Text2->isReadOnly());
        QVERIFY(over->Text2->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(over->Text2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(over->Text2->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(over->Text2->toPlainText(),
                 gebruiksovereenkomst().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(over->Text2->verticalScrollBar()->value(), 0);
        QCOMPARE(over->Text2->textCursor().position(), 0);
        // Without room to scroll, the value 0 above would prove nothing; this shows that the text
        // is longer than the box.
        QVERIFY(over->Text2->verticalScrollBar()->maximum() > 0);

        // Reading on and agreeing does not carry over to the next opening.
        over->Text2->verticalScrollBar()->setValue(over->Text2->verticalScrollBar()->maximum());
        // The key goes straight to the text box, which must ignore it because it is read-only.
        QTest::keyClicks(over->Text2, QStringLiteral("x"));
        QVERIFY(!over->Text2->toPlainText().startsWith(QLatin1Char('x')));
        over->cmdSluit_Click();
        discardClosedWindows();
        QVERIFY(over.isNull());
    }
}

void OverSchermTest::agreementTextHasParagraphsAndCrLf()
{
    const QString text = gebruiksovereenkomst();
    QVERIFY2(text.size() >= 4800 && text.size() <= 5600, qPrintable(QString::number(text.size())));
    // Equal counts mean that each line feed belongs to a CR LF pair; the next check does the same
    // for carriage returns. A text such as "a\r\nb\n" has two line feeds but one pair, and fails.
    QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    QCOMPARE(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
    QVERIFY(text.count(QStringLiteral("\r\n\r\n")) >= 8);
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    // U+FFFD is what a decoder puts in place of bytes it cannot read, so finding it would mean
    // that the text was read in the wrong encoding.
    QVERIFY(!text.contains(QChar(0xFFFD)));
}

void OverSchermTest::agreeingReturnsToTheGameThenCloses()
{
    TestPlatform platform;
    QStringList events;
    // Declared before the screen is made because the callback captures it by reference. It is
    // still null while the constructor runs, hence the null test in the callback.
    QPointer<frmGebruik> over;
    over = new frmGebruik(platform.services, [&] {
        events << (over && over->isVisible() ? QStringLiteral("terug, scherm open")
                                             : QStringLiteral("terug, scherm dicht"));
    });
    over->show();
    QTest::mouseClick(over->cmdSluit, Qt::LeftButton);
    // Comparing the whole list checks two things: the callback ran while the screen was still
    // visible, and it ran once. The close that follows reaches terugNaarSpel a second time, where
    // m_terugGedaan stops it.
    QCOMPARE(events, QStringList{QStringLiteral("terug, scherm open")});
    // The screen may still be asked here, since its deletion waits until the posted events are
    // sent below.
    QVERIFY(!over->isVisible());
    discardClosedWindows();
    QVERIFY(over.isNull());
    QVERIFY(platform.browser.navigations.isEmpty());
}

void OverSchermTest::altAAgrees()
{
    TestPlatform platform;
    int terug = 0;
    QPointer<frmGebruik> over = new frmGebruik(platform.services, [&terug] { ++terug; });
    over->show();
    over->activateWindow();
    // Access keys work in the active window only, so the key must not be sent before the window
    // has become active.
    QVERIFY(QTest::qWaitForWindowActive(over));
    QCOMPARE(QApplication::focusWidget(), over->cmdSluit);
    // The A comes from the ampersand in the caption, "ga &akkoord".
    QTest::keyClick(over, Qt::Key_A, Qt::AltModifier);
    // The access key presses the button visibly, so the click comes a moment later.
    QTRY_COMPARE(terug, 1);
    discardClosedWindows();
    QVERIFY(over.isNull());
}

void OverSchermTest::closingOtherwiseStillReturnsToTheGame()
{
    TestPlatform platform;
    int terug = 0;
    QPointer<frmGebruik> over = new frmGebruik(platform.services, [&terug] { ++terug; });
    over->show();
    // This bypasses the agree button: only closeEvent can call the game back here, and it must do
    // so exactly once.
    over->close();
    QCOMPARE(terug, 1);
    discardClosedWindows();
    QVERIFY(over.isNull());
}

int main(int argc, char** argv)
{
    // Widgets need a QApplication, and it must exist before the first screen is made.
    QApplication app(argc, argv);
    OverSchermTest test;
    // The result is the number of failed tests, so the program ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overscherm.moc"
