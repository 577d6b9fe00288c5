// The help window as the game opens it: its load steps, the passes of its
// text, its button and the shipped help text.

#include "HelpRules.h"
#include "HelpSurface.h"
#include "TestDoubles.h"
#include "frmHelp.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace
{

// Drives frmHelp through whole passes of its text by calling its timer slot directly, so hundreds
// of 100 ms ticks take no real waiting. A test prepares Data/Help.txt in its own TestPlatform
// folder, builds the window on it, runs an exact number of ticks and then compares the scroll
// offset, the button and the shown frame. The text starts at offset 277, rises one pixel a tick
// and takes 18 pixels a line; the tick after the last line has gone runs the load steps again. The
// last two tests read the shipped help text itself and check its size and wording.
QByteArray helpFileOf(int lines)
{
    QByteArray bytes;
    for (int n = 1; n <= lines; ++n)
        bytes += "Regel " + QByteArray::number(n) + "\r\n";
    return bytes;
}

// The mask drops the alpha byte, so an opaque black pixel (0xFF000000) counts as black. An image
// without pixels passes too, as no pixel contradicts it.
bool allBlack(const QImage& image)
{
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            if ((image.pixel(column, row) & 0xFFFFFF) != 0)
                return false;
        }
    }
    return true;
}

// The slot is called in place and no event loop runs meanwhile, so the window's own timer cannot
// slip in an extra tick and the count stays exact.
void runTicks(frmHelp& help, int count)
{
    for (int n = 0; n < count; ++n)
        help.tmrVeld_Timer();
}

// A window that closes with WA_DeleteOnClose is deleted by a posted event. No event loop of the
// right level runs inside a test function, so the event is delivered here by hand.
void discardClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test of its
// own: it supplies the rows for the slot of the same name.
class HelpSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingRunsTheLoadSteps();
    void textRestartsAfterItsLastLineAndShowsTheButton_data();
    void textRestartsAfterItsLastLineAndShowsTheButton();
    void everyTickPaintsOneFinishedFrame();
    void emptyHelpFileNeverRestarts();
    void missingHelpFileShowsTheGradientWithoutText();
    void helpFileIsReadAgainAtEveryRestart();
    void helpFileGoneAtRestartKeepsTheLastFrame();
    void draggedWindowReturnsAtRestart();
    void sluitenClosesAndNextWindowStartsFromTheBottom();
    void shippedHelpTextFitsTheDrawingArea();
    void shippedHelpTextSpeaksTheGamesWords();
};

void HelpSchermTest::openingRunsTheLoadSteps()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(40));
    frmHelp help(platform.folders);

    QCOMPARE(help.windowTitle(), QStringLiteral("  UITLEG  bij  Onthoudtal."));
    QCOMPARE(help.pos(), help.startPlace());
    QCOMPARE(help.size(), QSize(561, 328));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(help.minimumSize(), help.maximumSize());
    QVERIFY(help.windowFlags() & Qt::Tool);
    QVERIFY(!(help.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QVERIFY(help.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(help.picEinde->geometry(), QRect(0, 0, 561, 281));
    // A frame of 2 pixels on each side leaves 557 by 277 of the 561 by 281 control.
    QCOMPARE(help.picEinde->contentsRect().size(), QSize(557, 277));
    QCOMPARE(help.cmdEinde->geometry(), QRect(248, 288, 81, 33));
    QCOMPARE(help.cmdEinde->text(), QStringLiteral("Sluiten"));

    QCOMPARE(help.AantalRegels(), 40);
    // The offset equals the height of the drawing area, so the first line waits just below its
    // bottom edge.
    QCOMPARE(help.Verschuiving(), 277);
    QVERIFY(help.tmrVeld->isActive());
    QCOMPARE(help.tmrVeld->interval(), 100);
    // The window is never shown here, which makes isVisible() false for its children whatever
    // their own state. isHidden() tells whether the button itself was hidden.
    QVERIFY(help.cmdEinde->isHidden());
    QVERIFY(allBlack(help.scroller().shownFrame()));
}

void HelpSchermTest::textRestartsAfterItsLastLineAndShowsTheButton_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("restartTick");
    // At tick 320 the only line has its top at 277 - 320 = -43 and its bottom at -25; tick 321
    // restarts.
    QTest::newRow("one line") << 1 << 321;
    // The 39 extra lines add 39 * 18 = 702 ticks: 321 + 702 = 1023.
    QTest::newRow("40 lines") << 40 << 1023;
}

void HelpSchermTest::textRestartsAfterItsLastLineAndShowsTheButton()
{
    QFETCH(int, lines);
    QFETCH(int, restartTick);
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(lines));
    frmHelp help(platform.folders);

    // Ticks 0 to restartTick - 1: the last line ends at -25 at the latest.
    runTicks(help, restartTick);
    QVERIFY(help.cmdEinde->isHidden());
    QVERIFY(!allBlack(help.scroller().shownFrame()));
    // With one line this is 277 - 321 = -44, the offset the next tick would have drawn at.
    QCOMPARE(help.Verschuiving(), 277 - restartTick);

    help.tmrVeld_Timer();
    QVERIFY(!help.cmdEinde->isHidden());
    QVERIFY(allBlack(help.scroller().shownFrame()));
    // The restart sets the offset back to 277 and the same tick still takes its one pixel off.
    QCOMPARE(help.Verschuiving(), 276);
    QVERIFY(help.tmrVeld->isActive());

    // The next pass is a tick shorter, and the button stays.
    runTicks(help, restartTick - 1);
    QVERIFY(!help.cmdEinde->isHidden());
    QVERIFY(!allBlack(help.scroller().shownFrame()));
    help.tmrVeld_Timer();
    QVERIFY(allBlack(help.scroller().shownFrame()));
    QVERIFY(!help.cmdEinde->isHidden());
    QCOMPARE(help.Verschuiving(), 276);
}

namespace
{

// Counts the paints of the visible surface and checks that each one shows a
// finished frame: the one composed in the buffer.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(const frmHelp& help) : m_help(help) {}
    int paints = 0;
    int unfinished = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (m_help.scroller().shownFrame() != m_help.scroller().buffer())
                ++unfinished;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const frmHelp& m_help;
};

} // namespace

void HelpSchermTest::everyTickPaintsOneFinishedFrame()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(3));
    frmHelp help(platform.folders);
    // Only a window that is really shown gets paint events, so this test waits for exposure and
    // works off the pending paints before it starts counting.
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCoreApplication::processEvents();
    PaintWatcher watcher(help);
    help.picEinde->installEventFilter(&watcher);
    // Through a restart and into the next pass.
    for (int tick = 0; tick < 400; ++tick) {
        help.tmrVeld_Timer();
        // Events are not processed inside the loop, so the paint has to happen within the tick
        // call itself. A merely scheduled repaint would leave the count behind.
        QCOMPARE(watcher.paints, tick + 1);
    }
    QCOMPARE(watcher.unfinished, 0);
    QVERIFY(!help.cmdEinde->isHidden());
}

void HelpSchermTest::emptyHelpFileNeverRestarts()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), QByteArray());
    frmHelp help(platform.folders);
    QCOMPARE(help.AantalRegels(), 0);
    // Far more ticks than a text of 40 lines needs for its restart at 1023, so a restart would
    // have shown up.
    runTicks(help, 2000);
    QVERIFY(help.cmdEinde->isHidden());
    QCOMPARE(help.Verschuiving(), 277 - 2000);
    // Without lines to draw, the composed frame is just the background.
    QCOMPARE(help.scroller().shownFrame(), help.scroller().backBuffer());
}

void HelpSchermTest::missingHelpFileShowsTheGradientWithoutText()
{
    TestPlatform platform;
    frmHelp help(platform.folders);
    QCOMPARE(help.AantalRegels(), 0);
    QVERIFY(help.tmrVeld->isActive());
    QCOMPARE(help.Verschuiving(), 277);
    runTicks(help, 30);
    QCOMPARE(help.scroller().shownFrame(), help.scroller().backBuffer());
    // The top row of the gradient is pure blue, which tells this frame from the black one shown at
    // opening.
    QCOMPARE(help.scroller().shownFrame().pixel(10, 0), qRgb(0, 0, 255));
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void HelpSchermTest::helpFileIsReadAgainAtEveryRestart()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(1));
    frmHelp help(platform.folders);
    // Stops one tick short of the restart, so the new file is in place just before it is read.
    runTicks(help, 321);
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(5));
    help.tmrVeld_Timer();
    QCOMPARE(help.AantalRegels(), 5);
    QCOMPARE(help.scroller().lines().last(), QStringLiteral("Regel 5"));
}

void HelpSchermTest::helpFileGoneAtRestartKeepsTheLastFrame()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(1));
    frmHelp help(platform.folders);
    runTicks(help, 321);
    // The first pass no longer needs the file; only the restart on the next tick finds it gone.
    QVERIFY(QFile::remove(platform.programFolder() + QStringLiteral("/Data/Help.txt")));

    help.tmrVeld_Timer();
    // The restart halts here: the timer stops and the frame stays black, but the button is already
    // there to close the window with.
    QVERIFY(!help.tmrVeld->isActive());
    QVERIFY(!help.cmdEinde->isHidden());
    QVERIFY(allBlack(help.scroller().shownFrame()));
    help.cmdEinde->click();
}

void HelpSchermTest::draggedWindowReturnsAtRestart()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(1));
    frmHelp help(platform.folders);
    help.move(help.startPlace() + QPoint(123, 45));
    help.setWindowTitle(QStringLiteral("elders"));
    runTicks(help, 321);
    // The ordinary ticks leave a dragged window where it is; the restart alone moves it back.
    QCOMPARE(help.pos(), help.startPlace() + QPoint(123, 45));
    help.tmrVeld_Timer();
    QCOMPARE(help.pos(), help.startPlace());
    QCOMPARE(help.windowTitle(), QStringLiteral("  UITLEG  bij  Onthoudtal."));
}

void HelpSchermTest::sluitenClosesAndNextWindowStartsFromTheBottom()
{
    TestPlatform platform;
    platform.writeFile(QStringLiteral("Data/Help.txt"), helpFileOf(1));
    // On the heap, because closing this window deletes it; the QPointer turns null when that
    // happens.
    QPointer<frmHelp> help = new frmHelp(platform.folders);
    help->show();
    // The restart falls on tick 321, the 322nd call, so 330 calls bring out the button and go a
    // little into the second pass.
    runTicks(*help, 330);
    QVERIFY(help->cmdEinde->isVisible());

    QTest::mouseClick(help->cmdEinde, Qt::LeftButton);
    QVERIFY(!help->tmrVeld->isActive());
    QVERIFY(!help->isVisible());
    discardClosedWindows();
    QVERIFY(help.isNull());

    frmHelp again(platform.folders);
    QCOMPARE(again.Verschuiving(), 277);
    QVERIFY(again.cmdEinde->isHidden());
    QVERIFY(allBlack(again.scroller().shownFrame()));
    again.tmrVeld_Timer();
    // The first tick draws the text at offset 277, outside rows 0 to 276, so the frame equals the
    // bare background.
    QCOMPARE(again.scroller().shownFrame(), again.scroller().backBuffer());
}

void HelpSchermTest::shippedHelpTextFitsTheDrawingArea()
{
    QFile file(QStringLiteral(ONTHOUDTAL_SHIPPED_HELP));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // CR LF only, with a line end after the last line.
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    // Equal counts alone would let a lone CR make up for a lone LF; this second check rules that
    // out.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QVERIFY(bytes.endsWith("\r\n"));

    const QStringList lines = splitHelpLines(bytes);
    // Long enough to explain the game and its forms of exercise, short
    // enough that a first pass (18 ticks a line) ends within about three
    // minutes; Escape or Enter closes the window at any time.
    QVERIFY2(lines.size() >= 30 && lines.size() <= 90, qPrintable(QString::number(lines.size())));
    const QImage surface = makeHelpSurface();
    // Measured for the surface the window draws on, so that both use the same resolution.
    const QFontMetrics metrics(helpFont(), &surface);
    // Measured in Arial's metrics, which its free stand-in shares.
    QCOMPARE(QFontInfo(helpFont()).family(), QStringLiteral("Liberation Sans"));
    for (const QString& line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= helpAreaWidth, qPrintable(line));
        // U+FFFD is what decoding leaves in place of bytes it cannot read.
        QVERIFY2(!line.contains(QChar(0xFFFD)), qPrintable(line));
    }
}

// The help names things as the game shows them ("Tik het nummer in het gele
// vakje."), and sends the child to a place whose click closes it: the grey
// background; a click on the start picture leaves the help open.
void HelpSchermTest::shippedHelpTextSpeaksTheGamesWords()
{
    QFile file(QStringLiteral(ONTHOUDTAL_SHIPPED_HELP));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Joined with spaces, so a phrase broken over two lines is still found.
    const QString text = splitHelpLines(file.readAll()).join(QLatin1Char(' '));
    // The space or full stop after "gele vak" keeps the wanted "gele vakje" from matching.
    for (const char* otherWord : {"getal", "gele vak ", "gele vak.", "leeg stukje"})
        QVERIFY2(!text.contains(QLatin1String(otherWord), Qt::CaseInsensitive), otherWord);
    for (const char* gameWord : {"het nummer", "het gele vakje", "grijs stukje"})
        QVERIFY2(text.contains(QLatin1String(gameWord)), gameWord);
}

// The QApplication has to exist before a test makes a widget or asks for a font. The result is the
// number of failed tests, so zero means success.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    HelpSchermTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpscherm.moc"
