// A clickable picture is pressed by a screen reader as by a click: the
// reader's "press" action gives the same clicked signal, after the reader's
// call has returned. A photo larger than the control is kept at the size it
// is shown, from the moment it is set where the control already has its size,
// and still shows the same picture, pixel for pixel; smaller pictures and
// drawings are left as they are.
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

// Every pixel different from its neighbours: any other way of scaling shows.
QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (seed >> 8));
        }
    }
    return image;
}
} // namespace

class PictureBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersPressClicksThePictureAfterReturning();
    void photoIsKeptAtItsShownSize_data();
    void photoIsKeptAtItsShownSize();
    void photoIsScaledOnceAsAtItsFirstPainting_data();
    void photoIsScaledOnceAsAtItsFirstPainting();
    void photoSetBeforeTheControlHasItsSizeIsKeptWhole();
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

void PictureBoxTest::photoIsScaledOnceAsAtItsFirstPainting_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<QSize>("kept");
    // The control is 200 x 100; a border takes a pixel all round.
    QTest::newRow("without border") << false << QSize(200, 100);
    QTest::newRow("with border") << true << QSize(198, 98);
}

void PictureBoxTest::photoIsScaledOnceAsAtItsFirstPainting()
{
    QFETCH(bool, border);
    QFETCH(QSize, kept);
    const QImage photo = noise(QSize(650, 818));
    const QImage expected = photo.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureBox box;
    box.setBorder(border);
    box.resize(200, 100);

    box.setPicture(Picture(photo));
    QCOMPARE(box.picture().raster().size(), kept);
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QCOMPARE(box.picture().raster(), expected);
    const int edge = border ? 1 : 0;
    QCOMPARE(shown.copy(edge, edge, kept.width(), kept.height()), expected);
}

void PictureBoxTest::photoSetBeforeTheControlHasItsSizeIsKeptWhole()
{
    // A control not yet placed does not know the size it will be shown at.
    PictureBox box;
    box.setPicture(Picture(noise(QSize(650, 818))));
    QCOMPARE(box.picture().raster().size(), QSize(650, 818));

    box.resize(300, 400);
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QImage expected =
        noise(QSize(650, 818)).scaled(300, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(box.picture().raster(), expected);
    QCOMPARE(shown, expected);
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
