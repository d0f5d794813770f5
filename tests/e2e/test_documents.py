"""Documents as a user handles them: File New, Open, Close, Save As through the
real file dialog, the recent-file list, and the file names the command line
can bring.

The main window's name is "Vantor - <active document>"; the document windows'
own captions are painted inside the main window and are no X window names.
Which windows exist is read from the main window's name, from the height of the
Window menu (one line per document window) and from the files left on disk.
"""

import os
import stat
import unittest

from harness import MESSAGE_BOX, START_TIMEOUT, VantorTestCase, wait_for

RECENT = "Recent File List"


class DocumentTest(VantorTestCase):

    def make_file(self, name, contents=b"contents\n"):
        """A file in the working directory; name may be bytes."""
        folder = os.fsencode(self.workdir) if isinstance(name, bytes) else self.workdir
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(contents)
        return path

    def start_with(self, *args, caption):
        process, wid = self.start_main_window(*args)
        self.wait_window_name(wid, caption)
        return process, wid

    def file_dialog(self, title):
        """Waits for the file dialog titled title to show and take the focus;
        returns its id."""
        dialog = self.wait_window(f"^{title}$")
        wait_for(lambda: self.focused_window() == dialog, START_TIMEOUT,
                 f"the {title} dialog to take the focus")
        return dialog

    def type_path(self, dialog, path):
        """Replaces the file-name field's text with path and presses Enter."""
        self.key(dialog, "ctrl+a")
        self.type_text(dialog, path)
        self._x("xdotool", "key", "Return")

    def open_through_dialog(self, wid, path):
        self.key(wid, "ctrl+o")
        dialog = self.file_dialog("Open")
        self.type_path(dialog, path)
        wait_for(lambda: not self.window_ids("^Open$"), START_TIMEOUT, "the Open dialog to close")

    def popup(self, wid, opener):
        """Opens a menu of the bar and returns its popup window's id, the menu
        left open."""
        before = self.visible_windows()
        self.key(wid, opener)
        new = wait_for(lambda: self.visible_windows() - before, START_TIMEOUT,
                       f"a menu popup after {opener}")
        self.assertEqual(len(new), 1, f"several windows after {opener}")
        return new.pop()

    def window_menu_height(self, wid):
        """Height of the open Window menu, which lists each document window."""
        menu = self.popup(wid, "alt+w")
        height = self.window_geometry(menu)[3]
        # The first Escape closes the popup, the second leaves the menu bar.
        self._x("xdotool", "key", "Escape", "Escape")
        wait_for(lambda: menu not in self.visible_windows(), START_TIMEOUT,
                 "the Window menu to close")
        return height

    def recent_files(self):
        return self.read_settings().get(RECENT, {})

    # --- New and Close -----------------------------------------------------

    def test_untitled_numbers_count_on_and_are_never_reused(self):
        process, wid = self.start_with(caption="Vantor - Vantor1")
        self.menu(wid, "alt+f", "c")
        self.wait_window_name(wid, "Vantor")
        for number in (2, 3):
            self.key(wid, "ctrl+n")
            self.wait_window_name(wid, f"Vantor - Vantor{number}")
        # Closing Vantor3 activates Vantor2; closing that leaves none.
        self.menu(wid, "alt+f", "c")
        self.wait_window_name(wid, "Vantor - Vantor2")
        self.menu(wid, "alt+f", "c")
        self.wait_window_name(wid, "Vantor")
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor4")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_closing_the_active_window_brings_back_the_one_before_it(self):
        """Closing the newest of three cascaded windows used to bring the
        oldest forward."""
        process, wid = self.start_with(caption="Vantor - Vantor1")
        for number in (2, 3):
            self.key(wid, "ctrl+n")
            self.wait_window_name(wid, f"Vantor - Vantor{number}")
        self.menu(wid, "alt+w", "c")
        self.menu(wid, "alt+f", "c")
        self.wait_window_name(wid, "Vantor - Vantor2")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_opened_files_take_no_untitled_number(self):
        # A file on the command line replaces the first new document.
        plan, other = self.make_file("plan.txt"), self.make_file("other.txt")
        process, wid = self.start_with(plan, caption="Vantor - plan.txt")
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor1")
        self.open_through_dialog(wid, other)
        self.wait_window_name(wid, "Vantor - other.txt")
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor2")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    # --- Save As and Save --------------------------------------------------

    def test_save_as_through_the_dialog_replaces_a_file_with_an_empty_one(self):
        old = b"old contents\n"
        report = self.make_file("report.txt", old)
        process, wid = self.start_with(caption="Vantor - Vantor1")

        def answer_replace_question(key):
            self.menu(wid, "alt+f", "a")
            dialog = self.file_dialog("Save As")
            self.type_path(dialog, report)
            # The question is a second window titled like the dialog.
            question = wait_for(lambda: [w for w in self.window_ids("^Save As$") if w != dialog],
                                START_TIMEOUT, "the question whether to replace the file")[0]
            wait_for(lambda: self.focused_window() == question, START_TIMEOUT,
                     "the question to take the focus")
            self._x("xdotool", "key", key)
            return dialog

        with self.subTest("answered No, then cancelled"):
            dialog = answer_replace_question("alt+n")
            wait_for(lambda: self.window_ids("^Save As$") == [dialog], START_TIMEOUT,
                     "the question to close, the dialog staying")
            self.key(dialog, "Escape")
            wait_for(lambda: not self.window_ids("^Save As$"), START_TIMEOUT,
                     "the dialog to close")
            self.assertEqual(self.window_name(wid), "Vantor - Vantor1")
            with open(report, "rb") as kept:
                self.assertEqual(kept.read(), old)

        with self.subTest("answered Yes"):
            answer_replace_question("alt+y")
            self.wait_window_name(wid, "Vantor - report.txt")
            wait_for(lambda: os.path.getsize(report) == 0, START_TIMEOUT, "an empty file")

        with self.subTest("File > Save writes to the path without asking"):
            self.make_file("report.txt", old)
            self.key(wid, "ctrl+s")
            wait_for(lambda: os.path.getsize(report) == 0, START_TIMEOUT, "an empty file again")
            self.assertEqual(self.window_ids("^Save As$"), [])

        with self.subTest("File > Save of a deleted file asks for a name"):
            os.remove(report)
            self.key(wid, "ctrl+s")
            dialog = self.file_dialog("Save As")
            self.key(dialog, "Escape")
            wait_for(lambda: not self.window_ids("^Save As$"), START_TIMEOUT,
                     "the dialog to close")
            self.assertFalse(os.path.exists(report), "cancelling wrote the file")

        self.assertEqual(self.exit_through_menu(process, wid), 0)
        self.assertEqual(self.recent_files(), {"File1": report})

    # --- Open --------------------------------------------------------------

    def test_opening_an_open_file_activates_its_window(self):
        plan = self.make_file("plan.txt")
        link = os.path.join(self.workdir, "link-to-plan")
        os.symlink(plan, link)
        process, wid = self.start_with(plan, caption="Vantor - plan.txt")
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor1")
        two_windows = self.window_menu_height(wid)

        for name, path in (("the same path", plan), ("a symbolic link to it", link)):
            with self.subTest(name):
                self.open_through_dialog(wid, path)
                self.wait_window_name(wid, "Vantor - plan.txt")
                self.assertEqual(self.window_menu_height(wid), two_windows,
                                 "the Window menu lists another window")
                # Ctrl+F6 goes to the other window, the only other one.
                self.key(wid, "ctrl+F6")
                self.wait_window_name(wid, "Vantor - Vantor1")

        # The measure sees a third window.
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor2")
        self.assertGreater(self.window_menu_height(wid), two_windows)
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        self.assertEqual(self.recent_files(), {"File1": plan})

    def test_five_files_opened_in_turn_leave_the_last_four_in_the_list(self):
        folder = os.path.join(self.workdir, "notes")
        os.mkdir(folder)
        paths = []
        for n in range(1, 6):
            path = os.path.join(folder, f"part{n}")
            with open(path, "wb") as out:
                out.write(b"x" * n)
            paths.append(path)
        process, wid = self.start_with(paths[0], caption="Vantor - part1")
        for n, path in enumerate(paths[1:], 2):
            self.open_through_dialog(wid, path)
            self.wait_window_name(wid, f"Vantor - part{n}")
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        self.assertEqual(self.recent_files(), {"File1": paths[4], "File2": paths[3],
                                               "File3": paths[2], "File4": paths[1]})
        # Opening reads nothing and writes nothing.
        for n, path in enumerate(paths, 1):
            with open(path, "rb") as kept:
                self.assertEqual(kept.read(), b"x" * n)

    def test_a_deleted_recent_file_is_reported_and_leaves_the_list(self):
        first, gone, last = (self.make_file(name) for name in ("first", "gone", "last"))
        self.seed_settings({RECENT: {"File1": first, "File2": gone, "File3": last}})
        os.remove(gone)
        process, wid = self.start_with(caption="Vantor - Vantor1")
        self.menu(wid, "alt+f", "2")
        try:
            box = self.wait_window(MESSAGE_BOX, process=process)
        except AssertionError as error:
            self.fail(f"choosing the deleted file from the File menu showed no warning ({error})")
        self.key(box, "Return")
        wait_for(lambda: not self.window_ids(MESSAGE_BOX), START_TIMEOUT, "the warning to close")
        self.assertEqual(self.window_name(wid), "Vantor - Vantor1")
        # The entries after it moved up: the second one is now "last", and
        # opening it moves it to the top.
        self.menu(wid, "alt+f", "2")
        self.wait_window_name(wid, "Vantor - last")
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        self.assertEqual(self.recent_files(), {"File1": last, "File2": first})

    # --- What the command line can name ------------------------------------

    def test_a_fifo_on_the_command_line_is_reported_without_waiting_for_a_writer(self):
        # The other files that are no documents (folders, sockets, dangling
        # links, ...) are the widget tests' table; a FIFO is the one that
        # could hang the start, since opening it for reading blocks until a
        # writer comes.
        fifo = os.path.join(self.workdir, "fifo")
        os.mkfifo(fifo)
        process = self.start(fifo)
        box = self.wait_window(MESSAGE_BOX, process=process)
        self.key(box, "Return")
        status = self.wait_exit(process)
        self.assertGreater(status, 0, f"status {status} for the FIFO")
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode), "the FIFO changed")
        self.assertNotIn(RECENT, self.read_settings())

    def test_unusual_file_names_open_and_show_in_the_title(self):
        earlier = self.make_file("earlier")
        rows = [("ampersand", "notes & ideas", "Vantor - notes & ideas"),
                ("newline", "two\nlines", "Vantor - two\nlines"),
                ("tab", "a\ttab", "Vantor - a\ttab"),
                # The title shows the undecodable byte as U+FFFD.
                ("not UTF-8", b"caf\xe9.txt", "Vantor - caf\ufffd.txt")]
        for name, file_name, caption in rows:
            with self.subTest(name):
                self.seed_settings({RECENT: {"File1": earlier}})
                path = self.make_file(file_name, b"keep me\n")
                process, wid = self.start_with(path, caption=caption)
                self.assertEqual(self.exit_through_menu(process, wid), 0)
                with open(path, "rb") as kept:
                    self.assertEqual(kept.read(), b"keep me\n")
                # The settings file holds no control character and no byte
                # that is not UTF-8: such a name stays out of the list, and
                # the entry already there stays first (a gap at File1 would
                # hide the whole list from the File menu).
                listed = self.recent_files()
                if name == "ampersand":
                    self.assertEqual(listed, {"File1": path, "File2": earlier})
                else:
                    self.assertEqual(listed, {"File1": earlier})
                os.remove(path)

    # --- Look at it --------------------------------------------------------

    def test_three_document_windows_and_the_recent_files(self):
        deep = os.path.join(self.workdir, "projects", "2024", "spring", "drafts")
        os.makedirs(deep)
        plan = self.make_file("plan.txt")
        seeded = {"File1": plan,
                  "File2": os.path.join(deep, "notes & ideas.txt"),
                  "File3": os.path.join(self.home, "letter"),
                  "File4": "/srv/shared/minutes-2024-03-01.txt"}
        self.seed_settings({RECENT: seeded})
        process, wid = self.start_with(caption="Vantor - Vantor1")
        # A second window on Vantor1: the title carries no window number.
        one_window = self.window_menu_height(wid)
        self.menu(wid, "alt+w", "n")
        wait_for(lambda: self.window_menu_height(wid) > one_window, START_TIMEOUT,
                 "the Window menu to list a second window")
        self.assertEqual(self.window_name(wid), "Vantor - Vantor1")
        self.open_through_dialog(wid, plan)
        self.wait_window_name(wid, "Vantor - plan.txt")

        self.popup(wid, "alt+f")
        self.keep_screenshot("documents.png")
        self._x("xdotool", "key", "Escape", "Escape")
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        # plan.txt was first already: opening it again changes nothing.
        self.assertEqual(self.recent_files(), seeded)


if __name__ == "__main__":
    unittest.main()
