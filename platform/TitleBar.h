#pragma once

class QWidget;

// What a window's frame offers the player.
enum class TitleBar {
    None,      // no frame at all
    Bare,      // a caption, and not one button: the screen has its own way out
    WithClose, // a caption and the close button only
};

// Gives a top-level window exactly the title bar it asks for, before it is
// first shown. The window manager learns the allowed functions and the
// decorations alike: many draw buttons from the decorations alone, and Qt
// leaves them out for a bare caption, which those managers then read as
// "every button". Where no hint can tell the window manager (openbox,
// Wayland), the game draws the title bar itself.
void setTitleBar(QWidget& window, TitleBar kind);
