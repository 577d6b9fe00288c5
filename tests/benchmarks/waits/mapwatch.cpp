// Watches an X display for top-level windows that become visible and gives
// real input through the XTest extension, stamping both with the monotonic
// clock, so that a script can time "this happened" to "that window showed".
//
// Prints one line per event on standard output:
//   mapped <seconds> <window id> <WM_CLASS class> <window title>
//   clicked <seconds>          (after "click X Y" was read)
//   keyed <seconds>            (after "key NAME" was read)
// and reads commands, one per line, on standard input:
//   click X Y   moves the pointer to X,Y and clicks the first button
//   key NAME    presses and releases the key with that keysym name
//   quit
// A window counts as shown when it is viewable: it and the frame the window
// manager put around it are both mapped.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace
{
double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string classOf(Display* display, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0)
        return {};
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    if (hint.res_name != nullptr)
        XFree(hint.res_name);
    if (hint.res_class != nullptr)
        XFree(hint.res_class);
    return name;
}

std::string titleOf(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    for (char& c : title) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return title;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    // Windows come and go while they are looked at; a window that is gone
    // simply is not reported.
    return 0;
}

class Watcher
{
public:
    explicit Watcher(Display* display) : m_display(display), m_root(DefaultRootWindow(display))
    {
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XFlush(m_display);
    }

    void handle(const XEvent& event)
    {
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
            const Window window = event.xcreatewindow.window;
            XSelectInput(m_display, window, StructureNotifyMask);
            m_waiting.insert(window);
        } else if (event.type == DestroyNotify) {
            m_waiting.erase(event.xdestroywindow.window);
        } else if (event.type == MapNotify) {
            reportViewable(now());
        }
    }

    void click(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
        std::printf("clicked %.6f\n", now());
    }

    void key(const char* name)
    {
        const KeySym symbol = XStringToKeysym(name);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        if (code != 0) {
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        }
        XSync(m_display, False);
        std::printf("keyed %.6f\n", now());
    }

private:
    void reportViewable(double when)
    {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, *it, &attributes) == 0) {
                it = m_waiting.erase(it);
                continue;
            }
            const std::string windowClass = classOf(m_display, *it);
            // The window manager's own frames carry no class; they only count
            // through the client window inside them.
            if (attributes.map_state == IsViewable && !windowClass.empty()) {
                std::printf("mapped %.6f 0x%lx %s %s\n", when, *it, windowClass.c_str(),
                            titleOf(m_display, *it).c_str());
                it = m_waiting.erase(it);
                continue;
            }
            ++it;
        }
    }

    Display* m_display;
    Window m_root;
    std::set<Window> m_waiting;
};
} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "mapwatch: the X server has no XTest extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Watcher watcher(display);
    std::printf("ready %.6f\n", now());

    std::string pending;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            watcher.handle(event);
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if ((fds[1].revents & (POLLIN | POLLHUP)) == 0)
            continue;
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(read));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            int x = 0, y = 0;
            char name[64] = {};
            if (std::sscanf(line.c_str(), "click %d %d", &x, &y) == 2)
                watcher.click(x, y);
            else if (std::sscanf(line.c_str(), "key %63s", name) == 1)
                watcher.key(name);
            else if (line == "quit") {
                XCloseDisplay(display);
                return 0;
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
