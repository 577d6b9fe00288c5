#include "EmbeddedPictures.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

#include <iterator>

// The intro's own pictures, read without any image plugin.
#include "intro.xpm"
#include "veloma_pixels.h"

namespace
{

QImage embedded(const char* name)
{
    return QImage(QStringLiteral(":/beeld/") + QLatin1String(name));
}

// A cursor file keeps its hot spot in the directory entry where an icon file
// keeps planes and bit count; Qt's reader drops it, so it is read here.
QPoint cursorHotSpot(const QString& path, QPoint fallback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback;
    const QByteArray head = file.read(14);
    if (head.size() < 14 || qFromLittleEndian<quint16>(head.constData() + 2) != 2)
        return fallback;
    return QPoint(qFromLittleEndian<quint16>(head.constData() + 10),
                  qFromLittleEndian<quint16>(head.constData() + 12));
}

} // namespace

namespace EmbeddedPictures
{

QImage logo()
{
    // Shown straight from the program's own data (it is never written to):
    // parsing the XPM would keep the first window waiting a millisecond.
    QImage image(veloma_pixels, veloma_width, veloma_height, veloma_stride,
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(std::begin(veloma_colours), std::end(veloma_colours)));
    return image;
}

QIcon introIcon()
{
    return QIcon(QPixmap::fromImage(QImage(intro_xpm)));
}

QImage infoIcon()
{
    return embedded("info.gif");
}
QImage musicIcon()
{
    return embedded("muziek.gif");
}
QImage tuneIcon()
{
    return embedded("muziek2.gif");
}
QImage helpIcon()
{
    return embedded("help.gif");
}
QImage settingsIcon()
{
    return embedded("instellen.gif");
}
QImage closeIcon()
{
    return embedded("sluiten.gif");
}

QImage rightSign()
{
    return embedded("goed.bmp");
}
QImage wrongSign()
{
    return embedded("fout.bmp");
}

QCursor handCursor()
{
    const QString path = QStringLiteral(":/beeld/hand.cur");
    const QImage hand(path, "ico");
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    const QPoint hotSpot = cursorHotSpot(path, QPoint(13, 5));
    return QCursor(QPixmap::fromImage(hand), hotSpot.x(), hotSpot.y());
}

} // namespace EmbeddedPictures
