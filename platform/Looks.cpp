#include "Looks.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace
{

// A frame's caption begins this far in from the frame's left edge, and the
// frame's line runs through the caption's middle, broken where the caption
// stands: a frame as the screens were laid out with it, its caption clear of
// the edge.
constexpr int captionInset = 8;
constexpr int captionGap = 2;

// The desktop style, except that a coloured button's face and a coloured
// frame's inside are painted flat in their palette colour. Styles such as
// Fusion paint a button face as a gradient and lay a tinted panel inside a
// frame, so neither would show the colour the screen asks for.
class FlatColourStyle final : public QProxyStyle
{
public:
    explicit FlatColourStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand) {
            const bool sunken = option->state & (State_Sunken | State_On);
            const QBrush face = option->palette.brush(QPalette::Button);
            qDrawWinButton(painter, option->rect, option->palette, sunken, &face);
            if (option->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*option);
                focus.rect = option->rect.adjusted(4, 4, -4, -4);
                focus.backgroundColor = face.color();
                QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        if (element == PE_FrameGroupBox) {
            // An etched line around the frame; the inside keeps the frame's
            // own background.
            qDrawShadeRect(painter, option->rect, option->palette, true, 1, 0);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control == CC_GroupBox && frame != nullptr && leftCaption(*frame) &&
            (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
            rect.translate(captionInset, 0);
        return rect;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || frame == nullptr ||
            !(frame->subControls & SC_GroupBoxFrame) || !leftCaption(*frame)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = subControlRect(CC_GroupBox, frame, SC_GroupBoxLabel, widget);
        QRect line = frame->rect;
        line.setTop(caption.center().y());
        qDrawShadeRect(painter, line, frame->palette, true, 1, 0);
        painter->fillRect(caption.adjusted(-captionGap, 0, captionGap, 0),
                          frame->palette.brush(QPalette::Window));
        QStyleOptionGroupBox rest(*frame);
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

private:
    static bool leftCaption(const QStyleOptionGroupBox& frame)
    {
        return !frame.text.isEmpty() &&
               !(frame.textAlignment & (Qt::AlignHCenter | Qt::AlignRight));
    }
};

QStyle* flatColourStyle()
{
    // One style for every coloured control, living as long as the
    // application; made with the desktop style that is in use.
    static QPointer<QStyle> style;
    if (!style) {
        style = new FlatColourStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QFont fontOf(const QString& family, double points, FontStyle style)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldUnderline);
    font.setUnderline(style == FontStyle::Underline || style == FontStyle::BoldUnderline);
    return font;
}

void setBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    // Buttons, option buttons and check boxes fill their background from
    // the Button role, not from Window.
    palette.setColor(widget.backgroundRole(), colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    if (qobject_cast<QGroupBox*>(&widget))
        widget.setStyle(flatColourStyle());
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

void setButtonColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, colour);
    widget.setPalette(palette);
    widget.setStyle(flatColourStyle());
}

void useSystemTextColour(QWidget& widget)
{
    const QPalette system = QApplication::palette();
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, system.color(role));
    widget.setPalette(palette);
}
