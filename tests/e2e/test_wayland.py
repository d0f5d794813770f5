"""Wayland sessions: Vantor on a headless weston with no X display, also as
the compositor dies under it, and on X when a Wayland session also offers
one; and natively on a weston with a real seat, the keys typed while the
toolbar floats."""

import os
import re
import signal
import subprocess
import time

from harness import EXIT_TIMEOUT, MAIN_WINDOW, START_TIMEOUT, VantorTestCase, wait_for

SOCKET = "wayland-vantor-test"


class WaylandTest(VantorTestCase):

    def start_weston(self, backend="headless-backend.so", *options, env=None):
        """A compositor of the test's own (headless unless told), listening in
        its runtime folder."""
        log = open(os.path.join(self.tmp, "weston.log"), "wb")
        self.addCleanup(log.close)
        weston = subprocess.Popen(
            ["weston", f"--backend={backend}", f"--socket={SOCKET}", "--idle-time=0", *options],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime_dir,
                 "HOME": self.home, **(env or {})},
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        self.addCleanup(self._kill, weston)
        socket_path = os.path.join(self.runtime_dir, SOCKET)
        wait_for(lambda: os.path.exists(socket_path) or weston.poll() is not None,
                 START_TIMEOUT, "weston's socket")
        self.assertIsNone(weston.poll(), "weston did not start")
        return weston

    def start_weston_on_x(self):
        """weston drawing its output into a window of the test's X display, with
        the X server's keyboard and pointer as its seat, so that xdotool's keys
        and clicks reach its clients as a person's would. No panel: nothing on
        the screen changes by itself. Returns weston's X window."""
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[shell]\npanel-position=none\n")
        self.start_weston("x11-backend.so", "--width=1000", "--height=800", f"--config={config}",
                          env={"DISPLAY": self.display})
        log_path = os.path.join(self.tmp, "weston.log")

        def window_id():
            with open(log_path, "rb") as log:
                return re.search(rb"x11 output .*window id (\d+)", log.read())
        found = wait_for(window_id, START_TIMEOUT, "weston's X window")
        return found.group(1).decode()

    def stderr_text(self, process):
        return self.output(process)[1]

    def settled_screen(self, unlike, what):
        """The screen once two grabs in a row agree and differ from unlike."""
        last = [None]

        def settled():
            shot = self.grab_screen()
            same = last[0] is not None and shot.data == last[0].data and shot.data != unlike.data
            last[0] = shot
            return shot if same else None
        return wait_for(settled, START_TIMEOUT, what)

    def choose(self, process, opener, item):
        """Opens a menu with its mnemonic, then chooses item. The opening keys
        stay down until the popup has asked for its grab: weston refuses (and
        closes the popup at once) a grab whose key event is not the seat's last."""
        popups = self.stderr_text(process).count(".grab(")
        self._x("xdotool", "keydown", opener)
        wait_for(lambda: self.stderr_text(process).count(".grab(") > popups, START_TIMEOUT,
                 f"a menu popup after {opener}")
        self._x("xdotool", "keyup", opener)
        self._x("xdotool", "key", item)

    def wait_title(self, process, title):
        wait_for(lambda: f'set_title("{title}")' in self.stderr_text(process), START_TIMEOUT,
                 f"a window titled {title!r}")

    def start_native(self, *args):
        """Starts vantor on the compositor, without an X display, and waits for
        its main window's first frame. Standard error carries the protocol
        trace, each of its lines starting with "[", and what the program says."""
        env = self.app_env(display=False, WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client")
        process = self.start(*args, env=env)

        def shown():
            self.assert_running(process)
            trace = self.stderr_text(process)
            titled = trace.find('.set_title("Vantor')
            # A buffer attached and committed after the title: the window drew itself.
            return titled >= 0 and ".attach(wl_buffer@" in trace[titled:] and ".commit()" in trace[titled:]
        wait_for(shown, START_TIMEOUT, "the main window's first frame on the compositor")
        return process

    def test_starts_natively_without_an_x_display_and_ends_on_sigterm(self):
        self.start_weston()
        process = self.start_native()

        if os.path.exists(self.settings_path):
            os.remove(self.settings_path)
        process.send_signal(signal.SIGTERM)
        status = self.wait_exit(process, EXIT_TIMEOUT)
        self.assertEqual(status, 0, self.stderr_text(process)[-2000:])
        self.assertTrue(os.path.exists(self.settings_path), "the settings were not written")
        self.assertTrue(self.read_settings_text().startswith("REGEDIT4"))

    def test_x_display_wins_over_the_wayland_session(self):
        # Qt left to itself would go native and lose the lock keys and the
        # placement of dialogs; Vantor takes XWayland's display instead.
        self.start_weston()
        env = self.app_env(WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM=None,
                           WAYLAND_DEBUG="client")
        process = self.start(env=env)
        self.wait_window(MAIN_WINDOW, process=process)
        self.assertNotIn("wl_display", self.stderr_text(process), "no Wayland connection was made")

    def test_compositor_dying_ends_with_status_1_and_the_settings_written(self):
        """Qt's Wayland plugin used to end the process at once, the settings lost."""
        weston = self.start_weston()
        document = os.path.join(self.workdir, "plan.txt")
        open(document, "wb").close()
        process = self.start_native(document)
        if os.path.exists(self.settings_path):
            os.remove(self.settings_path)

        self._kill(weston)
        status = self.wait_exit(process, EXIT_TIMEOUT)
        said = [line for line in self.stderr_text(process).splitlines() if not line.startswith("[")]
        self.assertEqual(status, 1, said)
        self.assertEqual(said, ["vantor: the connection to the display was lost"])
        self.assertEqual(self.read_settings().get("Recent File List"), {"File1": document})

    def test_keys_reach_the_main_window_while_the_toolbar_floats(self):
        """Once the toolbar floated, the compositor gave its palette the
        keyboard, and kept giving it when the main window was clicked; keys
        that reached the palette went nowhere: Ctrl+N, Ctrl+O, Ctrl+S, F6 and
        Ctrl+F6 did nothing until the bar was docked."""
        weston = self.start_weston_on_x()
        x, y, width, height = self.window_geometry(weston)
        # The pointer rests in a corner of weston's output, off Vantor's window.
        self._x("xdotool", "mousemove", "--sync", str(x + width - 2), str(y + height - 2))
        self.focus(weston)
        desktop = self.settled_screen(self.grab_screen(), "weston's desktop")
        process = self.start(env=self.app_env(display=False, WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client"))
        self.wait_title(process, "Vantor - Vantor1")
        shown = self.settled_screen(desktop, "the main window on the screen")

        # The toolbar's band: where the window changes as View > Toolbar hides it.
        self.choose(process, "alt+v", "t")
        hidden = self.settled_screen(shown, "the window without its toolbar")
        left, top, right, _ = shown.changed_box(hidden, 0, 0, shown.width, shown.height)
        self.choose(process, "alt+v", "t")
        self.settled_screen(hidden, "the toolbar back")
        # A double-click on the bar's background, right of its buttons, floats it.
        self._x("xdotool", "mousemove", "--sync", str(left + (right - left) * 3 // 4), str(top + 5),
                "click", "--repeat", "2", "--delay", "60", "1")
        self.wait_title(process, "Standard")

        self._x("xdotool", "key", "ctrl+n")
        self.wait_title(process, "Vantor - Vantor2")
        self._x("xdotool", "key", "ctrl+o")
        self.wait_title(process, "Open")
        # The Open dialog belongs to the main window, not to the palette.
        trace = self.stderr_text(process)
        main = re.search(r'xdg_toplevel@(\d+)\.set_title\("Vantor - Vantor2"\)', trace).group(1)
        dialog = re.search(r'xdg_toplevel@(\d+)\.set_title\("Open"\)', trace).group(1)
        parent = re.search(rf"xdg_toplevel@{dialog}\.set_parent\(xdg_toplevel@(\d+)\)", trace)
        self.assertIsNotNone(parent, "the Open dialog has no parent")
        self.assertEqual(parent.group(1), main, "the Open dialog's parent is not the main window")
        self._x("xdotool", "key", "Escape")

        process.send_signal(signal.SIGTERM)
        self.assertEqual(self.wait_exit(process, EXIT_TIMEOUT), 0)
