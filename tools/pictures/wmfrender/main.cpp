// wmfrender <file.wmf> <out.png> <width> <height>
// Draws a metafile the way the program's picture control does: stretched
// over the whole rectangle, on white.
#include "WmfReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

// Reads the metafile into a Picture, paints it over a white image of the requested size and saves
// that, printing the picture's natural size; wrong usage exits with 2, a failed read or save with
// 1.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: wmfrender <file.wmf> <out.png> <width> <height>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const Picture picture = readWindowsMetafile(file.readAll());
    if (picture.isNull()) {
        std::fprintf(stderr, "%s gives no picture\n", argv[1]);
        return 1;
    }
    QImage image(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt(),
                 QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so without this fill the areas the picture leaves
    // unpainted would hold random colours.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRectF(image.rect()));
    // Painting must be finished before the image is saved.
    painter.end();
    std::printf("frame %g x %g\n", picture.naturalSize().width(), picture.naturalSize().height());
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
