#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One line of help text as Qt's own glyph drawing puts it on a surface,
// taken once and then laid over every frame the line passes through.
//
// Qt lays each glyph over the surface on its own: every pixel under the glyph
// becomes colour × a / 255 + pixel × (255 − a) / 255, each product rounded to
// the nearest whole number, a being the glyph's coverage of that pixel. The
// print keeps those coverages, glyph by glyph where glyphs share a pixel, so
// laying it repeats Qt's arithmetic exactly, without the text layout and the
// glyph look-ups of a text drawing at every tick.
class HelpLinePrint
{
public:
    // Takes the line as it is drawn in `font` with its left edge at x, on a
    // surface like `surface` (its width and resolution). Gives nothing when
    // the print does not give back Qt's own drawing of the line to the pixel,
    // in which case the line is to be drawn as text.
    static std::optional<HelpLinePrint> take(const QString& line, const QFont& font, int x,
                                             const QImage& surface);

    // Lays the line over the surface with its top at y, in an opaque colour;
    // what falls outside the surface is cut off. False, leaving the surface
    // as it was, when it is not an RGB32 surface.
    bool lay(QImage& surface, int y, QRgb colour) const;

private:
    // As lay, with the print's columns moved x to the right.
    bool layAt(QImage& surface, int x, int y, QRgb colour) const;

    // Where two glyphs cover one pixel, the coverage of the later one, laid
    // after the whole first layer.
    struct Overlap {
        int offset; // into the coverage table
        std::uint8_t coverage;
    };

    int m_top = 0; // first row, counted from the line's top
    int m_left = 0;
    int m_width = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_coverage; // the first glyph's coverage of each pixel
    std::vector<Overlap> m_overlaps;      // in drawing order
};
