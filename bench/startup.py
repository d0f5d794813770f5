#!/usr/bin/env python3
"""Start-up benchmark: vantor_bench against bare_qt_bench, side by side.

Both programs end by themselves at the first idle moment after their first
paint and print "...: opengl-loaded=0|1" on standard error. This script starts
its own Xvfb and, like any desktop session has, a private D-Bus session bus,
runs the two alternately (the order swaps every round, so drift
in the machine's load falls on both), each run with a fresh temporary HOME,
XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR (the configuration seeded
with what the program's warm-up run left there, as a user's later starts find
it), and reports medians of

  - wall time from just before the process is spawned to its first idle
    moment (the program prints CLOCK_MONOTONIC then) and until it has exited,
  - CPU time (user + system) and peak RSS of the child and the processes it
    waited for, from wait4's rusage,
  - the threads running at the first idle moment,
  - instructions of one whole run under valgrind --tool=callgrind, the
    processes it forked included.

Goals, as ratios vantor / bare of the same session: wall and CPU time,
instructions and peak RSS each at most 1.05, no more threads than bare Qt
at the first idle moment, and no OpenGL library loaded at start. It is a benchmark: it prints PASS or MISS per goal and exits 0
whenever it could measure; it exits 1 only when a program could not be run.

Python 3 standard library only.
"""

import argparse
import glob
import os
import re
import select
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Xvfb, read_line  # noqa: E402  the end-to-end tests' server, started the same way

TIME_GOAL = 1.05
INSTRUCTION_GOAL = 1.05
MEMORY_GOAL = 1.05

OPENGL_LINE = re.compile(rb"opengl-loaded=([01])")
FIRST_IDLE_LINE = re.compile(rb"first-idle-ns=(\d+) threads=(\d+)")
# Environment passed through from the caller; everything else is set here, so
# no session bus, desktop or theme variables of the caller change the figures.
PASSED_THROUGH = ("PATH", "LD_LIBRARY_PATH", "TMPDIR")


class SessionBus:
    """A private D-Bus session bus, as every desktop session has one. Without
    it libdbus and GDBus each try to autolaunch a bus (a fork and a PATH
    search for dbus-launch) on first use, which no user's start pays."""

    def __init__(self, folder, timeout=15.0):
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:path={os.path.join(folder, 'bus')}", f"--print-address={write_end}"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                start_new_session=True)
        finally:
            os.close(write_end)
        try:
            address = read_line(read_end, timeout)
        finally:
            os.close(read_end)
        if not address:
            err = self.stop()
            raise RuntimeError(f"dbus-daemon did not report its address: {err.strip()}")
        self.address = address

    def stop(self):
        return stop_server(self.process)


def stop_server(process):
    """Ends a server started in its own session; returns its standard error."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    err = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    return err


class RunFailed(Exception):
    pass


class Run:
    """What one run of a program gave."""

    def __init__(self, wall, cpu, maxrss_kib, opengl, first_idle=None, threads=None, instructions=None):
        self.wall = wall                  # seconds
        self.cpu = cpu                    # seconds, user + system
        self.maxrss_kib = maxrss_kib
        self.opengl = opengl              # 0, 1, or None when not reported
        self.first_idle = first_idle      # seconds from the spawn, or None when not reported
        self.threads = threads            # at the first idle moment, or None
        self.instructions = instructions  # callgrind's Ir total, or None
        self.forked_instructions = 0      # those of the processes it forked


def program_env(display, home_root, extra, config_seed=None):
    """The environment of one run, in a fresh home under home_root; the
    configuration folder starts as a copy of config_seed when given."""
    env = {name: os.environ[name] for name in PASSED_THROUGH if name in os.environ}
    home = os.path.join(home_root, "home")
    runtime = os.path.join(home_root, "runtime")
    for path in (home, runtime):
        os.makedirs(path, mode=0o700)
    config = os.path.join(home, ".config")
    if config_seed:
        shutil.copytree(config_seed, config, symlinks=True)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": config,
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_RUNTIME_DIR": runtime,
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        "LC_ALL": "C.UTF-8",
    })
    env.update(extra)
    return env


def run_once(argv, display, extra_env, timeout, config_seed=None, keep_config=None):
    """Runs argv to its end on the display with a fresh home (its
    configuration copied from config_seed when given, and copied to
    keep_config afterwards when given). Returns a Run and the program's
    standard error; raises RunFailed on a non-zero status, a signal or the
    timeout."""
    with tempfile.TemporaryDirectory(prefix="vantor-bench-") as root:
        env = program_env(display, root, extra_env, config_seed)
        err_path = os.path.join(root, "stderr")
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600),
        ]
        executable = shutil.which(argv[0]) or argv[0]
        timed_out = threading.Event()
        start_ns = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        pid = os.posix_spawn(executable, argv, env, file_actions=actions, setsid=True)

        def kill():
            timed_out.set()
            try:
                os.killpg(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

        timer = threading.Timer(timeout, kill)
        timer.start()
        try:
            _, status, usage = os.wait4(pid, 0)
        finally:
            timer.cancel()
        wall = (time.clock_gettime_ns(time.CLOCK_MONOTONIC) - start_ns) / 1e9
        # Anything the program left running in its session goes too.
        try:
            os.killpg(pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        with open(err_path, "rb") as f:
            stderr = f.read()
        if keep_config and os.path.isdir(env["XDG_CONFIG_HOME"]):
            shutil.copytree(env["XDG_CONFIG_HOME"], keep_config, symlinks=True)
    if timed_out.is_set():
        raise RunFailed(f"{argv[0]} did not end within {timeout:.0f} s:\n{stderr.decode(errors='replace')}")
    if os.WIFSIGNALED(status):
        raise RunFailed(f"{argv[0]} died of signal {os.WTERMSIG(status)}:\n{stderr.decode(errors='replace')}")
    if os.WEXITSTATUS(status) != 0:
        raise RunFailed(f"{argv[0]} exited with status {os.WEXITSTATUS(status)}:\n{stderr.decode(errors='replace')}")
    opengl = OPENGL_LINE.search(stderr)
    idle = FIRST_IDLE_LINE.search(stderr)
    run = Run(wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss,
              int(opengl.group(1)) if opengl else None,
              (int(idle.group(1)) - start_ns) / 1e9 if idle else None,
              int(idle.group(2)) if idle else None)
    return run, stderr


def callgrind_total(path):
    """The instruction total of a callgrind out file: its "totals:" line, or
    its "summary:" line when there is no totals line."""
    summary = totals = None
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"totals:"):
                totals = int(line.split()[1])
            elif line.startswith(b"summary:"):
                summary = int(line.split()[1])
    total = totals if totals is not None else summary
    if total is None:
        raise RunFailed(f"no totals or summary line in {path}")
    return total


# Where Vantor's process that reads the desktop's recent-files switch starts.
# A forked process's profile also holds what its parent spent before the fork:
# callgrind zeroes the reader's counts when it enters this function, so that
# they hold the reader's own work alone.
FORKED_READER = "*RunDesktopSwitchReader*"


def run_callgrind(argv, display, extra_env, timeout, out_dir, label, index, config_seed=None):
    """One run under callgrind. Sets run.instructions (the program's process)
    and run.forked_instructions (the processes it forked, from FORKED_READER
    on); each process writes an out file of its own, the program's first."""
    prefix = os.path.join(out_dir, f"callgrind.{label}.{index}.")
    wrapped = ["valgrind", "--tool=callgrind", "--quiet", f"--callgrind-out-file={prefix}%p.out",
               f"--zero-before={FORKED_READER}", *argv]
    run, _ = run_once(wrapped, display, extra_env, timeout, config_seed)
    out_files = sorted(glob.glob(glob.escape(prefix) + "*.out"), key=lambda path: int(path.split(".")[-2]))
    if not out_files:
        raise RunFailed(f"callgrind wrote no out file {prefix}<pid>.out")
    totals = [callgrind_total(path) for path in out_files]
    run.instructions = totals[0]
    run.forked_instructions = sum(totals[1:])
    return run, out_files


def median(values):
    return statistics.median(values) if values else None


def quartiles(values):
    if len(values) < 4:
        return None
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def fmt(value, scale, digits):
    return "-" if value is None else f"{value * scale:.{digits}f}"


def goal_row(name, vantor, bare, scale, digits, goal, unit):
    ratio = vantor / bare if vantor is not None and bare else None
    verdict = "-" if ratio is None else ("PASS" if ratio <= goal else "MISS")
    return [name + f" ({unit})", fmt(vantor, scale, digits), fmt(bare, scale, digits),
            "-" if ratio is None else f"{ratio:.3f}", f"<= {goal:.2f}", verdict]


def threads_row(vantor_counts, bare_counts):
    """Threads at the first idle moment: nothing started for Vantor's own work
    may still run then, so it should run no more than bare Qt."""
    if not vantor_counts or not bare_counts:
        return ["threads at first idle", "-", "-", "", "<= bare", "-"]
    v, b = max(vantor_counts), max(bare_counts)
    return ["threads at first idle (most)", str(v), str(b), "", "<= bare", "PASS" if v <= b else "MISS"]


def opengl_row(vantor_flags, bare_flags):
    def show(flags):
        if not flags:
            return "-"
        if None in flags:
            return "not reported"
        loaded = sum(flags)
        return "no" if loaded == 0 else f"yes ({loaded}/{len(flags)} runs)"
    vantor_ok = bool(vantor_flags) and all(f == 0 for f in vantor_flags)
    return ["OpenGL loaded at start", show(vantor_flags), show(bare_flags), "", "no",
            "PASS" if vantor_ok else "MISS"]


def print_table(rows):
    header = ["", "vantor", "bare Qt", "ratio", "goal", ""]
    rows = [header] + rows
    widths = [max(len(row[i]) for row in rows) for i in range(len(header))]
    for row in rows:
        cells = [row[0].ljust(widths[0])] + [cell.rjust(width) for cell, width in zip(row[1:], widths[1:])]
        print("  ".join(cells).rstrip())


def spread(name, runs_v, runs_b, attr, scale, unit):
    """One line with the quartiles, so a reader can see how noisy a median is."""
    qv = quartiles([getattr(r, attr) for r in runs_v])
    qb = quartiles([getattr(r, attr) for r in runs_b])
    if qv and qb:
        print(f"  {name}: vantor {qv[0] * scale:.1f}-{qv[1] * scale:.1f} {unit}, "
              f"bare {qb[0] * scale:.1f}-{qb[1] * scale:.1f} {unit} (25th-75th percentile)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build",
                        help="build folder holding vantor_bench and bench/bare_qt_bench (default: build)")
    parser.add_argument("--vantor", help="path of vantor_bench (default: BUILD/vantor_bench or BUILD/bench/vantor_bench)")
    parser.add_argument("--bare", help="path of bare_qt_bench (default: BUILD/bench/bare_qt_bench)")
    parser.add_argument("--runs", type=int, default=30, help="timed runs of each program (default: 30)")
    parser.add_argument("--callgrind-runs", type=int, default=3,
                        help="runs of each program under callgrind; 0 skips them (default: 3)")
    parser.add_argument("--callgrind-dir",
                        help="keep the callgrind out files in this folder (for callgrind_annotate)")
    parser.add_argument("--pairing", choices=("split", "document", "none"), default="split",
                        help="what the bare program shows beside its main window: the document window split into "
                             "the greeting and the X as Vantor's is (--split, the default), an unsplit document "
                             "window (--document), or none")
    parser.add_argument("--without-bars", action="store_true",
                        help="the bare program shows no toolbar and no status bar (--no-bars)")
    parser.add_argument("--vantor-args", default="", help="extra arguments for vantor_bench (one shell-quoted string)")
    parser.add_argument("--bare-args", default="", help="extra arguments for bare_qt_bench (one shell-quoted string)")
    parser.add_argument("--first-start", action="store_true",
                        help="every run starts with an empty configuration, as the very first start does "
                             "(by default each starts with what the program's warm-up run left)")
    parser.add_argument("--no-session-bus", action="store_true",
                        help="start no private D-Bus session bus (the programs then try to autolaunch one)")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="set a variable in both programs' environment (repeatable)")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds a plain run may take before it is killed (default: 30; 20 times that under callgrind)")
    args = parser.parse_args()

    def find(explicit, names):
        if explicit:
            return os.path.abspath(explicit)
        for name in names:
            path = os.path.join(args.build, name)
            if os.path.isfile(path) and os.access(path, os.X_OK):
                return os.path.abspath(path)
        return os.path.abspath(os.path.join(args.build, names[0]))

    vantor = find(args.vantor, ["bench/vantor_bench", "vantor_bench"])
    bare = find(args.bare, ["bench/bare_qt_bench", "bare_qt_bench"])
    for path in (vantor, bare):
        if not os.access(path, os.X_OK):
            print(f"startup.py: no program at {path}; build the targets vantor_bench and bare_qt_bench first",
                  file=sys.stderr)
            return 1
    if shutil.which("Xvfb") is None:
        print("startup.py: Xvfb is not installed", file=sys.stderr)
        return 1
    if args.callgrind_runs > 0 and shutil.which("valgrind") is None:
        print("startup.py: valgrind is not installed; instruction counts skipped", file=sys.stderr)
        args.callgrind_runs = 0

    extra_env = {}
    for item in args.env:
        name, sep, value = item.partition("=")
        if not sep or not name:
            parser.error(f"--env wants NAME=VALUE, got {item!r}")
        extra_env[name] = value

    bare_args = shlex.split(args.bare_args)
    if args.without_bars:
        bare_args.append("--no-bars")
    if args.pairing != "none":
        bare_args.append(f"--{args.pairing}")
    programs = {
        "vantor": [vantor, *shlex.split(args.vantor_args)],
        "bare": [bare, *bare_args],
    }

    print(f"vantor: {shlex.join(programs['vantor'])}")
    print(f"bare:   {shlex.join(programs['bare'])}")
    print(f"{args.runs} timed runs each, alternating; {args.callgrind_runs} callgrind runs each; "
          f"load average at start {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")

    xvfb = Xvfb()
    bus = bus_dir = None
    out_dir_holder = seeds_dir = None
    try:
        if not args.no_session_bus and shutil.which("dbus-daemon"):
            bus_dir = tempfile.TemporaryDirectory(prefix="vantor-bench-bus-")
            bus = SessionBus(bus_dir.name)
            extra_env.setdefault("DBUS_SESSION_BUS_ADDRESS", bus.address)
        print(f"session bus: {extra_env.get('DBUS_SESSION_BUS_ADDRESS', 'none')}")

        # One untimed run each first, so both start from a warm page cache;
        # what it leaves in the configuration folder (Vantor's settings file)
        # every later run finds, as a user's later starts do.
        seeds_dir = tempfile.TemporaryDirectory(prefix="vantor-bench-seeds-")
        seeds = {}
        for label in ("vantor", "bare"):
            seed = os.path.join(seeds_dir.name, label)
            run_once(programs[label], xvfb.display, extra_env, args.timeout, keep_config=seed)
            seeds[label] = None if args.first_start or not os.path.isdir(seed) else seed

        timed = {"vantor": [], "bare": []}
        for i in range(args.runs):
            order = ("vantor", "bare") if i % 2 == 0 else ("bare", "vantor")
            for label in order:
                run, _ = run_once(programs[label], xvfb.display, extra_env, args.timeout, seeds[label])
                timed[label].append(run)

        ground = {"vantor": [], "bare": []}
        if args.callgrind_runs > 0:
            if args.callgrind_dir:
                out_dir = os.path.abspath(args.callgrind_dir)
                os.makedirs(out_dir, exist_ok=True)
            else:
                out_dir_holder = tempfile.TemporaryDirectory(prefix="vantor-callgrind-")
                out_dir = out_dir_holder.name
            for i in range(args.callgrind_runs):
                for label in ("vantor", "bare"):
                    run, _ = run_callgrind(programs[label], xvfb.display, extra_env,
                                           args.timeout * 20, out_dir, label, i, seeds[label])
                    ground[label].append(run)
    except RunFailed as failure:
        print(f"startup.py: {failure}", file=sys.stderr)
        return 1
    finally:
        if bus is not None:
            bus.stop()
        if bus_dir is not None:
            bus_dir.cleanup()
        xvfb.stop()
        if out_dir_holder is not None:
            out_dir_holder.cleanup()
        if seeds_dir is not None:
            seeds_dir.cleanup()

    v, b = timed["vantor"], timed["bare"]
    idle_v = [r.first_idle for r in v if r.first_idle is not None]
    idle_b = [r.first_idle for r in b if r.first_idle is not None]
    rows = [
        goal_row("wall to first idle", median(idle_v), median(idle_b), 1000, 1, TIME_GOAL, "ms"),
        goal_row("wall to exit", median([r.wall for r in v]), median([r.wall for r in b]), 1000, 1, TIME_GOAL, "ms"),
        goal_row("CPU time", median([r.cpu for r in v]), median([r.cpu for r in b]), 1000, 1, TIME_GOAL, "ms"),
        goal_row("peak RSS", median([r.maxrss_kib for r in v]), median([r.maxrss_kib for r in b]), 1 / 1024, 1,
                 MEMORY_GOAL, "MiB"),
    ]
    if args.callgrind_runs > 0:
        rows.append(goal_row("instructions", median([r.instructions for r in ground["vantor"]]),
                             median([r.instructions for r in ground["bare"]]), 1e-6, 2, INSTRUCTION_GOAL, "M"))
        rows.append(goal_row("instructions, forked included",
                             median([r.instructions + r.forked_instructions for r in ground["vantor"]]),
                             median([r.instructions + r.forked_instructions for r in ground["bare"]]),
                             1e-6, 2, INSTRUCTION_GOAL, "M"))
    rows.append(threads_row([r.threads for r in v if r.threads is not None],
                            [r.threads for r in b if r.threads is not None]))
    rows.append(opengl_row([r.opengl for r in v], [r.opengl for r in b]))
    print()
    print_table(rows)
    print()
    if idle_v and idle_b:
        spread("wall to first idle", [r for r in v if r.first_idle is not None],
               [r for r in b if r.first_idle is not None], "first_idle", 1000, "ms")
    spread("wall to exit", v, b, "wall", 1000, "ms")
    spread("CPU time", v, b, "cpu", 1000, "ms")
    if args.callgrind_runs > 0:
        for label in ("vantor", "bare"):
            counts = ", ".join(f"{r.instructions:,}" + (f" + {r.forked_instructions:,} forked"
                                                         if r.forked_instructions else "")
                               for r in ground[label])
            print(f"  instructions, {label}: {counts}")
        if args.callgrind_dir:
            print(f"  callgrind out files kept in {os.path.abspath(args.callgrind_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
