"""Wayland sessions: Vantor on a headless weston with no X display, also as
the compositor dies under it, and on X when a Wayland session also offers
one."""

import os
import signal
import subprocess
import time

from harness import EXIT_TIMEOUT, MAIN_WINDOW, START_TIMEOUT, VantorTestCase, wait_for

SOCKET = "wayland-vantor-test"


class WaylandTest(VantorTestCase):

    def start_weston(self):
        """A headless compositor of the test's own, listening in its runtime folder."""
        log = open(os.path.join(self.tmp, "weston.log"), "wb")
        self.addCleanup(log.close)
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime_dir,
                 "HOME": self.home},
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        self.addCleanup(self._kill, weston)
        socket_path = os.path.join(self.runtime_dir, SOCKET)
        wait_for(lambda: os.path.exists(socket_path) or weston.poll() is not None,
                 START_TIMEOUT, "weston's socket")
        self.assertIsNone(weston.poll(), "weston did not start")
        return weston

    def stderr_text(self, process):
        return self.output(process)[1]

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
