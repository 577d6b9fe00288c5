#include "HelpLinePrint.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace
{

// x × a / 255 in each of the four 8-bit channels, each rounded to the nearest
// whole number, as Qt's raster engine reckons it.
inline quint32 byteMul(quint32 x, quint32 a)
{
    constexpr quint64 channels = 0x00ff00ff00ff00ffULL;
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & channels) * a;
    t = ((t + ((t >> 8) & channels) + 0x0080008000800080ULL) >> 8) & channels;
    return quint32(t | (t >> 24));
}

inline quint32 layPixel(quint32 pixel, quint32 colour, quint32 coverage)
{
    return byteMul(colour, coverage) + byteMul(pixel, 255 - coverage);
}

#if defined(__GNUC__)
#define HELP_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define HELP_ALWAYS_INLINE inline
#endif

#if defined(__SSE2__)
// The same rounding in 16-bit lanes: (t + t / 256 + 128) / 256.
HELP_ALWAYS_INLINE __m128i div255(__m128i t)
{
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at a time, from pixel n on; gives the first pixel left over.
HELP_ALWAYS_INLINE int layFours(quint32* row, const std::uint8_t* coverage, int n, int count,
                                quint32 colour)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i colours = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    for (; n + 4 <= count; n += 4) {
        quint32 four;
        std::memcpy(&four, coverage + n, sizeof four);
        if (four == 0)
            continue;
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i aLow = _mm_unpacklo_epi32(a, a); // the first two pixels, per channel
        const __m128i aHigh = _mm_unpackhi_epi32(a, a);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + n));
        const __m128i low = _mm_add_epi16(
            div255(_mm_mullo_epi16(colours, aLow)),
            div255(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, aLow))));
        const __m128i high = _mm_add_epi16(
            div255(_mm_mullo_epi16(colours, aHigh)),
            div255(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, aHigh))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + n), _mm_packus_epi16(low, high));
    }
    return n;
}
#endif

HELP_ALWAYS_INLINE void layOnes(quint32* row, const std::uint8_t* coverage, int n, int count,
                                quint32 colour)
{
    for (; n < count; ++n) {
        if (coverage[n] != 0)
            row[n] = layPixel(row[n], colour, coverage[n]);
    }
}

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#define HELP_WIDE_ROWS

// Eight pixels at a time, in the AVX2 encoding throughout: the older encoding
// of the four-pixel steps runs several times slower while other code (the
// surface copies, Qt's own routines) has left the wide registers in use.
__attribute__((target("avx2"))) HELP_ALWAYS_INLINE __m256i div255Wide(__m256i t)
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

__attribute__((target("avx2"))) void layRowWide(quint32* row, const std::uint8_t* coverage,
                                                int count, quint32 colour)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i colours = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
    int n = 0;
    for (; n + 8 <= count; n += 8) {
        long long eight;
        std::memcpy(&eight, coverage + n, sizeof eight);
        if (eight == 0)
            continue;
        // Each coverage in the four channels of its pixel; the halves of the
        // register hold pixels 0-3 and 4-7.
        __m256i a = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLow = _mm256_unpacklo_epi32(a, a);  // pixels 0, 1 and 4, 5
        const __m256i aHigh = _mm256_unpackhi_epi32(a, a); // pixels 2, 3 and 6, 7
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + n));
        const __m256i low =
            _mm256_add_epi16(div255Wide(_mm256_mullo_epi16(colours, aLow)),
                             div255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero),
                                                           _mm256_sub_epi16(full, aLow))));
        const __m256i high =
            _mm256_add_epi16(div255Wide(_mm256_mullo_epi16(colours, aHigh)),
                             div255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero),
                                                           _mm256_sub_epi16(full, aHigh))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + n), _mm256_packus_epi16(low, high));
    }
    n = layFours(row, coverage, n, count, colour);
    layOnes(row, coverage, n, count, colour);
}
#endif

// Lays `count` pixels of coverage over a row, several at a time where the
// processor allows; stretches without coverage are passed over.
void layRow(quint32* row, const std::uint8_t* coverage, int count, quint32 colour)
{
#if defined(HELP_WIDE_ROWS)
    if (__builtin_cpu_supports("avx2")) {
        layRowWide(row, coverage, count, colour);
        return;
    }
#endif
    int n = 0;
#if defined(__SSE2__)
    n = layFours(row, coverage, n, count, colour);
#endif
    layOnes(row, coverage, n, count, colour);
}

// A white glyph on black leaves its coverage in every channel.
std::uint8_t coverageOf(QRgb pixel)
{
    return static_cast<std::uint8_t>(qBlue(pixel));
}

QImage surfaceLike(const QImage& surface, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(surface.dotsPerMeterX());
    image.setDotsPerMeterY(surface.dotsPerMeterY());
    return image;
}

// Rows of many shades of blue, so that the check below meets many pixel
// values under the glyphs.
void fillWithShades(QImage& image)
{
    for (int row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(pixels, pixels + image.width(), qRgb(0, 0, (row * 37) % 256));
    }
}

} // namespace

std::optional<HelpLinePrint> HelpLinePrint::take(const QString& line, const QFont& font, int x,
                                                 const QImage& surface)
{
    const QFontMetrics metrics(font, &surface);
    const int ascent = metrics.ascent();
    QTextLayout layout(line, font, &surface);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (textLine.isValid())
        textLine.setLineWidth(1e6);
    layout.endLayout();
    if (!textLine.isValid() || textLine.textLength() != line.size() || layout.lineCount() != 1)
        return std::nullopt;
    const QList<QGlyphRun> runs = textLine.glyphRuns();
    // Glyphs from a second font would be drawn in an order of Qt's own.
    if (runs.size() > 1)
        return std::nullopt;

    // Rows are counted from the line's top, columns from the surface's left
    // edge. Each glyph gets a patch around its bounds.
    struct Glyph {
        quint32 index;
        qreal x;
        QRect patch;
    };
    std::vector<Glyph> glyphs;
    QRawFont rawFont;
    QRect reach;
    if (!runs.isEmpty()) {
        rawFont = runs.first().rawFont();
        const QList<quint32> indexes = runs.first().glyphIndexes();
        const QList<QPointF> positions = runs.first().positions();
        for (qsizetype g = 0; g < indexes.size(); ++g) {
            const QRectF bounds = rawFont.boundingRect(indexes.at(g));
            if (bounds.isEmpty())
                continue;
            const QRect patch = bounds.translated(x + positions.at(g).x(), ascent)
                                    .toAlignedRect()
                                    .adjusted(-2, -2, 2, 2);
            glyphs.push_back({indexes.at(g), positions.at(g).x(), patch});
            reach |= patch;
        }
    }
    if (reach.isEmpty())
        reach = QRect(0, 0, surface.width(), metrics.height());
    // Qt's own drawing is compared over more than the patches, so that ink
    // beyond them would show.
    const QRect area = reach.adjusted(-8, -8, 8, 8) &
                       QRect(0, reach.top() - 8, surface.width(), reach.height() + 16);
    if (area.isEmpty())
        return HelpLinePrint();

    // Each glyph alone, white on black, cut to its patch: its coverage of
    // every pixel there.
    std::vector<std::uint8_t> first(size_t(area.width()) * size_t(area.height()), 0);
    std::vector<Overlap> overlaps;
    {
        QImage capture = surfaceLike(surface, area.width(), area.height());
        capture.fill(Qt::black);
        QPainter painter(&capture);
        painter.translate(-area.topLeft());
        painter.setPen(Qt::white);
        for (const Glyph& glyph : glyphs) {
            const QRect inside = glyph.patch & area;
            if (inside.isEmpty())
                continue;
            QGlyphRun one;
            one.setRawFont(rawFont);
            one.setGlyphIndexes({glyph.index});
            one.setPositions({QPointF(glyph.x, 0)});
            painter.setClipRect(inside);
            painter.drawGlyphRun(QPointF(x, ascent), one);
            for (int row = inside.top(); row <= inside.bottom(); ++row) {
                auto* pixels =
                    reinterpret_cast<QRgb*>(capture.scanLine(row - area.top())) - area.left();
                const int offset = (row - area.top()) * area.width() - area.left();
                for (int column = inside.left(); column <= inside.right(); ++column) {
                    const std::uint8_t coverage = coverageOf(pixels[column]);
                    if (coverage == 0)
                        continue;
                    pixels[column] = qRgb(0, 0, 0);
                    std::uint8_t& firstCoverage = first[size_t(offset + column)];
                    if (firstCoverage == 0)
                        firstCoverage = coverage;
                    else
                        overlaps.push_back({offset + column, coverage});
                }
            }
        }
    }

    // Kept: the rows and columns the glyphs touch.
    int top = area.height(), bottom = -1, left = area.width(), right = -1;
    for (int row = 0; row < area.height(); ++row) {
        const std::uint8_t* coverage = first.data() + size_t(row) * size_t(area.width());
        for (int column = 0; column < area.width(); ++column) {
            if (coverage[column] != 0) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    HelpLinePrint print;
    if (bottom >= 0) {
        print.m_top = area.top() + top;
        print.m_left = area.left() + left;
        print.m_width = right - left + 1;
        print.m_rows = bottom - top + 1;
        print.m_coverage.resize(size_t(print.m_width) * size_t(print.m_rows));
        for (int row = 0; row < print.m_rows; ++row)
            std::memcpy(print.m_coverage.data() + size_t(row) * size_t(print.m_width),
                        first.data() + size_t(top + row) * size_t(area.width()) + left,
                        size_t(print.m_width));
        for (const Overlap& overlap : overlaps) {
            const int row = overlap.offset / area.width() - top;
            const int column = overlap.offset % area.width() - left;
            print.m_overlaps.push_back({row * print.m_width + column, overlap.coverage});
        }
    }

    // The print must give back what Qt draws, in a tint over many shades.
    const QRgb tint = qRgb(0x6D, 0x6D, 0xFF);
    QImage drawn = surfaceLike(surface, area.width(), area.height());
    fillWithShades(drawn);
    QImage laid = drawn.copy();
    {
        QPainter painter(&drawn);
        painter.translate(-area.topLeft());
        painter.setFont(font);
        painter.setPen(QColor(tint));
        painter.drawText(QPoint(x, ascent), line);
    }
    if (!print.layAt(laid, -area.left(), -area.top(), tint) || laid != drawn)
        return std::nullopt;
    return print;
}

bool HelpLinePrint::lay(QImage& surface, int y, QRgb colour) const
{
    return layAt(surface, 0, y, colour);
}

bool HelpLinePrint::layAt(QImage& surface, int x, int y, QRgb colour) const
{
    if (surface.format() != QImage::Format_RGB32)
        return false;
    if (m_rows == 0)
        return true;
    const int top = y + m_top;
    const int left = x + m_left;
    const int firstRow = std::max(0, -top);
    const int endRow = std::min(m_rows, surface.height() - top);
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(m_width, surface.width() - left);
    if (firstRow >= endRow || firstColumn >= endColumn)
        return true;
    colour |= 0xFF000000u;
    uchar* bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    const auto rowAt = [&](int row) {
        return reinterpret_cast<quint32*>(bits + stride * (top + row)) + left;
    };
    for (int row = firstRow; row < endRow; ++row)
        layRow(rowAt(row) + firstColumn,
               m_coverage.data() + size_t(row) * size_t(m_width) + firstColumn,
               endColumn - firstColumn, colour);
    for (const Overlap& overlap : m_overlaps) {
        const int row = overlap.offset / m_width;
        const int column = overlap.offset % m_width;
        if (row < firstRow || row >= endRow || column < firstColumn || column >= endColumn)
            continue;
        quint32& pixel = rowAt(row)[column];
        pixel = layPixel(pixel, colour, overlap.coverage);
    }
    return true;
}
