// What a metafile costs before and while the game shows it: the walk over its
// records that decides whether libwmf may see it, libwmf's own reading and
// playing, and one drawing of the result at 400 x 400, as the picture control
// repeats at every paint. A file of 150,000 saved states (900 KB) held the
// game for minutes in libwmf's clean-up, and one of seven polygons of 32,000
// points (896 KB) for seconds at every paint; both must now be refused in the
// time of one walk, and what is let through drawn in a fraction of a second.

#include "MetafileFixture.h"
#include "MetafileRecords.h"
#include "WmfReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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
    Picture picture;
    const double read = medianMilliseconds(runs, [&] { picture = readWindowsMetafile(file); });
    const double walk = medianMilliseconds(runs, [&] { countMetafileRecords(file); });
    QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
    const double draw = medianMilliseconds(runs, [&] {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        picture.draw(painter, QRectF(canvas.rect()));
    });
    std::printf("%-34s %7.1f KB   read %8.2f ms   walk alone %6.3f ms   ", what,
                file.size() / 1024.0, read, walk);
    if (picture.isNull())
        std::printf("refused\n");
    else
        std::printf("drawn in %8.2f ms\n", draw);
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
    report("a round polygon of 512 points", metafile::file(metafile::roundPolygon(512)), 3);
    report("a round polygon of 5,000 points", metafile::file(metafile::roundPolygon(5000)), 3);
    report("a zigzag of 200 points", metafile::file(metafile::zigzagPolygon(200)), 3);
    report("7 zigzags of 32,000 points", metafile::file(metafile::zigzagPolygon(32000).repeated(7)),
           1);
    return 0;
}
