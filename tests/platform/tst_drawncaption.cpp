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
};

QTEST_MAIN(DrawnCaptionTest)
#include "tst_drawncaption.moc"
