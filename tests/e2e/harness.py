"""End-to-end harness: the real vantor binary on its own Xvfb, driven by xdotool.

Each test gets
  - fresh HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR
    (mode 0700) and a working directory, all under one temporary folder;
  - its own Xvfb (1280x1024x24, -nolisten tcp), display number chosen by the
    server through -displayfd, started the first time the test needs a display;
  - its own D-Bus session bus, started with the first program, as a desktop
    session has one. Without it libdbus would autolaunch a bus for the X
    display at the program's first D-Bus call, and that bus outlives the test.

Why a server per test rather than per class: it costs about 0.2 s, and a test
that fails half-way (a menu left open with its keyboard grab, a modifier still
down, a window of a killed process) can then leak nothing into the next one.

The program runs with a clean environment: only PATH and the sanitizer and
library-path variables are passed through, then QT_QPA_PLATFORM=xcb,
GSETTINGS_BACKEND=memory, LC_ALL=C.UTF-8 and the test's own bus unless the
test says otherwise. No session manager, D-Bus session or desktop variables
leak in from the caller.

What works for input on bare Xvfb (no window manager), found by trying:
  - `xdotool key --window WID ...` sends synthetic events (XSendEvent); Qt
    ignores them. Do not use it.
  - With no window manager nobody gives a new window the focus, so plain
    `xdotool key` goes nowhere. `xdotool windowfocus --sync WID` (XSetInputFocus)
    makes Qt see FocusIn and activate the window; after that `xdotool key ...`
    (XTEST, real device events) reaches it. `key()` does both.
  - `windowactivate` needs a window manager (_NET_ACTIVE_WINDOW); not used.
  - Menu popups are override-redirect windows, named after the application
    like other helper windows; `window_ids()` leaves them out. `menu()` presses
    the opening key, waits for the popup to map, then presses the item key, so
    the item key never races the popup.

A test that needs a window manager (frames, focus on click, allowed actions)
mixes in UnderOpenbox: openbox then manages its display, and windows are
searched at any depth, inside openbox's frames.

Nothing here sleeps for a fixed time: every wait polls a condition against a
deadline (`wait_for`). The one negative check (`assert_no_window`) is a bounded
wait by nature and says so in its failure text.

A few requests go to the X server directly, through libX11 and ctypes (no
python3-xlib needed):
  - `send_close_request` sends WM_DELETE_WINDOW, what a window manager sends
    when the user clicks a caption's close button. `xdotool windowclose`
    destroys the window instead, which no program ever sees as a request.
  - `lock_indicator`/`set_lock_indicator` read and set XKB's named indicators.
    Xvfb's default keymap lights "Caps Lock" and "Num Lock" from their keys,
    but ties no modifier to "Scroll Lock": that one can only be set directly.

tearDown stops what the test started (the program, then Xvfb and the bus with
whatever the bus started) and removes the temporary folder, also after a
failure. A failing test first leaves a screenshot and the program's output in
$E2E_ARTIFACTS (default: the folder e2e-artifacts beside $VANTOR_BINARY) and
prints their paths.
"""

import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

COMPANY = "Local AppWizard-Generated Applications"
APPLICATION = "Vantor"

# Seconds. Scaled for slow machines (E2E_TIMEOUT_SCALE=3 under valgrind, say).
TIMEOUT_SCALE = float(os.environ.get("E2E_TIMEOUT_SCALE", "1"))
START_TIMEOUT = 15 * TIMEOUT_SCALE
EXIT_TIMEOUT = 10 * TIMEOUT_SCALE
POLL_INTERVAL = 0.05

# The main window is "Vantor" alone, or "Vantor - <document>" once a document
# window is active.
MAIN_WINDOW = r"^Vantor( - .+)?$"
# Message boxes carry the application name as title.
MESSAGE_BOX = r"^Vantor$"

_PASSED_THROUGH = ("PATH", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                   "LSAN_OPTIONS", "TMPDIR")


def vantor_binary():
    """$VANTOR_BINARY (set by CTest), else build/vantor at the top of the tree."""
    path = os.environ.get("VANTOR_BINARY")
    if not path:
        top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        path = os.path.join(top, "build", "vantor")
    return path


def artifacts_dir():
    path = os.environ.get("E2E_ARTIFACTS")
    if not path:
        path = os.path.join(os.path.dirname(os.path.abspath(vantor_binary())), "e2e-artifacts")
    return path


def wait_for(predicate, timeout, what):
    """Polls predicate until it returns something true and returns that.
    Raises AssertionError naming `what` when the deadline passes."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


# --- The settings file (REGEDIT4 text) ---------------------------------------

def _unquote(text, pos):
    """Reads a quoted string starting at text[pos] == '"'. Returns (value, end)."""
    if pos >= len(text) or text[pos] != '"':
        raise ValueError(f"expected a quoted string at column {pos}: {text!r}")
    out = []
    i = pos + 1
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append(text[i + 1])
            i += 2
        elif c == '"':
            return "".join(out), i + 1
        else:
            out.append(c)
            i += 1
    raise ValueError(f"unterminated string: {text!r}")


def _quote(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def parse_regedit4(text):
    """Parses REGEDIT4 text into {section: {name: value}}. String values are
    str, dword values int. Sections without values are left out, since the
    format cannot tell them from missing ones."""
    lines = text.splitlines()
    if not lines or lines[0].strip() != "REGEDIT4":
        raise ValueError(f"no REGEDIT4 header: {text[:40]!r}")
    sections = {}
    current = None
    for line in lines[1:]:
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
            continue
        if current is None:
            raise ValueError(f"value outside a section: {line!r}")
        name, end = _unquote(line, 0)
        if line[end:end + 1] != "=":
            raise ValueError(f"expected '=' after the name: {line!r}")
        rest = line[end + 1:]
        if rest.startswith('"'):
            value, end = _unquote(rest, 0)
            if rest[end:].strip():
                raise ValueError(f"text after the value: {line!r}")
        elif rest.startswith("dword:"):
            value = int(rest[len("dword:"):], 16)
        else:
            raise ValueError(f"unknown value type: {line!r}")
        current[name] = value
    return {name: values for name, values in sections.items() if values}


def format_regedit4(sections):
    """The inverse of parse_regedit4, for seeding settings files."""
    parts = ["REGEDIT4", ""]
    for section, values in sections.items():
        parts.append(f"[{section}]")
        for name, value in values.items():
            if isinstance(value, int):
                parts.append(f"{_quote(name)}=dword:{value:08x}")
            else:
                parts.append(f"{_quote(name)}={_quote(value)}")
        parts.append("")
    return "\n".join(parts)


# --- The X server ------------------------------------------------------------

def read_line(fd, timeout):
    """Reads one line from fd within timeout: the line without its newline,
    or None if the writer closed the pipe or the time ran out."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            return None
        chunk = os.read(fd, 256)
        if not chunk:
            return None
        data += chunk
    return data.strip().decode()


class Xvfb:
    """One Xvfb whose display number the server picks itself (-displayfd)."""

    def __init__(self):
        # A file, not a pipe: a chatty server must never block on a full pipe.
        self._log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=self._log,
                start_new_session=True)
        finally:
            os.close(write_end)
        try:
            number = self._read_display(read_end)
        finally:
            os.close(read_end)
        if number is None:
            err = self.stop()
            raise RuntimeError(f"Xvfb did not report a display number: {err}")
        self.display = f":{number}"

    def _read_display(self, fd):
        # Xvfb writes "<number>\n" once it accepts connections, or closes the
        # pipe by exiting.
        line = read_line(fd, START_TIMEOUT)
        return int(line) if line else None

    def stop(self, signum=signal.SIGTERM):
        """Ends the server (SIGTERM: it shuts down; SIGKILL: it dies); returns
        what it printed on standard error. A second call returns ""."""
        if self.process.poll() is None:
            os.killpg(self.process.pid, signum)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if self._log.closed:
            return ""
        self._log.seek(0)
        err = self._log.read().decode(errors="replace")
        self._log.close()
        return err


# --- Direct X requests ------------------------------------------------------

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_x11 = None
_x_errors = []


def _libx11():
    """libX11 with the prototypes used here. Its default error handler would
    end the test process on a BadWindow; this one only records the error."""
    global _x11
    if _x11 is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        voidp, ulong, c_int = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        lib.XOpenDisplay.restype = voidp
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCloseDisplay.argtypes = [voidp]
        lib.XSync.argtypes = [voidp, c_int]
        lib.XInternAtom.restype = ulong
        lib.XInternAtom.argtypes = [voidp, ctypes.c_char_p, c_int]
        lib.XSendEvent.argtypes = [voidp, ulong, c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
        lib.XkbGetNamedIndicator.argtypes = [voidp, ulong, ctypes.POINTER(c_int),
                                             ctypes.POINTER(c_int), voidp, voidp]
        lib.XkbSetNamedIndicator.argtypes = [voidp, ulong, c_int, c_int, c_int, voidp]
        handler_type = ctypes.CFUNCTYPE(c_int, voidp, voidp)
        lib.XSetErrorHandler.argtypes = [handler_type]
        lib.XSetErrorHandler.restype = voidp

        def record(_display, _event):
            _x_errors.append("X error")
            return 0

        lib._vantor_error_handler = handler_type(record)  # kept alive with the library
        lib.XSetErrorHandler(lib._vantor_error_handler)
        _x11 = lib
    return _x11


class XConnection:
    """A short-lived connection to one display: `with XConnection(":1") as x:`."""

    def __init__(self, display):
        self.lib = _libx11()
        self.handle = self.lib.XOpenDisplay(display.encode())
        if not self.handle:
            raise RuntimeError(f"cannot open display {display}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.lib.XSync(self.handle, 0)
        self.lib.XCloseDisplay(self.handle)

    def atom(self, name):
        return self.lib.XInternAtom(self.handle, name.encode(), 0)

    def sync(self):
        """Waits until the server has handled every request; returns whether
        none of them failed."""
        del _x_errors[:]
        self.lib.XSync(self.handle, 0)
        return not _x_errors


class ScreenImage:
    """A screenshot as 8-bit RGB rows, with the few looks tests take at it."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        """(red, green, blue) at x, y."""
        start = (y * self.width + x) * 3
        return tuple(self.data[start:start + 3])

    def _row(self, y, left, right):
        return self.data[(y * self.width + left) * 3:(y * self.width + right) * 3]

    def changed_box(self, other, left, top, right, bottom):
        """The smallest (left, top, right, bottom), right and bottom exclusive,
        holding every pixel of the given box that differs between self and
        other; None when none does."""
        found = None
        for y in range(top, bottom):
            mine, theirs = self._row(y, left, right), other._row(y, left, right)
            if mine == theirs:
                continue
            columns = [x for x in range(right - left)
                       if mine[x * 3:x * 3 + 3] != theirs[x * 3:x * 3 + 3]]
            box = (left + columns[0], y, left + columns[-1] + 1, y + 1)
            found = box if found is None else (min(found[0], box[0]), found[1],
                                               max(found[2], box[2]), box[3])
        return found

    def save_png(self, path):
        """Writes the image as a PNG file; returns path."""
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8",
                        "rgb:-", path], input=self.data, check=True, timeout=30)
        return path


# --- The test case -----------------------------------------------------------

class VantorTestCase(unittest.TestCase):
    """Base class: a private home and X server per test, and helpers to run
    vantor, drive it and inspect what it leaves on disk."""

    def setUp(self):
        self.binary = vantor_binary()
        self.assertTrue(os.access(self.binary, os.X_OK),
                        f"no vantor binary at {self.binary} (set VANTOR_BINARY)")
        self.tmp = tempfile.mkdtemp(prefix="vantor-e2e-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.home = self._dir("home")
        self.config_home = self._dir("home/.config")
        self.data_home = self._dir("home/.local/share")
        self.cache_home = self._dir("home/.cache")
        self.runtime_dir = self._dir("runtime")
        os.chmod(self.runtime_dir, 0o700)
        self.workdir = self._dir("work")
        self._xvfb = None
        self._bus = None
        self._processes = []  # (Popen, stdout path, stderr path)

    def _dir(self, relative):
        path = os.path.join(self.tmp, relative)
        os.makedirs(path, exist_ok=True)
        return path

    def tearDown(self):
        if self._failed():
            self._keep_artifacts()

    def _failed(self):
        # unittest keeps the running test's outcome in _outcome. Up to Python
        # 3.10 it collects the errors itself; from 3.11 on they go straight to
        # the result, subtest failures under a _SubTest that names this test.
        outcome = getattr(self, "_outcome", None)
        if outcome is None:
            return False
        if hasattr(outcome, "errors"):
            return any(error for _, error in outcome.errors)
        result = outcome.result
        return any(test is self or getattr(test, "test_case", None) is self
                   for test, _ in list(result.failures) + list(result.errors))

    def _keep_artifacts(self, suffix=""):
        folder = artifacts_dir()
        os.makedirs(folder, exist_ok=True)
        stem = os.path.join(folder, f"{self.id()}-{time.strftime('%Y%m%d-%H%M%S')}{suffix}")
        if self._xvfb is not None and self._xvfb.process.poll() is None:
            try:
                self.screenshot(stem + ".png")
                print(f"\nscreenshot: {stem}.png", file=sys.stderr)
            except Exception as error:  # the screenshot is a courtesy
                print(f"\nno screenshot: {error}", file=sys.stderr)
        for index, (_, out, err) in enumerate(self._processes):
            for path, kind in ((out, "stdout"), (err, "stderr")):
                if os.path.exists(path) and os.path.getsize(path):
                    target = f"{stem}.{index}.{kind}"
                    shutil.copyfile(path, target)
                    print(f"vantor {kind}: {target}", file=sys.stderr)

    # --- Display ---------------------------------------------------------

    @property
    def display(self):
        """The test's own X display, started on first use."""
        if self._xvfb is None:
            self._xvfb = Xvfb()
            self.addCleanup(self._xvfb.stop)
        return self._xvfb.display

    def end_display(self, signum=signal.SIGTERM):
        """Ends the test's X server under the programs connected to it; the
        next use of `display` starts another."""
        self._xvfb.stop(signum)
        self._xvfb = None

    def _x_env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
                "HOME": self.home, "LC_ALL": "C.UTF-8"}

    def _x(self, *args, timeout=EXIT_TIMEOUT, check=True):
        result = subprocess.run(args, env=self._x_env(), capture_output=True, text=True,
                                timeout=timeout, stdin=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed ({result.returncode}): "
                                 f"{result.stderr.strip()}")
        return result

    # --- The session bus -------------------------------------------------

    @property
    def session_bus(self):
        """The address of the test's own session bus, started on first use.
        At clean-up it ends with the services it started (one process group)."""
        if self._bus is None:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                   "XDG_RUNTIME_DIR": self.runtime_dir, "LC_ALL": "C.UTF-8"}
            process = self.start_helper(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                         f"--address=unix:dir={self.runtime_dir}"], env)
            address = read_line(process.stdout.fileno(), START_TIMEOUT)
            self.assertTrue(address, "the session bus gave no address")
            self._bus = address.strip()
        return self._bus

    def start_helper(self, args, env):
        """Starts a helper program in a process group of its own, which is
        ended with everything the helper started at the end of the test."""
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self.addCleanup(self._end_group, process)
        return process

    @staticmethod
    def _end_group(process):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        process.stdout.close()

    # --- The program -----------------------------------------------------

    def app_env(self, display=True, **changes):
        """The program's environment. display=False leaves out DISPLAY and
        QT_QPA_PLATFORM (and starts no X server); a change of None removes a
        variable."""
        env = {name: os.environ[name] for name in _PASSED_THROUGH if name in os.environ}
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CACHE_HOME": self.cache_home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "GSETTINGS_BACKEND": "memory",
            "LC_ALL": "C.UTF-8",
            "DBUS_SESSION_BUS_ADDRESS": self.session_bus,
        })
        if display:
            env["DISPLAY"] = self.display
            env["QT_QPA_PLATFORM"] = "xcb"
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def start(self, *args, env=None, cwd=None):
        """Starts vantor with args; the process is killed at the end of the test."""
        index = len(self._processes)
        out = os.path.join(self.tmp, f"vantor.{index}.stdout")
        err = os.path.join(self.tmp, f"vantor.{index}.stderr")
        with open(out, "wb") as out_file, open(err, "wb") as err_file:
            process = subprocess.Popen(
                [self.binary, *args], env=env if env is not None else self.app_env(),
                cwd=cwd or self.workdir, stdin=subprocess.DEVNULL,
                stdout=out_file, stderr=err_file, start_new_session=True)
        self._processes.append((process, out, err))
        self.addCleanup(self._kill, process)
        return process

    def run_vantor(self, *args, env=None, cwd=None, timeout=EXIT_TIMEOUT):
        """Runs vantor to its end. Returns (status, stdout, stderr)."""
        process = self.start(*args, env=env, cwd=cwd)
        status = self.wait_exit(process, timeout)
        out, err = self.output(process)
        return status, out, err

    @staticmethod
    def _kill(process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()

    def output(self, process):
        """(stdout, stderr) the process has written so far, as text."""
        for candidate, out, err in self._processes:
            if candidate is process:
                with open(out, "rb") as out_file, open(err, "rb") as err_file:
                    return (out_file.read().decode(errors="replace"),
                            err_file.read().decode(errors="replace"))
        raise ValueError("not a process of this test")

    def wait_exit(self, process, timeout=EXIT_TIMEOUT):
        """Waits for the process to end and returns its status (negative: the
        signal that killed it). One still running at the deadline is killed, so
        that the next subtest starts on an empty screen."""
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            self._keep_artifacts("-stuck")
            self._kill(process)
            raise AssertionError(f"vantor still running after {timeout:.1f} s") from None

    def assert_running(self, process):
        status = process.poll()
        if status is not None:
            _, err = self.output(process)
            self.fail(f"vantor ended with status {status}; stderr: {err.strip()!r}")

    # --- Windows ---------------------------------------------------------

    def window_ids(self, name_regex, visible=True):
        """Top-level windows whose name matches name_regex (xdotool's extended
        regular expressions). Override-redirect windows (menus, tooltips) are
        left out: Qt names them after the application too."""
        args = ["xdotool", "search", "--maxdepth", "1"]
        if visible:
            args.append("--onlyvisible")
        result = self._x(*args, "--name", name_regex, check=False)
        ids = [wid for wid in result.stdout.split()]
        return [wid for wid in ids if not self._override_redirect(wid)]

    def _override_redirect(self, wid):
        result = self._x("xwininfo", "-id", wid, check=False)
        return "Override Redirect State: yes" in result.stdout

    def visible_windows(self):
        """Every mapped child of the root window, popups included."""
        result = self._x("xdotool", "search", "--maxdepth", "1", "--onlyvisible",
                         "--name", ".*", check=False)
        return set(result.stdout.split())

    def wait_window(self, name_regex=MAIN_WINDOW, timeout=START_TIMEOUT, process=None):
        """Waits for one visible top-level window matching name_regex and
        returns its id. With process given, fails at once if it ends first."""
        def found():
            if process is not None:
                self.assert_running(process)
            return self.window_ids(name_regex)
        ids = wait_for(found, timeout, f"a visible window named {name_regex!r}")
        self.assertEqual(len(ids), 1, f"several windows named {name_regex!r}: {ids}")
        return ids[0]

    def assert_no_window(self, name_regex, within):
        """Bounded negative check: no visible window matching name_regex shows
        up for `within` seconds. It cannot tell a hidden window from one that
        would show up later."""
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            ids = self.window_ids(name_regex)
            if ids:
                self.fail(f"a window named {name_regex!r} showed: "
                          f"{[self.window_name(wid) for wid in ids]}")
            time.sleep(POLL_INTERVAL)

    def window_geometry(self, wid):
        """(x, y, width, height) of a window on the screen."""
        info = self._x("xwininfo", "-id", wid).stdout
        def field(label):
            match = re.search(rf"{label}:\s+(-?\d+)", info)
            self.assertIsNotNone(match, f"xwininfo gave no {label}: {info}")
            return int(match.group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def window_name(self, wid):
        return self._x("xdotool", "getwindowname", wid).stdout.rstrip("\n")

    def wait_window_name(self, wid, name, timeout=START_TIMEOUT):
        """Waits until window wid is named exactly name; the failure text shows
        the name it had instead."""
        try:
            wait_for(lambda: self.window_name(wid) == name, timeout, f"the name {name!r}")
        except AssertionError:
            self.fail(f"window {wid} is named {self.window_name(wid)!r}, not {name!r}")

    def focused_window(self):
        """The id of the window holding the X input focus."""
        return self._x("xdotool", "getwindowfocus").stdout.strip()

    def send_close_request(self, wid):
        """What a window manager sends when the user clicks the caption's close
        button: a WM_PROTOCOLS message carrying WM_DELETE_WINDOW, to the client
        that made the window."""
        with XConnection(self.display) as x:
            event = _XEvent()
            event.xclient.type = _CLIENT_MESSAGE
            event.xclient.window = int(wid)
            event.xclient.message_type = x.atom("WM_PROTOCOLS")
            event.xclient.format = 32
            event.xclient.data[0] = x.atom("WM_DELETE_WINDOW")
            event.xclient.data[1] = 0  # CurrentTime
            x.lib.XSendEvent(x.handle, int(wid), 0, 0, ctypes.byref(event))
            self.assertTrue(x.sync(), f"the close request to window {wid} failed")

    def lock_indicator(self, name):
        """State of the keyboard's named XKB indicator ("Caps Lock", "Num Lock",
        "Scroll Lock"): True or False, None when the keyboard has none."""
        with XConnection(self.display) as x:
            index, state = ctypes.c_int(-1), ctypes.c_int(0)
            found = x.lib.XkbGetNamedIndicator(x.handle, x.atom(name), ctypes.byref(index),
                                               ctypes.byref(state), None, None)
            return bool(state.value) if found else None

    def set_lock_indicator(self, name, on):
        """Lights or clears a named indicator directly, as the keymap would."""
        with XConnection(self.display) as x:
            sent = x.lib.XkbSetNamedIndicator(x.handle, x.atom(name), 1, int(on), 0, None)
            self.assertTrue(sent and x.sync(), f"setting the indicator {name!r} failed")

    def focus(self, wid):
        self._x("xdotool", "windowfocus", "--sync", wid)

    def key(self, wid, *keys):
        """Focuses wid, then presses each key (xdotool names: 'alt+f', 'Return')
        through XTEST."""
        self.focus(wid)
        self._x("xdotool", "key", "--delay", "20", *keys)

    def menu(self, wid, opener, item):
        """Opens a menu with its mnemonic (opener, e.g. 'alt+f'), waits for the
        popup to map, then chooses item (e.g. 'x')."""
        before = self.visible_windows()
        self.key(wid, opener)
        wait_for(lambda: self.visible_windows() - before, START_TIMEOUT,
                 f"a menu popup after {opener}")
        self._x("xdotool", "key", item)

    def type_text(self, wid, text):
        self.focus(wid)
        self._x("xdotool", "type", "--delay", "20", text)

    def click(self, x, y, button=1):
        """Clicks at screen position x, y."""
        self._x("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def screenshot(self, path):
        """The whole screen as a PNG file."""
        self._x("import", "-window", "root", path, timeout=30)
        return path

    def pixel(self, png, x, y):
        """(red, green, blue) of one pixel of a PNG file, 8 bits each."""
        result = subprocess.run(
            ["convert", png, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
            capture_output=True, timeout=30, check=True)
        self.assertEqual(len(result.stdout), 3, f"no pixel at {x},{y} of {png}")
        return tuple(result.stdout)

    def grab_screen(self):
        """The whole screen as a ScreenImage, for looking at many pixels."""
        result = self._x_bytes("import", "-window", "root", "-depth", "8", "rgb:-")
        width, height = self._screen_size()
        self.assertEqual(len(result), width * height * 3, "import gave a short image")
        return ScreenImage(width, height, result)

    def keep_screenshot(self, name):
        """Saves the screen as name (a .png file name) in the artifacts folder,
        for a person to look at after a passing run too; returns its path."""
        folder = artifacts_dir()
        os.makedirs(folder, exist_ok=True)
        return self.grab_screen().save_png(os.path.join(folder, name))

    def _screen_size(self):
        info = self._x("xwininfo", "-root").stdout
        return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
                int(re.search(r"Height:\s+(\d+)", info).group(1)))

    def _x_bytes(self, *args):
        result = subprocess.run(args, env=self._x_env(), capture_output=True, timeout=30,
                                stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed ({result.returncode}): "
                                 f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    # --- Settings --------------------------------------------------------

    @property
    def company_dir(self):
        return os.path.join(self.config_home, COMPANY)

    @property
    def settings_path(self):
        return os.path.join(self.company_dir, APPLICATION + ".reg")

    def read_settings_text(self):
        with open(self.settings_path, encoding="utf-8") as settings:
            return settings.read()

    def read_settings(self):
        """The settings file parsed ({section: {name: value}})."""
        return parse_regedit4(self.read_settings_text())

    def seed_settings(self, sections):
        """Writes a settings file holding sections; returns its bytes."""
        os.makedirs(self.company_dir, exist_ok=True)
        data = format_regedit4(sections).encode()
        with open(self.settings_path, "wb") as settings:
            settings.write(data)
        return data

    # --- Common steps ----------------------------------------------------

    def start_main_window(self, *args, env=None):
        """Starts vantor and waits for its main window. Returns (process, wid)."""
        process = self.start(*args, env=env)
        return process, self.wait_window(MAIN_WINDOW, process=process)

    def exit_through_menu(self, process, wid):
        """File > Exit with the keyboard; returns the exit status."""
        self.menu(wid, "alt+f", "x")
        return self.wait_exit(process)


class UnderOpenbox:
    """Mixin for a VantorTestCase (put it first): openbox manages the test's
    display from setUp on, so windows get the frames, placement, focus and
    allowed actions a desktop gives them."""

    def setUp(self):
        super().setUp()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
               "HOME": self.home, "XDG_CONFIG_HOME": self.config_home,
               "XDG_CACHE_HOME": self.cache_home, "XDG_DATA_HOME": self.data_home}
        log = open(os.path.join(self.tmp, "openbox.log"), "wb")
        self.addCleanup(log.close)
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=log, start_new_session=True)
        self.addCleanup(self._kill, openbox)
        # A window manager announces itself on the root window.
        wait_for(lambda: "window id" in self.prop("-root", "_NET_SUPPORTING_WM_CHECK"),
                 START_TIMEOUT, "openbox to manage the screen")

    def window_ids(self, name_regex, visible=True):
        """As VantorTestCase's, but at any depth: the window manager puts each
        top-level window into a frame of its own."""
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", name_regex]
        ids = self._x(*args, check=False).stdout.split()
        return [wid for wid in ids if not self._override_redirect(wid)]

    def prop(self, wid, name):
        """xprop's text for one property of window wid, or of "-root"."""
        args = ["-root"] if wid == "-root" else ["-id", wid]
        return self._x("xprop", *args, name, check=False).stdout

    def active_window(self):
        """The window openbox calls active (_NET_ACTIVE_WINDOW), as a number."""
        match = re.search(r"window id # (0x[0-9a-f]+)", self.prop("-root", "_NET_ACTIVE_WINDOW"))
        return int(match.group(1), 16) if match else None
