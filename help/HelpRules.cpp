#include "HelpRules.h"

#include "DataFile.h"
#include "Looks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

QString helpWindowTitle(const QString& programTitle)
{
    return QStringLiteral("  UITLEG  bij  ") + programTitle + QLatin1Char('.');
}

QString fromWindows1252(const QByteArray& bytes)
{
    // 0x80 to 0x9F differ from Latin-1; the five unassigned bytes keep their
    // own code points, as Windows itself maps them.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

namespace
{

// Cuts bytes into lines as they come: splitting stops once the table is full,
// and a line keeps no more than its cut.
class LineSplitter
{
public:
    // Returns false once maxHelpLines lines are complete.
    bool feed(const char* data, qsizetype size)
    {
        for (qsizetype n = 0; n < size; ++n) {
            const char c = data[n];
            if (m_afterCarriageReturn) {
                m_afterCarriageReturn = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r') {
                m_lines.append(fromWindows1252(m_current));
                m_current.clear();
                m_afterCarriageReturn = true;
                if (m_lines.size() >= maxHelpLines)
                    return false;
                continue;
            }
            if (m_current.size() < maxHelpLineLength)
                m_current.append(c);
        }
        return true;
    }

    QStringList finish()
    {
        // A line end at the very end of the file opens no further line.
        if (!m_current.isEmpty() && m_lines.size() < maxHelpLines)
            m_lines.append(fromWindows1252(m_current));
        m_current.clear();
        return std::move(m_lines);
    }

private:
    QStringList m_lines;
    QByteArray m_current;
    bool m_afterCarriageReturn = false;
};

} // namespace

QStringList splitHelpLines(const QByteArray& bytes)
{
    LineSplitter splitter;
    splitter.feed(bytes.constData(), bytes.size());
    return splitter.finish();
}

std::optional<QStringList> readHelpFile(const QString& path)
{
    const std::optional<QByteArray> bytes =
        readDataFile(path, maxHelpFileBytes, Overlong::ReadStart);
    if (!bytes)
        return std::nullopt;
    return splitHelpLines(*bytes);
}

QFont helpFont()
{
    return arial(12, FontStyle::Bold);
}

QColor helpLineColour(int y)
{
    if (y >= 245)
        return rgb(0xFFFFFF);
    if (y > 30) {
        // A half goes to the even neighbour, as every conversion here does.
        const long k = std::min(255L, std::lrint(255.0 * y / 235.0));
        return QColor(static_cast<int>(k), static_cast<int>(k), 255);
    }
    return rgb(0x000000);
}

int helpLineLeft(int lineWidth)
{
    return static_cast<int>(std::lrint((helpAreaWidth - lineWidth) / 2.0));
}

namespace
{

// Units to whole pixels, a half to the even neighbour.
int toPixels(int units, int unitsPerPixel)
{
    return static_cast<int>(std::lrint(static_cast<double>(units) / unitsPerPixel));
}

} // namespace

void TekenAchtergrond(QImage& surface, int unitsPerPixel)
{
    const int w = surface.width() * unitsPerPixel;
    const int h = surface.height() * unitsPerPixel;
    if (w <= 0 || h <= 0 || unitsPerPixel <= 0)
        return;
    if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
    float intensity = 255.0f;
    const auto step = static_cast<float>(-1275.0 / h);
    for (int y = 0; y <= h; y += 5) {
        const int blue = std::clamp(static_cast<int>(std::lrint(intensity)), 0, 255);
        const QRgb colour = qRgb(0, 0, blue);
        // The band's corners (-1, y - 1) and (w, y + 5) are both inside it.
        const int firstRow = std::max(0, toPixels(y - 1, unitsPerPixel));
        const int lastRow = std::min(surface.height() - 1, toPixels(y + 5, unitsPerPixel));
        for (int row = firstRow; row <= lastRow; ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(surface.scanLine(row));
            std::fill(pixels, pixels + surface.width(), colour);
        }
        intensity += step;
    }
}

QImage makeHelpSurface()
{
    QImage surface(helpAreaWidth, helpAreaHeight, QImage::Format_RGB32);
    // 96 dots per inch, so that 12 points are 16 pixels on every screen.
    surface.setDotsPerMeterX(3780);
    surface.setDotsPerMeterY(3780);
    surface.fill(Qt::black);
    return surface;
}

void copyWholeSurface(const QImage& from, QImage& to)
{
    if (to.size() != from.size() || to.format() != from.format() ||
        to.bytesPerLine() != from.bytesPerLine()) {
        to = from.copy();
        return;
    }
    std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
}
