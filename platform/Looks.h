#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Colours of the screens' tables, written as RGB hexadecimal triples.
inline QColor rgb(unsigned hex)
{
    return QColor::fromRgb(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                           static_cast<int>(hex & 0xFF));
}

enum class FontStyle { Plain = 0, Bold = 1, Underline = 2, BoldUnderline = 3 };

// "Arial" and "Courier New" resolve through fontconfig to their
// metric-compatible free fonts.
QFont fontOf(const QString& family, double points, FontStyle style = FontStyle::Plain);
inline QFont arial(double points, FontStyle style = FontStyle::Plain)
{
    return fontOf(QStringLiteral("Arial"), points, style);
}

// Paints the widget's own background in the colour (an opaque control).
void setBackground(QWidget& widget, const QColor& colour);
// The colour of the widget's text (labels, option buttons, frame captions).
void setTextColour(QWidget& widget, const QColor& colour);
// Back to the desktop's own text colours, whatever the parent has set.
void useSystemTextColour(QWidget& widget);
// The face colour of a button that shows its background colour.
void setButtonColour(QWidget& widget, const QColor& colour);
