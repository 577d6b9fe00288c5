#!/usr/bin/python3
"""Plays one short game with the real onthoudtal executable as a native
Wayland client (Qt's Wayland plugin) under weston, read and driven through
the accessibility interface:

the intro without a title bar, the exercise screen maximised, the name
prompt, "Starten", the number given and "Juist ?", "PRIMA !" closed, one
exercise left to time out, the score file checked, then the close icon, the
exit question answered No, and the program must end by itself about 3.5 s
after the farewell screen appeared.

A headless weston has no input devices a client could be given events from,
so buttons and icons are pressed and text is entered through the
accessibility interface (as switch access or a screen reader does) rather
than with a mouse and keyboard.

Without --seat-without-keyboard weston offers no seat at all (its headless
backend); with it, a seat without a keyboard (its X11 backend, without
input, on a private X display). In neither may the game crash when its text
fields take the focus.

Usage: wayland-e2e.py --program-folder <build>/programma --screenshots <folder>
                      [--keep-screenshots] [--seat-without-keyboard]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import warnings

sys.dont_write_bytecode = True  # keep the source folder clean
from e2e import LEVEL, PLAYER, RECORD, normalise, parse_table, rank, read_scores, record_text  # noqa: F401
from waylandsession import Failure, WaylandSession

WIDTH, HEIGHT = 1280, 1024
# The interface getters of Debian 12's AT-SPI bindings warn of their newer
# names, which the same reader elsewhere does not have.
warnings.filterwarnings("ignore", category=DeprecationWarning)
WAIT = 60


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def press(control, what):
    """Runs the control's "press" action, as a switch or screen reader does."""
    log(f"press {what}")
    actions = control.accessible.get_action_iface()
    if actions is None:
        raise Failure(f"{what} offers no action")
    names = [actions.get_action_name(i) for i in range(actions.get_n_actions())]
    for index, name in enumerate(names):
        if name.lower() in ("press", "click", "activate"):
            actions.do_action(index)
            return
    raise Failure(f"{what} offers no press action, only {names}")


def enter_text(control, text):
    editable = control.accessible.get_editable_text_iface()
    if editable is None:
        raise Failure(f"{control!r} cannot be written")
    editable.set_text_contents(text)


def play(session, program_folder, report):
    folder = os.path.join(session.work, "programma")
    shutil.copytree(program_folder, folder, symlinks=True)
    scores_path = os.path.join(folder, "Data", "scores1.dat")
    table = parse_table(read_scores(os.path.join(program_folder, "Data", "scores1.dat"))[0])

    env = dict(session.env)
    env.update(
        QT_QPA_PLATFORM="wayland",
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        QT_ACCESSIBILITY="1",
        SDL_AUDIODRIVER="dummy",
    )
    # The game must keep itself alive where Qt's Wayland text input would
    # crash (a compositor without a seat): no input method is chosen for it.
    env.pop("QT_IM_MODULE", None)
    output = open(os.path.join(session.work, "program-output.txt"), "wb")
    process = session.start([os.path.join(folder, "onthoudtal")], env=env, cwd=folder,
                            stdout=output, stderr=subprocess.STDOUT)
    log(f"started onthoudtal (pid {process.pid}) on Wayland socket {session.display}")

    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ.pop("DISPLAY", None)
    from screenreader import ScreenReader

    reader = ScreenReader(process.pid)

    def wait(what, find, timeout=WAIT):
        def probe():
            if process.poll() is not None:
                raise Failure(f"the program ended unexpectedly with exit status {process.returncode}")
            return find()

        return reader.wait_for(what, probe, timeout)

    def labels(window):
        return {c.name for c in reader.controls(window) if c.role == "label"}

    def button(window, pattern):
        return next((c for c in reader.controls(window) if c.role == "push button"
                     and re.fullmatch(pattern, c.name.replace("&", ""), re.I)), None)

    intro = wait("the intro screen", lambda: next(
        (w for w in reader.windows() if {"Onthoudtal", "Versie 1.0"} <= labels(w)), None), timeout=20)
    session.screenshot("intro", settle=0.3)
    report["intro"] = f"{intro.width}x{intro.height}"
    prompt = wait('the name prompt "JE NAAM IS ..."', lambda: reader.window_titled("JE NAAM IS ..."))
    session.screenshot("name-prompt", settle=0.3)

    def exercise_window():
        for window in reader.windows():
            if any(c.role == "push button" and c.name in ("Starten", "Juist ?", "Nog eens")
                   for c in reader.controls(window)):
                return window
        return None

    screen = wait("the exercise screen", exercise_window)
    # Maximised: as wide as the output, less the frame Qt draws itself.
    try:
        screen = wait("the exercise screen to fill the output's width", lambda: next(
            (w for w in [exercise_window()] if w and w.width >= WIDTH - 16), None), timeout=10)
    finally:
        report["exercise window"] = f"{screen.width}x{screen.height}"

    # Qt's own decorations under Wayland draw every button: the game draws
    # its title bars itself.
    report["title bar of the name prompt"] = reader.check_drawn_title_bar(prompt, "the name prompt", True)
    report["title bar of the exercise screen"] = reader.check_drawn_title_bar(screen, "the exercise screen",
                                                                              False)
    field = wait("the name field", lambda: next((c for c in reader.controls(prompt) if c.role == "text"), None))
    enter_text(field, PLAYER)
    press(wait("the OK button of the name prompt", lambda: button(prompt, "OK")), "OK")
    wait("the name prompt to close", lambda: reader.window_titled("JE NAAM IS ...") is None)

    press(wait('"Starten"', lambda: reader.control("push button", "Starten")), "Starten")
    started_at = time.monotonic()

    def shown_number():
        return next((c.name for c in reader.controls() if c.role == "label" and re.fullmatch(r"\d{5}", c.name)),
                    None)

    number = wait("the number to remember", shown_number)
    log(f"number to remember: {number}")
    answer = wait("the answer box", lambda: next(
        (c for c in reader.controls() if c.role == "text" and c.enabled), None))
    enter_text(answer, number)
    session.screenshot("number-given")
    press(wait('"Juist ?"', lambda: reader.control("push button", "Juist ?")), "Juist ?")

    prima = wait('the box "PRIMA !"', lambda: reader.window_titled("PRIMA !"))
    judged_by = time.monotonic()
    session.screenshot("prima", settle=0.3)
    expected = "Je hebt het NUMMER JUIST ingetikt.\r\n\r\nProbeer het volgende NUMMER eens te onthouden."
    if not any(normalise(t) == normalise(expected) for t in labels(prima)):
        raise Failure(f'"PRIMA !" box shows {labels(prima)!r}')
    report["title bar of PRIMA !"] = reader.check_drawn_title_bar(prima, "the box PRIMA !", True)
    press(wait("the OK button of PRIMA !", lambda: button(prima, "OK")), "OK")
    lowest = max(LEVEL, LEVEL + 10 - int(judged_by - started_at))

    second = wait("the second number", shown_number)
    oeps = wait('the box "OEPS ! FOUT !" after the time-out',
                lambda: reader.window_titled("OEPS ! FOUT !"), timeout=WAIT + 10)
    session.screenshot("time-out", settle=0.3)
    if not any(f"Het juiste NUMMER was {second} ." in normalise(t) for t in labels(oeps)):
        raise Failure(f'"OEPS ! FOUT !" does not name {second}: {labels(oeps)!r}')
    press(wait("the OK button of OEPS ! FOUT !", lambda: button(oeps, "OK")), "OK")

    # Both judged answers ranked the same running score.
    def scores_written():
        if not os.path.exists(scores_path):
            return None
        lines = read_scores(scores_path)[0]
        for score in range(lowest, LEVEL + 11):
            ranked = rank(rank(table, PLAYER, score, LEVEL), PLAYER, score, LEVEL)
            if lines == [record_text(entry) for entry in ranked]:
                return score
        return None

    report["score"] = wait("the score file to hold both judged answers", scores_written, timeout=15)

    # The close icon, a picture: pressed through its accessible action.
    question = None
    while question is None:
        press(wait("the close icon", lambda: next(
            (c for c in reader.controls() if c.name == "AFSLUITEN"), None)), "AFSLUITEN")
        question = wait('the question "EINDE van Onthoudtal."', lambda: reader.window_titled(
            "EINDE van Onthoudtal.") or reader.window_titled("OEPS ! FOUT !"))
        if question.name == "OEPS ! FOUT !":
            press(wait("OK", lambda: button(question, "OK")), "OK of a late OEPS ! FOUT !")
            question = None
    session.screenshot("exit-question", settle=0.3)
    if "Wil je de 10 hoogste scores zien ?" not in {normalise(t) for t in labels(question)}:
        raise Failure(f"exit question shows {labels(question)!r}")
    report["title bar of the exit question"] = reader.check_drawn_title_bar(question, "the exit question",
                                                                            False)
    press(wait("the No button", lambda: button(question, "(No|Nee)")), "Nee")

    def farewell():
        return next((w for w in reader.windows() if w.name.strip() == "Onthoudtal."
                     and {"Bedankt,", PLAYER} <= labels(w)), None)

    reader.wait_for(f'the farewell screen thanking "{PLAYER}"', farewell, WAIT)
    shown_at = time.monotonic()
    if process.poll() is None:
        session.screenshot("farewell")
    while process.poll() is None and time.monotonic() < shown_at + 30:
        time.sleep(0.02)
    if process.poll() is None:
        raise Failure("the program did not end within 30 s of the farewell screen")
    lasted = time.monotonic() - shown_at
    report["farewell lasted"] = f"{lasted:.2f} s (seen through the accessibility bus, so a little late)"
    if process.returncode != 0:
        raise Failure(f"the program ended with status {process.returncode}")
    if not 1.5 <= lasted <= 8.0:
        raise Failure(f"the program ended {lasted:.2f} s after the farewell screen, not about 3.5 s")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-folder", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--keep-screenshots", action="store_true")
    parser.add_argument("--seat-without-keyboard", action="store_true")
    options = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    work = tempfile.mkdtemp(prefix="onthoudtal-wayland-")
    session = None
    report = {}
    failed = True
    try:
        session = WaylandSession(work, WIDTH, HEIGHT,
                                 "without keyboard" if options.seat_without_keyboard else "none")
        play(session, os.path.abspath(options.program_folder), report)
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
            sessions = [child.pid for child in session.children]
            session.close()
            output = os.path.join(work, "program-output.txt")
            if failed and os.path.exists(output):
                with open(output, errors="replace") as text:
                    log("program output:\n" + text.read())
            leftovers = session.leftover_processes(sessions)
            if leftovers:
                log(f"FAILED: processes left running: {leftovers}")
                failed = True
        for key, value in report.items():
            log(f"{key}: {value}")
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
