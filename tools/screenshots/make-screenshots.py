#!/usr/bin/python3
"""Makes the screenshots for software centres from the real program on a
private X display (Xvfb with openbox, as the end-to-end test uses), played
with real clicks and key presses, and keeps them in packaging/screenshots/:

  oefening.png  the exercise screen with a number to remember
  prima.png     the box after a right answer

each cut to the game's own layout, the part of the maximised window it
fills.

Usage: tools/screenshots/make-screenshots.py [--program-folder build/programma]
Needs the test packages (scripts/packages-test.txt) and a built program.
The metainfo can point to the pictures once they are published on the web.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.dont_write_bytecode = True
from e2e import Game, exercise_window  # noqa: E402
from x11session import Failure, X11Session  # noqa: E402

WIDTH, HEIGHT = 1024, 768
# The game lays its controls out at fixed places; this part of the screen
# holds them all, with the window's title bar.
LAYOUT = "808x600+0+0"
PLAYER = "Anna"


def make(session, program_folder, keep):
    folder = os.path.join(session.work, "programma")
    shutil.copytree(program_folder, folder, symlinks=True)
    env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", SDL_AUDIODRIVER="dummy")
    process = session.start([os.path.join(folder, "onthoudtal")], env=env, cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = session.display
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    from screenreader import ScreenReader

    reader = ScreenReader(process.pid)
    game = Game(session, reader, process, 1)
    prompt = game.wait("the name prompt", lambda: reader.window_titled("JE NAAM IS ..."))
    game.wait("the exercise screen", lambda: exercise_window(reader))
    field = game.wait("the name field", lambda: next(
        (c for c in reader.controls(prompt) if c.role == "text"), None))
    game.click(field, None)
    session.type_text(PLAYER)
    game.click(game.wait("OK", lambda: game.button_in(prompt, "OK")), None)
    game.wait("the prompt to close", lambda: reader.window_titled("JE NAAM IS ...") is None)

    game.click(game.wait('"Starten"', lambda: reader.control("push button", "Starten")), None)
    number = game.wait("the number", lambda: next(
        (c.name for c in reader.controls() if c.role == "label" and re.fullmatch(r"\d{5}", c.name)), None))
    time.sleep(1.5)  # the countdown bar a little on its way
    keep["oefening"] = session.screenshot("oefening", settle=0.3)
    answer = game.wait("the answer box", lambda: next(
        (c for c in reader.controls() if c.role == "text" and c.enabled), None))
    if not answer.focused:
        game.click(answer, None)
    session.type_text(number)
    game.click(game.wait('"Juist ?"', lambda: reader.control("push button", "Juist ?")), None)
    prima = game.wait('"PRIMA !"', lambda: reader.window_titled("PRIMA !"))
    keep["prima"] = session.screenshot("prima", settle=0.5)
    game.click(game.wait("OK", lambda: game.button_in(prima, "OK")), None)
    process.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-folder", default=os.path.join(ROOT, "build", "programma"))
    parser.add_argument("--output", default=os.path.join(ROOT, "packaging", "screenshots"))
    options = parser.parse_args()
    work = tempfile.mkdtemp(prefix="onthoudtal-screenshots-")
    session = None
    keep = {}
    try:
        session = X11Session(work, WIDTH, HEIGHT)
        make(session, os.path.abspath(options.program_folder), keep)
        converted = os.path.join(work, "converted")
        session.keep_screenshots(converted)
        os.makedirs(options.output, exist_ok=True)
        for name, shot in keep.items():
            picture = os.path.join(converted, os.path.basename(shot) + ".png")
            destination = os.path.join(options.output, name + ".png")
            # Small, and without time stamps, so an unchanged screen gives an
            # unchanged file.
            subprocess.run(["convert", picture, "-crop", LAYOUT, "+repage", "-strip",
                            "-define", "png:exclude-chunks=date,time", destination], check=True)
            print(destination)
    except Failure as failure:
        sys.exit(f"make-screenshots.py: {failure}")
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
