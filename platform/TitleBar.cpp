#include "TitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// The Motif window-manager hints, as every X11 window manager reads them.
constexpr std::uint32_t HintsFunctions = 1U << 0;
constexpr std::uint32_t HintsDecorations = 1U << 1;
constexpr std::uint32_t FunctionResize = 1U << 1;
constexpr std::uint32_t FunctionMove = 1U << 2;
constexpr std::uint32_t FunctionClose = 1U << 5;
constexpr std::uint32_t DecorationBorder = 1U << 1;
constexpr std::uint32_t DecorationTitle = 1U << 3;
constexpr std::uint32_t DecorationMenu = 1U << 4;

// Resizing stays allowed: a window manager maximises only a window it may
// resize (openbox refuses otherwise), and a fixed-size window is kept at its
// size by its size hints.
std::array<std::uint32_t, 5> motifHints(TitleBar kind)
{
    switch (kind) {
    case TitleBar::None:
        return {HintsDecorations, 0, 0, 0, 0};
    case TitleBar::Bare:
        return {HintsFunctions | HintsDecorations, FunctionMove | FunctionResize,
                DecorationBorder | DecorationTitle, 0, 0};
    case TitleBar::WithClose:
        break;
    }
    return {HintsFunctions | HintsDecorations, FunctionMove | FunctionResize | FunctionClose,
            DecorationBorder | DecorationTitle | DecorationMenu, 0, 0};
}

void writeMotifHints(xcb_connection_t* connection, xcb_window_t window, TitleBar kind)
{
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return;
    const std::array<std::uint32_t, 5> hints = motifHints(kind);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, reply->atom, reply->atom, 32,
                        hints.size(), hints.data());
    xcb_flush(connection);
    std::free(reply);
}

// The X11 connection of the running program; none on other platforms (the
// offscreen platform, too, answers the X11 interface, without a display).
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Qt writes its own hints whenever it makes the native window; ours go on
// top just before the window is mapped, when the window manager reads them.
class MotifHintsWriter final : public QObject
{
public:
    MotifHintsWriter(QWidget& window, TitleBar kind) : QObject(&window), m_kind(kind)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (xcb_connection_t* connection = x11Connection();
                connection != nullptr && window->internalWinId() != 0)
                writeMotifHints(connection, xcb_window_t(window->internalWinId()), m_kind);
        }
        return false;
    }

private:
    TitleBar m_kind;
};

Qt::WindowFlags qtFlags(TitleBar kind)
{
    switch (kind) {
    case TitleBar::None:
        return Qt::FramelessWindowHint;
    case TitleBar::Bare:
        return Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case TitleBar::WithClose:
        break;
    }
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

void setTitleBar(QWidget& window, TitleBar kind)
{
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | qtFlags(kind));
    new MotifHintsWriter(window, kind);
}
