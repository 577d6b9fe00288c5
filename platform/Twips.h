#pragma once

#include <QRect>

class QWidget;

// Places and sizes in the screens' tables are in twips: 15 to a logical
// pixel. Qt scales logical pixels for high-density screens.
constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    // Round half away from zero, as the tables' values are whole pixels
    // almost everywhere.
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

constexpr QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                 pixelsFromTwips(height));
}

void placeInTwips(QWidget& widget, int left, int top, int width, int height);
void resizeInTwips(QWidget& widget, int width, int height);
