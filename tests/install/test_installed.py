"""Vantor started the way the desktop starts it: the installed desktop entry's
Exec line, resolved on PATH to the installed binary, on its own Xvfb.

$VANTOR_DESKTOP_FILE is the installed desktop entry and $VANTOR_INSTALL_ROOT
the DESTDIR it was installed into ("/" for the system); the installed
binary is <root>/usr/bin/vantor. Uses the end-to-end harness in ../e2e."""

import configparser
import os
import re
import shlex
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, 'e2e'))
from harness import START_TIMEOUT, VantorTestCase, wait_for  # noqa: E402

DESKTOP_FILE = os.environ.get('VANTOR_DESKTOP_FILE', '')
ROOT = os.environ.get('VANTOR_INSTALL_ROOT', '')


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    with open(path, encoding='utf-8') as f:
        parser.read_file(f)
    return parser['Desktop Entry']


def exec_argv(exec_line):
    """The Exec line as the desktop runs it with no file: quoting undone and
    the field codes (%f, %U, ...) dropped."""
    return [arg for arg in shlex.split(exec_line) if not re.fullmatch(r'%[a-zA-Z]', arg)]


class InstalledStartTest(VantorTestCase):

    def setUp(self):
        self.assertTrue(DESKTOP_FILE and ROOT, 'set VANTOR_DESKTOP_FILE and VANTOR_INSTALL_ROOT')
        self.entry = desktop_entry(DESKTOP_FILE)
        argv = exec_argv(self.entry['Exec'])
        installed = os.path.join(ROOT, 'usr', 'bin', 'vantor')
        path = os.pathsep.join([os.path.dirname(installed), os.environ.get('PATH', '')])
        found = shutil.which(argv[0], path=path)
        self.assertEqual(found and os.path.realpath(found), os.path.realpath(installed),
                         f'Exec={self.entry["Exec"]} does not start the installed {installed}')
        os.environ['VANTOR_BINARY'] = found
        # Not beside the binary, which may be in /usr/bin.
        os.environ.setdefault('E2E_ARTIFACTS', os.path.join(tempfile.gettempdir(), 'vantor-e2e-artifacts'))
        super().setUp()
        self.args = argv[1:]

    def x_property(self, wid, name):
        return self._x('xprop', '-id', wid, name).stdout.strip()

    def test_exec_line_starts_vantor_and_its_window_class_matches_the_entry(self):
        process, wid = self.start_main_window(*self.args)
        wait_for(lambda: self.window_name(wid) == 'Vantor - Vantor1', START_TIMEOUT,
                 "the caption 'Vantor - Vantor1'")

        # X11 docks match a window to its entry by WM_CLASS, which Qt makes of
        # the executable's name and the application name; the entry names the
        # latter. (Qt 6.4 publishes the desktop file name only on Wayland.)
        wm_class = re.findall(r'"([^"]*)"', self.x_property(wid, 'WM_CLASS'))
        self.assertEqual(wm_class, [os.path.basename(self.binary), self.entry['StartupWMClass']])

        self.assertEqual(self.exit_through_menu(process, wid), 0)


if __name__ == '__main__':
    unittest.main()
