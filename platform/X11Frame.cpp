/*
 * Asks the X server about windows and the window manager, and writes a window's Motif hints, over
 * the connection Qt already holds. Each public function fetches that connection first and, without
 * one, returns an empty result or does nothing. Property names become atoms before they are used.
 * The server's replies are allocated with malloc, so each is held by a unique_ptr that calls free.
 */
#include "X11Frame.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// The X11 connection of the running program; none on other platforms (the
// offscreen platform, too, answers the X11 interface, without a display).
xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an atom for a name it does not know yet, so XCB_ATOM_NONE means
    // the request failed.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values; empty when the window has none.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, const char* name,
                                     xcb_atom_t type)
{
    const xcb_atom_t property = atom(c, name);
    if (property == XCB_ATOM_NONE)
        return {};
    // Reads at most 64 units of 32 bits. A missing property is answered with format 0 and one of
    // another type with no value bytes, so both end up empty.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 8 bytes give two values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace

namespace X11Frame
{

QByteArray windowManagerName()
{
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return {};
    // The root window's property holds the id of a window kept by the window manager; the name is
    // read from that window.
    const std::vector<std::uint32_t> check =
        cardinals(c, root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    const xcb_atom_t name = atom(c, "_NET_WM_NAME");
    if (check.empty() || name == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, check.front(), name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr),
        &std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

void writeMotifHints(std::uint32_t window, std::uint32_t flags, std::uint32_t functions,
                     std::uint32_t decorations)
{
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return;
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const std::array<std::uint32_t, 5> values{flags, functions, decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, hints, hints, 32, values.size(),
                        values.data());
    // Requests wait in xcb's buffer, so without a flush the change could reach the server much
    // later.
    xcb_flush(c);
}

std::optional<QPoint> shownAt(std::uint32_t window)
{
    xcb_connection_t* c = connection();
    if (c == nullptr || window == 0)
        return std::nullopt;
    // Maps the window's own corner (0, 0) to root coordinates, which takes in any parent windows
    // between them.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root(c), 0, 0),
                                        nullptr),
        &std::free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

} // namespace X11Frame
