// The picture loader on photos made to hold the JPEG decoder: each scan costs
// a walk over the whole picture, however few bytes it holds.

#include "PictureLoader.h"
#include "StepDeadline.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A progressive photo of a few lines: about ten scans, some of a few bytes.
QByteArray progressivePhoto()
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < 400; y += 7)
        painter.drawLine(0, y, 400, 400 - y);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        qFatal("no progressive JPEG written");
    return bytes;
}

// The photo with its shortest scan (and the tables before the next) repeated
// until it has `scans` scans in all.
QByteArray withScans(const QByteArray& photo, int scans)
{
    const QByteArray marker("\xFF\xDA", 2);
    QList<qsizetype> starts;
    for (qsizetype at = photo.indexOf(marker); at >= 0; at = photo.indexOf(marker, at + 2))
        starts << at;
    const qsizetype end = photo.lastIndexOf(QByteArray("\xFF\xD9", 2));
    starts << end;
    QByteArray shortest;
    for (int i = 1; i + 1 < starts.size(); ++i) {
        const QByteArray scan = photo.mid(starts[i], starts[i + 1] - starts[i]);
        if (shortest.isEmpty() || scan.size() < shortest.size())
            shortest = scan;
    }
    return photo.left(end) + shortest.repeated(scans - (starts.size() - 1)) + photo.mid(end);
}

} // namespace

class PictureLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void photoOfTooManyScansShowsAsMissing_data()
    {
        QTest::addColumn<int>("scans");
        QTest::addColumn<bool>("shown");
        QTest::newRow("as written") << 0 << true;
        QTest::newRow("100 scans") << 100 << true;
        QTest::newRow("101 scans") << 101 << false;
        QTest::newRow("20,000 scans") << 20000 << false;
    }
    void photoOfTooManyScansShowsAsMissing()
    {
        QFETCH(int, scans);
        QFETCH(bool, shown);
        const QByteArray photo = progressivePhoto();
        QVERIFY(photo.count(QByteArray("\xFF\xDA", 2)) > 5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vogelB1.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scans == 0 ? photo : withScans(photo, scans));
        file.close();

        const StepDeadline deadline;
        FilePictureLoader loader;
        QCOMPARE(!loader.load(path).isNull(), shown);
    }
};

QTEST_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"
