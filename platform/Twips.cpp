/*
 * Sets a widget's geometry or size from twips, rounding each value separately: 100 twips become 7
 * pixels.
 */
#include "Twips.h"

#include <QWidget>

void placeInTwips(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(rectFromTwips(left, top, width, height));
}

void resizeInTwips(QWidget& widget, int width, int height)
{
    widget.resize(pixelsFromTwips(width), pixelsFromTwips(height));
}
