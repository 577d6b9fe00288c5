#pragma once

// Whether a window system can be reached, asked before Qt is started: Qt
// itself aborts with an English message when its platform plugin finds no
// display, and the game would rather say so in Dutch and end.
//
// A platform chosen in QT_QPA_PLATFORM and a Wayland session are left to Qt;
// an X11 display is tried once with a connection of its own.
bool desktopReachable();
