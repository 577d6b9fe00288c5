// The top-10 screen: its load, its ten lines, and "Sluiten".

#include "ScoreFormaat.h"
#include "ScoreOpslag.h"
#include "frmScores1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace
{

// A screen on a score file of its own. The members are built in this order: both folders must
// exist before bestand is chosen from their paths, and they are removed only after it is gone.
struct TopScherm {
    QTemporaryDir programma;
    QTemporaryDir gebruiker;
    ScoreOpslag bestand = ScoreOpslag::kies({programma.path(), gebruiker.path()});
    QStringList gebeurd;
    // The screen deletes itself when it closes. QPointer then becomes null, where a plain pointer
    // would dangle.
    QPointer<frmScores1> scherm;

    explicit TopScherm(const QByteArray& inhoud)
    {
        QDir(programma.path()).mkpath(QStringLiteral("Data"));
        // The file must be there before the screen is made, because the constructor already loads
        // it.
        schrijf(inhoud);
        scherm = new frmScores1(bestand, [this] {
            // Records whether the list was still on screen at the moment of the farewell, which
            // gives the tests the order of the two.
            gebeurd.append(scherm && scherm->isVisible() ? QStringLiteral("afscheid, lijst open")
                                                         : QStringLiteral("afscheid"));
        });
    }
    // After a close the pointer may already be null, and deleting null does nothing.
    ~TopScherm() { delete scherm.data(); }

    void schrijf(const QByteArray& inhoud) const
    {
        // Opening for writing only empties the file first, so a second call replaces the earlier
        // contents.
        QFile bestand(programma.path() + QStringLiteral("/Data/scores1.dat"));
        if (bestand.open(QIODevice::WriteOnly))
            bestand.write(inhoud);
    }

    QStringList regels() const
    {
        QStringList lijst;
        for (int i = 0; i < scherm->lstScores->count(); ++i)
            lijst.append(scherm->lstScores->item(i)->text());
        return lijst;
    }
};

// The line of an entry nobody has filled, made from a default ScoreRegel.
QString nieuweRegel(int positie)
{
    return lijstRegel(positie, ScoreRegel{});
}

} // namespace

// Each test makes its own TopScherm, so no file or window carries over to the next.
class TopSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aVeryLongNameKeepsScoreAndLevelInView()
    {
        const QByteArray lang = QByteArray(100, 'W');
        TopScherm t("\"" + lang + "\",155,4\r\n\"Sem\",12,2\r\n");
        const QStringList regels = t.regels();
        // Same columns as the line below it, and all of it within the list.
        QCOMPARE(regels[0].indexOf(QStringLiteral("155")), regels[1].indexOf(QStringLiteral("12")));
        // The columns count characters, while this measures pixels in the list's own font. A line
        // can have the right columns and still be too wide.
        const QFontMetrics maat(t.scherm->lstScores->font());
        QVERIFY(maat.horizontalAdvance(regels[0]) <= t.scherm->lstScores->contentsRect().width());
        QVERIFY(regels[0].endsWith(QStringLiteral("155    4")));
    }

    // The comma in "Jan, Piet" stands within quotes and must not split the name into two fields.
    void loadSetsTheTitleAndShowsTheFileInTenLines()
    {
        TopScherm t("\"vriendje\",23,2\r\n\"Jan, Piet\",17,1\r\n\"Sem\",123,4\r\n");
        QCOMPARE(t.scherm->windowTitle(), QStringLiteral("  Onthoudtal  -  DE TOP 10."));
        QVERIFY(!t.scherm->isVisible());

        QStringList verwacht{QStringLiteral("1. vriendje                   23    2"),
                             QStringLiteral("2. Jan, Piet                  17    1"),
                             QStringLiteral("3. Sem                        123    4")};
        for (int n = 4; n <= 10; ++n)
            verwacht.append(nieuweRegel(n));
        QCOMPARE(t.regels(), verwacht);
        // Written out in full, because the expected lines above come from lijstRegel and would
        // change along with it.
        QCOMPARE(t.regels().last(), QStringLiteral("10.") + QString(27, ' ') + "0    0");
    }

    void fillingReplacesTheLinesWithTenNewOnes()
    {
        // Braces are needed: with parentheses this line would declare a function instead of making
        // an object.
        TopScherm t{QByteArray()};
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("Lotte"), 14, 2};
        t.scherm->vulLijst(tabel);
        t.scherm->vulLijst(tabel);
        // Loading and both fills each give ten lines. If they were added up there would be more
        // than ten here.
        QCOMPARE(t.regels().size(), 10);
        QCOMPARE(t.regels().first(), lijstRegel(1, tabel[0]));
    }

    // LeesScores reads into the table the screen already has and overwrites only the places the
    // file fills. "c" replaces "a" at the first place, while "b" stays at the second.
    void ownTableKeepsEntriesAShorterFileDoesNotHold()
    {
        TopScherm t("\"a\",3,1\r\n\"b\",2,1\r\n");
        t.schrijf("\"c\",9,3\r\n");
        t.scherm->LeesScores();
        QCOMPARE(t.regels().mid(0, 3), (QStringList{lijstRegel(1, {"c", 9, 3}),
                                                    lijstRegel(2, {"b", 2, 1}), nieuweRegel(3)}));
    }

    void showingItKeepsTheListAsLastFilled()
    {
        TopScherm t("\"a\",3,1\r\n");
        ScoreTabel tabel;
        tabel[0] = {QStringLiteral("Lotte"), 14, 2};
        t.scherm->vulLijst(tabel);
        // If showing the screen read the file again, this 99 would be on the first line.
        t.schrijf("\"anders\",99,4\r\n");
        t.scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.scherm));
        QCOMPARE(t.regels().first(), lijstRegel(1, tabel[0]));
    }

    void sluitenShowsTheFarewellThenCloses()
    {
        TopScherm t{QByteArray()};
        t.scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.scherm));
        t.scherm->cmdSluiten->click();
        // click() runs the button's handler before it returns, so the farewell is already recorded
        // here.
        QCOMPARE(t.gebeurd, QStringList{"afscheid, lijst open"});
        QVERIFY(!t.scherm || !t.scherm->isVisible());
        // The deletion on close is a posted event, and no event loop runs at this point to deliver
        // it. Without this call the screen would still exist on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(t.scherm.isNull());
    }

    void windowManagerCloseIsRefused()
    {
        TopScherm t{QByteArray()};
        t.scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.scherm));
        // Alt+F4 or a taskbar menu: only "Sluiten" leads on to the farewell.
        QCloseEvent vanBuiten;
        // A close event from the window system is marked spontaneous. The mark is what separates
        // it from a close by the program.
        QSpontaneKeyEvent::setSpontaneous(&vanBuiten);
        // Delivered as Qt Test delivers its own spontaneous events.
        qApp->notify(t.scherm, &vanBuiten);
        // notify() is called directly because sendEvent() would clear the spontaneous mark first.
        QVERIFY(!vanBuiten.isAccepted());
        QVERIFY(t.scherm->isVisible());
        QVERIFY(t.gebeurd.isEmpty());
        // The program itself may still close it.
        QCloseEvent vanBinnen;
        // sendEvent() marks the event as the program's own, so the same kind of event is accepted
        // here.
        QApplication::sendEvent(t.scherm, &vanBinnen);
        QVERIFY(vanBinnen.isAccepted());
    }

    void enterIsTheDefaultButton()
    {
        TopScherm t{QByteArray()};
        QVERIFY(t.scherm->cmdSluiten->isDefault());
        t.scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.scherm));
        // The key goes to the window and not to the button, so the farewell depends on the button
        // being the default.
        QTest::keyClick(t.scherm, Qt::Key_Return);
        QCOMPARE(t.gebeurd, QStringList{"afscheid, lijst open"});
    }

    void listOnlyShowsItsLinesInItsOwnColours()
    {
        TopScherm t{QByteArray()};
        frmScores1& s = *t.scherm;
        // Disabling the parent disables the list inside it too, which keeps mouse and keyboard
        // away from the lines.
        QVERIFY(!s.picDisabled->isEnabled());
        QCOMPARE(s.lstScores->parentWidget(), s.picDisabled);
        QCOMPARE(s.lstScores->focusPolicy(), Qt::NoFocus);
        QCOMPARE(s.lstScores->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(s.lstScores->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(s.lstScores->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // All ten lines stand in the list, none cut off.
        const QRect laatste = s.lstScores->visualItemRect(s.lstScores->item(9));
        // bottom() is the last row of pixels within the line, so it must be smaller than the
        // height. With the scroll bars off, a line that is cut off could not be reached.
        QVERIFY2(laatste.bottom() < s.lstScores->viewport()->height(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(laatste.bottom())
                                .arg(s.lstScores->viewport()->height())));

        // Drawn yellow with dark blue text, not greyed out.
        const QImage beeld = s.lstScores->viewport()->grab().toImage();
        QCOMPARE(beeld.pixelColor(beeld.width() - 3, beeld.height() - 3), QColor(0xFF, 0xFF, 0xC0));
        bool blauweTekst = false;
        // Smoothed letter edges blend with the yellow, so one pixel in the exact text colour is
        // enough, and both loops stop there.
        for (int y = 0; y < beeld.height() && !blauweTekst; ++y)
            for (int x = 0; x < beeld.width() && !blauweTekst; ++x)
                blauweTekst = beeld.pixelColor(x, y) == QColor(0x00, 0x00, 0xC0);
        QVERIFY(blauweTekst);
    }

    void windowIsAFixedToolWindowWithoutTitleButtons()
    {
        TopScherm t{QByteArray()};
        frmScores1& s = *t.scherm;
        const Qt::WindowFlags vlaggen = s.windowFlags();
        // The window types share bits, so the type is masked out and compared as a whole. Testing
        // for the Tool bits alone would also match other types.
        QCOMPARE(vlaggen & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(vlaggen & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowMaximizeButtonHint)));
        // An equal minimum and maximum keep the window from being resized.
        QCOMPARE(s.minimumSize(), QSize(429, 287));
        QCOMPARE(s.maximumSize(), QSize(429, 287));
        QVERIFY(s.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(s.cmdSluiten->geometry(), QRect(216, 240, 97, 39));
        // Only direct children are checked. The class name in the message tells which one lacks a
        // name for screen readers.
        for (QWidget* kind : s.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!kind->accessibleName().isEmpty(), kind->metaObject()->className());
    }
};

QTEST_MAIN(TopSchermTest)
#include "tst_topscherm.moc"
