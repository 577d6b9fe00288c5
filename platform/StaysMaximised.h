#pragma once

class QWidget;

// Keeps a screen that is laid out over the whole desktop maximised: when the
// window manager takes the maximised state away (a double click on the title
// bar, a keyboard shortcut, its window menu), the window asks for it again,
// instead of shrinking to its design size with grey bands around the game.
void keepMaximised(QWidget& window);
