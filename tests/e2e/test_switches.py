"""The command-line switches that change what the user sees."""

import os
import select
import signal
import socket
import subprocess
import threading
import unittest

from harness import (EXIT_TIMEOUT, MAIN_WINDOW, MESSAGE_BOX, START_TIMEOUT, VantorTestCase,
                     artifacts_dir, wait_for)

SEEDED = {"Recent File List": {"File1": "/home/ann/notes/plan"},
          "Settings": {"PreviewPages": 3}}


class RefusingDisplay:
    """An X display on TCP (127.0.0.1, a free display number) that hands its
    first connection on to the real display `target` and closes every later
    one at once."""

    def __init__(self, target):
        self._target = "/tmp/.X11-unix/X" + target.lstrip(":")
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        for number in range(100, 200):
            try:
                self._listener.bind(("127.0.0.1", 6000 + number))
                break
            except OSError:
                continue
        else:
            raise RuntimeError("no free X display number for a TCP listener")
        self._listener.listen(8)
        self.name = f"127.0.0.1:{number}"
        self.connections = 0
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                client, _ = self._listener.accept()
            except OSError:  # closed
                return
            self.connections += 1
            if self.connections > 1:
                client.close()
                continue
            threading.Thread(target=self._forward, args=(client,), daemon=True).start()

    def _forward(self, client):
        with client, socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as server:
            server.connect(self._target)
            ends = {client: server, server: client}
            while True:
                ready, _, _ = select.select(list(ends), [], [])
                for source in ready:
                    data = source.recv(65536)
                    if not data:
                        return
                    ends[source].sendall(data)

    def close(self):
        self._listener.shutdown(socket.SHUT_RDWR)  # wakes the accepting thread
        self._listener.close()


class NoDisplayTest(VantorTestCase):
    """Options that work without any display, and the answer when one is needed."""

    def no_display_env(self):
        return self.app_env(display=False, WAYLAND_DISPLAY=None)

    def test_version_prints_the_version_line(self):
        status, out, _ = self.run_vantor("--version", env=self.no_display_env())
        self.assertEqual(status, 0)
        self.assertEqual(out, "Vantor 1.0.0.1\n")

    def test_help_prints_usage(self):
        status, out, _ = self.run_vantor("--help", env=self.no_display_env())
        self.assertEqual(status, 0)
        self.assertIn("usage", out.lower())

    def assert_no_display_reported(self, env):
        status, out, err = self.run_vantor(env=env)
        self.assertGreater(status, 0, "expected a failure status, not success or a signal")
        lines = err.strip().splitlines()
        self.assertEqual(len(lines), 1, err)
        self.assertIn("display", lines[0].lower())
        self.assertEqual(out, "")

    def test_no_display_is_reported_in_one_line(self):
        self.assert_no_display_reported(self.no_display_env())

    def test_stale_wayland_session_is_reported_in_one_line(self):
        # A Wayland session that is gone leaves WAYLAND_DISPLAY behind; with
        # no DISPLAY Qt used to abort (status 134) instead. Rows: what is left
        # where the compositor listened.
        stale = os.path.join(self.runtime_dir, "wayland-stale")
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(stale)
        listener.close()  # the socket file stays, nobody answers on it
        for name in ("wayland-0", "wayland-stale", os.path.join(self.tmp, "nowhere")):
            with self.subTest(WAYLAND_DISPLAY=name):
                self.assert_no_display_reported(self.app_env(
                    display=False, WAYLAND_DISPLAY=name, XDG_SESSION_TYPE="wayland"))

    def test_display_that_refuses_qt_after_the_check_is_reported_in_one_line(self):
        """A server answers the display check, then refuses Qt's connection (at
        its client limit, while it shuts down): Qt used to abort with its
        several lines (status 134)."""
        display = RefusingDisplay(self.display)
        self.addCleanup(display.close)
        status, out, err = self.run_vantor(env=self.app_env(DISPLAY=display.name))
        self.assertEqual(display.connections, 3, "the check, Qt's start, the check again")
        self.assertEqual(status, 1, err)
        self.assertEqual(err, f'vantor: no display: the X display "{display.name}" does not answer\n')
        self.assertEqual(out, "")

    def test_output_that_cannot_be_written_is_an_error(self):
        # Standard output on a full device used to end with status 0 and no word.
        for option in ("--version", "--help"):
            with self.subTest(option=option), open("/dev/full", "wb") as full:
                result = subprocess.run([self.binary, option], stdout=full, stderr=subprocess.PIPE,
                                        stdin=subprocess.DEVNULL, env=self.no_display_env(),
                                        timeout=EXIT_TIMEOUT)
                self.assertGreater(result.returncode, 0)
                lines = result.stderr.decode(errors="replace").strip().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("standard output", lines[0])


class SwitchTest(VantorTestCase):

    def test_unregister_removes_settings_and_says_so(self):
        # Rows: switch as given, a file the company folder also holds (or None).
        for switch, neighbour in (("-Unregister", None), ("-unregserver", "Other.reg"),
                                  ("-UnregisterPerUser", None)):
            with self.subTest(switch=switch):
                self.seed_settings(SEEDED)
                if neighbour:
                    with open(os.path.join(self.company_dir, neighbour), "w") as other:
                        other.write("REGEDIT4\n")
                process = self.start(switch)
                box = self.wait_window(MESSAGE_BOX, process=process)
                self.key(box, "Return")
                status = self.wait_exit(process)
                self.assertGreaterEqual(status, 0, "killed by a signal")

                self.assertFalse(os.path.exists(self.settings_path))
                if neighbour:
                    self.assertEqual(os.listdir(self.company_dir), [neighbour])
                    os.remove(os.path.join(self.company_dir, neighbour))
                else:
                    self.assertFalse(os.path.exists(self.company_dir))

    def test_unregister_that_cannot_remove_the_settings_says_so_and_fails(self):
        # A directory in the settings file's place cannot be removed; the
        # success message used to show all the same.
        os.makedirs(os.path.join(self.settings_path, "inside"))
        for args in (["-Unregister"], ["-Unregister", "-Embedding"]):
            with self.subTest(args=args):
                # A message box would keep the process waiting past the deadline.
                status, _, err = self.run_vantor(*args)
                self.assertGreater(status, 0, "expected a failure status, not success or a signal")
                lines = err.strip().splitlines()
                self.assertEqual(len(lines), 1, err)
                self.assertIn(self.settings_path, lines[0])
                self.assertTrue(os.path.isdir(os.path.join(self.settings_path, "inside")))

    def test_file_after_double_dash_is_opened_whatever_its_name(self):
        # Qt used to take "-reverse" as its own option even after "--".
        for name in ("-reverse", "-style"):
            with self.subTest(name=name):
                open(os.path.join(self.workdir, name), "w").close()
                process, wid = self.start_main_window("--", name)
                self.wait_window_name(wid, f"Vantor - {name}")
                self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_reverse_leaves_the_whole_window_left_to_right(self):
        # Under Qt's -reverse the greeting read "!Hello, Wor" and the window was
        # half mirrored: Qt's parts mirrored, the panes and the toolbar did
        # not. Vantor keeps its left-to-right layout whole, so the window looks
        # exactly as it does without the switch.
        process, wid = self.start_main_window()
        self.wait_window_name(wid, "Vantor - Vantor1")
        x, y, width, height = box = self.window_geometry(wid)
        corners = (x, y, x + width, y + height)
        looks = []

        def settled():
            looks.append(self.grab_screen())
            return len(looks) > 1 and looks[-2].changed_box(looks[-1], *corners) is None
        wait_for(settled, START_TIMEOUT, "the main window to settle")
        plain = looks[-1]
        self.assertEqual(self.exit_through_menu(process, wid), 0)

        process, wid = self.start_main_window("-reverse")
        self.assertEqual(self.window_geometry(wid), box)
        try:
            wait_for(lambda: self.grab_screen().changed_box(plain, *corners) is None, START_TIMEOUT,
                     "the window under -reverse to look as it does without")
        except AssertionError:
            folder = artifacts_dir()
            os.makedirs(folder, exist_ok=True)
            plain.save_png(os.path.join(folder, f"{self.id()}-plain.png"))
            self.fail(f"pixels differ within {self.grab_screen().changed_box(plain, *corners)}")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_unregister_when_embedded_shows_no_message(self):
        self.seed_settings(SEEDED)
        # A message box would keep the process waiting past the deadline.
        status = self.wait_exit(self.start("-Unregister", "-Embedding"))
        self.assertGreaterEqual(status, 0, "killed by a signal")
        self.assertFalse(os.path.exists(self.settings_path))

    def test_register_ends_at_once_and_writes_nothing(self):
        for switch in ("-Register", "-regserver"):
            for seeded in (True, False):
                with self.subTest(switch=switch, seeded=seeded):
                    if seeded:
                        before = self.seed_settings(SEEDED)
                    elif os.path.exists(self.settings_path):
                        os.remove(self.settings_path)
                    status = self.wait_exit(self.start(switch))
                    self.assertGreaterEqual(status, 0, "killed by a signal")
                    if seeded:
                        with open(self.settings_path, "rb") as settings:
                            self.assertEqual(settings.read(), before)
                    else:
                        self.assertFalse(os.path.exists(self.settings_path))

    def test_ddenoshow_keeps_the_main_window_hidden(self):
        process = self.start("-ddenoshow")
        # A bounded wait: three seconds is many times a normal start here.
        self.assert_no_window(MAIN_WINDOW, within=3)
        self.assert_running(process)
        # Running in its event loop: the signal ends it the way File > Exit does.
        process.send_signal(signal.SIGTERM)
        self.assertEqual(self.wait_exit(process), 0)
        self.assertTrue(self.read_settings_text().startswith("REGEDIT4"))

    def test_unknown_switch_is_ignored(self):
        process, wid = self.start_main_window("-frobnicate")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_print_switch_with_existing_file_ends_without_showing_a_window(self):
        document = os.path.join(self.workdir, "plan.txt")
        open(document, "w").close()
        process = self.start("-p", document)
        seen = set()

        def ended():
            seen.update(self.window_ids(MAIN_WINDOW))
            return process.poll() is not None

        wait_for(ended, START_TIMEOUT, "vantor to end after -p")
        self.assertEqual(seen, set(), "a window showed")
        self.assertGreaterEqual(process.returncode, 0, "killed by a signal")


if __name__ == "__main__":
    unittest.main()
