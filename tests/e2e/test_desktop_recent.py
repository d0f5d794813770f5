"""The desktop's list of recent documents ($XDG_DATA_HOME/recently-used.xbel)
as the running program keeps it.

A FIFO in place of the list used to block the program for good in open() the
first time a document was opened or saved: with a file on the command line no
window ever appeared, and no signal could end it. The list is now written off
the user-interface thread, never opened unless it is a regular file, and the
program waits at exit (briefly) for the paths still queued.
"""

import os
import stat
import unittest
import xml.etree.ElementTree as ElementTree

from harness import VantorTestCase

NAMESPACES = {"bookmark": "http://www.freedesktop.org/standards/desktop-bookmarks",
              "mime": "http://www.freedesktop.org/standards/shared-mime-info"}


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
