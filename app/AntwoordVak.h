#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

// The yellow answer box. Every key that produces a character is first handed
// to the screen's key handler, which may discard it by setting the code to 0.
class AntwoordVak : public QLineEdit {
    Q_OBJECT
public:
    explicit AntwoordVak(QWidget* parent);

    std::function<void(int& tekenCode)> keyPress;

    // The character code a key press produces, or nullopt for keys that
    // produce none (arrows, Delete, Home, Shift and the like), which the box
    // handles itself. Control keys give their control codes (Ctrl+V is 22).
    static std::optional<int> tekenCode(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
