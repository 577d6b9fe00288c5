// The looks the screens ask of the desktop style: a coloured frame's caption.

#include "Looks.h"

#include <QGroupBox>
#include <QTest>

class LooksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A coloured frame (the settings panel's) shows its caption clear of its
    // left edge, with the frame's line through the caption's middle, broken
    // where the caption stands.
    void aFrameCaptionStandsClearOfTheFramesEdge()
    {
        QWidget window;
        window.resize(240, 100);
        auto* frame = new QGroupBox(QStringLiteral("aantal cijfers ? "), &window);
        frame->setGeometry(10, 10, 193, 57);
        setBackground(*frame, rgb(0xFFFFC0));
        setTextColour(*frame, rgb(0x0000C0));
        frame->setFont(arial(14.25));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage picture = frame->grab().toImage();
        const QRgb yellow = rgb(0xFFFFC0).rgb();
        // The caption's ink: blue well above red.
        int firstInk = picture.width(), lastInk = -1, inkTop = picture.height(), inkBottom = -1;
        for (int y = 0; y < picture.height() / 2; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel(picture.pixel(x, y));
                if (pixel.blue() > pixel.red() + 80) {
                    firstInk = std::min(firstInk, x);
                    lastInk = std::max(lastInk, x);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
            }
        }
        QVERIFY(lastInk > firstInk);
        QVERIFY2(firstInk >= 6, qPrintable(QString::number(firstInk)));

        // The left edge's line begins level with the caption, not above it.
        QCOMPARE(picture.pixel(0, 0), yellow);
        int lineRow = 0;
        while (lineRow < picture.height() && picture.pixel(0, lineRow) == yellow)
            ++lineRow;
        QVERIFY2(lineRow > inkTop && lineRow < inkBottom,
                 qPrintable(QStringLiteral("line at %1, caption %2 to %3")
                                .arg(lineRow)
                                .arg(inkTop)
                                .arg(inkBottom)));
        // The line stops short of the caption and goes on after it.
        const QRgb line = picture.pixel(2, lineRow);
        QVERIFY(line != yellow);
        QCOMPARE(picture.pixel(firstInk - 1, lineRow), yellow);
        QCOMPARE(picture.pixel(picture.width() - 4, lineRow), line);
    }
};

QTEST_MAIN(LooksTest)
#include "tst_looks.moc"
