"""Reads the running program the way a screen reader does: through the
AT-SPI accessibility interface on the session's D-Bus."""

import time

from x11session import Failure

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Control:
    """One accessible object: its role, name, state and place on screen."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name() or ""
        self.description = accessible.get_description() or ""
        states = accessible.get_state_set()
        self.showing = states.contains(Atspi.StateType.SHOWING)
        self.enabled = states.contains(Atspi.StateType.ENABLED)
        self.focusable = states.contains(Atspi.StateType.FOCUSABLE)
        self.focused = states.contains(Atspi.StateType.FOCUSED)
        extents = None
        try:
            component = accessible.get_component_iface()
            if component is not None:
                extents = component.get_extents(Atspi.CoordType.SCREEN)
        except Exception:  # the object went away while it was read
            pass
        self.x, self.y = (extents.x, extents.y) if extents else (0, 0)
        self.width, self.height = (extents.width, extents.height) if extents else (0, 0)

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __repr__(self):
        return f"<{self.role} {self.name!r} at {self.x},{self.y} {self.width}x{self.height}>"


class ScreenReader:
    def __init__(self, pid):
        self.pid = pid

    def application(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def windows(self):
        """The program's top-level windows that are on the screen."""
        app = self.application()
        if app is None:
            return []
        found = []
        for index in range(app.get_child_count()):
            child = app.get_child_at_index(index)
            if child is None:
                continue
            try:
                control = Control(child)
            except Exception:
                continue
            if control.showing:
                found.append(control)
        return found

    def controls(self, window=None):
        """Every control on the screen, in the given window or in all of them."""
        roots = [window] if window else self.windows()
        found = []
        for root in roots:
            self._collect(root.accessible, found, depth=0)
        return found

    def _collect(self, accessible, found, depth):
        if depth > 30:
            return
        try:
            count = accessible.get_child_count()
        except Exception:
            return
        for index in range(count):
            try:
                child = accessible.get_child_at_index(index)
                if child is None:
                    continue
                control = Control(child)
            except Exception:
                continue
            if control.showing:
                found.append(control)
                self._collect(child, found, depth + 1)

    def wait_for(self, what, find, timeout):
        """Polls find() until it returns something; fails after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                result = find()
            except Exception:
                result = None
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout} s in vain for {what}")
            time.sleep(0.1)

    def window_titled(self, title):
        for window in self.windows():
            if window.name == title:
                return window
        return None

    def control(self, role, name, window=None):
        for control in self.controls(window):
            if control.role == role and control.name == name:
                return control
        return None

    def check_drawn_title_bar(self, window, what, close_wanted):
        """The title bar the game draws itself where the window manager cannot
        be told which buttons to draw: on top of the window, as wide as it,
        with a close button only where the window wants one. Says what it
        found."""
        # Read afresh: a window read as it appeared may still carry the place
        # it had before it was mapped.
        deadline = time.monotonic() + 3
        while True:
            window = self.window_titled(window.name) or window
            controls = self.controls(window)
            bar = next((c for c in controls if c.name == "titelbalk"), None)
            if bar is None:
                raise Failure(f"{what} shows no title bar")
            if (bar.x, bar.y, bar.width) == (window.x, window.y, window.width) or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        closes = [c for c in controls if c.role == "push button" and c.name == "Sluiten"
                  and bar.y <= c.y < bar.y + bar.height]
        if bar.y != window.y or bar.width != window.width:
            raise Failure(f"the title bar of {what} is at {bar.x},{bar.y} {bar.width} wide, "
                          f"not on top of the window at {window.x},{window.y} {window.width} wide")
        if len(closes) != (1 if close_wanted else 0):
            raise Failure(f"{what} shows {len(closes)} close buttons in its title bar")
        return f"{bar.width}x{bar.height}, {len(closes)} close button(s)"
