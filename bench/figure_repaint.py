#!/usr/bin/env python3
"""Figure repaint benchmark: one repaint of Vantor's X pane against a bare QWidget.

Runs figure_repaint_bench --vantor and --bare (a CXView at 310 x 272 painted
through the platform's device context and line rule, against a QWidget of the
same size drawing the same two lines with QPainter::drawLine), each

  - under valgrind --tool=callgrind, counting only the measured repaints
    (--collect-atstart=no --toggle-collect=figure_repaint_measured), and
  - a few times plainly, for the time per repaint the program prints.

Goal: instructions per repaint, vantor / bare, at most 1.20. It is a
benchmark: it prints PASS or MISS and exits 0 whenever it could measure; it
exits 1 only when the program could not be run.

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

INSTRUCTION_GOAL = 1.20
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build folder holding bench/figure_repaint_bench (default: build)")
    parser.add_argument("--program", help="path of figure_repaint_bench (default: BUILD/bench/figure_repaint_bench)")
    parser.add_argument("--repaints", type=int, default=200, help="measured repaints per run (default: 200)")
    parser.add_argument("--runs", type=int, default=5, help="plain timed runs of each side (default: 5)")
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
    use_callgrind = shutil.which("valgrind") is not None
    if not use_callgrind:
        print("figure_repaint.py: valgrind is not installed; instruction counts skipped", file=sys.stderr)

    sides = ("vantor", "bare")
    times = {side: [] for side in sides}
    instructions = {}
    with tempfile.TemporaryDirectory(prefix="vantor-figure-") as root:
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {name: os.environ[name] for name in ("PATH", "LD_LIBRARY_PATH", "DISPLAY") if name in os.environ}
        env.update({"QT_QPA_PLATFORM": args.platform, "LC_ALL": "C.UTF-8", "HOME": root,
                    "XDG_RUNTIME_DIR": runtime})
        out_dir = os.path.abspath(args.callgrind_dir) if args.callgrind_dir else root
        os.makedirs(out_dir, exist_ok=True)
        try:
            for i in range(args.runs):
                for side in (sides if i % 2 == 0 else reversed(sides)):
                    out = run([program, f"--{side}", "--repaints", str(args.repaints)], env, args.timeout)
                    match = TIME_LINE.search(out)
                    if match:
                        times[side].append(float(match.group(1)))
            if use_callgrind:
                for side in sides:
                    out_file = os.path.join(out_dir, f"callgrind.{side}.out")
                    run(["valgrind", "--tool=callgrind", "--quiet", "--collect-atstart=no",
                         "--toggle-collect=figure_repaint_measured", f"--callgrind-out-file={out_file}",
                         program, f"--{side}", "--repaints", str(args.repaints)], env, args.timeout * 20)
                    instructions[side] = callgrind_total(out_file) / args.repaints
        except RunFailed as failure:
            print(f"figure_repaint.py: {failure}", file=sys.stderr)
            return 1

    print(f"one repaint of a 310 x 272 figure pane on {args.platform}, {args.repaints} repaints per run; "
          f"load average {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    if instructions:
        ratio = instructions["vantor"] / instructions["bare"]
        verdict = "PASS" if ratio <= INSTRUCTION_GOAL else "MISS"
        print(f"instructions per repaint: vantor {instructions['vantor']:,.0f}, bare {instructions['bare']:,.0f}, "
              f"ratio {ratio:.3f} (goal <= {INSTRUCTION_GOAL:.2f}) {verdict}")
    if times["vantor"] and times["bare"]:
        v, b = statistics.median(times["vantor"]), statistics.median(times["bare"])
        print(f"time per repaint (median of {args.runs} runs): vantor {v:.1f} us, bare {b:.1f} us, "
              f"ratio {v / b:.3f} (not a goal: trust the instructions on a busy machine)")
    if args.callgrind_dir and instructions:
        print(f"callgrind out files kept in {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
