"""Starting vantor, ending it through File > Exit and through signals."""

import os
import signal
import unittest

from harness import MESSAGE_BOX, START_TIMEOUT, VantorTestCase, wait_for


class StartupTest(VantorTestCase):

    def test_first_start_shows_main_window_and_file_exit_ends_with_status_0(self):
        process, wid = self.start_main_window()
        # File New ran: the first document window's title joins the caption.
        wait_for(lambda: self.window_name(wid) == "Vantor - Vantor1", START_TIMEOUT,
                 "the caption 'Vantor - Vantor1'")
        # The window painted itself: the empty right end of its menu bar is
        # not the black of the bare root window behind it.
        x, y, width, _ = self.window_geometry(wid)
        screen = os.path.join(self.tmp, "started.png")
        wait_for(lambda: self.pixel(self.screenshot(screen), x + width - 3, y + 3) != (0, 0, 0),
                 START_TIMEOUT, "the main window to paint")

        self.assertEqual(self.exit_through_menu(process, wid), 0)

        text = self.read_settings_text()
        self.assertTrue(text.startswith("REGEDIT4"), text[:40])
        self.assertNotIn("[Recent File List]", text)
        # Nothing was opened and "PreviewPages" is 0: no value to write.
        self.assertEqual(self.read_settings(), {})

    def test_termination_signal_ends_like_file_exit(self):
        for signum in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signum.name):
                process, _ = self.start_main_window()
                # Whatever start-up wrote goes, so the file below can only come
                # from the exit step.
                if os.path.exists(self.settings_path):
                    os.remove(self.settings_path)
                process.send_signal(signum)
                self.assertEqual(self.wait_exit(process), 0)
                self.assertTrue(self.read_settings_text().startswith("REGEDIT4"))
                os.remove(self.settings_path)

    def test_missing_file_on_command_line_ends_with_failure_status(self):
        # "-p" after "--" is a file name, not the print switch.
        for args in (["missing.txt"], [os.path.join(self.workdir, "no", "such")],
                     ["--", "-p"]):
            with self.subTest(args=args):
                process = self.start(*args)
                # The document layer reports the failure in its warning box
                # before the program ends; the main window never shows.
                box = self.wait_window(MESSAGE_BOX, process=process)
                self.key(box, "Return")
                status = self.wait_exit(process)
                self.assertGreater(status, 0, f"status {status} for {args}")

    def test_over_long_path_on_command_line_says_why(self):
        # Such a path used to end start-up with status 1 and not a word.
        # Rows: one name over 255 bytes; a path over 4095 bytes of short names.
        for path in ("n" * 300, "/" + "/".join(["folder"] * 700)):
            with self.subTest(length=len(path)):
                status, _, err = self.run_vantor(path)
                self.assertGreater(status, 0, "expected a failure status, not success or a signal")
                lines = err.strip().splitlines()
                self.assertEqual(len(lines), 1, err)
                self.assertIn("too long", lines[0])


if __name__ == "__main__":
    unittest.main()
