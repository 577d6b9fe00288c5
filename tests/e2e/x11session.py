"""A private X session for driving the real program: Xvfb on a free display,
a D-Bus session with the accessibility bus, a window manager (openbox, or
xfwm4 when asked), real input through xdotool and screenshots. Every process started here is ended again, with
everything it started itself."""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
# No single X tool may hold a failed run until ctest's time-out: the
# screenshots and the clean-up after a failure must still happen.
COMMAND_TIMEOUT = 30
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class Failure(Exception):
    """A check of the end-to-end run that did not hold."""


def _die_with_parent():
    # A child left behind by a killed test run would keep the display busy.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _session_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[3])
    except (OSError, IndexError, ValueError):
        return None


def _members_of_session(sid):
    members = []
    for entry in os.listdir("/proc"):
        if entry.isdigit() and int(entry) != os.getpid() and _session_of(int(entry)) == sid:
            members.append(int(entry))
    return members


def _read_line(fd, timeout):
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure("a helper process did not report in time")
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure("a helper process ended before reporting")
        data += chunk
    return data.decode().strip()


# The window managers a session can run, each with the options that keep it
# to this display alone: no session manager, no compositing of its own.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}


class X11Session:
    def __init__(self, work, width, height, window_manager="openbox"):
        # Helpers that D-Bus starts are orphaned when it ends; as their
        # reaper this process can wait for them instead of leaving zombies.
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1)
        self.work = work
        self.children = []
        self.shots = os.path.join(work, "screenshots")
        self.shot_count = 0
        os.makedirs(self.shots)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("QT_", "SDL_", "DBUS_", "XDG_", "WAYLAND", "DISPLAY", "AT_SPI"))
        }
        # The player's own folders lie in the temporary folder, so a run
        # never touches the real user's scores or settings.
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            LC_ALL="C.UTF-8",
            LANG="C.UTF-8",
        )
        self.display = self._start_xvfb(width, height)
        self.env["DISPLAY"] = self.display
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_dbus()
        self.window_manager = window_manager
        self._start_window_manager()

    def start(self, args, env=None, **kwargs):
        child = subprocess.Popen(
            args, env=env or self.env, start_new_session=True, preexec_fn=_die_with_parent, **kwargs
        )
        self.children.append(child)
        return child

    def _start_xvfb(self, width, height):
        # Away from the displays people and other tools take by habit (:0,
        # :99), starting at a number of this process's own; Xvfb refuses a
        # display whose lock another server holds, and the next one is tried.
        first = 200 + os.getpid() % 600
        for display in range(first, first + 50):
            if os.path.exists(f"/tmp/.X{display}-lock") or os.path.exists(f"/tmp/.X11-unix/X{display}"):
                continue
            reader, writer = os.pipe()
            xvfb = self.start(
                ["Xvfb", f":{display}", "-displayfd", str(writer), "-screen", "0", f"{width}x{height}x24",
                 "-dpi", "96", "-nolisten", "tcp", "-noreset", "-s", "0", "-nocursor"],
                pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            )
            os.close(writer)
            try:
                return ":" + _read_line(reader, 30)
            except Failure:
                xvfb.kill()
                xvfb.wait()
                self.children.remove(xvfb)
            finally:
                os.close(reader)
        raise Failure("no free X display found")

    def _start_dbus(self):
        reader, writer = os.pipe()
        self.start(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={writer}"],
            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        os.close(writer)
        try:
            return _read_line(reader, 30)
        finally:
            os.close(reader)

    def _start_window_manager(self):
        self.start(WINDOW_MANAGERS[self.window_manager], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return
            time.sleep(0.1)
        raise Failure(f"{self.window_manager} did not start")

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, check=True, capture_output=True, text=True,
                              timeout=COMMAND_TIMEOUT).stdout

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))
        self.run("xdotool", "click", "1")

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "60", text)

    def key(self, name):
        self.run("xdotool", "key", name)

    def windows_named(self, pattern):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               env=self.env, capture_output=True, text=True)
        return found.stdout.split()

    def windows_of(self, pid):
        """The visible top-level windows of a process."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""],
                               env=self.env, capture_output=True, text=True)
        # xdotool also names windows that carry no process id at all (xfwm4's
        # own); only those the process marked as its own count.
        return [window for window in found.stdout.split()
                if re.search(rf"= {pid}$", self.run("xprop", "-id", window, "_NET_WM_PID").strip())]

    def screenshot(self, step, settle=0.0):
        """Keeps the whole screen as the X server holds it; cheap enough to
        take at every step, turned into PNG only when kept. settle gives a
        window that has just appeared time to paint itself."""
        time.sleep(settle)
        self.shot_count += 1
        name = os.path.join(self.shots, f"{self.shot_count:02d}-{step}")
        with open(name + ".xwd", "wb") as image:
            subprocess.run(["xwd", "-root", "-silent"], env=self.env, stdout=image,
                           stderr=subprocess.DEVNULL, timeout=COMMAND_TIMEOUT)
        # Xvfb leaves the inside of a dialog black in a picture of the whole
        # screen; the active window is taken on its own and laid on top.
        active = subprocess.run(["xdotool", "getactivewindow"], env=self.env, capture_output=True,
                                text=True, timeout=COMMAND_TIMEOUT).stdout.strip()
        # Without a window to name, xwininfo waits for a click that never comes.
        if not active.isdigit():
            return name
        info = subprocess.run(["xwininfo", "-id", active], env=self.env, capture_output=True,
                              text=True, timeout=COMMAND_TIMEOUT).stdout
        place = re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info)
        if len(place) == 2:
            with open(f"{name}+{place[0]}+{place[1]}.window", "wb") as image:
                subprocess.run(["xwd", "-id", active, "-silent"], env=self.env,
                               stdout=image, stderr=subprocess.DEVNULL, timeout=COMMAND_TIMEOUT)
        return name

    def keep_screenshots(self, destination):
        shutil.rmtree(destination, ignore_errors=True)
        os.makedirs(destination)
        for shot in sorted(os.listdir(self.shots)):
            if not shot.endswith(".xwd"):
                continue
            stem = shot[: -len(".xwd")]
            source = os.path.join(self.shots, shot)
            command = ["/usr/bin/convert", "xwd:" + source]
            for window in os.listdir(self.shots):
                if window.startswith(stem + "+") and window.endswith(".window"):
                    offset = window[len(stem): -len(".window")]
                    command += ["xwd:" + os.path.join(self.shots, window), "-geometry", offset, "-composite"]
            converted = subprocess.run(command + ["png:" + os.path.join(destination, stem + ".png")],
                                       capture_output=True)
            if converted.returncode != 0:
                shutil.copy(source, destination)

    def close(self):
        """Ends every process started here, each with its whole session
        (the accessibility bus and registry that D-Bus started, too)."""
        for child in reversed(self.children):
            members = _members_of_session(child.pid)
            for sig in (signal.SIGTERM, signal.SIGKILL):
                for pid in members:
                    try:
                        os.kill(pid, sig)
                    except ProcessLookupError:
                        pass
                deadline = time.monotonic() + 3
                while time.monotonic() < deadline:
                    child.poll()
                    members = [pid for pid in members if _session_of(pid) == child.pid
                               and not _is_zombie(pid)]
                    if not members:
                        break
                    time.sleep(0.05)
                if not members:
                    break
            try:
                child.wait(timeout=3)
            except subprocess.TimeoutExpired:
                pass
        self.children.clear()
        _reap_orphans()

    def leftover_processes(self, sessions):
        return [pid for sid in sessions for pid in _members_of_session(sid) if not _is_zombie(pid)]


def _reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.05)
            try:
                if os.waitpid(-1, os.WNOHANG)[0] == 0:
                    return
            except ChildProcessError:
                return


def _is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (OSError, IndexError):
        return True
