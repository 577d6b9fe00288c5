// One tick of the help window, timed against the two whole-surface copies
// that every tick makes anyway (the gradient into the buffer, the frame out to
// the shown surface). Prints medians; the aim is a tick of at most six times
// the copies alone, with the shipped text and with 3000 lines.

#include "HelpRules.h"
#include "HelpScroller.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double medianMicroseconds(int runs, const std::function<void(int)>& work)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work(run);
        const auto end = Clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

struct Figures {
    double tick;
    double copies;
};

// Ticks with the text on the surface: the origin is set back every 200 ticks
// so that the lines keep passing through the drawing area.
Figures measure(const QStringList& lines, HelpDrawing drawing, int runs)
{
    HelpScroller scroller(drawing);
    scroller.clearBuffer();
    scroller.setLines(lines);
    scroller.drawBackground();
    const int firstShift = lines.size() > 100 ? -18 * int(lines.size()) / 2 : 100;
    const auto tick = [&](int run) {
        scroller.setVerschuiving(firstShift - run % 200);
        scroller.tick({});
    };
    for (int run = 0; run < std::min(runs, 20); ++run)
        tick(run);

    QImage back = makeHelpSurface();
    TekenAchtergrond(back, 15);
    QImage buffer = makeHelpSurface();
    QImage shown = makeHelpSurface();
    const auto copies = [&](int) {
        copyWholeSurface(back, buffer);
        copyWholeSurface(buffer, shown);
    };
    for (int run = 0; run < 20; ++run)
        copies(run);

    // Interleaved in blocks, so that both see the same state of the machine.
    Figures figures{0, 0};
    std::vector<double> ticks, copyTimes;
    for (int block = 0; block < 5; ++block) {
        ticks.push_back(medianMicroseconds(runs / 5, tick));
        copyTimes.push_back(medianMicroseconds(200, copies));
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(copyTimes.begin(), copyTimes.end());
    figures.tick = ticks.at(ticks.size() / 2);
    figures.copies = copyTimes.at(copyTimes.size() / 2);
    return figures;
}

void report(const char* text, const char* way, const Figures& figures, bool heldToTheBar)
{
    const double ratio = figures.tick / figures.copies;
    std::printf("%-22s %-26s tick %9.1f us   two copies %6.1f us   ratio %7.2f   %s\n", text, way,
                figures.tick, figures.copies, ratio,
                !heldToTheBar  ? "(plain way, for comparison)"
                : ratio <= 6.0 ? "within 6x"
                               : "ABOVE 6x");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<QStringList> shipped =
        readHelpFile(QStringLiteral(ONTHOUDTAL_SHIPPED_HELP));
    if (!shipped || shipped->isEmpty()) {
        std::fprintf(stderr, "the shipped help text cannot be read\n");
        return 1;
    }
    QStringList full;
    while (full.size() < maxHelpLines)
        full.append(shipped->at(full.size() % shipped->size()));

    std::printf("Help tick, medians over 5 blocks (%d lines shipped)\n", int(shipped->size()));
    report("shipped help text", "visible lines, widths once",
           measure(*shipped, HelpDrawing::VisibleLinesOnly, 500), true);
    report("3000 lines", "visible lines, widths once",
           measure(full, HelpDrawing::VisibleLinesOnly, 500), true);
    report("empty help file", "gradient alone", measure({}, HelpDrawing::VisibleLinesOnly, 500),
           true);
    report("shipped help text", "every line, every tick",
           measure(*shipped, HelpDrawing::EveryLine, 100), false);
    report("3000 lines", "every line, every tick", measure(full, HelpDrawing::EveryLine, 15),
           false);
    return 0;
}
