#pragma once

#include <QFrame>
#include <QImage>

// The visible surface of the help window: a sunken 2-pixel border around a
// drawing area that shows the last frame handed to it.
class HelpSurface : public QFrame
{
    Q_OBJECT
public:
    // The frame lives elsewhere and outlives this control.
    explicit HelpSurface(const QImage& frame, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_frame;
};
