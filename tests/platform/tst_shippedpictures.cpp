/*
 * Checks picture files read from the folder SHIPPED_BEELD through FilePictureLoader, and pictures
 * taken from EmbeddedPictures, for size, proportions and visible content. QtTest runs a slot that
 * has a matching _data slot once per table row, and QFETCH picks up that row's values by column
 * name. A count of sampled colours serves photos, drawings and icons alike as the sign that
 * something was really drawn. The tests share no state: those that load files make their own
 * loader, so they can run in any order or singly.
 */
#include "EmbeddedPictures.h"
#include "PictureLoader.h"
#include "RenderedPicture.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

// Loads every shipped picture the way the screens do and checks it is there,
// not empty, and fits the control it is shown in.
class ShippedPictures : public QObject
{
    Q_OBJECT

private:
    // Samples one pixel in three both ways, so the result is a lower bound: a 42 by 42 icon gives
    // 14 x 14 = 196 samples. The limits in the tests are set against this count, not the full one.
    // Alpha is part of the value, so transparent counts as a colour, and a null image gives 0.
    static int distinctColours(const QImage& image)
    {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        return colours.size();
    }

private Q_SLOTS:
    void birdPhotoFillsItsControlInItsAspect_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("control");
        // The 9 names here and the 13 below make the 22 files that birdPhotosAreAllDifferent
        // counts; a photo added or removed changes both places.
        for (int n = 1; n <= 9; ++n)
            QTest::newRow(qPrintable(QStringLiteral("vogelA%1").arg(n)))
                << QStringLiteral("vogelA%1.jpg").arg(n) << QSize(801, 561);
        for (int n = 1; n <= 13; ++n)
            QTest::newRow(qPrintable(QStringLiteral("vogelB%1").arg(n)))
                << QStringLiteral("vogelB%1.jpg").arg(n) << QSize(433, 545);
    }
    void birdPhotoFillsItsControlInItsAspect()
    {
        QFETCH(QString, name);
        QFETCH(QSize, control);
        FilePictureLoader loader;
        const Picture picture = loader.load(QStringLiteral(SHIPPED_BEELD "/") + name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QVERIFY(!picture.isVector());
        const QSize size = picture.raster().size();
        // At least the control's size both ways, so filling the control does not enlarge the
        // photo.
        QVERIFY2(size.width() >= control.width() && size.height() >= control.height(),
                 qPrintable(name));
        const double aspect = double(size.width()) / size.height();
        const double wanted = double(control.width()) / control.height();
        // Leaves room for rounding to whole pixels: 1202 x 842 gives 1.4276 against 1.4278 for 801
        // x 561. At 545 high, a width of 438 instead of 433 still passes and 439 fails.
        QVERIFY2(qAbs(aspect - wanted) < 0.01, qPrintable(name));
        QVERIFY2(distinctColours(picture.raster()) > 200, qPrintable(name));
    }

    void birdPhotosAreAllDifferent()
    {
        FilePictureLoader loader;
        QSet<QByteArray> seen;
        const QStringList names = QDir(QStringLiteral(SHIPPED_BEELD))
                                      .entryList({QStringLiteral("vogel*.jpg")}, QDir::Files);
        // Also stops a wrong or empty folder from passing, as the loop below would then check
        // nothing.
        QCOMPARE(names.size(), 22);
        for (const QString& name : names) {
            // Shrinking to one small size makes photos of different dimensions comparable. A row
            // of 16 RGB888 pixels is 48 bytes, a multiple of four, so QImage adds no padding and
            // the 768 bytes are all picture. Only an exact match counts as a duplicate.
            QImage thumb = loader.load(QStringLiteral(SHIPPED_BEELD "/") + name)
                               .raster()
                               .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888);
            const QByteArray bytes(reinterpret_cast<const char*>(thumb.constBits()),
                                   thumb.sizeInBytes());
            QVERIFY2(!seen.contains(bytes), qPrintable(name));
            seen.insert(bytes);
        }
    }

    void pictureFolderStaysSmall()
    {
        qint64 bytes = 0;
        // Takes the files directly in the folder; subfolders are not entered.
        const QFileInfoList files = QDir(QStringLiteral(SHIPPED_BEELD)).entryInfoList(QDir::Files);
        for (const QFileInfo& file : files)
            bytes += file.size();
        QVERIFY2(bytes < 3 * 1024 * 1024, qPrintable(QString::number(bytes)));
    }

    void birdOfPreyDrawsAtBothItsSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("control");
        // Both spellings of the suffix must load, even where the file system tells upper from
        // lower case.
        QTest::newRow("exercise screen") << QStringLiteral("roofvogel.wmf") << QSize(196, 136);
        QTest::newRow("farewell screen, upper-case suffix")
            << QStringLiteral("roofvogel.WMF") << QSize(377, 313);
    }
    void birdOfPreyDrawsAtBothItsSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, control);
        FilePictureLoader loader;
        const Picture picture = loader.load(QStringLiteral(SHIPPED_BEELD "/") + name);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.isVector());
        const QImage drawn = renderedPicture(picture, control);
        // A blank or single-coloured result fails here, even though the loader gave a picture.
        QVERIFY(distinctColours(drawn) > 5);
        // The bird is drawn in the middle of its frame, not squeezed into a corner.
        QVERIFY(qAlpha(drawn.pixel(control.width() / 2, control.height() / 2)) > 0);
    }

    void embeddedPictureHasItsSize_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << EmbeddedPictures::logo() << QSize(360, 204);
        QTest::newRow("info icon") << EmbeddedPictures::infoIcon() << QSize(42, 42);
        QTest::newRow("music icon") << EmbeddedPictures::musicIcon() << QSize(42, 42);
        QTest::newRow("tune icon") << EmbeddedPictures::tuneIcon() << QSize(42, 42);
        QTest::newRow("help icon") << EmbeddedPictures::helpIcon() << QSize(42, 42);
        QTest::newRow("settings icon") << EmbeddedPictures::settingsIcon() << QSize(42, 42);
        QTest::newRow("close icon") << EmbeddedPictures::closeIcon() << QSize(42, 42);
        QTest::newRow("right sign") << EmbeddedPictures::rightSign() << QSize(32, 32);
        QTest::newRow("wrong sign") << EmbeddedPictures::wrongSign() << QSize(32, 32);
        // QIcon may give a smaller pixmap than asked for, so the size check shows that the icon
        // really has one of 32 x 32.
        QTest::newRow("window icon")
            << EmbeddedPictures::introIcon().pixmap(32, 32).toImage() << QSize(32, 32);
        QTest::newRow("hand cursor")
            << EmbeddedPictures::handCursor().pixmap().toImage() << QSize(32, 32);
    }
    void embeddedPictureHasItsSize()
    {
        QFETCH(QImage, image);
        QFETCH(QSize, size);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        QVERIFY(distinctColours(image) >= 3);
    }

    void logoIsItsXpmPixelForPixel()
    {
        // The logo's pixels are unpacked when the program is built; they must
        // be what Qt itself reads from the XPM.
        const QImage xpm(QStringLiteral(EMBEDDED_SOURCE "/veloma.xpm"));
        // Needed before comparing: two null images count as equal.
        QVERIFY(!xpm.isNull());
        // QImage compares formats as well as pixels, so both sides are brought to one format, one
        // that keeps the alpha.
        QCOMPARE(EmbeddedPictures::logo().convertToFormat(QImage::Format_ARGB32),
                 xpm.convertToFormat(QImage::Format_ARGB32));
    }

    void everyIconIsDifferent()
    {
        const QList<QImage> icons{EmbeddedPictures::infoIcon(),     EmbeddedPictures::musicIcon(),
                                  EmbeddedPictures::tuneIcon(),     EmbeddedPictures::helpIcon(),
                                  EmbeddedPictures::settingsIcon(), EmbeddedPictures::closeIcon()};
        // Starting j after i takes each pair once, 15 for six icons. RGB32 has no alpha, so icons
        // must differ in colour, not just in transparency.
        for (int i = 0; i < icons.size(); ++i)
            for (int j = i + 1; j < icons.size(); ++j)
                QVERIFY2(icons[i].convertToFormat(QImage::Format_RGB32) !=
                             icons[j].convertToFormat(QImage::Format_RGB32),
                         qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        QVERIFY(EmbeddedPictures::rightSign() != EmbeddedPictures::wrongSign());
    }

    void handCursorPointsWithTheFingerTipAndIsSeeThroughAround()
    {
        const QCursor hand = EmbeddedPictures::handCursor();
        // A cursor of a standard shape would carry no pixmap to examine below.
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.hotSpot(), QPoint(13, 5));
        const QImage image = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(31, 0)), 0);
        // The finger tip is drawn right at the hot spot.
        QVERIFY(qAlpha(image.pixel(13, 5)) > 0);
    }
};

// The generated main creates the application object before the tests run, which QPixmap and
// QCursor need.
QTEST_MAIN(ShippedPictures)
#include "tst_shippedpictures.moc"
