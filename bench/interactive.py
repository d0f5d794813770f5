#!/usr/bin/env python3
"""Interactive benchmark: what a keystroke, opening a menu, opening and closing
a document window, each further document window, a live resize step of a
document window and a View switch cost Vantor, side by side with bare Qt
doing the same.

Both programs run on their own Xvfb with a private D-Bus session bus, as in
startup.py: vantor as users run it, and bare_qt_bench --split --stay, which
shows the same window and answers the same keys (Ctrl+N opens a document
window, Ctrl+F4 closes the active one, Alt+F X ends it). Real key events reach
them through XTEST (xdotool), one action at a time: after each key the script
waits until the program and the X server have used no CPU for a while, so no
two actions share an event-loop pass, as with a person typing.

Each path is measured by difference under valgrind --tool=callgrind: a run
that starts the program, waits for its first idle moment and ends it through
File > Exit, and one that does the same with N actions in between. In each,
callgrind's counters are zeroed once the program is idle and focused and
read after the last action, so start-up and exit stay out (their counts vary
from run to run by more than an action costs), and what the quiet waits cost
drops out by the difference:

  per action = (instructions with N actions - instructions with none) / N

The table gives that for Vantor and bare Qt, the ratio vantor / bare and the
goal where one is set (a keystroke and the document window paths, at most
1.20; the rows of the second round, named in SCENARIOS, their own). Below them
come the figure panes' full repaints from figure_repaint.py ("figure X 100x100"
and so on, at most 1.10), counted in-process. It gates nothing: it exits 0 whenever it could measure and 1
only when a program could not be run. With --timed-runs it also gives the CPU
time per action from plain runs (noisy: a difference of two whole runs).

Python 3 standard library, xdotool, Xvfb and valgrind.
"""

import argparse
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup import (FORKED_READER, SessionBus, Xvfb, callgrind_total, median, print_table,  # noqa: E402
                     program_env, read_line, stop_server)
import figure_repaint  # noqa: E402

# The window both programs show once started: the main window titled after
# its active document.
MAIN_WINDOW = "^Vantor - Vantor1$"


# How assistive tools take part in a path's runs (Scenario.access): not at all
# (None); accessibility on, as a screen reader switches it on for the desktop,
# with nobody listening on the accessibility bus; or with a tool listening.
ACCESS_NO_TOOL = "accessibility on, no tool"
ACCESS_TOOL = "accessibility on, tool listening"
LISTENER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_listener.py")
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Step:
    """One xdotool command of an action other than a plain key; with counted
    False callgrind counts nothing while it runs and the program settles."""

    def __init__(self, *args, counted=True):
        self.args = list(args)
        self.counted = counted


class Scenario:
    def __init__(self, name, keys, goal, bare_args=(), setup=(), cleanup=(), actions=None, turns=(), access=None):
        self.name = name
        # One action: these keys (or Steps), each pressed and released in turn.
        # With `turns`, actions take keys, turns[0], turns[1], ... in turn.
        self.turns = [list(keys)] + [list(t) for t in turns]
        self.goal = goal  # the ratio vantor / bare to stay under, or None
        self.bare_args = list(bare_args)  # more switches for bare_qt_bench on this path
        self.access = access  # None, ACCESS_NO_TOOL or ACCESS_TOOL
        # Steps before the counting starts and after it ends, in this path's
        # runs and in its own run without actions.
        self.setup = list(setup)
        self.cleanup = list(cleanup)
        self.actions = actions  # actions per measured run, or None for --actions


SCENARIOS = [
    Scenario("keystroke", ["a"], 1.12),
    # The pointer moved 3 pixels over a document window's right pane and back.
    Scenario("pointer move", [Step("mousemove_relative", "--", "3", "3")], 1.12,
             setup=[Step("mousemove", "500", "400")],
             turns=[[Step("mousemove_relative", "--", "-3", "-3")]]),
    # Escape closes the menu, the second leaves the menu bar.
    Scenario("menu open", ["alt+f", "Escape", "Escape"], None),
    Scenario("document window open/close", ["ctrl+n", "ctrl+F4"], 1.20),
    # Windows pile up, cascaded; each is closed with the others at the exit.
    Scenario("further document window", ["ctrl+n"], 1.20),
    # The same, bare Qt's windows at the size QMdiArea gives them rather than
    # Vantor's three quarters of the area.
    Scenario("further document window, default size", ["ctrl+n"], 1.20, ["--default-size"]),
    # Accessibility on, each run on a session bus of its own with its own
    # accessibility bus (at-spi2-core's bus launcher and registry).
    Scenario("keystroke, accessibility on, no tool", ["a"], 1.20, access=ACCESS_NO_TOOL),
    Scenario("keystroke, accessibility on, tool listening", ["a"], 1.20, access=ACCESS_TOOL),
    Scenario("further document window, accessibility on, no tool", ["ctrl+n"], 1.20, access=ACCESS_NO_TOOL),
    Scenario("further document window, accessibility on, tool listening", ["ctrl+n"], 1.20, access=ACCESS_TOOL),
]

# The paths of the second performance round. "live resize step": a document
# window sized with the mouse, one 2-pixel motion of its corner per action
# (Ctrl+F8 places the pointer on the corner, Esc leaves the pointer there).
# "View switch": View > Y View and View > XView in turn, the menu opened
# uncounted, so that what is counted is choosing the item: the menu closing,
# the new view and what is repainted. "further document window, N=...": the
# same as the row above, N windows in a run, each one's cost the average.
SCENARIOS += [
    Scenario("live resize step", [Step("mousemove_relative", "--", "2", "2")], 1.10,
             setup=[Step("key", "ctrl+F8"), Step("key", "Escape"), Step("mousedown", "1")],
             cleanup=[Step("mouseup", "1")]),
    Scenario("View switch", [Step("key", "alt+v", counted=False), "y"], 1.00,
             turns=[[Step("key", "alt+v", counted=False), "x"]]),
] + [Scenario(f"further document window, N={n}", ["ctrl+n"], 1.10 if n == 1 else 1.05, actions=n)
     for n in (1, 10, 50, 200)]


class RunFailed(Exception):
    pass


def figure_rows(args, names):
    """The figure panes' full repaints (figure_repaint.py's rows), as table
    rows: no keys, the two panes painted in-process on Qt's offscreen
    platform, each repaint counted alone."""
    program = os.path.abspath(args.figure_bench or os.path.join(args.build, "bench", "figure_repaint_bench"))
    if not os.access(program, os.X_OK):
        print(f"interactive.py: no program at {program}; build figure_repaint_bench for the figure rows",
              file=sys.stderr)
        return []
    rows = []
    with tempfile.TemporaryDirectory(prefix="vantor-figure-") as root:
        env = figure_repaint.environment(root, "offscreen")
        out_dir = os.path.abspath(args.callgrind_dir) if args.callgrind_dir else root
        os.makedirs(out_dir, exist_ok=True)
        for name, figure, size in figure_repaint.ROWS:
            if name not in names:
                continue
            try:
                counts, _ = figure_repaint.measure(program, figure, size, 200, env, out_dir, args.timeout)
            except figure_repaint.RunFailed as failure:
                raise RunFailed(str(failure))
            rows.append(ratio_row(name, "k instructions", counts.get("vantor"), counts.get("bare"), 1e-3, 1,
                                  figure_repaint.INSTRUCTION_GOAL))
    return rows


class AssistiveSession:
    """For one run with accessibility on: a session bus of its own, the
    accessibility bus on it (the bus launcher, whose bus starts the registry
    when the program first asks for it) and, with ACCESS_TOOL, a tool listening
    there. A fresh one per run, so no run finds another's listeners."""

    def __init__(self, access, display, timeout):
        self.folder = tempfile.TemporaryDirectory(prefix="vantor-bench-a11y-")
        self.helpers = []
        self.bus = SessionBus(self.folder.name)
        env = {"PATH": os.environ["PATH"], "HOME": self.folder.name, "XDG_RUNTIME_DIR": self.folder.name,
               "DISPLAY": display, "LC_ALL": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": self.bus.address}
        self.env = {"DBUS_SESSION_BUS_ADDRESS": self.bus.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        try:
            self.start(env, [BUS_LAUNCHER, "--launch-immediately"])
            deadline = time.monotonic() + timeout
            while not self.has_owner(env, "org.a11y.Bus"):
                if time.monotonic() > deadline:
                    raise RunFailed("the accessibility bus did not come up")
                time.sleep(0.05)
            if access == ACCESS_TOOL:
                listener = self.start(env, ["/usr/bin/python3", LISTENER])
                if read_line(listener.stdout.fileno(), timeout) != "listening":
                    raise RunFailed(f"the listening tool did not start: {stop_server(listener).strip()}")
        except BaseException:
            self.close()
            raise

    def start(self, env, argv):
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
        self.helpers.append(process)
        return process

    @staticmethod
    def has_owner(env, name):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                                env=env, capture_output=True, text=True, timeout=10)
        return "boolean true" in result.stdout

    def close(self):
        for process in reversed(self.helpers):
            stop_server(process)
            process.stdout.close()
        self.bus.stop()
        self.folder.cleanup()


def cpu_ns(pids):
    """Nanoseconds on the CPU so far of every thread of these processes."""
    total = 0
    for pid in pids:
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except FileNotFoundError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
                pass
    return total


def wait_idle(process, pids, timeout, quiet=0.08, interval=0.02):
    """Returns once none of pids has used the CPU for `quiet` seconds."""
    deadline = time.monotonic() + timeout
    last, still = cpu_ns(pids), 0.0
    while still < quiet:
        if process.poll() is not None:
            raise RunFailed(f"the program ended early with status {process.returncode}")
        if time.monotonic() > deadline:
            raise RunFailed(f"the program did not settle within {timeout:.0f} s")
        time.sleep(interval)
        now = cpu_ns(pids)
        still = still + interval if now == last else 0.0
        last = now


class Session:
    """One run of a program on the display, driven with xdotool."""

    def __init__(self, argv, display, xvfb_pid, extra_env, timeout, access=None):
        self.display = display
        self.timeout = timeout
        self.assistive = AssistiveSession(access, display, timeout) if access else None
        self.root = tempfile.TemporaryDirectory(prefix="vantor-interactive-")
        env = program_env(display, self.root.name, {**extra_env, **(self.assistive.env if access else {})})
        self.err_path = os.path.join(self.root.name, "stderr")
        with open(self.err_path, "wb") as err:
            self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
        self.pids = [self.process.pid, xvfb_pid]

    def x(self, *args):
        result = subprocess.run(args, env={"DISPLAY": self.display, "PATH": os.environ["PATH"]},
                                capture_output=True, text=True, timeout=self.timeout)
        if result.returncode != 0:
            raise RunFailed(f"{shlex.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def start(self):
        """Waits for the main window and its first idle moment, and focuses it
        (no window manager does that on Xvfb)."""
        deadline = time.monotonic() + self.timeout
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", MAIN_WINDOW],
                                   env={"DISPLAY": self.display, "PATH": os.environ["PATH"]},
                                   capture_output=True, text=True, timeout=self.timeout)
            if found.stdout.split():
                wid = found.stdout.split()[0]
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RunFailed(f"no window {MAIN_WINDOW}: {self.stderr()}")
            time.sleep(0.05)
        wait_idle(self.process, self.pids, self.timeout)
        self.x("xdotool", "windowfocus", "--sync", wid)
        wait_idle(self.process, self.pids, self.timeout)

    def press(self, key):
        self.x("xdotool", "key", key)
        wait_idle(self.process, self.pids, self.timeout)

    def step(self, step):
        self.x("xdotool", *step.args)
        wait_idle(self.process, self.pids, self.timeout)

    def exit(self):
        """File > Exit; returns the rusage of the ended program. Alt+F is typed
        as a person types it, Alt held first: while a tool listens for keys,
        Qt's accessibility bridge offers each key to it before the program
        gets it, and Alt pressed and released at the very moment of the F
        comes back after the shortcut has opened the menu, and closes it."""
        self.step(Step("keydown", "alt"))
        self.press("f")
        self.step(Step("keyup", "alt"))
        self.x("xdotool", "key", "x")
        deadline = time.monotonic() + self.timeout
        while True:
            pid, status, usage = os.wait4(self.process.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                raise RunFailed("the program did not end after File > Exit")
            time.sleep(0.02)
        self.process.returncode = os.waitstatus_to_exitcode(status)
        if self.process.returncode != 0:
            raise RunFailed(f"the program ended with status {self.process.returncode}: {self.stderr()}")
        return usage

    def stderr(self):
        with open(self.err_path, "rb") as err:
            return err.read().decode(errors="replace").strip()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.root.cleanup()
        if self.assistive:
            self.assistive.close()


def run(argv, display, xvfb_pid, extra_env, timeout, scenario, count, around=None):
    """Starts argv, does the scenario's actions `count` times (its setup and
    cleanup around them; none without a scenario), ends it; returns its
    rusage. `around(pid, moment)` is called with "started" once the program is
    idle, focused and set up, with "acted" after the last action, before the
    cleanup and the exit, and with "off" and "on" around an uncounted step."""
    session = Session(argv, display, xvfb_pid, extra_env, timeout, scenario.access if scenario else None)
    pid = session.process.pid
    try:
        session.start()
        for step in scenario.setup if scenario else []:
            session.step(step)
        if around:
            around(pid, "started")
        for i in range(count):
            for key in scenario.turns[i % len(scenario.turns)]:
                if isinstance(key, str):
                    session.press(key)
                    continue
                if around and not key.counted:
                    around(pid, "off")
                session.step(key)
                if around and not key.counted:
                    around(pid, "on")
        if around:
            around(pid, "acted")
        for step in scenario.cleanup if scenario else []:
            session.step(step)
        return session.exit()
    finally:
        session.close()


def run_callgrind(argv, display, xvfb_pid, extra_env, timeout, out_dir, label, scenario, count):
    """The instructions of the program's own process between its start and its
    exit: callgrind's counters are zeroed once it is idle and focused and
    dumped after the last action, so the start and the exit, whose counts vary
    from run to run by more than an action costs, stay out."""
    out_file = os.path.join(out_dir, f"callgrind.{label}.%p.out")
    dumped = []

    def around(pid, moment):
        command = {"started": ["--zero"], "acted": ["--dump"], "off": ["-i", "off"], "on": ["-i", "on"]}[moment]
        result = subprocess.run(["callgrind_control", *command, str(pid)], capture_output=True, text=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise RunFailed(f"callgrind_control {command} failed: {result.stderr.strip()}")
        if moment == "acted":
            dumped.append(out_file.replace("%p", str(pid)) + ".1")

    wrapped = ["valgrind", "--tool=callgrind", "--quiet", f"--callgrind-out-file={out_file}",
               f"--zero-before={FORKED_READER}", *argv]
    run(wrapped, display, xvfb_pid, extra_env, timeout, scenario, count, around)
    if not dumped or not os.path.exists(dumped[0]):
        raise RunFailed(f"callgrind wrote no dump for {label}")
    return callgrind_total(dumped[0])


def ratio_row(name, unit, vantor, bare, scale, digits, goal):
    def show(value):
        return "-" if value is None else f"{value * scale:,.{digits}f}"
    ratio = vantor / bare if vantor is not None and bare else None
    verdict = "-" if ratio is None or goal is None else ("PASS" if ratio <= goal else "MISS")
    return [f"{name} ({unit})", show(vantor), show(bare), "-" if ratio is None else f"{ratio:.3f}",
            "-" if goal is None else f"<= {goal:.2f}", verdict]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build folder holding vantor and bench/bare_qt_bench")
    parser.add_argument("--vantor", help="path of vantor (default: BUILD/vantor)")
    parser.add_argument("--bare", help="path of bare_qt_bench (default: BUILD/bench/bare_qt_bench)")
    parser.add_argument("--actions", type=int, default=40, help="actions per measured run (default: 40)")
    figure_names = [name for name, _, _ in figure_repaint.ROWS]
    parser.add_argument("--only", action="append", choices=[s.name for s in SCENARIOS] + figure_names,
                        help="measure only this path (repeatable)")
    parser.add_argument("--figure-bench", help="path of figure_repaint_bench, for the figure rows "
                        "(default: BUILD/bench/figure_repaint_bench)")
    parser.add_argument("--timed-runs", type=int, default=0,
                        help="plain runs of each program and path for CPU time per action (default: 0)")
    parser.add_argument("--callgrind-dir", help="keep the callgrind out files in this folder")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="set a variable in both programs' environment (repeatable)")
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds any one wait may take (default: 120)")
    args = parser.parse_args()

    vantor = os.path.abspath(args.vantor or os.path.join(args.build, "vantor"))
    bare = os.path.abspath(args.bare or os.path.join(args.build, "bench", "bare_qt_bench"))
    for path in (vantor, bare):
        if not os.access(path, os.X_OK):
            print(f"interactive.py: no program at {path}; build the targets vantor and bare_qt_bench first",
                  file=sys.stderr)
            return 1
    for tool in ("Xvfb", "xdotool", "valgrind", "dbus-daemon", "dbus-send"):
        if shutil.which(tool) is None:
            print(f"interactive.py: {tool} is not installed", file=sys.stderr)
            return 1
    extra_env = {}
    for item in args.env:
        name, sep, value = item.partition("=")
        if not sep or not name:
            parser.error(f"--env wants NAME=VALUE, got {item!r}")
        extra_env[name] = value
    scenarios = [s for s in SCENARIOS if not args.only or s.name in args.only]
    programs = {"vantor": [vantor], "bare": [bare, "--split", "--stay"]}

    def baseline(label, scenario):
        """The run without actions a path is measured against: bare Qt's
        switches for the path change its start too, and so do accessibility and
        a path's setup."""
        if scenario.setup or scenario.cleanup:
            return "no action, " + scenario.name
        parts = ([" ".join(scenario.bare_args)] if label == "bare" and scenario.bare_args else []) + \
            ([scenario.access] if scenario.access else [])
        return "no action, " + ", ".join(parts) if parts else None

    def actions(scenario):
        return scenario.actions or args.actions

    # Per program: (run name or None for no action, more arguments, scenario or None, actions).
    plan = {}
    for label in programs:
        plan[label] = [(None, [], None, 0)]
        for s in scenarios:
            base = baseline(label, s)
            extra = s.bare_args if label == "bare" else []
            if base is not None and all(base != name for name, _, _, _ in plan[label]):
                plan[label].append((base, extra, s, 0))
            plan[label].append((s.name, extra, s, actions(s)))

    print(f"vantor: {shlex.join(programs['vantor'])}")
    print(f"bare:   {shlex.join(programs['bare'])}")
    print(f"{args.actions} actions per measured run; {args.timed_runs} timed runs; "
          f"load average at start {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")

    # A run takes minutes: ended early, it still stops its servers and programs.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    xvfb = Xvfb()
    bus_dir = tempfile.TemporaryDirectory(prefix="vantor-bench-bus-")
    bus = None
    out_holder = None
    instructions = {}  # (label, scenario name or None) -> total
    cpu = {}           # (label, scenario name or None) -> [seconds]
    try:
        bus = SessionBus(bus_dir.name)
        extra_env.setdefault("DBUS_SESSION_BUS_ADDRESS", bus.address)
        xvfb_pid = xvfb.process.pid
        if args.callgrind_dir:
            out_dir = os.path.abspath(args.callgrind_dir)
            os.makedirs(out_dir, exist_ok=True)
        else:
            out_holder = tempfile.TemporaryDirectory(prefix="vantor-callgrind-")
            out_dir = out_holder.name
        # The runs without actions first (one warms the page cache), then each path.
        for label in ("vantor", "bare"):
            run(programs[label], xvfb.display, xvfb_pid, extra_env, args.timeout, None, 0)
            for name, extra, scenario, count in plan[label]:
                tag = re.sub(r"[^a-z0-9]+", "-", (name or "none").lower()).strip("-")
                instructions[label, name] = run_callgrind(programs[label] + extra, xvfb.display, xvfb_pid,
                                                          extra_env, args.timeout, out_dir, f"{label}.{tag}",
                                                          scenario, count)
        for i in range(args.timed_runs):
            for label in (("vantor", "bare") if i % 2 == 0 else ("bare", "vantor")):
                for name, extra, scenario, count in plan[label]:
                    usage = run(programs[label] + extra, xvfb.display, xvfb_pid, extra_env, args.timeout, scenario,
                                count)
                    cpu.setdefault((label, name), []).append(usage.ru_utime + usage.ru_stime)
    except RunFailed as failure:
        print(f"interactive.py: {failure}", file=sys.stderr)
        return 1
    finally:
        if bus is not None:
            bus.stop()
        bus_dir.cleanup()
        xvfb.stop()
        if out_holder is not None:
            out_holder.cleanup()

    def per_action(label, s):
        return (instructions[label, s.name] - instructions[label, baseline(label, s)]) / actions(s)

    def cpu_per_action(label, s):
        if (label, s.name) not in cpu:
            return None
        return (median(cpu[label, s.name]) - median(cpu[label, baseline(label, s)])) / actions(s)

    rows = []
    for s in scenarios:
        rows.append(ratio_row(s.name, "k instructions", per_action("vantor", s), per_action("bare", s), 1e-3, 1,
                              s.goal))
        if args.timed_runs:
            rows.append(ratio_row(s.name, "ms CPU", cpu_per_action("vantor", s), cpu_per_action("bare", s), 1e3, 3,
                                  s.goal))
    try:
        rows += figure_rows(args, [name for name in figure_names if not args.only or name in args.only])
    except RunFailed as failure:
        print(f"interactive.py: {failure}", file=sys.stderr)
        return 1
    print()
    print_table(rows)
    print()
    for label in ("vantor", "bare"):
        counts = ", ".join(f"{name or 'no action'} {instructions[label, name]:,}" for name, *_ in plan[label])
        print(f"  instructions, {label}: {counts}")
    if args.callgrind_dir:
        print(f"  callgrind out files kept in {os.path.abspath(args.callgrind_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
