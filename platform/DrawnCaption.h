#pragma once

class QWidget;

// Where the window manager cannot be told which title-bar buttons a window
// has, the game draws the title bar itself: under openbox, which draws
// minimise, maximise and close on nearly every window whatever the hints
// say; under xfwm4, which adds a shade button and a window-menu icon to every
// frame and will not maximise a window whose hints leave out maximising; and
// on Wayland, where Qt's own decorations draw all three. True there.
bool captionDrawnByTheGame();

// Makes the top-level window frameless and gives it a title bar of its own:
// the window's icon and caption, and a close button only where asked. The
// window's contents move down below it before the window is first shown.
// Dragging the bar moves a window that is not maximised.
void addDrawnCaption(QWidget& window, bool withClose);
