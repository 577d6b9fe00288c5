// Writes a picture's pixels into a C++ header, so that the program shows it
// straight from its own data, with nothing to decode: width, height, colour
// table and one byte per pixel, each row padded to four bytes.
// Usage: embed_pixels <picture> <header> <name>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: embed_pixels <picture> <header> <name>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QImage image(source);
    // The embedded pictures have a few dozen colours; one with more would
    // have to be dithered, and is refused rather than changed.
    if (image.format() != QImage::Format_Indexed8) {
        std::fprintf(stderr, "embed_pixels: %s is not a picture of at most 256 colours\n", argv[1]);
        return 1;
    }
    const QByteArray name(argv[3]);
    const int stride = (image.width() + 3) / 4 * 4;

    QByteArray text = "// Made from " + source.section(QLatin1Char('/'), -1).toUtf8() +
                      " when the program is built.\n#pragma once\n\n";
    text += "constexpr int " + name + "_width = " + QByteArray::number(image.width()) + ";\n";
    text += "constexpr int " + name + "_height = " + QByteArray::number(image.height()) + ";\n";
    text += "constexpr int " + name + "_stride = " + QByteArray::number(stride) + ";\n";
    text += "constexpr unsigned int " + name + "_colours[] = {";
    for (const QRgb colour : image.colorTable())
        text += "0x" + QByteArray::number(colour, 16).rightJustified(8, '0') + "u, ";
    text += "};\n";
    text += "alignas(4) constexpr unsigned char " + name + "_pixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        text += "\n";
        for (int x = 0; x < stride; ++x)
            text += QByteArray::number(x < image.width() ? row[x] : 0) + ",";
    }
    text += "\n};\n";

    QSaveFile header(QString::fromLocal8Bit(argv[2]));
    if (!header.open(QIODevice::WriteOnly) || header.write(text) != text.size() ||
        !header.commit()) {
        std::fprintf(stderr, "embed_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
