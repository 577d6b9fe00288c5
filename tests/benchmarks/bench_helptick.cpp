// One tick of the help window, timed against the two whole-surface copies
// that every tick makes anyway (the gradient into the buffer, the frame out to
// the shown surface). The aim is a tick of at most six times the copies alone,
// with the shipped help text and with 3000 lines.
//
// The text rises as in the window, a pixel a tick, so every sample pays for
// the lines that come into view on the way. A sample is a run of 18 ticks, the
// distance between two lines; runs of the copies alone are timed in turn with
// them, so that both meet the same state of the machine, and the ratio is the
// median of the ratios of neighbouring runs.
//
// Beside the quick way, the same visible lines drawn as text by QPainter: the
// hand-written laying of the prints is kept only while QPainter costs more
// than twice as much.

#include "HelpRules.h"
#include "HelpScroller.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int ticksPerRun = 18;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

template <typename Work> double microsecondsPerStep(Work&& work)
{
    const auto start = Clock::now();
    for (int step = 0; step < ticksPerRun; ++step)
        work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ticksPerRun;
}

struct Figures {
    double tick;
    double copies;
    double ratio;
};

// `from` is the shift at which the timing starts; the text then rises a pixel
// a tick. When its last line has left the top, the pass starts again from
// the bottom, as in the window, with the lines set anew.
Figures measure(const QStringList& lines, HelpDrawing drawing, int from, int runs)
{
    HelpScroller scroller(drawing);
    const auto startPass = [&](int shift) {
        scroller.clearBuffer();
        scroller.setLines(lines);
        scroller.drawBackground();
        scroller.setVerschuiving(shift);
    };
    const int passEnd = -helpLineTop(int(lines.size()), 0) - 30;
    const auto tick = [&] {
        if (scroller.verschuiving() < passEnd)
            startPass(helpAreaHeight);
        scroller.tick({});
    };
    startPass(from);
    microsecondsPerStep(tick); // fonts and caches warm, as in a window that runs
    startPass(from);

    QImage back = makeHelpSurface();
    TekenAchtergrond(back, 15);
    QImage buffer = makeHelpSurface();
    QImage shown = makeHelpSurface();
    const auto copies = [&] {
        copyWholeSurface(back, buffer);
        copyWholeSurface(buffer, shown);
    };
    microsecondsPerStep(copies);

    std::vector<double> ticks, copyTimes, ratios;
    for (int run = 0; run < runs; ++run) {
        ticks.push_back(microsecondsPerStep(tick));
        copyTimes.push_back(microsecondsPerStep(copies));
        ratios.push_back(ticks.back() / copyTimes.back());
    }
    return {median(ticks), median(copyTimes), median(ratios)};
}

// The quick way is held to the aim; the others are there to compare.
void report(const char* text, const char* way, const Figures& figures,
            const std::string& comparison = {})
{
    std::printf("%-22s %-26s tick %9.1f us   two copies %6.1f us   ratio %7.2f   %s\n", text, way,
                figures.tick, figures.copies, figures.ratio,
                !comparison.empty()    ? comparison.c_str()
                : figures.ratio <= 6.0 ? "within 6x"
                                       : "ABOVE 6x");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Under callgrind, where every instruction is counted: `--runs N` for
    // fewer runs, `--no-every-line` to leave out the slow plain rows.
    int runs = 160;
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs"));
        at >= 0 && at + 1 < arguments.size())
        runs = std::max(1, arguments.at(at + 1).toInt());
    const bool everyLine = !arguments.contains(QStringLiteral("--no-every-line"));
    const std::optional<QStringList> shipped =
        readHelpFile(QStringLiteral(ONTHOUDTAL_SHIPPED_HELP));
    if (!shipped || shipped->isEmpty()) {
        std::fprintf(stderr, "the shipped help text cannot be read\n");
        return 1;
    }
    QStringList full;
    while (full.size() < maxHelpLines)
        full.append(shipped->at(full.size() % shipped->size()));

    // The shipped text from the bottom, through whole passes; 3000 lines
    // from the middle, where they fill the drawing area.
    const int middle = -helpLineTop(maxHelpLines / 2, 0);
    std::printf("Help tick, medians of runs of %d ticks (%d lines shipped)\n", ticksPerRun,
                int(shipped->size()));
    const Figures shippedPrints =
        measure(*shipped, HelpDrawing::VisibleLinesOnly, helpAreaHeight, runs);
    report("shipped help text", "visible lines, prints", shippedPrints);
    const Figures fullPrints = measure(full, HelpDrawing::VisibleLinesOnly, middle, runs);
    report("3000 lines", "visible lines, prints", fullPrints);
    report("empty help file", "gradient alone",
           measure({}, HelpDrawing::VisibleLinesOnly, helpAreaHeight, runs));
    const auto asText = [](const Figures& text, const Figures& prints) {
        char note[64];
        std::snprintf(note, sizeof note, "(QPainter: %.1fx the prints' tick)",
                      text.tick / prints.tick);
        return std::string(note);
    };
    const Figures shippedText =
        measure(*shipped, HelpDrawing::VisibleLinesAsText, helpAreaHeight, runs);
    report("shipped help text", "visible lines, QPainter", shippedText,
           asText(shippedText, shippedPrints));
    const Figures fullText = measure(full, HelpDrawing::VisibleLinesAsText, middle, runs);
    report("3000 lines", "visible lines, QPainter", fullText, asText(fullText, fullPrints));
    if (!everyLine)
        return 0;
    report("shipped help text", "every line as text",
           measure(*shipped, HelpDrawing::EveryLine, helpAreaHeight, std::max(1, runs / 16)),
           "(plain way, for comparison)");
    report("3000 lines", "every line as text", measure(full, HelpDrawing::EveryLine, middle, 1),
           "(plain way, for comparison)");
    return 0;
}
