#pragma once

#include <QByteArray>

#include <cstdint>

// The few X11 requests the title bars need beyond what Qt writes itself,
// on Qt's own connection. Every function does nothing off X11 (Wayland, the
// offscreen platform of the tests).
namespace X11Frame
{

// The name the running window manager gives itself ("Openbox", "Mutter
// (Muffin)", "KWin"), or empty when none says.
QByteArray windowManagerName();

// Writes the Motif hints (flags, functions, decorations).
void writeMotifHints(std::uint32_t window, std::uint32_t flags, std::uint32_t functions,
                     std::uint32_t decorations);

// Types the window a toolbar; read by the window manager when the window is
// mapped, so written before.
void typeAsToolbar(std::uint32_t window);

// Moves and sizes the mapped window so that its frame covers the desktop's
// work area. False while the window manager has not yet framed it.
bool coverWorkArea(std::uint32_t window);

} // namespace X11Frame
