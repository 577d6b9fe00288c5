#!/usr/bin/python3
"""Where a child waits: the real game against the least a program built from
the same libraries needs, on a private X display (Xvfb with openbox).

Each round runs the game once and each floor program once, side by side, so
that a busy machine slows both alike; the figures are medians over the rounds
and are printed as game, floor and ratio:

  first window      start → the intro's window shown, against a Qt program
                    that shows one window;
  exercise screen   the intro shown → the exercise screen shown, against the
                    intro's own 3000 ms (aim: at most 100 ms more);
  box after answer  click on "Juist ?" → the verdict's box shown, minus the
                    length of the sound played before it, against a Qt
                    program that shows a message box after a click (a wrong
                    answer is given: the number cannot be read from outside);
                    and, as a second floor, against a Qt program that plays
                    the same sound through SDL2_mixer before its box: where a
                    sound is heard whole first, the mixer starts it only at
                    its next buffer (23 ms) and lets go of it at a buffer's
                    end, which no program that plays it can leave out;
  memory            peak resident memory through a series with music,
                    against a Qt window playing the same tune through
                    SDL2_mixer and FluidSynth (aim: at most 15 MiB more);
  processor         use while the exercise screen shows and the music plays,
                    against that same player playing the same tune at the
                    same time, both sampled over the same seconds with their
                    audio threads on one processor (on a virtual machine one
                    processor may render a tune a third slower than the
                    other for seconds at a time); as information, split into
                    the audio thread that renders the tune and everything
                    else;
  help tick         the help benchmark's own figures (tick against its two
                    whole-surface copies, aim: at most 6 times).

Usage: tests/benchmarks/waits/bench_waits.py [--build build] [--runs 10]
                                             [--only first,screen,box,memory,cpu,help]
                                             [--realtime]
It builds what it needs first (the game, the floor programs, the window
watcher) in the given build folder. Nothing here passes or fails on a time;
the aims are printed beside the figures.
"""

import argparse
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.join(REPOSITORY, "tests", "e2e"))
from x11session import Failure, X11Session  # noqa: E402

TARGETS = ["onthoudtal", "floor_window", "floor_messagebox", "floor_soundbox", "floor_player",
           "mapwatch", "bench_helptick"]
SOUNDFONTS = ["/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
              "/usr/share/sounds/sf2/default-GM.sf2"]
# Places on the exercise screen, in pixels of its client area (twips / 15).
STARTEN = (368 + 113 // 2, 8 + 49 // 2)
JUIST = (112 + 113 // 2, 168 + 49 // 2)
WAIT = 30
# A processor sample not taken: the whole process, and all but its audio thread.
NO_SAMPLE = (float("nan"), float("nan"))


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", file=sys.stderr, flush=True)


class Watcher:
    """The window watcher: windows shown and input given, with their times."""

    def __init__(self, session, program):
        self.process = session.start([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.expect("ready")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def expect(self, kind, accept=lambda fields: True, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"no '{kind}' within {timeout} s")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise Failure("the window watcher ended")
            fields = line.split(" ", 4)
            if fields[0] == kind and accept(fields):
                return fields

    def mapped(self, window_class, title=None, timeout=WAIT):
        """Waits for a window of that class (and title, a pattern) to show;
        returns (time, window id, title)."""
        def fits(fields):
            name = fields[4] if len(fields) > 4 else ""
            return (len(fields) > 3 and fields[3].lower() == window_class.lower()
                    and (title is None or re.fullmatch(title, name) is not None))
        fields = self.expect("mapped", fits, timeout)
        return float(fields[1]), fields[2], fields[4] if len(fields) > 4 else ""

    def send(self, command, answer):
        self.drain()
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return float(self.expect(answer)[1])

    def click(self, x, y):
        return self.send(f"click {int(x)} {int(y)}", "clicked")

    def key(self, name):
        return self.send(f"key {name}", "keyed")

    def drain(self):
        # Windows the last program left behind (its boxes) are of no interest.
        while True:
            try:
                self.lines.get_nowait()
            except queue.Empty:
                return

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
        except OSError:
            pass


def threads_of(pid):
    """The process's threads, each with whether it is SDL's audio thread;
    threads that end meanwhile are left out."""
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as name:
                yield int(task), name.read().startswith("SDLAudio")
        except OSError:
            pass


def cpu_seconds(pid):
    """Processor time of the process's threads, from the scheduler's
    nanosecond counters: all of them, and all but SDL's audio thread."""
    total = rest = 0
    for thread, is_audio in threads_of(pid):
        try:
            with open(f"/proc/{pid}/task/{thread}/schedstat") as stat:
                used = int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            continue
        total += used
        if not is_audio:
            rest += used
    return total / 1e9, rest / 1e9


def processor_shares(pids, seconds):
    """Percentages of a core over one and the same stretch of time, for each
    process: the whole process, and what it does besides rendering the music
    (its audio thread left out)."""
    starts, start = [cpu_seconds(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    ends, elapsed = [cpu_seconds(pid) for pid in pids], time.monotonic() - start
    return [(100.0 * (total - start_total) / elapsed, 100.0 * (rest - start_rest) / elapsed)
            for (start_total, start_rest), (total, rest) in zip(starts, ends)]


def render_on(processor, *pids):
    """Puts the audio threads of these processes on one processor. On a
    virtual machine one processor can run the same work a third slower than
    the other, and which one is the slower changes every few seconds; two
    tunes rendered on the same processor at the same time pay alike. Every
    other thread is left where the system puts it."""
    for pid in pids:
        for thread in (thread for thread, is_audio in threads_of(pid) if is_audio):
            try:
                os.sched_setaffinity(thread, {processor})
            except OSError:
                pass


def origin_of(session, window):
    info = session.run("xwininfo", "-id", window)
    place = re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info)
    return int(place[0]), int(place[1])


def end(process):
    """Ends a measured program; returns its peak resident memory in MiB."""
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
    try:
        _, _, usage = os.wait4(process.pid, 0)
        process.returncode = 0
    except ChildProcessError:
        return float("nan")
    return usage.ru_maxrss / 1024.0


class Bench:
    def __init__(self, args, session, watcher, folder):
        self.args = args
        self.session = session
        self.watcher = watcher
        self.folder = folder
        self.binary = args.build
        self.sound = wave_length(os.path.join(folder, "Geluid", "fout.wav"))
        self.tune = os.path.join(folder, "Geluid", "cooleys.mid")
        self.soundfont = next((f for f in SOUNDFONTS if os.path.isfile(f)), None)
        self.figures = {key: ([], []) for key in
                        ("first", "screen", "box", "soundbox", "memory", "cpu",
                         "cpu_audio", "cpu_rest")}
        self.processors = sorted(os.sched_getaffinity(0))
        self.pairs_played = 0

    def start(self, program, *arguments, stdin=subprocess.DEVNULL, normal_scheduler=False):
        """Starts a measured program; with normal_scheduler it runs under the
        scheduler a desktop gives it even when the benchmark runs real-time."""
        command = [program, *arguments]
        if normal_scheduler and os.sched_getscheduler(0) != os.SCHED_OTHER:
            command = ["chrt", "--other", "0", *command]
        self.watcher.drain()
        began = time.monotonic()
        process = subprocess.Popen(command, cwd=self.folder, env=self.session.env,
                                   stdin=stdin, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        return began, process

    def past_the_name_prompt(self, on_screen=lambda: None):
        """Waits for the exercise screen, answers the name prompt and lets the
        screen settle; returns when and which window the screen showed."""
        screen, screen_id, _ = self.watcher.mapped("onthoudtal", r"-.*")
        # The tune starts just before the exercise screen shows.
        on_screen()
        self.watcher.mapped("onthoudtal", r"JE NAAM IS \.\.\.")
        time.sleep(0.3)
        self.watcher.key("Return")
        time.sleep(1.0)
        return screen, screen_id

    def game(self, keep):
        began, process = self.start(os.path.join(self.folder, "onthoudtal"))
        try:
            intro, _, _ = self.watcher.mapped("onthoudtal")
            if not ({"screen", "box", "memory"} & self.args.only):
                return self.keep_game(keep, intro - began, float("nan"), [], float("nan"))
            screen, screen_id = self.past_the_name_prompt()
            if not (self.wanted("box") or self.wanted("memory")):
                return self.keep_game(keep, intro - began, screen - intro, [], float("nan"))
            x, y = origin_of(self.session, screen_id)
            self.watcher.click(x + STARTEN[0], y + STARTEN[1])
            boxes = []
            for _ in range(self.args.series):
                time.sleep(0.4)
                self.watcher.key("1")
                time.sleep(0.2)
                clicked = self.watcher.click(x + JUIST[0], y + JUIST[1])
                shown, _, _ = self.watcher.mapped("onthoudtal")
                boxes.append((shown - clicked - self.sound) * 1000)
                time.sleep(0.2)
                self.watcher.key("Return")
            if self.args.series in (10, 20, 30):
                # The series-end box.
                self.watcher.mapped("onthoudtal")
                time.sleep(0.2)
                self.watcher.key("Return")
                time.sleep(0.5)
        finally:
            memory = end(process)
        self.keep_game(keep, intro - began, screen - intro, boxes, memory)

    def wanted(self, figure):
        return figure in self.args.only

    def keep_game(self, keep, first, screen, boxes, memory):
        if not keep:
            return
        figures = self.figures
        figures["first"][0].append(first * 1000)
        figures["screen"][0].append(screen * 1000)
        figures["box"][0].extend(boxes)
        figures["soundbox"][0].extend(boxes)
        figures["memory"][0].append(memory)

    def first_window(self, keep, side):
        """One start of the game (side 0) or of its window floor (side 1),
        as far as its first window."""
        program, window_class = ((os.path.join(self.folder, "onthoudtal"), "onthoudtal")
                                 if side == 0 else
                                 (os.path.join(self.binary, "tests", "benchmarks",
                                               "floor_window"), "floor_window"))
        began, process = self.start(program)
        try:
            shown, _, _ = self.watcher.mapped(window_class)
        finally:
            end(process)
        if keep:
            self.figures["first"][side].append((shown - began) * 1000)

    def floor_messagebox(self, keep, name="floor_messagebox", figure="box", arguments=(),
                         sound=0.0):
        _, process = self.start(os.path.join(self.binary, "tests", "benchmarks", name),
                                *arguments)
        boxes = []
        try:
            _, window, _ = self.watcher.mapped(name)
            time.sleep(0.3)
            x, y = origin_of(self.session, window)
            for _ in range(self.args.series):
                clicked = self.watcher.click(x + 150, y + 100)
                shown, _, _ = self.watcher.mapped(name)
                boxes.append((shown - clicked - sound) * 1000)
                time.sleep(0.2)
                self.watcher.key("Return")
                time.sleep(0.4)
        finally:
            end(process)
        if keep:
            self.figures[figure][1].extend(boxes)

    def floor_soundbox(self, keep):
        self.floor_messagebox(keep, "floor_soundbox", "soundbox",
                              (os.path.join(self.folder, "Geluid", "fout.wav"), self.tune,
                               self.soundfont or ""), self.sound)

    def playing_together(self, keep, with_memory):
        """The game and the player with their music at the same time: the
        player's window is shown first with its tune loaded, and its tune
        starts when the game's exercise screen shows, just after the game's
        own. Once the name prompt is answered, both are sampled over the same
        seconds, their audio threads on the same processor.

        Both run under the normal scheduler, also with --realtime: with the
        two audio threads real-time on one processor, the game's audio thread
        came out anywhere between 0.7 and 1.4 times the player's from one
        pair to the next; under the normal scheduler, within about a tenth."""
        _, floor = self.start(os.path.join(self.binary, "tests", "benchmarks", "floor_player"),
                              self.tune, self.soundfont or "", "--on-cue", stdin=subprocess.PIPE,
                              normal_scheduler=True)
        game = None
        cpu = [NO_SAMPLE, NO_SAMPLE]
        try:
            self.watcher.mapped("floor_player")
            _, game = self.start(os.path.join(self.folder, "onthoudtal"), normal_scheduler=True)

            def cue():
                floor.stdin.write(b"play\n")
                floor.stdin.flush()

            self.past_the_name_prompt(on_screen=cue)
            if self.wanted("cpu"):
                processor = self.processors[self.pairs_played % len(self.processors)]
                self.pairs_played += 1
                render_on(processor, game.pid, floor.pid)
                cpu = processor_shares([game.pid, floor.pid], self.args.cpu_seconds)
        finally:
            if game is not None:
                end(game)
            memory = end(floor)
            floor.stdin.close()
        if keep:
            if with_memory:
                self.figures["memory"][1].append(memory)
            if self.wanted("cpu"):
                self.keep_processor(0, cpu[0])
                self.keep_processor(1, cpu[1])

    def keep_processor(self, side, cpu):
        """side 0 is the game, 1 its floor."""
        self.figures["cpu"][side].append(cpu[0])
        self.figures["cpu_rest"][side].append(cpu[1])
        self.figures["cpu_audio"][side].append(cpu[0] - cpu[1])

    def round(self, keep):
        self.game(keep)
        if self.wanted("first"):
            self.first_window(keep, 1)
            # A start varies by tens of milliseconds from one to the next:
            # more pairs than rounds, each pair side by side.
            for _ in range(self.args.first_pairs - 1):
                self.first_window(keep, 0)
                self.first_window(keep, 1)
        if self.wanted("box"):
            self.floor_messagebox(keep)
            self.floor_soundbox(keep)
        if self.wanted("memory") or self.wanted("cpu"):
            # The music's share still varies from one pair to the next: more
            # pairs than rounds.
            for pair in range(self.args.cpu_pairs if self.wanted("cpu") else 1):
                self.playing_together(keep, with_memory=pair == 0)


def wave_length(path):
    with wave.open(path) as sound:
        return sound.getnframes() / sound.getframerate()


def median(values):
    return statistics.median(values) if values else float("nan")


def print_figures(bench, runs, load_before, load_after, help_lines, only):
    f = bench.figures
    print(f"Where a child waits: medians of {runs} interleaved runs "
          f"(first window: {len(f['first'][0])} starts; box: {len(f['box'][0])} answers; "
          f"processor: {len(f['cpu'][0])} samples, game and player together; "
          f"floors in the same rounds)")
    print(f"load before: {load_before}")
    print(f"load after:  {load_after}")
    if os.sched_getscheduler(0) == os.SCHED_FIFO:
        print("scheduler:   real-time (SCHED_FIFO) for the display, the game and the floors; "
              "normal for the processor samples")
    print(f"{'figure':44} {'game':>9} {'floor':>9} {'ratio':>7}   aim")

    def row(name, key, unit, aim, difference=False, digits=1, ratio=True):
        if key.replace("soundbox", "box").split("_")[0] not in only:
            return
        game, floor = median(f[key][0]), median(f[key][1])
        shown = f"{game / floor:7.2f}" if ratio and floor else f"{'-':>7}"
        extra = f"   (+{game - floor:.{digits}f} {unit})" if difference else ""
        print(f"{name:44} {game:9.{digits}f} {floor:9.{digits}f} {shown}   {aim}{extra}")

    row("start -> first window shown (ms)", "first", "ms", "ratio <= 1.2")
    game = median(f["screen"][0])
    if "screen" in only:
        print(f"{'intro shown -> exercise screen shown (ms)':44} {game:9.1f} {3000.0:9.1f} "
              f"{game / 3000.0:7.2f}   at most 3100 ms   (+{game - 3000:.1f} ms)")
    row("click -> box shown, minus the sound (ms)", "box", "ms", "ratio <= 1.2")
    row("  the same, the floor playing the sound first", "soundbox", "ms", "(no aim)")
    row("peak memory through a series (MiB)", "memory", "MiB", "at most floor + 15 MiB",
        difference=True)
    row("processor with music (% of a core)", "cpu", "%", "ratio <= 1.2", digits=2)
    # The audio thread renders the same tune in both and varies most from
    # one process to the next; what is left is the program's own share.
    row("  of it, the music's audio thread", "cpu_audio", "%", "(no aim)", digits=2)
    row("  of it, everything else", "cpu_rest", "%", "(no aim)",
        difference=True, digits=3, ratio=False)
    for line in help_lines:
        print(line)
    sys.stdout.flush()


def build(args):
    if not os.path.isfile(os.path.join(args.build, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", REPOSITORY, "-B", args.build,
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", args.build, "--parallel", str(args.jobs), "--target",
                    *TARGETS], check=True, stdout=subprocess.DEVNULL)


def help_tick(args):
    program = os.path.join(args.build, "tests", "benchmarks", "bench_helptick")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
    result = subprocess.run([program], env=env, capture_output=True, text=True, check=True)
    return ["help tick: " + line.strip() for line in result.stdout.splitlines()
            if "plain way" not in line and line.strip() and not line.startswith("Help tick")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(REPOSITORY, "build"))
    parser.add_argument("--runs", type=int, default=10, help="measured rounds (default 10)")
    parser.add_argument("--series", type=int, default=10,
                        help="answers given per game (default 10: a whole series)")
    parser.add_argument("--cpu-seconds", type=float, default=8.0)
    parser.add_argument("--cpu-pairs", type=int, default=3,
                        help="processor samples of the game and the player, playing at "
                             "the same time, taken in each round (default 3)")
    parser.add_argument("--first-pairs", type=int, default=3,
                        help="starts of the game and the window floor timed in each round "
                             "(default 3)")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", default="first,screen,box,memory,cpu,help",
                        help="the figures to measure, separated by commas (default: all)")
    parser.add_argument("--realtime", action="store_true",
                        help="run the display, the game and the floors under the real-time "
                             "scheduler (root only), so that other work on a busy machine "
                             "stays out of the figures; the processor samples keep the "
                             "normal scheduler")
    parser.add_argument("--no-build", action="store_true", help="use what is already built")
    parser.add_argument("--no-warm-up", action="store_true",
                        help="leave out the unmeasured first round")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.only = set(args.only.split(","))
    if not args.no_build:
        log("building the game and the floor programs")
        build(args)

    if args.realtime:
        # Inherited by every process started from here on.
        os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(10))
    work = tempfile.mkdtemp(prefix="onthoudtal-waits-")
    session = None
    watcher = None
    try:
        # A copy of the program folder, so that the series leaves the build's
        # own score file alone.
        folder = os.path.join(work, "programma")
        shutil.copytree(os.path.join(args.build, "programma"), folder)
        session = X11Session(work, 1280, 1024)
        # The same silent device for game and floors: no sound card needed.
        session.env["SDL_AUDIODRIVER"] = "dummy"
        watcher = Watcher(session, os.path.join(args.build, "tests", "benchmarks", "mapwatch"))
        bench = Bench(args, session, watcher, folder)
        load_before = subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
        if not args.no_warm_up:
            log("warm-up round (not counted)")
            bench.round(False)
        for run in range(args.runs):
            log(f"round {run + 1} of {args.runs}")
            bench.round(True)
        load_after = subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
        print_figures(bench, args.runs, load_before, load_after,
                      help_tick(args) if "help" in args.only else [], args.only)
        return 0
    except Failure as failure:
        print(f"benchmark could not run: {failure}", file=sys.stderr)
        return 1
    finally:
        if watcher:
            watcher.close()
        if session:
            session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
