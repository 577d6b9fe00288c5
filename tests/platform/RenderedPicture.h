#pragma once

#include "Picture.h"

#include <QImage>
#include <QPainter>

// A picture drawn stretched over a transparent canvas of the given size, as
// a picture control would show it.
inline QImage renderedPicture(const Picture& picture, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return canvas;
}
