/*
 * A picture holds either pixels or recorded drawing commands, and m_isVector, set only by the
 * vector constructor, tells the methods which to use.
 */
#include "Picture.h"

#include <QPainter>

Picture::Picture(QImage raster) : m_raster(std::move(raster)) {}

Picture::Picture(QPicture vector, QRectF frame)
    : m_vector(std::move(vector)), m_frame(frame), m_isVector(true)
{
}

bool Picture::isNull() const
{
    return m_isVector ? (m_frame.isEmpty() || m_vector.isNull()) : m_raster.isNull();
}

QSizeF Picture::naturalSize() const
{
    return m_isVector ? m_frame.size() : QSizeF(m_raster.size());
}

void Picture::draw(QPainter& painter, const QRectF& target) const
{
    // A vector picture with an empty frame counts as null, so the scaling below never divides by
    // zero.
    if (isNull() || target.isEmpty())
        return;
    if (!m_isVector) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_raster);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Applied to the drawing last call first: the frame's corner moves to the origin, a frame 200
    // wide shrinks by 0.5 for a target 100 wide, then it moves into place.
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_frame.width(), target.height() / m_frame.height());
    painter.translate(-m_frame.topLeft());
    painter.setClipRect(m_frame, Qt::IntersectClip);
    painter.drawPicture(0, 0, m_vector);
    painter.restore();
}
