// The help window's rules without its window: reading the help file, the
// colours, the restart and the gradient, and the frame a tick composes.

#include "HelpLinePrint.h"
#include "HelpRules.h"
#include "HelpScroller.h"
#include "StepDeadline.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace
{

// Counts from 1, so the text of the last line names how many lines there are; a test that cuts the
// list can check the cut by that text alone.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines.append(QStringLiteral("regel %1").arg(n));
    return lines;
}

// Puts a line end after the last line too, so n lines give n line ends. An empty list would still
// give one CR LF, which the splitter reads as one empty line. Letters outside Latin-1 do not
// survive the conversion.
QByteArray asFile(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Both row bounds are inclusive and are clamped to the image, so a caller may pass a line's full
// height even where it runs off an edge. A range that is empty after clamping gives false.
bool containsColour(const QImage& image, int firstRow, int lastRow, QRgb colour)
{
    for (int row = std::max(0, firstRow); row <= std::min(image.height() - 1, lastRow); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            // The top byte is masked off on both sides: a pixel read from the image carries opaque
            // alpha, while the colours in the test tables are written without it.
            if ((image.pixel(column, row) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once per
// row, so a renamed test needs both names changed. The class is declared in a .cpp file, so its
// moc output has to be included at the end of this file.
class HelpRegelsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpFileIsCutIntoLines_data();
    void helpFileIsCutIntoLines();
    void longHelpFileKeepsItsFirst3000Lines();
    void unreadableHelpFileGivesNothing();
    void pipeOrEndlessDeviceGivesNoHelpTextAtOnce_data();
    void pipeOrEndlessDeviceGivesNoHelpTextAtOnce();
    void overlongLineIsCutYetStaysWiderThanTheArea();
    void hugeFileWithoutLineEndsIsReadAsOneCutLine();
    void windowTitleHasItsSpaces();
    void lineColourFollowsItsHeight_data();
    void lineColourFollowsItsHeight();
    void textRestartsOnlyWhenLastLineIsAboveMinus25_data();
    void textRestartsOnlyWhenLastLineIsAboveMinus25();
    void restartTickFollowsLineCount_data();
    void restartTickFollowsLineCount();
    void gradientBandsOverlapAndDarkerOneWins();
    void gradientFallsFromBlueToBlackInTwips();
    void linesAreCentredToTheNearestEvenPixel();
    void quickFrameEqualsFrameWithEveryLineDrawn_data();
    void quickFrameEqualsFrameWithEveryLineDrawn();
    void quickFramesEqualPlainFramesThroughAPassAndItsRestart();
    void linePrintLaysWhatQtDraws_data();
    void linePrintLaysWhatQtDraws();
    void firstTickShowsTheGradientAlone();
    void lineIsDrawnInItsColour_data();
    void lineIsDrawnInItsColour();
};

// The rows pin down what ends a line: CR LF or a lone CR does, a lone LF does not. A line end
// closes the line before it and opens none, so "een\r\n" is one line and "\r\n" is one empty line.
void HelpRegelsTest::helpFileIsCutIntoLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF ends a line") << QByteArray("een\r\ntwee") << QStringList{"een", "twee"};
    QTest::newRow("CR alone ends a line") << QByteArray("een\rtwee") << QStringList{"een", "twee"};
    QTest::newRow("LF alone stays in its line")
        << QByteArray("een\ntwee") << QStringList{QStringLiteral("een\ntwee")};
    QTest::newRow("line end at the very end adds no line")
        << QByteArray("een\r\ntwee\r\n") << QStringList{"een", "twee"};
    QTest::newRow("CR at the very end adds no line") << QByteArray("een\r") << QStringList{"een"};
    QTest::newRow("empty lines are kept")
        << QByteArray("een\r\n\r\n\r\ntwee") << QStringList{"een", "", "", "twee"};
    QTest::newRow("CR before CR LF ends an empty line")
        << QByteArray("een\r\r\ntwee") << QStringList{"een", "", "twee"};
    QTest::newRow("empty file has no lines") << QByteArray() << QStringList{};
    QTest::newRow("a lone line end is one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("spaces are kept") << QByteArray("  midden  \r\n") << QStringList{"  midden  "};
    // The expected text holds characters outside Latin-1, such as the euro sign for byte 0x80, so
    // decoding as Latin-1 would fail here. In the byte string a hex escape swallows the hex digits
    // that follow it; a space or a "j" ends it.
    QTest::newRow("Windows-1252 letters and quotes")
        << QByteArray("\x80 caf\xe9 \x93ja\x94 \x85")
        << QStringList{QStringLiteral("€ café “ja” …")};
}

// The same bytes go through the splitter directly and then through a real file, so the reader may
// not cut differently from the splitter.
void HelpRegelsTest::helpFileIsCutIntoLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(splitHelpLines(bytes), lines);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Help.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const std::optional<QStringList> read = readHelpFile(file.fileName());
    // An empty file must give a value holding an empty list. That keeps it apart from a file that
    // cannot be read, which gives no value at all.
    QVERIFY(read.has_value());
    QCOMPARE(*read, lines);
}

// Tries both sides of the limit: 3001 lines lose their last one and 3000 stay whole. The file on
// disk holds 70000 lines, roughly 900 kB, of which the first 3000 take about 35 kB.
void HelpRegelsTest::longHelpFileKeepsItsFirst3000Lines()
{
    const QStringList all = numberedLines(70000);
    QCOMPARE(splitHelpLines(asFile(all.mid(0, 3001))), all.mid(0, 3000));
    QCOMPARE(splitHelpLines(asFile(all.mid(0, 3000))), all.mid(0, 3000));

    // A large file is read only as far as the table reaches.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Help.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(asFile(all));
    file.close();
    const std::optional<QStringList> read = readHelpFile(file.fileName());
    QVERIFY(read.has_value());
    QCOMPARE(read->size(), 3000);
    QCOMPARE(read->last(), QStringLiteral("regel 3000"));
}

// Three paths that hold no readable text: a name that does not exist, a folder, and a link whose
// target "weg.txt" is never made. They must give no value rather than an empty list.
void HelpRegelsTest::unreadableHelpFileGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(!readHelpFile(dir.filePath(QStringLiteral("Help.txt"))).has_value());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Map.txt")));
    QVERIFY(!readHelpFile(dir.filePath(QStringLiteral("Map.txt"))).has_value());
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("weg.txt")),
                        dir.filePath(QStringLiteral("Link.txt"))));
    QVERIFY(!readHelpFile(dir.filePath(QStringLiteral("Link.txt"))).has_value());
}

void HelpRegelsTest::pipeOrEndlessDeviceGivesNoHelpTextAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to an endless device") << "endless";
}

// Opening a named pipe for reading normally waits for a writer, and /dev/zero never reaches an
// end. Existing and being openable is therefore not enough for the reader to go ahead: it has to
// turn both down without waiting or reading on.
void HelpRegelsTest::pipeOrEndlessDeviceGivesNoHelpTextAtOnce()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Help.txt"));
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    // Declared after the pipe or link is made, so its lifetime spans the read and not the
    // preparation.
    const StepDeadline deadline;
    QVERIFY(!readHelpFile(path).has_value());
}

// The first line is longer than the limit and is cut to it; the last is exactly as long as the
// limit and stays whole. The short line between them shows that the rest of a cut line is dropped,
// not carried over into a next line.
void HelpRegelsTest::overlongLineIsCutYetStaysWiderThanTheArea()
{
    const QStringList lines =
        splitHelpLines(QByteArray(5000, 'W') + "\r\nkort\r\n" + QByteArray(maxHelpLineLength, 'i'));
    QCOMPARE(lines, (QStringList{QString(maxHelpLineLength, 'W'), QStringLiteral("kort"),
                                 QString(maxHelpLineLength, 'i')}));

    // Even a cut line of the narrowest printable character is wider than the
    // drawing area, so the cut never shows.
    const QImage surface = makeHelpSurface();
    // Measured against the help surface itself, so the widths follow that image's resolution and
    // not the screen's.
    const QFontMetrics metrics(helpFont(), &surface);
    int narrowest = std::numeric_limits<int>::max();
    QChar smallest;
    for (int code = 0x20; code <= 0xFF; ++code) {
        const QByteArray byte(1, static_cast<char>(code));
        const QString glyph = fromWindows1252(byte);
        // Bytes 0x80 to 0x9F are skipped where their character stays below U+0100, as those are
        // still control characters. Byte 0x80 becomes the euro sign, U+20AC, and is measured.
        if (code == 0x7F || (code >= 0x80 && code < 0xA0 && glyph.at(0).unicode() < 0x100) ||
            code == 0xAD)
            continue; // control characters and the soft hyphen show nothing
        // The whole run is measured instead of one glyph times the length, so fractions of a pixel
        // in the advance are counted as they add up.
        const int width = metrics.horizontalAdvance(QString(maxHelpLineLength, glyph.at(0)));
        if (width < narrowest) {
            narrowest = width;
            smallest = glyph.at(0);
        }
    }
    QVERIFY2(narrowest > helpAreaWidth, qPrintable(QStringLiteral("%1 x %2: %3 pixels")
                                                       .arg(maxHelpLineLength)
                                                       .arg(smallest)
                                                       .arg(narrowest)));
}

// One MiB of "x" is stretched to 50 MiB without a line end. The limit is reached within the "x"
// part, so the zero bytes behind it must not show up in the line.
void HelpRegelsTest::hugeFileWithoutLineEndsIsReadAsOneCutLine()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Help.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1 << 20, 'x'));
    QVERIFY(file.resize(qint64(50) * 1024 * 1024)); // the rest reads as zero bytes
    file.close();

    const StepDeadline deadline;
    const std::optional<QStringList> read = readHelpFile(file.fileName());
    QVERIFY(read.has_value());
    QCOMPARE(*read, QStringList{QString(maxHelpLineLength, 'x')});
}

void HelpRegelsTest::windowTitleHasItsSpaces()
{
    QCOMPARE(helpWindowTitle(QStringLiteral("Onthoudtal")),
             QStringLiteral("  UITLEG  bij  Onthoudtal."));
}

// The tinted rows agree with y * 255 / 235, rounded, for red and green, with blue kept at 255: 200
// gives 217 (0xD9) and 31 gives 34 (0x22). At 244 that sum would be about 265, hence the cap. The
// rows on either side of 245, 235 and 30 guard the places where the rule changes.
void HelpRegelsTest::lineColourFollowsItsHeight_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("below the surface: white") << 400 << QRgb(0xFFFFFF);
    QTest::newRow("245: white") << 245 << QRgb(0xFFFFFF);
    QTest::newRow("244: white, k capped") << 244 << QRgb(0xFFFFFF);
    QTest::newRow("235: white") << 235 << QRgb(0xFFFFFF);
    QTest::newRow("234: first tint") << 234 << QRgb(0xFEFEFF);
    QTest::newRow("200") << 200 << QRgb(0xD9D9FF);
    QTest::newRow("100") << 100 << QRgb(0x6D6DFF);
    QTest::newRow("31: last tint") << 31 << QRgb(0x2222FF);
    QTest::newRow("30: black") << 30 << QRgb(0x000000);
    QTest::newRow("above the surface: black") << -40 << QRgb(0x000000);
}

void HelpRegelsTest::lineColourFollowsItsHeight()
{
    QFETCH(int, y);
    QFETCH(QRgb, colour);
    // QColor::rgb() sets the alpha byte to 0xFF, which the table's values lack.
    QCOMPARE(helpLineColour(y).rgb() & 0xFFFFFF, colour);
}

// The bound is strict, -25 stays and -26 restarts, and it counts for the last line alone. With a
// single line, the first line is also the last.
void HelpRegelsTest::textRestartsOnlyWhenLastLineIsAboveMinus25_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("restart");
    QTest::newRow("last line at -25 stays") << -25 << 40 << 40 << false;
    QTest::newRow("last line at -26 restarts") << -26 << 40 << 40 << true;
    QTest::newRow("another line at -26 does not") << -26 << 39 << 40 << false;
    QTest::newRow("only line far above restarts") << -300 << 1 << 1 << true;
}

void HelpRegelsTest::textRestartsOnlyWhenLastLineIsAboveMinus25()
{
    QFETCH(int, y);
    QFETCH(int, line);
    QFETCH(int, count);
    QFETCH(bool, restart);
    QCOMPARE(helpRestartDue(y, line, count), restart);
}

// The restart needs 18 n + 277 - t below -25, so the first such tick is 303 + 18 n: 321 for one
// line, 1023 for 40.
void HelpRegelsTest::restartTickFollowsLineCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tick");
    QTest::newRow("one line") << 1 << 321;
    QTest::newRow("40 lines") << 40 << 1023;
    QTest::newRow("3000 lines") << 3000 << 303 + 18 * 3000;
}

void HelpRegelsTest::restartTickFollowsLineCount()
{
    // In tick t (from 0) the last line's top lies at 18 n + 277 - t.
    QFETCH(int, count);
    QFETCH(int, tick);
    const auto topInTick = [count](int t) { return helpLineTop(count, helpAreaHeight - t); };
    // Checking the tick before as well proves that this is the first one due. For one line, tick
    // 320 puts the top at -25 and tick 321 at -26.
    QVERIFY(!helpRestartDue(topInTick(tick - 1), count, count));
    QVERIFY(helpRestartDue(topInTick(tick), count, count));
}

void HelpRegelsTest::gradientBandsOverlapAndDarkerOneWins()
{
    // In pixels, 20 high: step -63.75; bands at 0, 5, 10, 15, 20, each from
    // y - 1 to y + 5, so every band covers the first row of the next.
    QImage surface(3, 20, QImage::Format_RGB32);
    // Red is in no band, so a row the gradient leaves unpainted fails the comparison below.
    surface.fill(Qt::red);
    TekenAchtergrond(surface, 1);
    // The bands' blues are 255, 191.25, 127.5, 63.75 and 0, rounded. The band at 5 starts on row 4
    // and is painted over the one before, so 255 keeps four rows, the next three shades keep five
    // each and 0 has just row 19.
    const QList<int> expected = {255, 255, 255, 255, 191, 191, 191, 191, 191, 128,
                                 128, 128, 128, 128, 64,  64,  64,  64,  64,  0};
    for (int row = 0; row < surface.height(); ++row) {
        for (int column = 0; column < surface.width(); ++column)
            QCOMPARE(surface.pixel(column, row), qRgb(0, 0, expected.at(row)));
    }
}

// Checks the shape of the gradient instead of exact shades: no red or green, one shade across a
// row, and blue that never rises going down. With 277 rows for 255 steps the fall is about one a
// row; up to two is allowed for rounding and overlap.
void HelpRegelsTest::gradientFallsFromBlueToBlackInTwips()
{
    QImage surface = makeHelpSurface();
    TekenAchtergrond(surface, 15);
    QCOMPARE(surface.pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(qBlue(surface.pixel(helpAreaWidth - 1, helpAreaHeight - 1)) <= 1);
    int previous = 255;
    for (int row = 0; row < helpAreaHeight; ++row) {
        const QRgb first = surface.pixel(0, row);
        QCOMPARE(qRed(first), 0);
        QCOMPARE(qGreen(first), 0);
        QVERIFY2(qBlue(first) <= previous && previous - qBlue(first) <= 2,
                 qPrintable(QStringLiteral("row %1").arg(row)));
        for (int column = 1; column < helpAreaWidth; ++column)
            QCOMPARE(surface.pixel(column, row), first);
        previous = qBlue(first);
    }
}

// The left edge is (557 - width) / 2, with halves going to the even neighbour. Width 700 gives
// -71.5 and so -72; width 0 gives 278.5 and so 278. Ordinary rounding away from zero would put
// some lines one pixel off.
void HelpRegelsTest::linesAreCentredToTheNearestEvenPixel()
{
    QCOMPARE(helpLineLeft(557), 0);
    QCOMPARE(helpLineLeft(100), 228); // 228.5 goes to the even neighbour
    QCOMPARE(helpLineLeft(102), 228); // 227.5 as well
    QCOMPARE(helpLineLeft(700), -72); // a too wide line starts left of the edge
    QCOMPARE(helpLineLeft(0), 278);
}

void HelpRegelsTest::quickFrameEqualsFrameWithEveryLineDrawn_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("verschuiving");

    QStringList mixed = {QStringLiteral("ONTHOUDTAL"),
                         QString(),
                         QStringLiteral("Één ÅÇ ŸÉÈ"),
                         QStringLiteral("gjpqy ÿ ç ,;"),
                         QStringLiteral("een\nlijn"),
                         QStringLiteral("Deze regel is veel te breed voor het tekenvlak en wordt "
                                        "aan beide kanten afgesneden, links en rechts."),
                         QString(),
                         QStringLiteral("Veel plezier!")};
    // The eight lines have tops at 18 n + shift, so these shifts take the text from below the
    // bottom edge to past the top. At -180 the last top is -36, beyond the restart bound of -25.
    for (int shift : {277, 260, 200, 120, 40, 0, -20, -60, -140, -180})
        QTest::addRow("mixed lines, shift %d", shift) << mixed << shift;
    QStringList many;
    for (int n = 0; n < 3000; ++n)
        many.append(mixed.at(n % mixed.size()));
    for (int shift : {277, 0, -18 * 1500 + 100, -18 * 3000 + 10})
        QTest::addRow("3000 lines, shift %d", shift) << many << shift;
}

// Both scrollers get the same calls in the same order and differ just in how they choose lines to
// draw, so a differing pixel comes from that choice. The shift must drop by one per tick, even
// with the empty restart callback given here.
void HelpRegelsTest::quickFrameEqualsFrameWithEveryLineDrawn()
{
    QFETCH(QStringList, lines);
    QFETCH(int, verschuiving);
    HelpScroller quick(HelpDrawing::VisibleLinesOnly);
    HelpScroller plain(HelpDrawing::EveryLine);
    for (HelpScroller* scroller : {&quick, &plain}) {
        scroller->clearBuffer();
        scroller->setLines(lines);
        scroller->drawBackground();
        scroller->setVerschuiving(verschuiving);
        scroller->tick({});
    }
    QCOMPARE(quick.shownFrame(), plain.shownFrame());
    QCOMPARE(quick.verschuiving(), verschuiving - 1);
    // The frame does show text, or the comparison would prove nothing.
    if (verschuiving < 200 && verschuiving > -18 * int(lines.size()))
        QVERIFY(quick.shownFrame() != quick.backBuffer());
}

void HelpRegelsTest::quickFramesEqualPlainFramesThroughAPassAndItsRestart()
{
    // Lines come into view at the bottom edge and leave at the top one by
    // one, some with glyphs that share pixels ("ft", "ff"), one drawn as text
    // (a tab), and the restart brings other lines to the same places.
    const QStringList firstPass = {
        QStringLiteral("Een goed antwoord geeft punten."),
        QStringLiteral("Één ÅÇ ŸÉÈ gjpqy"),
        QStringLiteral("tab\there"),
        QString(),
        QStringLiteral("Klik op \"Starten\" of op \"Juist ?\"."),
        QStringLiteral("Deze regel is veel te breed voor het tekenvlak en "
                       "wordt aan beide kanten afgesneden."),
        QStringLiteral("Veel plezier!")};
    // Digits are all as wide: "Tel 54321" takes the place of "Tel 12345".
    const QStringList nextPass = {QStringLiteral("ONTHOUDTAL"), QStringLiteral("Koffie, effen."),
                                  QStringLiteral("tab\tdaar"), QStringLiteral("Tel 54321"),
                                  QStringLiteral("Tot ziens!")};
    HelpScroller quick(HelpDrawing::VisibleLinesOnly);
    HelpScroller asText(HelpDrawing::VisibleLinesAsText);
    HelpScroller plain(HelpDrawing::EveryLine);
    for (HelpScroller* scroller : {&quick, &asText, &plain}) {
        scroller->clearBuffer();
        scroller->setLines(firstPass);
        scroller->drawBackground();
    }
    // Makes a restart callback bound to one scroller, so that each of the three resets itself from
    // within its own tick. New lines, shift and background are all set there; a shift left as it
    // was would keep the new text out of place.
    const auto restartWith = [&](HelpScroller& scroller) {
        return [&] {
            scroller.clearBuffer();
            scroller.setLines(nextPass);
            scroller.resetShift();
            scroller.drawBackground();
        };
    };
    // Seven lines give tick 429. The 200 ticks after it are enough for all five lines of the next
    // pass to come into view: the fifth starts at 18 * 5 + 277 = 367 and climbs to about 167.
    const int restartTick = 303 + 18 * int(firstPass.size());
    for (int tick = 0; tick < restartTick + 200; ++tick) {
        quick.tick(restartWith(quick));
        asText.tick(restartWith(asText));
        plain.tick(restartWith(plain));
        QVERIFY2(quick.shownFrame() == plain.shownFrame(),
                 qPrintable(QStringLiteral("tick %1").arg(tick)));
        // The yardstick the prints are measured against draws the same.
        QVERIFY2(asText.shownFrame() == plain.shownFrame(),
                 qPrintable(QStringLiteral("tick %1, as text").arg(tick)));
    }
    // Proves that the restart did take place; otherwise the loop would have compared one pass
    // only.
    QCOMPARE(quick.lines(), nextPass);
}

// The colour is handed in and need not match the height: the accents row uses a tint at y 1, where
// the scroller would draw black. At 268 an 18-pixel line runs past the 277 rows, and at -8 its
// upper part is lost.
void HelpRegelsTest::linePrintLaysWhatQtDraws_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRgb>("colour");
    const QString overlapping = QStringLiteral("Een goed antwoord geeft punten.");
    QTest::newRow("glyphs sharing pixels, tinted") << overlapping << 100 << qRgb(0x6D, 0x6D, 0xFF);
    QTest::newRow("cut by the top edge, black") << overlapping << -8 << qRgb(0, 0, 0);
    QTest::newRow("cut by the bottom edge, white") << overlapping << 268 << qRgb(0xFF, 0xFF, 0xFF);
    QTest::newRow("accents above the line's top")
        << QStringLiteral("Één ÅÇ ŸÉÈ gjpqy") << 1 << qRgb(0x22, 0x22, 0xFF);
    QTest::newRow("cut at both sides")
        << QStringLiteral("Deze regel is veel te breed voor het tekenvlak en wordt aan beide "
                          "kanten afgesneden.")
        << 200 << qRgb(0xD9, 0xD9, 0xFF);
}

void HelpRegelsTest::linePrintLaysWhatQtDraws()
{
    QFETCH(QString, line);
    QFETCH(int, y);
    QFETCH(QRgb, colour);
    QImage expected = makeHelpSurface();
    TekenAchtergrond(expected, 15);
    // Copied before the text is drawn, so both images start from the same gradient and differ
    // afterwards just by how the text was put on.
    QImage laid = expected.copy();
    const QFont font = helpFont();
    const QFontMetrics metrics(font, &expected);
    const int x = helpLineLeft(metrics.horizontalAdvance(line));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // comparison.
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        // drawText takes the baseline, while y is the top of the line, so the ascent is added. The
        // print is laid by its top.
        painter.drawText(QPoint(x, y + metrics.ascent()), line);
    }
    const std::optional<HelpLinePrint> print = HelpLinePrint::take(line, font, x, laid);
    // Taking a print can yield nothing, and this check ends the test before the empty result would
    // be used.
    QVERIFY(print);
    QVERIFY(print->lay(laid, y, colour));
    QCOMPARE(laid, expected);
}

void HelpRegelsTest::firstTickShowsTheGradientAlone()
{
    HelpScroller scroller;
    scroller.setLines(numberedLines(40));
    scroller.drawBackground();
    // Drawing the background fills the back buffer only; the shown frame stays black until a tick
    // composes it.
    QCOMPARE(scroller.shownFrame().pixel(100, 100), qRgb(0, 0, 0));
    scroller.tick({});
    // On the first tick the shift is 277, which puts the first line's top at 295, below the last
    // row. No text can appear yet.
    QCOMPARE(scroller.shownFrame(), scroller.backBuffer());
    QCOMPARE(scroller.verschuiving(), helpAreaHeight - 1);
}

void HelpRegelsTest::lineIsDrawnInItsColour_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("white low down") << 250 << QRgb(0xFFFFFF);
    QTest::newRow("tinted halfway") << 100 << QRgb(0x6D6DFF);
    QTest::newRow("black in the top band") << 10 << QRgb(0x000000);
}

void HelpRegelsTest::lineIsDrawnInItsColour()
{
    QFETCH(int, y);
    QFETCH(QRgb, colour);
    HelpScroller scroller;
    scroller.setLines({QStringLiteral("IIIIIIII")});
    scroller.drawBackground();
    // The first line's top is the shift plus 18, so this shift puts it exactly at y.
    scroller.setVerschuiving(y - 18);
    scroller.tick({});
    // One pixel of the exact colour is enough, so blended glyph edges do not matter. The black row
    // works because the gradient near the top is still strongly blue and cannot supply black
    // itself.
    QVERIFY(containsColour(scroller.shownFrame(), y, y + 18, colour));
    QVERIFY(!containsColour(scroller.shownFrame(), 0, y - 1, colour));
}

int main(int argc, char** argv)
{
    // Fonts and their metrics need the application object, so it is made before the tests run.
    QApplication app(argc, argv);
    HelpRegelsTest test;
    // qExec returns zero when no test failed, which makes it fit as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpregels.moc"
