"""The display going away under a running Vantor: its X server shuts down or
dies (as when an `ssh -X` link drops or XWayland ends). The Wayland
compositor dying is in test_wayland.py.

Vantor ends with status 1 and one line on standard error, and writes its
settings as File > Exit does: they are files, not on the display. It used to
crash (SIGSEGV) tearing down its windows after Qt had shut itself down, with
the settings lost.
"""

import os
import signal
import unittest

from harness import VantorTestCase

RECENT = "Recent File List"


class LostDisplayTest(VantorTestCase):

    def test_x_server_going_ends_with_status_1_and_the_settings_written(self):
        document = os.path.join(self.workdir, "plan.txt")
        open(document, "wb").close()
        rows = (("idle", None, signal.SIGKILL),
                ("about box open", "About Vantor", signal.SIGTERM))
        for name, box, signum in rows:
            with self.subTest(name, server_ended_by=signum.name):
                process, wid = self.start_main_window(document)
                self.wait_window_name(wid, "Vantor - plan.txt")
                if box:
                    self.menu(wid, "alt+h", "a")
                    self.wait_window(f"^{box}$", process=process)
                # Whatever start-up wrote goes, so the file below can only
                # come from the end.
                if os.path.exists(self.settings_path):
                    os.remove(self.settings_path)

                self.end_display(signum)
                status = self.wait_exit(process)
                _, err = self.output(process)
                self.assertEqual(status, 1, err)
                self.assertEqual(err, "vantor: the connection to the display was lost\n")
                self.assertEqual(self.read_settings().get(RECENT), {"File1": document})


if __name__ == "__main__":
    unittest.main()
