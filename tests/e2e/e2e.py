#!/usr/bin/python3
"""Plays one short game with the real onthoudtal executable on a private X
display, with real mouse clicks and key presses, reading the screen through
the accessibility interface as a screen reader would:

name prompt, the about screen opened and agreed to, "Starten", the number
typed and "Juist ?", "PRIMA !" closed, one exercise left to time out, the
score file checked, then the close icon, the exit question answered No, and
the program must end by itself about 3.5 s after the farewell screen
appeared. Every screen shown maximised must fill the window manager's work
area, and the intro must stay beneath the exercise screen.

Usage: e2e.py --program-folder <build>/programma --screenshots <folder>
              [--scale 2] [--keep-screenshots] [--window-manager xfwm4]
       e2e.py --launcher /usr/games/onthoudtal --program-folder /usr/lib/onthoudtal ...
"""

import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # keep the source folder clean
from x11session import Failure, X11Session

PLAYER = "Anna Bel"
LEVEL = 2  # five digits, the default setting
ICON_NAMES = [
    "Over VELOMA",
    "MUZIEK : aan / uit",
    "ACHTERGRONDMUZIEK : maak je keuze",
    "HELP : Uitleg",
    "INSTELLINGEN",
    "AFSLUITEN",
]
RECORD = re.compile(r'^"([^"]*)",(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)$')
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
# Generous waits: a slow machine only makes the run slower, never wrong.
WAIT = 60


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def read_scores(path):
    with open(path, "rb") as file:
        data = file.read()
    lines = data.split(b"\r\n")
    if lines[-1] == b"":
        lines.pop()
    return [line.decode("utf-8") for line in lines], data


def rank(table, name, score, level):
    """The ranking rule: a score that beats the last entry goes directly
    below every equal or higher score; the last entry drops out."""
    if score <= table[-1][1]:
        return table
    position = next(i for i, entry in enumerate(table) if entry[1] < score)
    return table[:position] + [(name, score, level)] + table[position:-1]


def record_text(entry):
    def number(value):
        return str(int(value)) if float(value).is_integer() else repr(float(value))

    return f'"{entry[0]}",{number(entry[1])},{number(entry[2])}'


def parse_table(lines):
    table = []
    for line in lines[:10]:
        match = RECORD.match(line)
        if not match:
            raise Failure(f"score record not in the file's format: {line!r}")
        table.append((match.group(1), float(match.group(2)), float(match.group(3))))
    while len(table) < 10:
        table.append(("", 0.0, 0.0))
    return table


class Game:
    def __init__(self, session, reader, process, scale):
        # Qt 6.4 reports places to the accessibility bus in its own
        # device-independent pixels, not in the screen's.
        self.scale = scale
        self.session = session
        self.reader = reader
        self.process = process

    def alive(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended unexpectedly with exit status {self.process.returncode}")

    def wait(self, what, find, timeout=WAIT):
        def probe():
            self.alive()
            return find()

        return self.reader.wait_for(what, probe, timeout)

    def click(self, control, step):
        log(f"click {control}")
        x, y = control.centre
        self.session.click(x * self.scale, y * self.scale)
        if step:
            self.session.screenshot(step)

    def placed_as_shown(self, window):
        """Whether the accessibility bus tells the window's place as the X
        server shows it: just after a box appears it may still tell the place
        the box had before it was mapped, and a click must not go there."""
        shown = self.session.windows_named("^" + re.escape(window.name) + "$")
        fresh = self.reader.window_titled(window.name)
        if not shown or fresh is None:
            return False
        info = self.session.run("xwininfo", "-id", shown[0])
        x, y = (int(v) for v in re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info))
        return abs(fresh.x * self.scale - x) <= 2 and abs(fresh.y * self.scale - y) <= 2

    def button_in(self, window, pattern):
        if not self.placed_as_shown(window):
            return None
        for control in self.reader.controls(window):
            if control.role == "push button" and re.fullmatch(pattern, control.name.replace("&", ""), re.I):
                return control
        return None


def exercise_window(reader):
    """The exercise screen: the program's window with the "Starten" or
    "Juist ?" button."""
    for window in reader.windows():
        for control in reader.controls(window):
            if control.role == "push button" and control.name in ("Starten", "Juist ?", "Nog eens"):
                return window
    return None


def play(session, program_folder, scale, report, launcher=None):
    if launcher:
        # An installed program: its folder cannot be written, so the scores
        # go to the player's data folder, starting from the laid-down table.
        command, folder = [launcher], session.work
        scores_path = os.path.join(session.env["XDG_DATA_HOME"], "onthoudtal", "scores1.dat")
    else:
        # A copy of the program folder, so the score file checked is this run's.
        folder = os.path.join(session.work, "programma")
        shutil.copytree(program_folder, folder, symlinks=True)
        command = [os.path.join(folder, "onthoudtal")]
        scores_path = os.path.join(folder, "Data", "scores1.dat")
    initial_lines, _ = read_scores(os.path.join(program_folder, "Data", "scores1.dat"))
    table = parse_table(initial_lines)

    env = dict(session.env)
    env.update(
        QT_QPA_PLATFORM="xcb",
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        QT_ACCESSIBILITY="1",
        SDL_AUDIODRIVER="dummy",
    )
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    output = open(os.path.join(session.work, "program-output.txt"), "wb")
    process = session.start(command, env=env, cwd=folder,
                            stdout=output, stderr=subprocess.STDOUT)
    log(f"started onthoudtal (pid {process.pid}) on display {session.display}")

    # The accessibility library connects to the session's buses on first use.
    os.environ["DISPLAY"] = session.display
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    from screenreader import ScreenReader

    reader = ScreenReader(process.pid)
    game = Game(session, reader, process, scale)

    intro = game.wait("the intro screen", lambda: [
        window for window in client_windows(session, process.pid)
        if "_NET_WM_WINDOW_TYPE_SPLASH" in session.run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE")])
    check_title_bar(session, intro[0], "the intro screen", NO_TITLE_BAR, report)

    # The name prompt comes after the intro's three seconds, over the exercise screen.
    prompt = game.wait('the name prompt "JE NAAM IS ..."', lambda: reader.window_titled("JE NAAM IS ..."))
    screen = game.wait("the exercise screen", lambda: exercise_window(reader))
    exercise_screen = widest_window(session, process.pid)
    check_fills_work_area(game, session, exercise_screen, "the exercise screen", report)
    session.screenshot("name-prompt", settle=0.3)
    check_intro_beneath(session, intro[0], exercise_screen, report)
    check_menu_entry_tie(session, process.pid, program_folder, launcher, report)
    check_title_bar(session, session.windows_named("^JE NAAM IS")[0], "the name prompt", CLOSE_ONLY,
                    report, reader, prompt)
    check_title_bar(session, exercise_screen, "the exercise screen", BARE_CAPTION, report, reader, screen)
    field = game.wait("the name field", lambda: next(
        (c for c in reader.controls(prompt) if c.role == "text"), None))
    game.click(field, "name-field")
    session.type_text(PLAYER)
    ok = game.wait("the OK button of the name prompt", lambda: game.button_in(prompt, "OK"))
    game.click(ok, "name-given")
    game.wait("the name prompt to close", lambda: reader.window_titled("JE NAAM IS ...") is None)

    check_accessible_names(reader, report)
    check_about_screen(game, session, reader, report)

    starten = game.wait('"Starten"', lambda: reader.control("push button", "Starten"))
    started_at = time.monotonic()
    game.click(starten, "started")
    number = game.wait("the number to remember", lambda: next(
        (c.name for c in reader.controls() if c.role == "label" and re.fullmatch(r"\d{5}", c.name)), None))
    log(f"number to remember: {number}")
    answer = game.wait("the answer box", lambda: next(
        (c for c in reader.controls() if c.role == "text" and c.enabled), None))
    if not answer.focused:
        game.click(answer, "answer-box")
    session.type_text(number)
    session.screenshot("number-typed")
    juist = game.wait('"Juist ?"', lambda: reader.control("push button", "Juist ?"))
    game.click(juist, "answer-given")

    prima = game.wait('the box "PRIMA !"', lambda: reader.window_titled("PRIMA !"))
    judged_by = time.monotonic()
    session.screenshot("prima", settle=0.3)
    texts = [c.name for c in reader.controls(prima) if c.role == "label"]
    expected = "Je hebt het NUMMER JUIST ingetikt.\r\n\r\nProbeer het volgende NUMMER eens te onthouden."
    if not any(normalise(t) == normalise(expected) for t in texts):
        raise Failure(f'"PRIMA !" box shows {texts!r}')
    score = read_score(reader)
    # Level points plus the seconds left: at most ten, and at least what the
    # time between "Starten" and the box allows.
    lowest = max(LEVEL, LEVEL + 10 - int(judged_by - started_at))
    if not lowest <= score <= LEVEL + 10:
        raise Failure(f"score {score} after a right answer, expected {lowest} to {LEVEL + 10}")
    log(f"score after the right answer: {score}")
    report["score"] = score
    check_title_bar(session, session.windows_named("^PRIMA !$")[0], "the box PRIMA !", CLOSE_ONLY, report,
                    reader, prima)
    game.click(game.wait("the OK button of PRIMA !", lambda: game.button_in(prima, "OK")), "prima-closed")
    check_stays_maximised(game, session, exercise_screen, report)

    # The next exercise is left alone until its countdown runs out.
    second = game.wait("the second number", lambda: next(
        (c.name for c in reader.controls() if c.role == "label" and re.fullmatch(r"\d{5}", c.name)), None))
    oeps = game.wait('the box "OEPS ! FOUT !" after the time-out',
                     lambda: reader.window_titled("OEPS ! FOUT !"), timeout=WAIT + 10)
    session.screenshot("time-out", settle=0.3)
    texts = [normalise(c.name) for c in reader.controls(oeps) if c.role == "label"]
    if not any(f"Het juiste NUMMER was {second} ." in t for t in texts):
        raise Failure(f'"OEPS ! FOUT !" does not name {second}: {texts!r}')
    game.click(game.wait("the OK button of OEPS ! FOUT !", lambda: game.button_in(oeps, "OK")), "oeps-closed")

    # Both judged answers ranked the running score: twice the same score.
    table = rank(table, PLAYER, score, LEVEL)
    table = rank(table, PLAYER, score, LEVEL)
    expected_file = "".join(record_text(entry) + "\r\n" for entry in table).encode()

    def scores_written():
        return os.path.exists(scores_path) and read_scores(scores_path)[1] == expected_file

    try:
        game.wait("the score file to hold both judged answers", scores_written, timeout=15)
    except Failure:
        data = read_scores(scores_path)[1] if os.path.exists(scores_path) else "no file"
        raise Failure(f"{scores_path} holds {data!r}, expected {expected_file!r}")
    log("score file: " + read_scores(scores_path)[0][0] + " ...")

    leave(game, session, reader, report)


def desktop_entry(program_folder, launcher):
    """The menu entry laid beside the installed program, or the one in the
    sources for a program run from its build folder."""
    candidates = []
    if launcher:
        share = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(launcher))), "share")
        candidates += glob.glob(os.path.join(share, "applications", "*.desktop"))
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
    candidates += glob.glob(os.path.join(source, "*.desktop"))
    if not candidates:
        raise Failure("no desktop entry found to compare the windows with")
    return candidates[0]


def check_menu_entry_tie(session, pid, program_folder, launcher, report):
    """A desktop on X11 finds the menu entry of a window by its class: every
    window of the program must carry the class the entry names, and an
    icon."""
    with open(desktop_entry(program_folder, launcher), encoding="utf-8") as entry:
        named = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.M)
    if not named:
        raise Failure("the desktop entry names no StartupWMClass")
    classes = {}
    for window in session.windows_of(pid):
        props = session.run("xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON")
        found = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', props)
        if found:
            classes[window] = (found.group(1), found.group(2),
                               re.findall(r"Icon \((\d+ x \d+)\)", props))
    report["window classes and icons"] = classes
    if not classes:
        raise Failure("no window of the program carries a window class")
    wrong = {w: c for w, c in classes.items() if c[1] != named.group(1) or not c[2]}
    if wrong:
        raise Failure(f"windows whose class is not the entry's {named.group(1)!r} or that have no icon: {wrong}")


# The Motif window-manager hints: flags, functions, decorations.
MWM_DECORATIONS = 0x2
NO_TITLE_BAR, BARE_CAPTION, CLOSE_ONLY = "no title bar", "a caption without buttons", "a caption and close"


def check_title_bar(session, window, what, wanted, report, reader=None, accessible=None):
    """The title bar a window shows, read as the window manager reads it.
    Openbox draws minimise and maximise on nearly every window and close on
    every title bar whatever the hints say, and xfwm4 a shade button and a
    window menu on every frame, so the game asks either for no frame at all
    and draws the title bar itself: the window manager must draw nothing, and
    the window's own bar must hold the close button exactly where the window
    wants one."""
    manager = session.window_manager
    text = session.run("xprop", "-id", window, "_MOTIF_WM_HINTS")
    found = re.search(r"=\s*(0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)", text)
    report[f"title bar of {what}"] = text.split("=", 1)[-1].strip()
    if not found:
        about = session.run("xprop", "-id", window, "WM_NAME", "WM_CLASS", "_NET_WM_WINDOW_TYPE")
        raise Failure(f"{what} sets no window-manager hints: {text.strip()} ({about.strip()})")
    flags, _, decorations = (int(value, 16) for value in found.groups())
    if not flags & MWM_DECORATIONS or decorations:
        raise Failure(f"{what} lets {manager} draw its frame: {text.strip()}")
    if any(frame_extents(session, window)):
        raise Failure(f"{manager} framed {what}: {frame_extents(session, window)}")
    if wanted == NO_TITLE_BAR or accessible is None:
        return
    report[f"drawn title bar of {what}"] = reader.check_drawn_title_bar(accessible, what,
                                                                       wanted == CLOSE_ONLY)


def frame_extents(session, window):
    """Left, right, top and bottom of the frame the window manager put
    around the window; none when it put none."""
    extents = session.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    found = [int(v) for v in re.findall(r"\d+", extents.split("=", 1)[-1])]
    return found if len(found) == 4 else [0, 0, 0, 0]


def geometry(session, window):
    """Where the X server shows the window, with its frame: x, y, width,
    height."""
    info = session.run("xwininfo", "-id", window)
    x, y = (int(v) for v in re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info))
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    left, right, top, bottom = frame_extents(session, window)
    return x - left, y - top, width + left + right, height + top + bottom


def check_fills_work_area(game, session, window, what, report, timeout=10):
    """A screen shown maximised covers the whole work area the window
    manager gives, frame included: no band of the desktop around it."""
    area = tuple(int(v) for v in re.findall(r"\d+", session.run(
        "xprop", "-root", "_NET_WORKAREA").split("=", 1)[-1])[:4])
    seen = []

    def fills():
        seen.append(geometry(session, window))
        return seen[-1] == area

    try:
        game.wait(f"{what} to fill the work area", fills, timeout=timeout)
    finally:
        shown = " → ".join("{2}x{3} at {0},{1}".format(*g) for g in dict.fromkeys(seen))
        report[f"{what} under {session.window_manager}"] = f"{shown} (work area {area[2]}x{area[3]})"


def check_intro_beneath(session, intro, exercise_screen, report):
    """While the name prompt is open the intro may still exist, but only
    beneath the exercise screen: nothing of it shows through."""
    stacking = re.findall(r"0x[0-9a-f]+", session.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))
    stacking = [int(w, 16) for w in stacking]
    mapped = "IsViewable" in session.run("xwininfo", "-id", intro)
    intro_id, screen_id = int(intro), int(exercise_screen)
    above = mapped and intro_id in stacking and screen_id in stacking and \
        stacking.index(intro_id) > stacking.index(screen_id)
    report["intro while the name prompt is open"] = (
        "above the exercise screen" if above else "beneath the exercise screen" if mapped else "not shown")
    if above:
        raise Failure("the intro shows above the exercise screen while the name prompt is open")


def check_about_screen(game, session, reader, report):
    """The info icon shows the about screen over the whole work area; Alt+A
    agrees and brings the exercise screen back."""
    game.click(game.wait('the icon "Over VELOMA"', lambda: next(
        (c for c in reader.controls() if c.name == "Over VELOMA"), None)), None)
    title = "^   Veloma - Uw partner in educatieve software$"
    about = game.wait("the about screen", lambda: session.windows_named(title))
    check_fills_work_area(game, session, about[0], "the about screen", report)
    session.screenshot("about-screen", settle=0.3)
    session.key("alt+a")
    game.wait("the about screen to close", lambda: not session.windows_named(title))
    game.wait("the exercise screen back", lambda: exercise_window(reader))


def client_windows(session, pid):
    """The program's own top-level windows, without the frames the window
    manager puts around them."""
    return [window for window in session.windows_of(pid)
            if "WM_CLASS(STRING)" in session.run("xprop", "-id", window, "WM_CLASS")]


def widest_window(session, pid):
    def width(window):
        return int(re.search(r"Width:\s+(\d+)", session.run("xwininfo", "-id", window)).group(1))

    return max(client_windows(session, pid), key=width)


def check_stays_maximised(game, session, window, report):
    """A double click on the title bar toggles maximised under openbox: the
    exercise screen must come back to the whole screen, not stay at its
    design size with grey bands."""
    info = session.run("xwininfo", "-id", window)
    x, y = (int(v) for v in re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info))
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    maximised = re.search(r"Width:\s+(\d+).*?Height:\s+(\d+)", info, re.S).groups()
    session.run("xdotool", "mousemove", "--sync", str(x + width // 2), str(max(y - 8, 1)))
    session.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    sizes = []

    def size():
        found = re.search(r"Width:\s+(\d+).*?Height:\s+(\d+)",
                          session.run("xwininfo", "-id", window), re.S)
        sizes.append(f"{found.group(1)}x{found.group(2)}")
        # The design size is about as wide as this screen: the height tells.
        return sizes[-1] if found.groups() == maximised else None

    time.sleep(1.5)
    try:
        game.wait("the exercise screen to fill the screen again", size, timeout=5)
    finally:
        report["exercise window after a double click on its title bar"] = (
            "x".join(maximised) + " before, then " + " → ".join(dict.fromkeys(sizes)))
    session.screenshot("after-maximise-toggle")


def focused(reader):
    return next((c for c in reader.controls() if c.focused), None)


def tab_to(game, reader, name, report):
    """Moves the keyboard focus with Tab until the control named name has it
    and every icon of the bar has had it on the way."""
    seen = []
    for _ in range(40):
        current = focused(reader)
        if current is not None:
            if current.name not in seen:
                seen.append(current.name)
            if current.name == name and all(icon in seen for icon in ICON_NAMES):
                report["reached with Tab"] = seen
                return current
        before = current.name if current else None
        game.session.key("Tab")
        # The focus moves at once; reading it back takes the bus a moment.
        try:
            game.reader.wait_for("the focus to move", lambda: (focused(reader) or current).name != before, 2)
        except Failure:
            pass
    report["reached with Tab"] = seen
    raise Failure(f'Tab never brought the focus to "{name}" after every icon; it visited {seen}')


def leave(game, session, reader, report):
    # The icon bar is used with the keyboard alone: Tab to the close icon,
    # then Enter.
    question = None
    while question is None:
        tab_to(game, reader, "AFSLUITEN", report)
        session.screenshot("close-icon-focused")
        session.key("Return")
        # A countdown may run out meanwhile; its box goes first.
        question = game.wait('the question "EINDE van Onthoudtal."', lambda: reader.window_titled(
            "EINDE van Onthoudtal.") or reader.window_titled("OEPS ! FOUT !"))
        if question.name == "OEPS ! FOUT !":
            game.click(game.wait("OK", lambda: game.button_in(question, "OK")), "late-oeps-closed")
            question = None
    session.screenshot("exit-question", settle=0.3)
    texts = [normalise(c.name) for c in reader.controls(question) if c.role == "label"]
    if "Wil je de 10 hoogste scores zien ?" not in texts:
        raise Failure(f"exit question shows {texts!r}")
    check_title_bar(session, session.windows_named(r"^EINDE van Onthoudtal\.$")[0], "the exit question",
                    BARE_CAPTION, report, reader, question)
    # A child's Escape is no answer: the question stays and nobody is sent off.
    session.key("Escape")
    time.sleep(1)
    if not session.windows_named(r"^EINDE van Onthoudtal\.$") or session.windows_named(r"^  Onthoudtal\.$"):
        raise Failure("Escape answered the exit question")
    # N answers "Nee", as the underlined letter says.
    session.key("n")
    answered_at = time.monotonic()

    # The window itself, as the X server maps it: reading it through the
    # accessibility bus would come later than the farewell's own timer start.
    farewell = game.wait("the farewell screen", lambda: session.windows_named(r"^  Onthoudtal\.$"))
    shown_at = time.monotonic()
    log("farewell screen shown")
    check_title_bar(session, farewell[0], "the farewell screen", BARE_CAPTION, report)
    # Quickly: the farewell lasts 3.5 s.
    check_fills_work_area(game, session, farewell[0], "the farewell screen", report, timeout=2.5)

    def thanked():
        for window in reader.windows():
            if window.name.strip() == "Onthoudtal.":
                labels = {c.name for c in reader.controls(window) if c.role == "label"}
                return "Bedankt," in labels and PLAYER in labels
        return False

    # Read while the farewell lasts: it thanks the player by name.
    reader.wait_for(f'"Bedankt," and "{PLAYER}" on the farewell screen', thanked, timeout=2.5)
    if game.process.poll() is None:
        session.screenshot("farewell")
    deadline = shown_at + 30
    while game.process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.02)
    if game.process.poll() is None:
        raise Failure("the program did not end within 30 s of the farewell screen")
    lasted = time.monotonic() - shown_at
    report["farewell lasted"] = f"{lasted:.2f} s ({time.monotonic() - answered_at:.2f} s after answering No)"
    log(f"program ended {lasted:.2f} s after the farewell screen appeared, status {game.process.returncode}")
    if game.process.returncode < 0:
        raise Failure(f"the program was killed by signal {-game.process.returncode}")
    if not 2.5 <= lasted <= 8.0:
        raise Failure(f"the program ended {lasted:.2f} s after the farewell screen, not about 3.5 s")


def check_accessible_names(reader, report):
    """Every icon of the bar and every button must be named for a screen
    reader; missing names are reported."""
    controls = reader.controls()
    names = {c.name for c in controls}
    missing = [name for name in ICON_NAMES if name not in names]
    described_only = [name for name in missing if any(c.description == name for c in controls)]
    unnamed = [repr(c) for c in controls if c.role in ("push button", "text", "check box", "radio button")
               and not c.name]
    report["icons without a name"] = missing
    report["icons named only by description"] = described_only
    report["unnamed controls"] = unnamed
    if missing or unnamed:
        raise Failure(f"not named for a screen reader: icons {missing} (of which only described: "
                      f"{described_only}), controls {unnamed}")


def read_score(reader):
    """The running score as shown beside "Je punten :"."""
    controls = reader.controls()
    caption = next((c for c in controls if c.role == "label" and c.name.strip() == "Je punten :"), None)
    if caption is None:
        raise Failure('no "Je punten :" label on the screen')
    digits = [c for c in controls if c.role == "label" and re.fullmatch(r"\d+", c.name)]
    if not digits:
        raise Failure("no score on the screen")
    middle = caption.y + caption.height / 2
    nearest = min(digits, key=lambda c: abs(c.y + c.height / 2 - middle))
    return int(nearest.name)


def normalise(text):
    return text.replace("\r\n", "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-folder", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--scale", type=float, default=1)
    parser.add_argument("--keep-screenshots", action="store_true")
    parser.add_argument("--window-manager", default="openbox", choices=["openbox", "xfwm4"])
    parser.add_argument("--launcher", help="start an installed program through its launcher; "
                        "--program-folder then names the installed program folder")
    options = parser.parse_args()

    # ctest's time-out or ^C: clean up like any other failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    scale = options.scale
    work = tempfile.mkdtemp(prefix="onthoudtal-e2e-")
    session = None
    report = {}
    failed = True
    sessions = []
    try:
        session = X11Session(work, int(SCREEN_WIDTH * scale), int(SCREEN_HEIGHT * scale),
                             options.window_manager)
        play(session, os.path.abspath(options.program_folder), scale, report, options.launcher)
        failed = False
    except Failure as failure:
        log(f"FAILED: {failure}")
    except Exception:
        log("FAILED:\n" + traceback.format_exc())
    finally:
        if session is not None:
            if failed:
                session.screenshot("failure")
            if failed or options.keep_screenshots:
                session.keep_screenshots(options.screenshots)
                log(f"screenshots kept in {options.screenshots}")
            else:
                shutil.rmtree(options.screenshots, ignore_errors=True)
            sessions = [child.pid for child in session.children]
            session.close()
            output = os.path.join(work, "program-output.txt")
            if failed and os.path.exists(output):
                with open(output, errors="replace") as text:
                    log("program output:\n" + text.read())
        for key, value in report.items():
            log(f"{key}: {value}")
        if session is not None:
            leftovers = session.leftover_processes(sessions)
            if leftovers:
                log(f"FAILED: processes left running: {leftovers}")
                failed = True
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
