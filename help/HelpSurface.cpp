#include "HelpSurface.h"

#include <QPainter>

HelpSurface::HelpSurface(const QImage& frame, QWidget* parent) : QFrame(parent), m_frame(frame)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The frame covers the whole drawing area: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HelpSurface::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect(), m_frame);
}
