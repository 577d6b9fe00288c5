/*
 * Turns key presses and composed text into character codes and hands each code to the keyPress
 * callback before QLineEdit sees the event. The callback works as a veto: a code set to 0 stops
 * the event here, any other leaves it to QLineEdit unchanged.
 */
#include "AntwoordVak.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

AntwoordVak::AntwoordVak(QWidget* parent) : QLineEdit(parent) {}

std::optional<int> AntwoordVak::tekenCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // Windows reports AltGr as Ctrl+Alt, so with Alt held the key counts as typed text.
    const bool control = event.modifiers().testFlag(Qt::ControlModifier) &&
                         !event.modifiers().testFlag(Qt::AltModifier);
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    // A key that gives several characters is refused unless all are digits.
    for (const QChar c : text) {
        // A null character becomes 0xFFFF, because keyPressEvent takes 0 for a discarded key.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return c.unicode() == 0 ? 0xFFFF : c.unicode();
    }
    return text.at(0).unicode();
}

void AntwoordVak::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> code = tekenCode(*event);
    if (code && keyPress) {
        int k = *code;
        keyPress(k);
        if (k == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void AntwoordVak::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters (dead keys, input methods) are key presses too.
    const QString committed = event->commitString();
    // One refused character drops the whole commit, since QLineEdit gets the event whole or not at
    // all.
    for (const QChar c : committed) {
        int k = c.unicode();
        if (keyPress)
            keyPress(k);
        if (k == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}
