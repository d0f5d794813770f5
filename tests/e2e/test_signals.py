"""Ending Vantor with a signal (a log-out, a shutdown, Ctrl+C in its terminal)
while a modal window is open.

Every box closes first, as if cancelled, then the program ends as File > Exit
does: status 0 and the settings written. While the start-up error box is open
the start-up fails as it would have, with status 1 (the settings are written
then too). The end used to destroy the main window inside whichever box was
open: an abort ("munmap_chunk(): invalid pointer", status 134) with the
settings lost, a heap use-after-free under the about box, and with the start-up
error box the signal went unheeded until OK crashed the program.

The sanitizer build runs these cases too (VANTOR_BINARY): its reports go to
standard error, which each case checks.
"""

import os
import signal
import unittest

from harness import MAIN_WINDOW, MESSAGE_BOX, START_TIMEOUT, VantorTestCase, wait_for

SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT)
RECENT = "Recent File List"


class EndWithABoxOpenTest(VantorTestCase):

    def end_with_each_signal(self, open_box, expected_status=0):
        """For each signal: starts vantor, opens a box with open_box(), which
        returns (process, the box's window), sends the signal and checks the
        end."""
        for signum in SIGNALS:
            with self.subTest(signal=signum.name):
                process, _ = open_box()
                # Whatever start-up wrote goes, so the file below can only come
                # from the exit step.
                if os.path.exists(self.settings_path):
                    os.remove(self.settings_path)
                self.assert_running(process)
                process.send_signal(signum)
                status = self.wait_exit(process)
                _, err = self.output(process)
                self.assertEqual(status, expected_status, f"stderr: {err.strip()!r}")
                self.assertNotIn("Sanitizer", err)
                self.assertNotIn("invalid pointer", err)
                self.assertTrue(os.path.exists(self.settings_path), "the settings were not written")
                self.assertTrue(self.read_settings_text().startswith("REGEDIT4"))

    def main_window(self, *args):
        process, wid = self.start_main_window(*args)
        self.wait_window_name(wid, "Vantor - Vantor1")
        return process, wid

    def box(self, title, process):
        box = self.wait_window(f"^{title}$", process=process)
        wait_for(lambda: self.focused_window() == box, START_TIMEOUT, f"the box {title!r} to take the focus")
        return box

    def test_no_box_open(self):
        self.end_with_each_signal(self.main_window)

    def test_about_box(self):
        def about_box():
            process, wid = self.main_window()
            self.menu(wid, "alt+h", "a")
            return process, self.box("About Vantor", process)
        self.end_with_each_signal(about_box)

    def test_message_box(self):
        gone = os.path.join(self.workdir, "gone.txt")

        def warning():
            self.seed_settings({RECENT: {"File1": gone}})
            process, wid = self.main_window()
            self.menu(wid, "alt+f", "1")
            return process, self.box("Vantor", process)
        self.end_with_each_signal(warning)

    def test_open_dialog(self):
        def open_dialog():
            process, wid = self.main_window()
            self.key(wid, "ctrl+o")
            return process, self.box("Open", process)
        self.end_with_each_signal(open_dialog)

    def test_save_as_dialog(self):
        def save_as_dialog():
            process, wid = self.main_window()
            self.menu(wid, "alt+f", "a")
            return process, self.box("Save As", process)
        self.end_with_each_signal(save_as_dialog)

    def test_save_as_question_whether_to_replace_a_file(self):
        """A box of the toolkit's own, inside the Save As dialog."""
        existing = os.path.join(self.workdir, "report.txt")
        with open(existing, "wb") as out:
            out.write(b"kept\n")

        def replace_question():
            process, wid = self.main_window()
            self.menu(wid, "alt+f", "a")
            dialog = self.box("Save As", process)
            self.key(dialog, "ctrl+a")
            self._x("xdotool", "type", "--delay", "20", existing)
            self._x("xdotool", "key", "Return")
            question = wait_for(lambda: [w for w in self.window_ids("^Save As$") if w != dialog],
                                START_TIMEOUT, "the question whether to replace the file")[0]
            return process, question
        self.end_with_each_signal(replace_question)
        with open(existing, "rb") as kept:
            self.assertEqual(kept.read(), b"kept\n", "the question was answered Yes")

    def test_start_up_error_box_ends_the_start_up_with_status_1(self):
        def start_up_error():
            process = self.start("missing.txt")
            box = self.box("Vantor", process)
            # Both are named "Vantor": only the box shows, the main window stays hidden.
            self.assertEqual(self.window_ids(MAIN_WINDOW), [box])
            return process, box
        self.end_with_each_signal(start_up_error, expected_status=1)


if __name__ == "__main__":
    unittest.main()
