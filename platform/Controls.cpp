/*
 * Builds the labels and buttons of the screens, placed in twips and named for lookup and for
 * screen readers. makeLabel stores the auto-size choice as a property on the label, where
 * setLabelText finds it again at every later change of text.
 */
#include "Controls.h"

#include "Looks.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, TwipsRect place,
                  const LabelLook& look)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setFont(look.font);
    setTextColour(*label, look.text);
    if (look.background.isValid())
        setBackground(*label, look.background);
    label->setAlignment(look.alignment);
    label->setWordWrap(look.wordWrap);
    label->setProperty("autoSize", look.autoSize);
    placeInTwips(*label, place.left, place.top, place.width, place.height);
    // Comes last: the size hint depends on the font, word wrap and property set above, and an
    // auto-sizing label replaces the width and height just placed.
    setLabelText(*label, text);
    return label;
}

void setLabelText(QLabel& label, const QString& text)
{
    label.setText(text);
    label.setAccessibleName(text);
    if (label.property("autoSize").toBool())
        label.resize(label.sizeHint());
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        TwipsRect place, const QFont& font, const QColor& face)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // "&Ja" is read out as "Ja"; every ampersand goes, a doubled one included.
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setFont(font);
    if (face.isValid())
        setButtonColour(*button, face);
    placeInTwips(*button, place.left, place.top, place.width, place.height);
    pressOnEnter(*button);
    return button;
}

void pressOnEnter(QPushButton& button)
{
    button.setAutoDefault(true);
}
