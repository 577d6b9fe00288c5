#pragma once

#include <QImage>
#include <QPicture>
#include <QRectF>

class QPainter;

// A picture as loaded from a file: pixels (JPEG, GIF, BMP, ICO) or drawing
// commands (Windows Metafile), drawn stretched to whatever rectangle it is
// shown in. A null picture draws nothing.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage raster);
    Picture(QPicture vector, QRectF frame);

    bool isNull() const;
    bool isVector() const { return m_isVector; }
    // The picture's own size: pixels, or the metafile's frame in its units.
    QSizeF naturalSize() const;
    const QImage& raster() const { return m_raster; }

    void draw(QPainter& painter, const QRectF& target) const;

private:
    QImage m_raster;
    QPicture m_vector;
    QRectF m_frame;
    bool m_isVector = false;
};
