#pragma once

#include "Picture.h"

#include <QWidget>

// A picture control: shows its picture stretched to its whole size, with an
// optional single-line border, a tooltip and a click.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(Picture picture);
    const Picture& picture() const { return m_picture; }
    void setBorder(bool border);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF pictureArea() const;
    bool holdsPhotoAlone() const;
    // Scales a photo larger than the given size, in device pixels, down to it.
    void keepAtMost(const QSizeF& shown, qreal pixelRatio);

    Picture m_picture;
    bool m_border = false;
    bool m_pressed = false;
    // A photo was let go since the last painting: its memory is handed back
    // after the next one.
    bool m_letGo = false;
};
