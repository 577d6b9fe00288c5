// The farewell screen: title, name, picture, and the end of the program.

#include "PictureBox.h"
#include "TestDoubles.h"
#include "frmEinde.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

// Builds the farewell screen on a fresh TestPlatform in each test and inspects its labels,
// picture, timer and window settings. The platform's doubles record what the screen asks of the
// outside: the picture paths requested and the number of process exits. Functions ending in _data
// supply the rows that the test of the same name fetches. Most checks need only a constructed
// screen; two tests show it first because they depend on a visible window.
class AfscheidTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadShowsTitleAndName_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("empty name is vriendje") << ""
                                                << "vriendje";
        // The spaces at both ends must survive: trimming would give "Anouk" and fail this row.
        QTest::newRow("name as typed") << " Anouk "
                                       << " Anouk ";
        QTest::newRow("markup is shown, not read") << "<b>Tim</b>"
                                                   << "<b>Tim</b>";
    }
    void loadShowsTitleAndName()
    {
        QFETCH(QString, naam);
        QFETCH(QString, getoond);
        // Locals are destroyed in reverse order, so declaring the platform before the screen keeps
        // its services alive until the screen is gone.
        TestPlatform p;
        frmEinde scherm(naam, p.services);
        QCOMPARE(scherm.windowTitle(), QStringLiteral("  Onthoudtal."));
        QCOMPARE(scherm.lblNaam->text(), getoond);
        QCOMPARE(scherm.lblNaam->textFormat(), Qt::PlainText);
        // Right of "Bedankt," on the same line.
        QCOMPARE(scherm.lblNaam->y(), scherm.Label2->y());
        QCOMPARE(scherm.lblNaam->x(), 392);
        QCOMPARE(scherm.Label2->text(), QStringLiteral("Bedankt,"));
        // The prefix checked below is 29 + 18 + 9 + 16 + 29 + 10 = 111 characters, so the last 23
        // are covered by this length alone.
        QCOMPARE(scherm.Label1->text().size(), 134);
        // The thanks wraps within its width and is shown whole.
        QCOMPARE(scherm.Label1->width(), 321);
        QVERIFY(scherm.Label1->heightForWidth(321) <= scherm.Label1->height());
        QVERIFY(scherm.Label1->text().startsWith(
            QStringLiteral("Vond je het de moeite waard ?") + QString(18, ' ') + "Fijn zo !" +
            QString(16, ' ') + "Bedankt voor je moeite en ..." + QString(10, ' ')));
    }

    void aVeryLongNameEndsInAnEllipsisOnItsOwnLine()
    {
        TestPlatform p;
        frmEinde kort(QStringLiteral("Bo"), p.services);
        frmEinde lang(QString(100, QLatin1Char('W')), p.services);
        QVERIFY(lang.lblNaam->text().endsWith(QChar(0x2026)));
        // Shortening affects only the visible text; the accessible name still carries all 100
        // letters.
        QCOMPARE(lang.lblNaam->accessibleName(), QString(100, QLatin1Char('W')));
        QCOMPARE(lang.lblNaam->y(), lang.Label2->y());
        QCOMPARE(lang.lblNaam->height(), kort.lblNaam->height());
        // right() is x + width - 1, so with the left edge at 392 the label can be at most 650
        // pixels wide.
        QVERIFY(lang.lblNaam->geometry().right() < 1042); // the design's width
        // The label's box may overlap the top of Label1 by at most 8 pixel rows, the last being
        // Label1->y() + 7.
        QVERIFY(lang.lblNaam->geometry().bottom() < lang.Label1->y() + 8);
    }

    void nameLabelGrowsWithALongName()
    {
        TestPlatform p;
        frmEinde kort(QStringLiteral("Bo"), p.services);
        frmEinde lang(QStringLiteral("Maximiliaan-Alexander"), p.services);
        QCOMPARE(lang.lblNaam->x(), 392);
        QVERIFY(lang.lblNaam->width() > kort.lblNaam->width());
        // A name that fits is not shortened, so the label must be at least as wide as its text or
        // the end would be clipped.
        QVERIFY(lang.lblNaam->width() >=
                lang.lblNaam->fontMetrics().horizontalAdvance(lang.lblNaam->text()));
    }

    void pictureIsTheBirdOfPreyFoundIgnoringCase_data()
    {
        QTest::addColumn<QString>("opSchijf"); // "" for no file
        QTest::addColumn<QString>("gevraagd");
        QTest::newRow("no file: the name asked for") << ""
                                                     << "roofvogel.WMF";
        // The path requested must use the spelling found on disk, which matters where file names
        // are case-sensitive.
        QTest::newRow("lower-case file") << "roofvogel.wmf"
                                         << "roofvogel.wmf";
    }
    void pictureIsTheBirdOfPreyFoundIgnoringCase()
    {
        QFETCH(QString, opSchijf);
        QFETCH(QString, gevraagd);
        TestPlatform p;
        // The file has to exist before the screen is built, because the picture is requested
        // during construction.
        if (!opSchijf.isEmpty())
            p.writeFile(QStringLiteral("Beeld/") + opSchijf, QByteArray("\xD7\xCD\xC6\x9A"));
        frmEinde scherm(QString(), p.services);
        // Comparing the whole list also proves that the picture is requested exactly once.
        QCOMPARE(p.pictures.paths, QStringList{p.programFolder() + "/Beeld/" + gevraagd});
        QVERIFY(!scherm.imgEinde->picture().isNull());
    }

    void missingPictureLeavesTheScreenWorking()
    {
        TestPlatform p;
        p.pictures.missing.insert(QStringLiteral("roofvogel.WMF"));
        // With delete-on-close set, the window may delete itself; QPointer then becomes null and
        // the final delete does nothing.
        QPointer<frmEinde> scherm = new frmEinde(QString(), p.services);
        scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(scherm));
        QVERIFY(scherm->imgEinde->picture().isNull());
        // Calling the handler directly avoids waiting out the interval and shows that the program
        // still ends without a picture.
        scherm->Timer1_Timer();
        QCOMPARE(p.process.exits, 1);
        delete scherm.data();
    }

    void timerEndsTheProcessAfterThreeAndAHalfSeconds()
    {
        TestPlatform p;
        frmEinde scherm(QStringLiteral("Sem"), p.services);
        QVERIFY(scherm.Timer1->isActive());
        QCOMPARE(scherm.Timer1->interval(), 3500);
        QCOMPARE(p.process.exits, 0);
        // The tick as the timer delivers it.
        QVERIFY(QMetaObject::invokeMethod(scherm.Timer1, "timeout", Qt::DirectConnection));
        // A direct call runs the connected slots before returning, so the exit is already counted
        // here without an event loop.
        QCOMPARE(p.process.exits, 1);
        QVERIFY(!scherm.Timer1->isActive());
    }

    void windowManagerCloseDoesNotStopTheEnd()
    {
        TestPlatform p;
        frmEinde scherm(QString(), p.services);
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        // A new event starts out accepted, so finding it not accepted afterwards proves that the
        // screen refused it.
        QCloseEvent vanBuiten;
        QSpontaneKeyEvent::setSpontaneous(&vanBuiten);
        // Delivered as Qt Test delivers its own spontaneous events.
        qApp->notify(&scherm, &vanBuiten);
        QVERIFY(!vanBuiten.isAccepted());
        QVERIFY(scherm.isVisible());
        QVERIFY(scherm.Timer1->isActive());
    }

    void windowIsMaximisedWithNoButtons()
    {
        TestPlatform p;
        frmEinde scherm(QString(), p.services);
        QVERIFY(scherm.windowState() & Qt::WindowMaximized);
        // A single one of these four flags makes the masked value non-zero and fails the check.
        QVERIFY(
            !(scherm.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QVERIFY(scherm.findChildren<QAbstractButton*>().isEmpty());
        QVERIFY(scherm.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(scherm.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(scherm.imgEinde->geometry(), QRect(216, 32, 377, 313));
        for (QWidget* kind : scherm.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!kind->accessibleName().isEmpty(), kind->metaObject()->className());
    }
};

QTEST_MAIN(AfscheidTest)
#include "tst_afscheid.moc"
