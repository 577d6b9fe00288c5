"""A private Wayland session for driving the real program: Debian's weston
compositor on a socket of its own, and a D-Bus session with the
accessibility bus. Every process started here is ended again, with
everything it started itself, as in the X session.

Weston's headless backend offers no seat at all, as a kiosk started without
input devices does. With seat="without keyboard" weston runs on a private X
display instead (its X11 backend, without input), where it offers a seat
with no keyboard, no pointer and no touch screen: the seat of a touch-only
or tablet session, less the touch screen."""

import os
import shutil
import subprocess
import time

from x11session import Failure, X11Session, _libc, _PR_SET_CHILD_SUBREAPER


class WaylandSession(X11Session):
    def __init__(self, work, width, height, seat="none"):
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
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            LC_ALL="C.UTF-8",
            LANG="C.UTF-8",
        )
        self.display = self._start_weston(runtime, width, height, seat)
        self.env["WAYLAND_DISPLAY"] = self.display
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_dbus()

    def _start_weston(self, runtime, width, height, seat):
        # The pixman renderer draws into memory, so screenshots show the
        # screen; --debug lets weston-screenshooter take them.
        socket = f"onthoudtal-{os.getpid()}"
        env = self.env
        backend = ["--backend=headless-backend.so"]
        if seat == "without keyboard":
            env = dict(self.env, DISPLAY=self._start_xvfb(width, height))
            backend = ["--backend=x11-backend.so", "--no-input"]
        self.start(
            ["weston", *backend, f"--socket={socket}", f"--width={width}",
             f"--height={height}", "--use-pixman", "--idle-time=0", "--no-config", "--debug",
             f"--log={os.path.join(self.work, 'weston.log')}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if os.path.exists(os.path.join(runtime, socket)):
                # The desktop shell's panel comes a moment after the socket.
                time.sleep(1)
                return socket
            time.sleep(0.1)
        raise Failure("weston did not start")

    def screenshot(self, step, settle=0.0):
        time.sleep(settle)
        self.shot_count += 1
        name = os.path.join(self.shots, f"{self.shot_count:02d}-{step}")
        folder = os.path.join(self.work, "shooter")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, capture_output=True, timeout=30)
        for shot in os.listdir(folder):
            shutil.move(os.path.join(folder, shot), name + ".png")
        return name

    def keep_screenshots(self, destination):
        shutil.rmtree(destination, ignore_errors=True)
        shutil.copytree(self.shots, destination)
