"""The desktop's list of recent documents ($XDG_DATA_HOME/recently-used.xbel)
as the running program keeps it.

A FIFO in place of the list used to block the program for good in open() the
first time a document was opened or saved: with a file on the command line no
window ever appeared, and no signal could end it. The list is now written off
the user-interface thread, never opened unless it is a regular file, and the
program waits at exit (briefly) for the paths still queued.
"""

import glob
import os
import signal
import stat
import unittest
import xml.etree.ElementTree as ElementTree

from harness import START_TIMEOUT, VantorTestCase, wait_for

# Where Debian's GLib finds the installed schemas, the privacy one among them.
SYSTEM_SCHEMAS = "/usr/share/glib-2.0/schemas/gschemas.compiled"

NAMESPACES = {"bookmark": "http://www.freedesktop.org/standards/desktop-bookmarks",
              "mime": "http://www.freedesktop.org/standards/shared-mime-info"}


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for path in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(path) as stat_file:
                fields = stat_file.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue  # gone meanwhile
        if int(fields[1]) == pid:
            found.append(int(path.split("/")[2]))
    return found


def catches(pid, signum):
    """Whether pid has a handler for signum (its SigCgt mask)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) >> (signum - 1) & 1)
    return False


class DesktopRecentListTest(VantorTestCase):

    @property
    def list_path(self):
        return os.path.join(self.data_home, "recently-used.xbel")

    def make_document(self, name="plan.txt"):
        path = os.path.join(self.workdir, name)
        with open(path, "wb") as out:
            out.write(b"contents\n")
        return path

    def test_a_fifo_in_place_of_the_list_blocks_nothing(self):
        document = self.make_document()
        os.mkfifo(self.list_path)
        process, wid = self.start_main_window(document)
        self.wait_window_name(wid, "Vantor - plan.txt")
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.list_path).st_mode))

    def test_the_desktop_privacy_switch_decides_whether_documents_are_remembered(self):
        # The switch is read in a process of its own at start; the program
        # must still honour it: switched off, no recent-file list exists, so
        # the document goes neither to the settings nor to the desktop's list.
        self.assertTrue(os.path.exists(SYSTEM_SCHEMAS), "the desktop's schemas are not installed")
        document = self.make_document()
        keyfile = os.path.join(self.config_home, "glib-2.0", "settings", "keyfile")
        for remember in (False, True):
            with self.subTest(remember=remember):
                os.makedirs(os.path.dirname(keyfile), exist_ok=True)
                with open(keyfile, "w") as settings:
                    settings.write("[org/gnome/desktop/privacy]\n"
                                   f"remember-recent-files={str(remember).lower()}\n")
                status, _, err = self.run_vantor("-p", document,
                                                 env=self.app_env(GSETTINGS_BACKEND="keyfile"))
                self.assertEqual(status, 0, err)
                recent = self.read_settings().get("Recent File List", {})
                self.assertEqual(recent, {"File1": document} if remember else {})
                self.assertEqual(os.path.exists(self.list_path), remember)

    def stuck_dconf_env(self, **changes):
        """GSettings on dconf, as on a GNOME desktop, with a FIFO in place of
        the user's database: dconf's reader blocks in open() for good."""
        fifo = os.path.join(self.config_home, "dconf", "user")
        if not os.path.exists(fifo):
            os.makedirs(os.path.dirname(fifo), exist_ok=True)
            os.mkfifo(fifo)
        return self.app_env(GSETTINGS_BACKEND="dconf", **changes)

    def test_a_settings_backend_that_never_answers_holds_the_start_briefly(self):
        # The switch's reader never answered and the program waited for it
        # without end: no window, and only SIGKILL ended it. Now the reader is
        # ended after a short wait and the switch, unread, remembers.
        document = self.make_document()
        rows = [("FIFO as dconf's database", {}), ("profile reading /dev/zero", {"DCONF_PROFILE": "/dev/zero"})]
        for name, changes in rows:
            with self.subTest(name):
                process, wid = self.start_main_window(document, env=self.stuck_dconf_env(**changes))
                self.wait_window_name(wid, "Vantor - plan.txt")
                self.assertEqual(children(process.pid), [], "the reader was left running")
                self.assertEqual(self.exit_through_menu(process, wid), 0)
                self.assertEqual(self.read_settings()["Recent File List"], {"File1": document})

    def test_a_session_end_while_the_switch_is_awaited_ends_the_program_as_file_exit(self):
        document = self.make_document()
        process = self.start(document, env=self.stuck_dconf_env())
        # The handlers are in place and the reader still runs: the start
        # waits for it (or is about to).
        wait_for(lambda: process.poll() is not None or (catches(process.pid, signal.SIGTERM) and children(process.pid)),
                 START_TIMEOUT, "the start to wait for the switch's reader")
        self.assert_running(process)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(self.wait_exit(process), 0)
        # The exit step ran: the document is in the settings.
        self.assertEqual(self.read_settings()["Recent File List"], {"File1": document})

    def test_the_list_names_the_installed_program_whatever_started_it(self):
        # The command was argv[0]'s name with " %f": this name made a command
        # that ran "my", had GLib put the URI in place of "%u" and did not parse.
        document = self.make_document()
        started_as = os.path.join(self.tmp, "my van%utor's")
        os.symlink(self.binary, started_as)
        self.binary = started_as
        status, _, err = self.run_vantor("-p", document)
        self.assertEqual(status, 0, err)
        root = ElementTree.parse(self.list_path).getroot()
        applications = root.findall(".//bookmark:application", NAMESPACES)
        self.assertEqual([(app.get("name"), app.get("exec")) for app in applications],
                         [("Vantor", "'vantor %f'")])

    def test_a_document_opened_just_before_the_end_is_in_the_list(self):
        # The print switch opens the document and ends the program at once:
        # the update is still queued when the exit step runs.
        document = self.make_document()
        status, _, err = self.run_vantor("-p", document)
        self.assertEqual(status, 0, err)

        root = ElementTree.parse(self.list_path).getroot()
        entries = {bookmark.get("href"): bookmark for bookmark in root.iter("bookmark")}
        uri = "file://" + document
        self.assertIn(uri, entries)
        mime = entries[uri].find(".//mime:mime-type", NAMESPACES)
        self.assertEqual(mime.get("type"), "text/plain")
        # GLib keeps the command quoted.
        applications = entries[uri].findall(".//bookmark:application", NAMESPACES)
        self.assertEqual([(app.get("name"), app.get("exec")) for app in applications],
                         [("Vantor", "'vantor %f'")])


if __name__ == "__main__":
    unittest.main()
