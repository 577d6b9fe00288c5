#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Places in the screens' tables: left, top, width and height in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// A transparent label; an opaque one where a background colour is given.
// An auto-sizing label keeps its top-left corner and fits its text.
struct LabelLook {
    QColor text;
    QFont font;
    QColor background = QColor(); // invalid: transparent
    bool autoSize = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
};
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, TwipsRect place,
                  const LabelLook& look);
// Sets a label's text, fitting an auto-sizing label to it.
void setLabelText(QLabel& label, const QString& text);

// Lets Enter (and the keypad's Enter) press a command button that has the
// focus, as the Return key does on every screen of the platform the game
// comes from; Qt does so by itself only inside dialogs.
void pressOnEnter(QPushButton& button);

// A push button that Enter presses; a valid colour gives it that face colour.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        TwipsRect place, const QFont& font, const QColor& face = QColor());
