// What a metafile costs before the game shows it: the walk over its records
// that decides whether libwmf may see it, and libwmf's own reading and playing
// at the most saved states the walk lets through. A file of 150,000 saved
// states (900 KB) held the game for minutes in libwmf's clean-up; it must now
// be refused in the time of one walk.

#include "MetafileFixture.h"
#include "MetafileRecords.h"
#include "WmfReader.h"

#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

template <typename Work> double medianMilliseconds(int runs, Work&& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, const QByteArray& file, int runs)
{
    bool drawn = false;
    const double read =
        medianMilliseconds(runs, [&] { drawn = !readWindowsMetafile(file).isNull(); });
    const double walk = medianMilliseconds(runs, [&] { countMetafileRecords(file); });
    std::printf("%-34s %8.1f KB   read %9.2f ms   walk alone %7.3f ms   %s\n", what,
                file.size() / 1024.0, read, walk, drawn ? "drawn" : "refused");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QFile shipped(QStringLiteral(ONTHOUDTAL_SHIPPED_METAFILE));
    if (!shipped.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the shipped metafile cannot be read\n");
        return 1;
    }
    // libwmf loads its fonts on the first reading; that is not a file's cost.
    readWindowsMetafile(metafile::savingStates(0));

    std::printf("Metafile reading, medians\n");
    report("the shipped bird", shipped.readAll(), 9);
    report("a rectangle, no saved states", metafile::savingStates(0), 9);
    report("256 saved states open", metafile::savingStates(256), 9);
    report("4096 saved and restored", metafile::savingStates(0, 4096), 9);
    report("257 saved states open", metafile::savingStates(257), 9);
    report("150,000 saved states open", metafile::savingStates(150000), 9);
    return 0;
}
