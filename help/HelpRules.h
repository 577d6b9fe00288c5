#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the help window, free of widgets and timers.

// The help window holds at most this many lines; the rest of a longer file is
// left out.
constexpr int maxHelpLines = 3000;

// A line is cut after this many characters. Even the narrowest letters of the
// help font take more than 3 pixels, so a line this long is already far wider
// than the drawing area: the cut shows nowhere, and a file with no line ends
// is never laid out as one endless line.
constexpr int maxHelpLineLength = 256;

// Nothing of the help file past this many bytes is read: room for the whole
// table of lines, however the lines are cut.
constexpr qint64 maxHelpFileBytes = qint64(maxHelpLines) * 1024;

// The drawing area of each of the help window's three surfaces, in pixels:
// the 561 x 281 surface less its 2-pixel sunken border.
constexpr int helpAreaWidth = 557;
constexpr int helpAreaHeight = 277;

// "  UITLEG  bij  <program title>."
QString helpWindowTitle(const QString& programTitle);

// Single-byte text in the Windows-1252 code page, as the help file is written.
QString fromWindows1252(const QByteArray& bytes);

// Splits the help file into its lines. A line ends at CR LF or at a CR alone;
// a lone LF belongs to its line. A line end at the very end adds no empty
// line. Only the first maxHelpLines lines are kept, each cut after
// maxHelpLineLength characters.
QStringList splitHelpLines(const QByteArray& bytes);

// The lines of the help file, or nothing when it cannot be read or is not a
// plain file. At most maxHelpFileBytes of it are read.
std::optional<QStringList> readHelpFile(const QString& path);

// Arial 12 pt bold, the font of the help text.
QFont helpFont();

// The top of line i (counted from 1) in pixels: the lines lie font size + 6
// pixels apart, below the shifting origin.
constexpr int helpLineTop(int i, int verschuiving)
{
    constexpr int fontPoints = 12;
    return fontPoints * i + 6 * i + verschuiving;
}

// The text colour of a line whose top lies at y: white low down, a blue tint
// growing as it climbs, black in the top band.
QColor helpLineColour(int y);

// Whether the text starts again: the last line has risen above y = -25.
constexpr bool helpRestartDue(int y, int i, int lineCount)
{
    return y <= 30 && y < -25 && i == lineCount;
}

// The left edge that centres a line of the given width in the drawing area.
int helpLineLeft(int lineWidth);

// The blue gradient, from 255 at the top to 0 at the bottom. It is computed
// in the surface's own unit, unitsPerPixel to a pixel (the back buffer
// measures in twips): bands six units high every five units, each a little
// darker than the one above, the later band covering the overlap.
void TekenAchtergrond(QImage& surface, int unitsPerPixel);

// An image of the help window's drawing area: 557 x 277, 96 dots per inch.
QImage makeHelpSurface();

// Replaces the pixels of `to` with those of `from` (same size and format),
// without allocating.
void copyWholeSurface(const QImage& from, QImage& to);
