/*
 * Judges from environment variables, and for X11 a trial connection, whether a display answers.
 */
#include "DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool desktopReachable()
{
    if (isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY"))
        return true;
    if (!isSet("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    // Needed after a failed attempt too: xcb_connect returns an object even then.
    xcb_disconnect(connection);
    return reached;
}
