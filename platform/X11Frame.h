#pragma once

#include <QByteArray>
#include <QPoint>

#include <cstdint>
#include <optional>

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

// Where the X server shows the window's top-left corner, in its pixels;
// nothing off X11 or for a window it does not know.
std::optional<QPoint> shownAt(std::uint32_t window);

} // namespace X11Frame
