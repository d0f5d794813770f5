"""The keyboard as a new user tries it, on a real X server: F10 and the menu
bar, Alt+Minus and the document window's system menu, and the document-window
keys Ctrl+F5 to Ctrl+F10, whose moves grab the keyboard and the pointer.

Without a window manager the document windows are painted by the program
inside the main window, so they are found on the screen: along a row through
the first document window, its edges are where the client area's background
colour (seen in the client area's bottom right corner, which the first window
leaves free) ends and starts again.
"""

import unittest

from harness import START_TIMEOUT, VantorTestCase, wait_for


class KeyboardTest(VantorTestCase):

    def setUp(self):
        super().setUp()
        self.process, self.wid = self.start_main_window()
        self.wait_window_name(self.wid, "Vantor - Vantor1")
        self.focus(self.wid)

    def tearDown(self):
        try:
            if self.process.poll() is None:
                self.assertEqual(self.exit_through_menu(self.process, self.wid), 0)
        finally:
            super().tearDown()

    def press(self, *keys):
        self._x("xdotool", "key", "--delay", "50", *keys)

    def popups(self):
        return self.visible_windows() - self.before

    def wait_popup(self, what):
        """The one popup window that opened since self.before was taken."""
        return wait_for(lambda: len(self.popups()) == 1 and list(self.popups())[0],
                        START_TIMEOUT, what)

    def wait_no_popup(self, what):
        wait_for(lambda: not self.popups(), START_TIMEOUT, what)

    def document_edges(self):
        """(left, right, bottom) of the first document window on the screen,
        or None while a row through it shows only the background (an icon)."""
        screen = self.grab_screen()
        x, y, width, height = self.window_geometry(self.wid)
        background = screen.pixel(x + width - 8, y + height * 3 // 4)
        row, column = y + height // 2, x + width - 8
        right = column
        while right > x and screen.pixel(right, row) == background:
            right -= 1
        if right == x:
            return None
        # Left of the window: a run of the client area's background once it
        # moved off the client area's left edge (a pixel or two of the frames
        # may share the colour), else the window starts at that edge.
        left, run = None, 0
        for column in range(x + 2, right):
            if screen.pixel(column, row) == background:
                run += 1
            elif run >= 8:
                left = column
                break
            else:
                run = 0
        bottom = row
        middle = (right + (left or x)) // 2
        while bottom < y + height - 1 and screen.pixel(middle, bottom + 1) != background:
            bottom += 1
        return left, right, bottom

    def wait_edges(self, wanted, what):
        seen = []

        def check():
            seen[:] = [self.document_edges()]
            return seen[0] == wanted

        try:
            wait_for(check, START_TIMEOUT, what)
        except AssertionError:
            self.keep_screenshot(f"{self.id()}.png")
            self.fail(f"{what}: the window's edges are {seen[0]}, not {wanted}")

    def test_f10_gives_the_menu_bar_the_keyboard(self):
        # F10 highlights the first title; Down opens its menu, File.
        self.before = self.visible_windows()
        self.press("F10", "Down")
        file_menu = self.window_geometry(self.wait_popup("the File menu after F10 Down"))
        self.press("Escape", "Escape")
        self.wait_no_popup("the File menu to close")
        # Right moves along the titles: Edit opens, further right.
        self.press("F10", "Right", "Return")
        edit_menu = self.window_geometry(self.wait_popup("the Edit menu after F10 Right Enter"))
        self.assertGreater(edit_menu[0], file_menu[0], "the second menu opened at the first one's place")
        self.press("Escape", "Escape")
        self.wait_no_popup("the Edit menu to close")
        # The keyboard is back with the program's keys.
        self.press("ctrl+n")
        self.wait_window_name(self.wid, "Vantor - Vantor2")

    def test_alt_minus_and_the_document_window_keys(self):
        self.before = self.visible_windows()
        self.press("alt+minus")
        self.wait_popup("the system menu after Alt+Minus")
        self.press("x")  # Ma&ximize
        self.wait_window_name(self.wid, "Vantor - [Vantor1]")
        self.wait_no_popup("the system menu to close")

        rows = [("ctrl+F5", "Vantor - Vantor1"), ("ctrl+F10", "Vantor - [Vantor1]"),
                ("ctrl+F5", "Vantor - Vantor1")]
        for key, title in rows:
            with self.subTest(key):
                self.press(key)
                self.wait_window_name(self.wid, title)

        # Minimised with Ctrl+F9, the window leaves the row; chosen from the
        # Window menu's list it comes back where it was.
        wait_for(self.document_edges, START_TIMEOUT, "the document window on the screen")
        start = self.document_edges()
        self.press("ctrl+F9")
        wait_for(lambda: self.document_edges() is None, START_TIMEOUT, "the window to become an icon")
        self.menu(self.wid, "alt+w", "1")
        self.wait_edges(start, "the window restored from the list")

    def test_ctrl_f7_moves_and_ctrl_f8_sizes_the_window(self):
        wait_for(self.document_edges, START_TIMEOUT, "the document window on the screen")
        left, right, bottom = self.document_edges()
        self.assertIsNone(left, "the first window starts at the client area's left edge")
        x = self.window_geometry(self.wid)[0]
        # Moved 32 right and 16 down, the client area's background shows at its left.
        self.press("ctrl+F7", "Right", "Right", "Down", "Return")
        moved = self.wait_for_left_edge()
        self.wait_edges((moved, right + 32, bottom + 16), "Ctrl+F7 Right Right Down Enter")
        self.assertGreater(moved, x)
        # Esc leaves it where it was.
        self.press("ctrl+F7", "Left", "Left", "Escape")
        self.wait_edges((moved, right + 32, bottom + 16), "Ctrl+F7 Left Left Esc")
        # Sizing moves the right and bottom edges; Ctrl makes a step one pixel.
        self.press("ctrl+F8", "Left", "ctrl+Up", "Return")
        self.wait_edges((moved, right + 16, bottom + 15), "Ctrl+F8 Left Ctrl+Up Enter")
        self.press("ctrl+F8", "Right", "Escape")
        self.wait_edges((moved, right + 16, bottom + 15), "Ctrl+F8 Right Esc")
        self.keep_screenshot("keyboard-moved-and-sized.png")

    def wait_for_left_edge(self):
        return wait_for(lambda: (self.document_edges() or (None,))[0], START_TIMEOUT,
                        "the window to move off the client area's left edge")


if __name__ == "__main__":
    unittest.main()
