#include "WaylandSeat.h"

#include <QByteArray>
#include <QtGlobal>

#include <wayland-client.h>

#include <cstring>

namespace
{

void announced(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
               uint32_t /*version*/)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

void withdrawn(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener{announced, withdrawn};

// Qt goes to Wayland when told to, or by itself in a Wayland session.
bool waylandPlatformAsked()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("wayland");
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Whether the Wayland display the program would connect to offers a seat;
// true where no Wayland display can be reached.
bool waylandSeatOffered()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return true;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &seat);
    // The globals are all announced by the time the compositor answers.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return seat;
}

} // namespace

void leaveOutTextInputWithoutSeat()
{
    if (qEnvironmentVariableIsSet("QT_IM_MODULE") || !waylandPlatformAsked())
        return;
    if (!waylandSeatOffered())
        qputenv("QT_IM_MODULE", "none");
}
