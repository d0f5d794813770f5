"""Vantor as a screen reader meets it: over AT-SPI, on the test's own X server
and session bus (harness.py), which carries its own accessibility bus
(at-spi2-core's bus launcher and registry), read with pyatspi. The program is
told to speak to the bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON, as it would
once a screen reader had switched assistive technology on for the desktop.
"""

import importlib.util
import json
import os
import shutil
import subprocess
import sys
import unittest

from harness import EXIT_TIMEOUT, START_TIMEOUT, VantorTestCase, read_line, wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")


def probe_python():
    """An interpreter that has pyatspi: this one, or Debian's own."""
    if importlib.util.find_spec("pyatspi") is not None:
        return sys.executable
    return "/usr/bin/python3"


class AccessibilityTest(VantorTestCase):

    def setUp(self):
        super().setUp()
        missing = [tool for tool in ("dbus-daemon", BUS_LAUNCHER) if not shutil.which(tool)]
        self.assertFalse(missing, f"not installed: {missing} (scripts/setup-debian.sh)")
        self.start_helper([BUS_LAUNCHER, "--launch-immediately"], self.helper_env())

    def helper_env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                "XDG_RUNTIME_DIR": self.runtime_dir, "DISPLAY": self.display,
                "LC_ALL": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": self.session_bus}

    def probe(self, *args):
        result = subprocess.run([probe_python(), PROBE, *args, str(START_TIMEOUT)],
                                env=self.helper_env(), capture_output=True, text=True,
                                timeout=START_TIMEOUT + EXIT_TIMEOUT, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0, f"probe {args}: {result.stdout} {result.stderr}")
        return json.loads(result.stdout)

    def start_vantor(self):
        env = self.app_env(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return self.start_main_window(env=env)

    def test_toolbar_status_and_menus_are_named(self):
        process, wid = self.start_vantor()
        self.wait_window_name(wid, "Vantor - Vantor1")  # the document the start opens
        tree = self.probe("report")
        self.assertEqual(tree["toolbar"], "Standard")
        self.assertEqual(len(tree["buttons"]), 8, tree["buttons"])
        self.assertEqual(tree["buttons"].get("New"), True)
        self.assertEqual(tree["buttons"].get("Save"), True, "Save with a document open")
        self.assertEqual(tree["status"][:1], ["Ready"])
        self.assertEqual(tree["menu_new"], {"name": "New", "keys": "Ctrl+N"})

        self.assertEqual(self.probe("press", "File", "Close"), {"pressed": True})
        self.wait_window_name(wid, "Vantor")
        wait_for(lambda: self.probe("report")["buttons"].get("Save") is False, START_TIMEOUT,
                 "Save disabled once no document is open")
        self.assert_running(process)

    def test_file_new_through_its_action_opens_a_document(self):
        process, wid = self.start_vantor()
        self.wait_window_name(wid, "Vantor - Vantor1")
        self.assertEqual(self.probe("press", "File", "New"), {"pressed": True})
        self.wait_window_name(wid, "Vantor - Vantor2")
        wait_for(lambda: self.probe("document", "Vantor2")["found"], START_TIMEOUT,
                 "the document Vantor2 on the accessibility bus")
        self.assertEqual(self.probe("document", "Vantor2")["text"], "Hello, World!")
        self.assert_running(process)

    def test_a_closed_menu_is_current_when_first_read_after_a_change(self):
        """The Window menu, never opened, read once right after a document
        window opened: it lists the new window, checked as the active one."""
        process, wid = self.start_vantor()
        self.wait_window_name(wid, "Vantor - Vantor1")
        self.assertEqual(self.probe("press", "File", "New"), {"pressed": True})
        self.wait_window_name(wid, "Vantor - Vantor2")
        listed = [(item["name"], item["checked"]) for item in self.probe("items", "Window")
                  if item["name"].endswith(("Vantor1", "Vantor2"))]
        self.assertEqual(listed, [("1 Vantor1", False), ("2 Vantor2", True)])
        self.assert_running(process)

    def test_f6_moves_the_keyboard_focus_between_the_panes(self):
        """The panes paint nothing that shows the focus; a screen reader is
        told which pane has it."""
        process, wid = self.start_vantor()
        self.wait_window_name(wid, "Vantor - Vantor1")
        self.focus(wid)
        wait_for(lambda: self.probe("focused")["name"] == "Vantor1", START_TIMEOUT,
                 "the greeting pane to have the focus at the start")
        for key, pane in (("F6", "X figure"), ("F6", "Vantor1"), ("shift+F6", "X figure")):
            self.key(wid, key)
            wait_for(lambda: self.probe("focused")["name"] == pane, START_TIMEOUT,
                     f"{key} to give {pane} the focus")
        self.assert_running(process)

    def test_a_new_document_announces_only_its_own_pane(self):
        """A screen reader speaks each focus change it is told of: Qt told of
        the previous document's pane as the new window took the focus from it,
        and, after the keyboard menu, as the menu bar gave the focus back to
        it before the chosen command ran."""
        process, wid = self.start_vantor()
        self.wait_window_name(wid, "Vantor - Vantor1")
        self.focus(wid)
        wait_for(lambda: self.probe("focused")["name"] == "Vantor1", START_TIMEOUT,
                 "the greeting pane to have the focus at the start")
        ways = [
            ("the accelerator", lambda: self.key(wid, "ctrl+n")),
            ("the keyboard menu", lambda: self.menu(wid, "alt+f", "n")),
        ]
        for number, (way, choose) in enumerate(ways, start=2):
            with self.subTest(way):
                name = f"Vantor{number}"
                listener = self.start_helper([probe_python(), PROBE, "focuses", name, str(START_TIMEOUT)],
                                             self.helper_env())
                self.assertEqual(read_line(listener.stdout.fileno(), START_TIMEOUT), "listening")
                choose()
                self.wait_window_name(wid, f"Vantor - {name}")
                heard = read_line(listener.stdout.fileno(), START_TIMEOUT)
                self.assertIsNotNone(heard, "the listener told nothing")
                # The menu's own items are heard too while it is open; of the
                # panes, only the new one.
                panes = [heard_name for heard_name in json.loads(heard)["names"]
                         if heard_name.startswith("Vantor")]
                self.assertEqual(panes, [name])
        self.assert_running(process)

if __name__ == "__main__":
    unittest.main()
