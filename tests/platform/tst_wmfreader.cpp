#include "MetafileFixture.h"
#include "MetafileRecords.h"
#include "PictureLoader.h"
#include "RenderedPicture.h"
#include "StepDeadline.h"
#include "WmfReader.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

// The metafile reader on small files of our own and on damaged ones: what it
// draws must land where the file puts it, and nothing it is given may crash
// it or show half a picture.
class WmfReaderTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray fixture(const char* name)
    {
        QFile file(QStringLiteral(WMF_FIXTURES "/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture %s is missing", name);
        return file.readAll();
    }

    // Colour at a point given as a share of the width and height.
    static QColor colourAt(const QImage& image, double x, double y)
    {
        return image.pixelColor(int(x * (image.width() - 1)), int(y * (image.height() - 1)));
    }

    static bool near(const QColor& actual, QRgb wanted)
    {
        const QColor w = QColor::fromRgb(wanted);
        return actual.alpha() == 255 && qAbs(actual.red() - w.red()) < 40 &&
               qAbs(actual.green() - w.green()) < 40 && qAbs(actual.blue() - w.blue()) < 40;
    }

private Q_SLOTS:
    void shapesLandWhereTheFilePutsThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("placeable, natural aspect") << fixture("shapes.wmf") << QSize(400, 200);
        QTest::newRow("placeable, stretched tall") << fixture("shapes.wmf") << QSize(150, 300);
        QTest::newRow("without placeable header") << fixture("shapes-bare.wmf") << QSize(400, 200);
    }
    void shapesLandWhereTheFilePutsThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        const Picture picture = readWindowsMetafile(file);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.isVector());
        const QImage image = renderedPicture(picture, size);
        QVERIFY(near(colourAt(image, 0.25, 0.5), 0xFF0000));  // rectangle
        QVERIFY(near(colourAt(image, 0.75, 0.5), 0x0000FF));  // inside the ellipse: filled
        QVERIFY(near(colourAt(image, 0.98, 0.03), 0xFFFFFF)); // beside the ellipse
        QVERIFY(near(colourAt(image, 0.02, 0.02), 0xFFFFFF)); // the frame is the whole drawing
    }

    void pieRunsCounterClockwiseFromStartToEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPointF>("inside");
        QTest::addColumn<QPointF>("outside");
        // Points as shares of the picture; the slices start at three o'clock
        // and at the ray through the top right corner, and end at twelve.
        QTest::newRow("circle, upper right quarter")
            << fixture("pie.wmf") << QPointF(0.7, 0.3) << QPointF(0.7, 0.7);
        QTest::newRow("circle, not the other three quarters")
            << fixture("pie.wmf") << QPointF(0.6, 0.1) << QPointF(0.3, 0.3);
        QTest::newRow("wide ellipse, above the corner ray")
            << fixture("pie-wide.wmf") << QPointF(0.7, 0.15) << QPointF(0.3, 0.3);
        QTest::newRow("wide ellipse, not below the corner ray")
            << fixture("pie-wide.wmf") << QPointF(0.55, 0.3) << QPointF(0.85, 0.25);
    }
    void pieRunsCounterClockwiseFromStartToEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QPointF, inside);
        QFETCH(QPointF, outside);
        const Picture picture = readWindowsMetafile(file);
        const QSize size(qRound(picture.naturalSize().width() * 2),
                         qRound(picture.naturalSize().height() * 2));
        const QImage image = renderedPicture(picture, size);
        QVERIFY(near(colourAt(image, inside.x(), inside.y()), 0x00A000));
        QVERIFY(near(colourAt(image, outside.x(), outside.y()), 0xFFFFFF));
    }

    void frameIsTheDrawingInTheFilesOwnUnits()
    {
        // A placeable file declares its frame; a bare one is framed by what it draws.
        QCOMPARE(readWindowsMetafile(fixture("shapes.wmf")).naturalSize(), QSizeF(200, 100));
        const QSizeF bare = readWindowsMetafile(fixture("shapes-bare.wmf")).naturalSize();
        QVERIFY2(qAbs(bare.width() - 200) < 2 && qAbs(bare.height() - 100) < 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(bare.width()).arg(bare.height())));
    }

    void textAndBitmapAreDrawn()
    {
        const Picture picture = readWindowsMetafile(fixture("text-and-bitmap.wmf"));
        QVERIFY(!picture.isNull());
        const QImage image = renderedPicture(picture, QSize(400, 200));
        QVERIFY(near(colourAt(image, 0.75, 0.25), 0xFF0000)); // the bitmap's top row
        QVERIFY(near(colourAt(image, 0.75, 0.75), 0x0000FF)); // its bottom row
        int dark = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }

    void damagedFileGivesNoPicture_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray whole = fixture("shapes.wmf");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("placeable key only") << whole.left(4);
        QTest::newRow("placeable header only") << whole.left(22);
        QTest::newRow("cut inside the header") << whole.left(30);
        QTest::newRow("text, not a metafile") << QByteArray("Dit is geen tekening maar tekst.\r\n");
        QByteArray wrongKey = whole;
        wrongKey[0] = 'X';
        QTest::newRow("placeable key damaged") << wrongKey;
        QByteArray hugeRecord = whole;
        // the first record after both headers claims to be 2^31 words long
        hugeRecord[22 + 18 + 3] = char(0x7F);
        QTest::newRow("record longer than the file") << hugeRecord;
        QByteArray noise(4096, Qt::Uninitialized);
        QRandomGenerator random(20260101);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("random bytes") << noise;
        QTest::newRow("placeable header, then random bytes") << whole.left(22) + noise;
    }
    void damagedFileGivesNoPicture()
    {
        QFETCH(QByteArray, file);
        QVERIFY(readWindowsMetafile(file).isNull());
    }

    // A damaged bitmap header once kept the decoder busy for ever; the
    // bitmap is left out and the rest of the picture drawn.
    void bitmapWithDamagedHeaderIsLeftOut_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("header size no Windows writes") << 0 << QByteArray("\x12\0\0\0", 4);
        QTest::newRow("wider than the pixels it holds") << 4 << QByteArray("\0\x10\0\0", 4);
        QTest::newRow("taller than the pixels it holds") << 8 << QByteArray("\0\x10\0\0", 4);
        QTest::newRow("seven bits a pixel") << 14 << QByteArray("\x07\0", 2);
        QTest::newRow("run-length coded") << 16 << QByteArray("\x01\0\0\0", 4);
    }
    void bitmapWithDamagedHeaderIsLeftOut()
    {
        QFETCH(int, field);
        QFETCH(QByteArray, value);
        QByteArray file = fixture("text-and-bitmap.wmf");
        // the 2 x 2 bitmap's header: size 40, width 2, height 2
        const qsizetype header = file.indexOf(QByteArray("\x28\0\0\0\x02\0\0\0\x02\0\0\0", 12));
        QVERIFY(header > 0);
        file.replace(header + field, value.size(), value);
        const Picture picture = readWindowsMetafile(file);
        QVERIFY(!picture.isNull());
        const QImage image = renderedPicture(picture, QSize(400, 200));
        QVERIFY(near(colourAt(image, 0.75, 0.25), 0xFFFFFF));
        QVERIFY(near(colourAt(image, 0.75, 0.75), 0xFFFFFF));
    }

    void recordsAreCountedAsThePlayerWillKeepThem_data()
    {
        using namespace metafile;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("mostOpen");
        const QByteArray save = record(saveState);
        const QByteArray restore = record(restoreState, {0xFFFF});
        QTest::newRow("no saved states") << file({}) << 0 << 0;
        QTest::newRow("nested three deep, then restored")
            << file(save.repeated(3) + restore.repeated(3)) << 3 << 3;
        QTest::newRow("saved and restored in turn") << file((save + restore).repeated(5)) << 5 << 1;
        QTest::newRow("without placeable header")
            << file((save + restore).repeated(5), true) << 5 << 1;
        QTest::newRow("a restore with none open restores nothing")
            << file(restore.repeated(2) + save.repeated(2)) << 2 << 2;
        // The player restores one state per record, whichever state it names.
        QTest::newRow("restore three back counts as one")
            << file(save.repeated(3) + record(restoreState, {quint16(-3)}) + save.repeated(2)) << 5
            << 4;
        QTest::newRow("nothing after the end record")
            << file(save + record(endOfFile) + save.repeated(3)) << 1 << 1;
    }
    void recordsAreCountedAsThePlayerWillKeepThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, saved);
        QFETCH(int, mostOpen);
        const std::optional<MetafileRecordCounts> counts = countMetafileRecords(file);
        QVERIFY(counts);
        QCOMPARE(counts->savedStates, saved);
        QCOMPARE(counts->mostOpenStates, mostOpen);
    }

    void malformedRecordsAreNotWalked_data()
    {
        using namespace metafile;
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = file(record(saveState));
        const qsizetype firstRecord = 22 + 18;
        QByteArray sizeZero = good;
        sizeZero.replace(firstRecord, 4, QByteArray(4, '\0'));
        QTest::newRow("record of size zero") << sizeZero;
        QByteArray sizeTwo = good;
        sizeTwo[firstRecord] = 2;
        QTest::newRow("record shorter than its own header") << sizeTwo;
        QByteArray pastTheEnd = good;
        pastTheEnd[firstRecord + 1] = 4; // 1027 words
        QTest::newRow("record running past the file") << pastTheEnd;
        QTest::newRow("file cut inside a record's header") << good.left(firstRecord + 4);
        QByteArray otherHeader = good;
        otherHeader[22 + 2] = 12;
        QTest::newRow("standard header of another size") << otherHeader;
        QTest::newRow("placeable header alone") << good.left(22);
    }
    void malformedRecordsAreNotWalked()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!countMetafileRecords(file));
        QVERIFY(readWindowsMetafile(file).isNull());
    }

    // libwmf frees saved states in a time that grows with the square of how
    // many are open: a file that saves more than a drawing needs is refused
    // before the library sees it, as if the picture were missing.
    void savedStatesBeyondWhatADrawingNeedsAreRefused_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("256 open") << 256 << 0 << true;
        QTest::newRow("257 open") << 257 << 0 << false;
        QTest::newRow("4096 saved and restored") << 0 << 4096 << true;
        QTest::newRow("4097 saved and restored") << 0 << 4097 << false;
        QTest::newRow("150,000 open, 900 KB") << 150000 << 0 << false;
    }
    void savedStatesBeyondWhatADrawingNeedsAreRefused()
    {
        QFETCH(int, open);
        QFETCH(int, pairs);
        QFETCH(bool, drawn);
        const QByteArray file = metafile::savingStates(open, pairs);
        const StepDeadline deadline;
        QCOMPARE(!readWindowsMetafile(file).isNull(), drawn);
    }

    // Every corner of a polygon is stroked again at each paint of the
    // picture: seven polygons of 32,000 corners held the game for seconds at
    // every answer. Such a file is refused before libwmf sees it, as a
    // missing picture; corners are counted however the file groups them.
    void drawingsWithMoreCornersThanAPictureNeedsAreRefused_data()
    {
        using namespace metafile;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("corners");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("a round polygon of 512") << file(roundPolygon(512)) << qint64(512) << true;
        QTest::newRow("20,000 in four polygons")
            << file(zigzagPolygon(5000).repeated(4)) << qint64(20000) << true;
        QTest::newRow("20,001 in two polygons")
            << file(zigzagPolygon(20000) + zigzagPolygon(1)) << qint64(20001) << false;
        QByteArray polyline = zigzagPolygon(20001);
        polyline[4] = char(0x25); // the same corners as an open line
        QTest::newRow("20,001 in a polyline") << file(polyline) << qint64(20001) << false;
        // a poly-polygon: two shapes of 10,001 corners in one record
        QList<quint16> parameters{2, 10001, 10001};
        for (int i = 0; i < 2 * 10001; ++i)
            parameters << quint16(10 + i % 80) << quint16(i % 2 ? 90 : 10);
        QTest::newRow("20,002 in one poly-polygon")
            << file(record(0x0538, parameters)) << qint64(20002) << false;
        QTest::newRow("seven polygons of 32,000, 896 KB")
            << file(zigzagPolygon(32000).repeated(7)) << qint64(224000) << false;
    }
    void drawingsWithMoreCornersThanAPictureNeedsAreRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, corners);
        QFETCH(bool, drawn);
        const std::optional<MetafileRecordCounts> counts = countMetafileRecords(file);
        QVERIFY(counts);
        QCOMPARE(counts->polyPoints, corners);
        QCOMPARE(!readWindowsMetafile(file).isNull(), drawn);
    }

    // However a file is cut or flipped, reading it ends and what comes back
    // is either nothing or a picture that can be drawn.
    void everyCutAndFlippedFileIsSurvived()
    {
        const QByteArray whole = fixture("text-and-bitmap.wmf");
        for (int length = 0; length < whole.size(); ++length) {
            const Picture picture = readWindowsMetafile(whole.left(length));
            if (!picture.isNull())
                renderedPicture(picture, QSize(40, 20));
        }
        QRandomGenerator random(7);
        for (int round = 0; round < 300; ++round) {
            QByteArray flipped = whole;
            for (int i = 0; i < 3; ++i)
                flipped[random.bounded(flipped.size())] = char(random.bounded(256));
            const Picture picture = readWindowsMetafile(flipped);
            if (!picture.isNull())
                renderedPicture(picture, QSize(40, 20));
        }
    }

    void loaderFindsTheFileWhateverTheCaseAndShowsNothingForAMissingOne()
    {
        QTemporaryDir folder;
        QFile::copy(QStringLiteral(WMF_FIXTURES "/shapes.wmf"),
                    folder.filePath(QStringLiteral("Vogel.wmf")));
        FilePictureLoader loader;
        QVERIFY(!loader.load(folder.filePath(QStringLiteral("vogel.WMF"))).isNull());
        QVERIFY(loader.load(folder.filePath(QStringLiteral("roofvogel.wmf"))).isNull());
    }
};

QTEST_MAIN(WmfReaderTest)
#include "tst_wmfreader.moc"
