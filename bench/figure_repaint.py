#!/usr/bin/env python3
"""Figure repaint benchmark: one full repaint of Vantor's X and Y panes against a bare QWidget.

For each row (the X and the Y, each at 100x100, 1000x800 and 3800x2000) it
runs figure_repaint_bench --vantor and --bare (a CXView or CYView painted
through the platform's device context and line rule, against a QWidget of the
same size drawing the same lines with QPainter::drawLine), each

  - under valgrind --tool=callgrind, counting only the measured repaints
    (--collect-atstart=no --toggle-collect=figure_repaint_measured), and
  - a few times plainly, for the time per repaint the program prints.

Goal: instructions per repaint, vantor / bare, at most 1.10 in every row. It
is a benchmark: it prints PASS or MISS and exits 0 whenever it could measure;
it exits 1 only when the program could not be run. bench/interactive.py shows
the same rows beside its own.

Python 3 standard library only.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

INSTRUCTION_GOAL = 1.10
# (row name, figure switch, size): every full repaint the goal covers.
ROWS = [(f"figure {figure.upper()} {size}", figure, size)
        for figure in ("x", "y") for size in ("100x100", "1000x800", "3800x2000")]
# Measured repaints per run are scaled down for large panes, whose erasing
# alone costs some millions of instructions, so a run stays under a minute.
BIG_PIXELS = 1_000_000
TIME_LINE = re.compile(r"([0-9.]+) us each")


class RunFailed(Exception):
    pass


def run(argv, env, timeout):
    try:
        done = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise RunFailed(f"{argv[0]} did not end within {timeout:.0f} s")
    if done.returncode != 0:
        raise RunFailed(f"{' '.join(argv)} exited with status {done.returncode}:\n{done.stderr}")
    return done.stdout


def callgrind_total(path):
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"totals:"):
                return int(line.split()[1])
    raise RunFailed(f"no totals line in {path}")


def environment(root, platform):
    runtime = os.path.join(root, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {name: os.environ[name] for name in ("PATH", "LD_LIBRARY_PATH", "DISPLAY") if name in os.environ}
    env.update({"QT_QPA_PLATFORM": platform, "LC_ALL": "C.UTF-8", "HOME": root, "XDG_RUNTIME_DIR": runtime})
    return env


def repaints_for(size, repaints):
    width, height = (int(v) for v in size.split("x"))
    return max(10, repaints * BIG_PIXELS // max(BIG_PIXELS, width * height))


def measure(program, figure, size, repaints, env, out_dir, timeout, runs=0):
    """({side: instructions per repaint}, {side: [us per repaint]}) of one row,
    vantor and bare; the instructions only where valgrind is installed."""
    sides = ("vantor", "bare")
    count = repaints_for(size, repaints)
    args = ["--figure", figure, "--size", size, "--repaints", str(count)]
    times = {side: [] for side in sides}
    instructions = {}
    for i in range(runs):
        for side in (sides if i % 2 == 0 else reversed(sides)):
            match = TIME_LINE.search(run([program, f"--{side}", *args], env, timeout))
            if match:
                times[side].append(float(match.group(1)))
    if shutil.which("valgrind") is not None:
        for side in sides:
            out_file = os.path.join(out_dir, f"callgrind.{side}.{figure}.{size}.out")
            run(["valgrind", "--tool=callgrind", "--quiet", "--collect-atstart=no",
                 "--toggle-collect=figure_repaint_measured", f"--callgrind-out-file={out_file}",
                 program, f"--{side}", *args], env, timeout * 20)
            instructions[side] = callgrind_total(out_file) / count
    return instructions, times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build folder holding bench/figure_repaint_bench (default: build)")
    parser.add_argument("--program", help="path of figure_repaint_bench (default: BUILD/bench/figure_repaint_bench)")
    parser.add_argument("--repaints", type=int, default=200,
                        help="measured repaints per run, fewer for panes above a million pixels (default: 200)")
    parser.add_argument("--runs", type=int, default=3, help="plain timed runs of each side and row (default: 3)")
    parser.add_argument("--only", action="append", choices=[name for name, _, _ in ROWS],
                        help="measure only this row (repeatable)")
    parser.add_argument("--platform", default="offscreen", help="Qt platform plugin (default: offscreen)")
    parser.add_argument("--callgrind-dir", help="keep the callgrind out files in this folder (for callgrind_annotate)")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds a plain run may take (default: 60; 20 times that under callgrind)")
    args = parser.parse_args()

    program = os.path.abspath(args.program or os.path.join(args.build, "bench", "figure_repaint_bench"))
    if not os.access(program, os.X_OK):
        print(f"figure_repaint.py: no program at {program}; build the target figure_repaint_bench first",
              file=sys.stderr)
        return 1
    if shutil.which("valgrind") is None:
        print("figure_repaint.py: valgrind is not installed; instruction counts skipped", file=sys.stderr)

    print(f"one full repaint of a figure pane on {args.platform}; load average {os.getloadavg()[0]:.2f} "
          f"on {os.cpu_count()} CPUs")
    print(f"{'row':<22} {'vantor':>12} {'bare':>12} {'ratio':>7}  goal     "
          f"{'vantor us':>10} {'bare us':>10}")
    with tempfile.TemporaryDirectory(prefix="vantor-figure-") as root:
        env = environment(root, args.platform)
        out_dir = os.path.abspath(args.callgrind_dir) if args.callgrind_dir else root
        os.makedirs(out_dir, exist_ok=True)
        for name, figure, size in ROWS:
            if args.only and name not in args.only:
                continue
            try:
                instructions, times = measure(program, figure, size, args.repaints, env, out_dir, args.timeout,
                                              args.runs)
            except RunFailed as failure:
                print(f"figure_repaint.py: {failure}", file=sys.stderr)
                return 1
            v, b = instructions.get("vantor"), instructions.get("bare")
            ratio = f"{v / b:7.3f}" if v and b else "      -"
            verdict = ("PASS" if v / b <= INSTRUCTION_GOAL else "MISS") if v and b else "-"
            tv = f"{statistics.median(times['vantor']):10.1f}" if times["vantor"] else "         -"
            tb = f"{statistics.median(times['bare']):10.1f}" if times["bare"] else "         -"
            print(f"{name:<22} {v or 0:>12,.0f} {b or 0:>12,.0f} {ratio}  <= {INSTRUCTION_GOAL:.2f} {verdict:<4} "
                  f"{tv} {tb}")
    print("instructions per repaint; times are medians per repaint in microseconds (noisy on a busy machine)")
    if args.callgrind_dir:
        print(f"callgrind out files kept in {os.path.abspath(args.callgrind_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
