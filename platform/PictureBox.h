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
    void keepAtShownSize(const QSizeF& shown);

    Picture m_picture;
    bool m_border = false;
    bool m_pressed = false;
};
