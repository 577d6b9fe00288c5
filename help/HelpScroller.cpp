#include "HelpScroller.h"

#include "HelpRules.h"
#include "Twips.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{

// A step that fails is skipped and the tick goes on with the next one.
template <typename Step> void guarded(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

HelpScroller::HelpScroller(HelpDrawing drawing)
    : m_drawing(drawing), m_font(helpFont()), m_backBuffer(makeHelpSurface()),
      m_buffer(makeHelpSurface()), m_shown(makeHelpSurface()), m_verschuiving(helpAreaHeight)
{
    m_lineHeight = QFontMetrics(m_font, &m_buffer).height();
}

void HelpScroller::clearBuffer()
{
    m_buffer.fill(Qt::black);
}

void HelpScroller::setLines(QStringList lines)
{
    m_lines = std::move(lines);
    m_widths.clear();
    m_texts.clear();
    m_prints.clear();
    if (m_drawing == HelpDrawing::EveryLine)
        return;
    const QFontMetrics metrics(m_font, &m_buffer);
    m_widths.reserve(m_lines.size());
    m_texts.reserve(m_lines.size());
    for (const QString& line : std::as_const(m_lines)) {
        m_widths.append(metrics.horizontalAdvance(line));
        // For a line that has no print: laid out once, when first drawn, and
        // kept for the whole pass.
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        m_texts.append(text);
    }
}

void HelpScroller::resetShift()
{
    m_verschuiving = helpAreaHeight;
}

void HelpScroller::drawBackground()
{
    // The back buffer measures in twips, as the gradient's bands are laid out
    // in them.
    TekenAchtergrond(m_backBuffer, twipsPerPixel);
}

void HelpScroller::tick(const std::function<void()>& restart, const std::function<void()>& shown)
{
    guarded([&] { copyWholeSurface(m_backBuffer, m_buffer); });
    drawLines(restart);
    guarded([&] {
        copyWholeSurface(m_buffer, m_shown);
        if (shown)
            shown();
    });
    guarded([&] { --m_verschuiving; });
}

int HelpScroller::widthOf(int index, const QFontMetrics& metrics) const
{
    if (m_drawing != HelpDrawing::EveryLine)
        return index < m_widths.size() ? m_widths.at(index) : 0;
    return index < m_lines.size() ? metrics.horizontalAdvance(m_lines.at(index)) : 0;
}

bool HelpScroller::layPrint(int index, int x, int y, const QColor& colour)
{
    auto found = m_prints.find(index);
    if (found == m_prints.end() || found->second.x != x) {
        Print taken{x, HelpLinePrint::take(m_lines.at(index), m_font, x, m_buffer)};
        found = m_prints.insert_or_assign(index, std::move(taken)).first;
    }
    return found->second.print && found->second.print->lay(m_buffer, y, colour.rgb());
}

void HelpScroller::forgetPrintsOutside(int first, int last)
{
    m_prints.erase(m_prints.begin(), m_prints.lower_bound(first));
    m_prints.erase(m_prints.upper_bound(last), m_prints.end());
}

void HelpScroller::drawLines(const std::function<void()>& restart)
{
    // Begun only for a line drawn as text.
    QPainter painter;
    const auto paint = [&]() -> QPainter& {
        if (!painter.isActive()) {
            painter.begin(&m_buffer);
            painter.setFont(m_font);
        }
        return painter;
    };
    const QFontMetrics metrics(m_font, &m_buffer);
    const int ascent = metrics.ascent();
    // Glyphs may reach a little beyond the line's own box; a whole line height
    // to spare on either side keeps every visible pixel.
    const int margin = m_lineHeight;

    const int count = lineCount();
    int y = 0;
    int x = 0;
    QColor colour;
    const auto stepsOfLine = [&](int i) {
        guarded([&] { y = helpLineTop(i, m_verschuiving); });
        guarded([&] { x = helpLineLeft(widthOf(i - 1, metrics)); });
        guarded([&] { colour = Qt::white; });
        guarded([&] {
            colour = helpLineColour(y);
            if (helpRestartDue(y, i, count) && restart) {
                // The restart clears the buffer this painter draws on.
                if (painter.isActive())
                    painter.end();
                restart();
            }
        });
        guarded([&] {
            if (i > lineCount())
                return;
            const QString& line = m_lines.at(i - 1);
            if (line.isEmpty())
                return;
            if (m_drawing != HelpDrawing::EveryLine &&
                (y >= helpAreaHeight + margin || y + m_lineHeight + margin <= 0))
                return;
            if (m_drawing == HelpDrawing::VisibleLinesOnly) {
                // The print writes straight into the buffer: no painter is
                // left open on it meanwhile.
                if (painter.isActive())
                    painter.end();
                if (layPrint(i - 1, x, y, colour))
                    return;
            }
            paint().setPen(colour);
            if (m_drawing != HelpDrawing::EveryLine && i - 1 < m_texts.size())
                paint().drawStaticText(QPoint(x, y), m_texts.at(i - 1));
            else
                paint().drawText(QPoint(x, y + ascent), line);
        });
    };

    if (m_drawing == HelpDrawing::EveryLine) {
        for (int i = 1; i <= count; ++i)
            stepsOfLine(i);
        return;
    }
    // Only the lines near the drawing area can leave a mark, and only the last
    // line can end the pass; every other line is passed over. The bounds are
    // generous: the steps themselves leave out what lies wholly outside.
    const int spacing = helpLineTop(1, 0);
    const int first = std::max(1, (-(m_lineHeight + margin) - m_verschuiving) / spacing - 1);
    const int last = std::min(count, (helpAreaHeight + margin - m_verschuiving) / spacing + 1);
    for (int i = first; i <= last; ++i)
        stepsOfLine(i);
    if (count > 0 && (count < first || count > last))
        stepsOfLine(count);
    guarded([&] { forgetPrintsOutside(first - 1, last - 1); });
}
