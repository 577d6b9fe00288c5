// A clickable picture is pressed by a screen reader as by a click: the
// reader's "press" action gives the same clicked signal, after the reader's
// call has returned. A photo larger than the control is kept at the size it
// is shown, and still shows the same picture; smaller pictures and drawings
// are left as they are.
#include "PictureBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QTest>

namespace {
// Left half red, right half blue: still so after any stretching.
QImage twoHalves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                     Qt::blue);
    return image;
}
} // namespace

class PictureBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersPressClicksThePictureAfterReturning();
    void photoIsKeptAtItsShownSize_data();
    void photoIsKeptAtItsShownSize();
    void drawingIsLeftAsItIs();
};

void PictureBoxTest::readersPressClicksThePictureAfterReturning()
{
    PictureBox box;
    box.setAccessibleName(QStringLiteral("AFSLUITEN"));
    box.show();
    QSignalSpy clicks(&box, &PictureBox::clicked);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("AFSLUITEN"));
    QAccessibleActionInterface* actions = reader->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 0);
    QTRY_COMPARE(clicks.count(), 1);
}

void PictureBoxTest::photoIsKeptAtItsShownSize_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("kept");
    // The control is 200 x 100.
    QTest::newRow("larger both ways") << QSize(1202, 842) << QSize(200, 100);
    QTest::newRow("smaller both ways") << QSize(42, 42) << QSize(42, 42);
    QTest::newRow("wider only") << QSize(400, 80) << QSize(400, 80);
    QTest::newRow("the same size") << QSize(200, 100) << QSize(200, 100);
}

void PictureBoxTest::photoIsKeptAtItsShownSize()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, kept);
    PictureBox box;
    box.resize(200, 100);
    box.setPicture(Picture(twoHalves(photo)));

    const QImage shown = box.grab().toImage();

    QCOMPARE(box.picture().raster().size(), kept);
    QCOMPARE(QColor(shown.pixel(20, 50)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(180, 50)), QColor(Qt::blue));
    // Painting again changes nothing further.
    box.grab();
    QCOMPARE(box.picture().raster().size(), kept);
}

void PictureBoxTest::drawingIsLeftAsItIs()
{
    QPicture drawing;
    QPainter painter(&drawing);
    painter.fillRect(QRect(0, 0, 1000, 1000), Qt::green);
    painter.end();
    PictureBox box;
    box.resize(200, 100);
    box.setPicture(Picture(drawing, QRectF(0, 0, 1000, 1000)));

    box.grab();

    QVERIFY(box.picture().isVector());
    QCOMPARE(box.picture().naturalSize(), QSizeF(1000, 1000));
}

QTEST_MAIN(PictureBoxTest)
#include "tst_picturebox.moc"
