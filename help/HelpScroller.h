#pragma once

#include "HelpLinePrint.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QStaticText>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

// How a tick draws the lines. All give the same frame: the quick way measures
// the widths once per pass, leaves out lines that lie wholly outside the
// drawing area and lays each line from a print taken when it comes near; the
// second draws those same lines as text with QPainter, the yardstick the
// prints are measured against; the plain way measures and draws every line as
// text at every tick.
enum class HelpDrawing { VisibleLinesOnly, VisibleLinesAsText, EveryLine };

// The three surfaces of the help window and the text that rises over them:
// the back buffer holds the gradient, every frame is composed in the buffer,
// and the shown surface receives each finished frame in one copy, so a
// half-drawn frame is never seen.
class HelpScroller
{
public:
    explicit HelpScroller(HelpDrawing drawing = HelpDrawing::VisibleLinesOnly);

    // The parts of the window's load steps that concern the surfaces.
    void clearBuffer();
    void setLines(QStringList lines);
    void resetShift();
    void drawBackground();

    // One tick: the gradient copied into the buffer, every line placed and
    // drawn in its colour, the frame copied to the shown surface, the text
    // raised by a pixel. `restart` runs when the last line has left the top;
    // `shown` runs right after the frame has reached the shown surface. Each
    // step is guarded on its own: one that fails is skipped.
    void tick(const std::function<void()>& restart, const std::function<void()>& shown = {});

    const QImage& shownFrame() const { return m_shown; }
    const QImage& buffer() const { return m_buffer; }
    const QImage& backBuffer() const { return m_backBuffer; }
    const QStringList& lines() const { return m_lines; }
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    int verschuiving() const { return m_verschuiving; }
    void setVerschuiving(int verschuiving) { m_verschuiving = verschuiving; }

private:
    void drawLines(const std::function<void()>& restart);
    int widthOf(int index, const QFontMetrics& metrics) const;
    // Lays line `index` (from 0) from its print, taking the print first when
    // the line has none yet. False when the line is to be drawn as text.
    bool layPrint(int index, int x, int y, const QColor& colour);
    void forgetPrintsOutside(int first, int last);

    HelpDrawing m_drawing;
    QFont m_font;
    QImage m_backBuffer;
    QImage m_buffer;
    QImage m_shown;
    QStringList m_lines;
    QList<int> m_widths; // measured once per pass
    QList<QStaticText> m_texts;
    // The prints of the lines near the drawing area, by line index (from 0),
    // each with the left edge it was taken at; nothing where a line is drawn
    // as text.
    struct Print {
        int x;
        std::optional<HelpLinePrint> print;
    };
    std::map<int, Print> m_prints;
    int m_lineHeight = 0;
    int m_verschuiving = 0;
};
