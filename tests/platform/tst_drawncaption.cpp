#include "DrawnCaption.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class DrawnCaptionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A screen that places its controls itself keeps them below the bar, in
    // the same places relative to each other, and grows by the bar.
    void aScreenOfPlacedControlsMovesThemBelowTheBar()
    {
        QWidget window;
        window.setFixedSize(400, 300);
        auto* top = new QLabel(QStringLiteral("boven"), &window);
        top->setGeometry(0, 0, 100, 20);
        auto* button = new QPushButton(QStringLiteral("Sluiten"), &window);
        button->setGeometry(200, 250, 100, 40);
        addDrawnCaption(window, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* bar = window.findChild<QWidget*>(QStringLiteral("titelbalk"));
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->geometry(), QRect(0, 0, 400, bar->height()));
        QCOMPARE(top->pos(), QPoint(0, bar->height()));
        QCOMPARE(button->pos(), QPoint(200, 250 + bar->height()));
        QCOMPARE(window.size(), QSize(400, 300 + bar->height()));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(bar->findChild<QToolButton*>() == nullptr);

        // Shown again (the exercise screen comes back after the about
        // screen): nothing moves a second time.
        window.hide();
        window.show();
        QCOMPARE(button->pos(), QPoint(200, 250 + bar->height()));
    }

    // A laid-out box keeps its contents below the bar; its close button
    // closes it as the window manager's would.
    void aBoxWithACloseButtonIsClosedByIt()
    {
        QDialog box;
        auto* layout = new QVBoxLayout(&box);
        auto* text = new QLabel(QStringLiteral("Je hebt het NUMMER JUIST ingetikt."), &box);
        layout->addWidget(text);
        addDrawnCaption(box, true);
        box.setWindowTitle(QStringLiteral("PRIMA !"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        auto* bar = box.findChild<QWidget*>(QStringLiteral("titelbalk"));
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->width(), box.width());
        QVERIFY(text->y() >= bar->height());
        QCOMPARE(bar->accessibleDescription(), QStringLiteral("PRIMA !"));
        auto* close = bar->findChild<QToolButton*>();
        QVERIFY(close != nullptr);
        QCOMPARE(close->accessibleName(), QStringLiteral("Sluiten"));
        close->click();
        QVERIFY(!box.isVisible());
    }

    // The close button of an active window stands out as the desktop's own
    // does (openbox's Clearlooks: a near-white cross on a bordered blue
    // face), not as a faint thin cross on the bar.
    void theCloseButtonStandsOutAsTheDesktopsOwn()
    {
        QDialog box;
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(new QLabel(QStringLiteral("OEPS ! FOUT !"), &box));
        addDrawnCaption(box, true);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));

        auto* close = box.findChild<QToolButton*>(QStringLiteral("titelbalkSluiten"));
        QVERIFY(close != nullptr);
        const QImage button = close->grab().toImage();
        const auto lightness = [](QRgb pixel) { return QColor(pixel).lightness(); };
        // The cross crosses the middle; the face around it is blue.
        const QPoint middle = button.rect().center();
        QVERIFY2(lightness(button.pixel(middle)) >= 220,
                 qPrintable(QColor(button.pixel(middle)).name()));
        const QColor face(button.pixel(3, middle.y()));
        QVERIFY2(face.blue() > face.red() + 30 && face.lightness() < 200, qPrintable(face.name()));
        QCOMPARE(QColor(button.pixel(0, middle.y())), QColor(0x49678b)); // its border
    }
};

QTEST_MAIN(DrawnCaptionTest)
#include "tst_drawncaption.moc"
