"""The main window as a person meets it: its title, the bars, the menu prompts,
the lock-key indicators, the toolbar's docking and floating, and the about box.

Without a window manager there are no decorations and the document windows'
captions are painted by the program inside the main window: only the main
window's own name is an X window name. Everything else is read off the screen:
positions are found from a screenshot, never assumed from a font or a style.
The floating palette's keyboard is the one thing tried under a window manager
(openbox): without one nobody moves the keyboard on a click.
"""

import signal
import unittest

from harness import START_TIMEOUT, UnderOpenbox, VantorTestCase, wait_for

ABOUT_BOX = r"^About Vantor$"

# The toolbar's slots: New, Open, Save, gap, Cut, Copy, Paste, gap, Print, About.
BUTTON = 23
BUTTON_HEIGHT = 22
GAP = 8
BUTTON_LEFT = {"new": 0, "about": 7 * BUTTON + 2 * GAP}
# Each button's left edge, counted from the first, along one row.
BUTTON_LEFTS = [0, 23, 46, 77, 100, 123, 154, 177]
# A floating palette's buttons: below a three-pixel frame, a pixel of face,
# a caption 14 pixels high and a gap of one.
PALETTE_BUTTONS = (4, 4 + 14 + 1)


class MainWindowCase(VantorTestCase):
    """What the tests of the main window share: finding its parts on the screen."""

    def start_with_first_document(self):
        process, wid = self.start_main_window()
        self.wait_window_name(wid, "Vantor - Vantor1")
        return process, wid

    # --- Finding things on the screen --------------------------------------

    def client_area_edges(self, wid, screen=None):
        """(top, bottom): the first rows above and below the middle of the
        main window's right edge that are not the client area's background.
        The first document window takes the left part of the client area, so
        that column shows the bare background."""
        screen = screen or self.grab_screen()
        x, y, width, height = self.window_geometry(wid)
        column, middle = x + width - 6, y + height // 2
        background = screen.pixel(column, middle)
        top = middle
        while top > y and screen.pixel(column, top) == background:
            top -= 1
        bottom = middle
        while bottom < y + height - 1 and screen.pixel(column, bottom) == background:
            bottom += 1
        return top, bottom

    def client_area_left(self, wid, screen=None):
        """The first column left of the main window's right edge, along a row
        near the client area's bottom (below the first document window), that
        is not the client area's background."""
        screen = screen or self.grab_screen()
        x, _, width, _ = self.window_geometry(wid)
        _, bottom = self.client_area_edges(wid, screen)
        row, left = bottom - 8, x + width - 6
        background = screen.pixel(left, row)
        while left > x and screen.pixel(left, row) == background:
            left -= 1
        return left

    def wait_client_area_edges(self, wid, wanted, what):
        seen = []

        def edges():
            seen[:] = [self.client_area_edges(wid)]
            return wanted(*seen[0])

        try:
            wait_for(edges, START_TIMEOUT, what)
        except AssertionError:
            self.fail(f"{what}: the client area spans rows {seen[0]}")
        return seen[0]

    def message_pane(self, wid, screen=None):
        """The message pane's pixels (the status bar's left half, inside its
        border) and whether they are all one colour, that is, the pane is empty."""
        screen = screen or self.grab_screen()
        x, y, width, height = self.window_geometry(wid)
        _, client_bottom = self.client_area_edges(wid, screen)
        top, bottom = client_bottom + 3, y + height - 3
        rows = [screen._row(row, x + 4, x + width // 2) for row in range(top, bottom)]
        first = rows[0][:3]
        empty = all(row == first * (len(row) // 3) for row in rows)
        return b"".join(rows), empty

    def wait_message_pane(self, wid, wanted, what):
        return wait_for(lambda: wanted(*self.message_pane(wid)) and self.message_pane(wid),
                        START_TIMEOUT, what)

    def toggle_bar(self, wid, item):
        self.menu(wid, "alt+v", item)

    def toolbar_band(self, wid):
        """Hides and shows the toolbar with View > Toolbar and returns
        (top, bottom) of the band it takes: the client area moves up into it
        while it is hidden."""
        shown_top, bottom = self.client_area_edges(wid)
        self.toggle_bar(wid, "t")
        hidden_top, _ = self.wait_client_area_edges(
            wid, lambda top, _: top < shown_top, "the client area to move up")
        self.toggle_bar(wid, "t")
        self.wait_client_area_edges(wid, lambda top, _: top == shown_top,
                                    "the client area to move back down")
        return hidden_top, shown_top

    def button_centre(self, wid, band, name):
        """Screen position of a toolbar button's centre, counted back from the
        About button, the right-most non-background pixel of the band's middle
        row (the toolbar's dock reaches the main window's right edge)."""
        screen = self.grab_screen()
        x, _, width, _ = self.window_geometry(wid)
        row = (band[0] + band[1]) // 2
        face = screen.pixel(x + width - 6, row)
        right = x + width - 6
        while right > x and screen.pixel(right, row) == face:
            right -= 1
        self.assertGreater(right, x, "no toolbar button in the toolbar's band")
        about_left = right - (BUTTON - 1)
        return about_left - BUTTON_LEFT["about"] + BUTTON_LEFT[name] + BUTTON // 2, row

    def palette(self, process):
        """The id of the floating toolbar's palette: the program's one visible
        window besides the main window, 208 pixels wide for one row of buttons."""
        def found():
            ids = self._x("xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                          check=False).stdout.split()
            return [wid for wid in ids if self.window_geometry(wid)[2] == 208]
        return wait_for(found, START_TIMEOUT, "the toolbar's palette")[0]

    def drag(self, start, path):
        """Presses the left button at start, moves through path and lets go."""
        self._x("xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1")
        for step_x, step_y in path:
            self._x("xdotool", "mousemove", "--sync", str(step_x), str(step_y))
        self._x("xdotool", "mouseup", "1")

    def assert_palette_shows_the_buttons(self, palette, docked, docked_area, what):
        """Every button in the palette shows, pixel for pixel, what the same
        button showed while docked: all eight found in docked_area (left, top,
        right, bottom of the screen) at one common offset."""
        def cell(screen, left, top):
            return [screen._row(y, left, left + BUTTON) for y in range(top, top + BUTTON_HEIGHT)]

        def check():
            screen = self.grab_screen()
            px, py, _, _ = self.window_geometry(palette)
            cells = [cell(screen, px + PALETTE_BUTTONS[0] + left, py + PALETTE_BUTTONS[1])
                     for left in BUTTON_LEFTS]
            left, top, right, bottom = docked_area
            for y in range(top, bottom - BUTTON_HEIGHT):
                for x in range(left, right - BUTTON_LEFTS[-1] - BUTTON):
                    if all(cell(docked, x + offset, y) == shown
                           for offset, shown in zip(BUTTON_LEFTS, cells)):
                        return True
            return False

        try:
            wait_for(check, START_TIMEOUT, "the palette to show the docked bar's buttons")
        except AssertionError:
            self.keep_screenshot(f"palette-{what.replace(' ', '-')}.png")
            self.fail(f"{what}: the palette does not show the toolbar's eight buttons")



class MainWindowTest(MainWindowCase):

    def test_title_and_menu_bar_follow_the_document_window(self):
        process, wid = self.start_with_first_document()
        x, y, width, _ = self.window_geometry(wid)
        menu_bar = (x, y, x + width, y + 12)  # the text rows of the menu bar
        with_document = self.grab_screen()

        # Double-clicking the document window's caption, at the client area's
        # top-left corner, maximises it: the frame's own text is "Vantor" and
        # the maximised window adds its name in brackets, once.
        top, _ = self.client_area_edges(wid, with_document)
        self._x("xdotool", "mousemove", "--sync", str(x + 200), str(top + 10),
                "click", "--repeat", "2", "--delay", "60", "1")
        self.wait_window_name(wid, "Vantor - [Vantor1]")

        # File > Close leaves no document window: "Vantor" and the short menu
        # bar (File, View, Help).
        self.menu(wid, "alt+f", "c")
        self.wait_window_name(wid, "Vantor")
        without_document = self.grab_screen()
        self.assertIsNotNone(with_document.changed_box(without_document, *menu_bar),
                             "the menu bar did not change after the last document closed")

        # A new document brings back the document menu bar and the title.
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor2")
        wait_for(lambda: self.grab_screen().changed_box(with_document, *menu_bar) is None,
                 START_TIMEOUT, "the document menu bar to return")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_window_list_activates_the_chosen_window(self):
        process, wid = self.start_with_first_document()
        self.key(wid, "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor2")
        # The Window menu lists "&1 Vantor1" and "&2 Vantor2" at its foot.
        for number in (1, 2):
            self.menu(wid, "alt+w", str(number))
            self.wait_window_name(wid, f"Vantor - Vantor{number}")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_view_menu_hides_and_shows_each_bar(self):
        _, wid = self.start_with_first_document()
        top, bottom = self.client_area_edges(wid)
        # Rows: item key, which edge of the client area the bar borders and the
        # way that edge moves when the bar goes. Each bar is at least a button
        # (22 pixels) or a line of text high.
        rows = [("toolbar", "t", 0, -1, 22), ("status bar", "s", 1, +1, 12)]
        for name, item, edge, way, least in rows:
            with self.subTest(name):
                before = (top, bottom)
                self.toggle_bar(wid, item)
                hidden = self.wait_client_area_edges(
                    wid, lambda *now: (now[edge] - before[edge]) * way >= least,
                    f"the {name} to go")
                self.assertEqual(hidden[1 - edge], before[1 - edge],
                                 f"hiding the {name} moved the other edge")
                self.toggle_bar(wid, item)
                self.wait_client_area_edges(wid, lambda *now: now == before,
                                            f"the {name} to come back")

    def test_lock_keys_light_their_status_panes(self):
        _, wid = self.start_with_first_document()
        x, y, width, height = self.window_geometry(wid)
        _, client_bottom = self.client_area_edges(wid)
        status_bar = (x, client_bottom + 1, x + width, y + height)
        self.focus(wid)
        off = self.grab_screen()

        def press(name, key, on):
            if name == "Scroll Lock":
                # Xvfb's keymap ties no modifier to this indicator: set it, then
                # press the key so that the program has an event to wake up on.
                self.set_lock_indicator(name, on)
            self.key(wid, key)
            self.assertEqual(self.lock_indicator(name), on, f"{name} did not follow {key}")

        boxes = []
        for name, key in (("Caps Lock", "Caps_Lock"), ("Num Lock", "Num_Lock"),
                          ("Scroll Lock", "Scroll_Lock")):
            with self.subTest(name):
                self.assertIsNotNone(self.lock_indicator(name), f"the keyboard has no {name}")
                press(name, key, True)
                box = wait_for(lambda: self.grab_screen().changed_box(off, *status_bar),
                               START_TIMEOUT, f"the status bar to show {name}")
                # The indicator panes sit at the right, pane 0 takes the rest.
                self.assertGreater(box[0], x + width // 2, f"{name} changed {box}")
                boxes.append(box)
                press(name, key, False)
                wait_for(lambda: self.grab_screen().changed_box(off, *status_bar) is None,
                         START_TIMEOUT, f"the status bar to clear {name}")
        # CAP, NUM and SCRL each in a pane of its own, in that order.
        if len(boxes) == 3:
            self.assertLessEqual(boxes[0][2], boxes[1][0], boxes)
            self.assertLessEqual(boxes[1][2], boxes[2][0], boxes)

    def test_lock_pane_follows_an_indicator_no_key_of_ours_changed(self):
        # The panes follow the server's indicator events: another client
        # lighting Scroll Lock sends the program no key at all, and the pane
        # still changes (the panes used to be read only on an idle pass, which
        # needed some other event to happen first).
        _, wid = self.start_with_first_document()
        x, y, width, height = self.window_geometry(wid)
        _, client_bottom = self.client_area_edges(wid)
        status_bar = (x, client_bottom + 1, x + width, y + height)
        off = self.grab_screen()
        self.set_lock_indicator("Scroll Lock", True)
        box = wait_for(lambda: self.grab_screen().changed_box(off, *status_bar),
                       START_TIMEOUT, "the status bar to show SCRL")
        self.assertGreater(box[0], x + width // 2, f"SCRL changed {box}")
        self.set_lock_indicator("Scroll Lock", False)
        wait_for(lambda: self.grab_screen().changed_box(off, *status_bar) is None,
                 START_TIMEOUT, "the status bar to clear SCRL")

    def test_message_pane_follows_the_menu_highlight(self):
        """The pane used to show "Ready" while a menu was open with nothing or a
        grayed item highlighted; grayed items could not be highlighted at all."""
        process, wid = self.start_with_first_document()
        x, y, _, _ = self.window_geometry(wid)
        ready, empty = self.message_pane(wid)
        self.assertFalse(empty, "no idle text before any menu opened")

        # The Edit menu opened by its key highlights its first item, the
        # grayed Undo, whose prompt shows; Down goes on to the grayed Cut.
        self.key(wid, "alt+e")
        undo, _ = self.wait_message_pane(
            wid, lambda pixels, empty: not empty and pixels != ready, "Undo's prompt")
        self._x("xdotool", "key", "Down")
        self.wait_message_pane(wid, lambda pixels, empty: not empty and pixels not in (ready, undo),
                               "Cut's prompt")
        self._x("xdotool", "key", "Escape", "Escape")
        self.wait_message_pane(wid, lambda pixels, _: pixels == ready, "Ready when the menu closed")

        # Opened by the pointer on its title, a menu has nothing highlighted:
        # the pane is empty. "File" is the menu bar's first text: the left-most
        # dark pixels at the top of the window.
        screen = self.grab_screen()
        title = next(((column, row) for column in range(x, x + 80) for row in range(y, y + 16)
                      if sum(screen.pixel(column, row)) < 200), None)
        self.assertIsNotNone(title, "no menu title at the left of the menu bar")
        self.click(title[0] + 4, title[1])
        self.wait_message_pane(wid, lambda _, empty: empty, "an empty pane with nothing highlighted")
        self._x("xdotool", "key", "Escape")
        self.wait_message_pane(wid, lambda pixels, _: pixels == ready, "Ready when the menu closed")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_toolbar_dragged_to_the_left_edge_docks_there(self):
        _, wid = self.start_with_first_document()
        x, y, width, height = self.window_geometry(wid)
        top, _ = self.client_area_edges(wid)
        left = self.client_area_left(wid)
        band = self.toolbar_band(wid)
        # Pressed on the toolbar away from its buttons, dragged to the left edge.
        self._x("xdotool", "mousemove", "--sync", str(x + width // 2), str(sum(band) // 2),
                "mousedown", "1")
        path = ((x + width // 2 - 20, band[1] + 20), (x + width // 4, y + height // 3),
                (x + 10, y + height // 2), (x + 3, y + height // 2))
        for step_x, step_y in path:
            self._x("xdotool", "mousemove", "--sync", str(step_x), str(step_y))
        self._x("xdotool", "mouseup", "1")
        # The band at the top is gone and a column at the left took its place.
        self.wait_client_area_edges(wid, lambda now_top, _: now_top <= top - 20,
                                    "the client area to take the toolbar's band")
        docked_left = self.client_area_left(wid)
        self.assertGreaterEqual(docked_left - left, 22, "no toolbar column at the left")

        self.menu(wid, "alt+h", "a")
        self.wait_window(ABOUT_BOX)
        self.keep_screenshot("about-toolbar-left.png")

    def test_toolbar_floated_by_dragging_shows_its_buttons(self):
        """A bar dragged off its side showed an empty palette: a caption and a
        close box, the buttons clipped away. Floating by double-click was fine."""
        process, wid = self.start_with_first_document()
        x, y, width, height = self.window_geometry(wid)
        band = self.toolbar_band(wid)
        docked = self.grab_screen()
        docked_area = (x, band[0] - 4, x + width, band[1] + 4)
        new_button = self.button_centre(wid, band, "new")
        gap = (new_button[0] - BUTTON // 2 + 3 * BUTTON + GAP // 2, new_button[1])
        middle = (x + width // 2, y + height // 2)

        # Pressed on the gap after Save, dragged to the middle of the window.
        self.drag(gap, ((gap[0] + 10, gap[1] + 20), (x + width // 3, y + height // 3), middle))
        palette = self.palette(process)
        self.assert_palette_shows_the_buttons(palette, docked, docked_area, "dragged off the top")
        self.keep_screenshot("toolbar-floated-by-dragging.png")

        # Dragged on by its caption, then docked by a double-click on the
        # caption and dragged off again by the background right of the buttons.
        px, py, _, _ = self.window_geometry(palette)
        self.drag((px + 40, py + 10), ((px + 60, py + 30), (px - 100, py + 120)))
        self.assert_palette_shows_the_buttons(palette, docked, docked_area, "the palette dragged on")
        px, py, _, _ = self.window_geometry(palette)
        # (Not where the drag left the pointer: --sync would wait for a move.)
        self._x("xdotool", "mousemove", "--sync", str(px + 80), str(py + 8),
                "click", "--repeat", "2", "--delay", "60", "1")
        self.wait_client_area_edges(wid, lambda top, _: top == band[1], "the bar to dock at the top")
        right_of_buttons = (x + width // 2, sum(band) // 2)
        self.drag(right_of_buttons, ((right_of_buttons[0] + 10, right_of_buttons[1] + 20), middle))
        self.assert_palette_shows_the_buttons(self.palette(process), docked, docked_area,
                                              "dragged off again")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

    def test_signal_while_the_toolbar_is_dragged_ends_like_file_exit(self):
        """Qt's toolbar frees what it keeps of a drag only when the button is
        released: an end during the drag left it behind, which the sanitizer
        build reported as a leak and ended with status 1. That build runs this
        too (VANTOR_BINARY)."""
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=signum.name):
                process, wid = self.start_with_first_document()
                x, y, width, height = self.window_geometry(wid)
                band = self.toolbar_band(wid)
                # Pressed right of the buttons and dragged off the top: the bar
                # follows the pointer as a palette while the button is held.
                start = (x + width // 2, sum(band) // 2)
                self._x("xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1")
                try:
                    for step_x, step_y in ((start[0] + 10, start[1] + 20), (x + width // 2, y + height // 2)):
                        self._x("xdotool", "mousemove", "--sync", str(step_x), str(step_y))
                    self.palette(process)
                    process.send_signal(signum)
                    status = self.wait_exit(process)
                finally:
                    self._x("xdotool", "mouseup", "1")
                _, err = self.output(process)
                self.assertEqual(status, 0, err)
                self.assertNotIn("Sanitizer", err)

    def test_about_box_opens_by_menu_and_toolbar_and_closes_every_way(self):
        _, wid = self.start_with_first_document()
        band = self.toolbar_band(wid)
        about_button = self.button_centre(wid, band, "about")
        new_button = self.button_centre(wid, band, "new")
        # The New button is where the layout puts it: it makes a document.
        self.click(*new_button)
        self.wait_window_name(wid, "Vantor - Vantor2")
        frame = self.window_geometry(wid)

        def by_menu():
            self.menu(wid, "alt+h", "a")

        def by_toolbar():
            self.click(*about_button)

        def press(key):
            return lambda box: self._x("xdotool", "key", key)

        def click_ok(box):
            # The template puts OK at 178, 7 (32 by 14) in a box of 217 by 55
            # dialog units.
            bx, by, bwidth, bheight = self.window_geometry(box)
            self.click(bx + bwidth * (178 + 16) // 217, by + bheight * (7 + 7) // 55)

        def close_request(box):
            self.send_close_request(box)

        rows = [("menu, Enter", by_menu, press("Return")),
                ("toolbar, Escape", by_toolbar, press("Escape")),
                ("menu, Space on the focused OK", by_menu, press("space")),
                ("toolbar, OK clicked", by_toolbar, click_ok),
                ("menu, caption's close button", by_menu, close_request)]
        number = 2
        for name, opener, closer in rows:
            with self.subTest(name):
                opener()
                box = self.wait_window(ABOUT_BOX)
                bx, by, bwidth, bheight = self.window_geometry(box)
                self.assertLessEqual(abs((bx + bwidth / 2) - (frame[0] + frame[2] / 2)), 1,
                                     f"box {bx, by, bwidth, bheight} not centred on {frame}")
                self.assertLessEqual(abs((by + bheight / 2) - (frame[1] + frame[3] / 2)), 1,
                                     f"box {bx, by, bwidth, bheight} not centred on {frame}")
                wait_for(lambda: self.focused_window() == box, START_TIMEOUT,
                         "the about box to take the focus")
                if name.startswith("toolbar, Escape"):
                    self.keep_screenshot("about.png")
                    # The main window is disabled: its New button does nothing.
                    self.click(*new_button)
                closer(box)
                wait_for(lambda: not self.window_ids(ABOUT_BOX), START_TIMEOUT,
                         "the about box to close")
                # The main window has the focus back and takes keys again; the
                # next number also shows that the click above made nothing.
                wait_for(lambda: self.focused_window() == wid, START_TIMEOUT,
                         "the main window to get the focus back")
                number += 1
                self._x("xdotool", "key", "ctrl+n")
                self.wait_window_name(wid, f"Vantor - Vantor{number}")


class PaletteUnderAWindowManagerTest(UnderOpenbox, MainWindowCase):
    """The floating palette belongs to the main window. A click on it used to
    take the keyboard: the main window's title went inactive and its keys
    (Ctrl+N, Ctrl+O, F6, ...) did nothing until the main window was clicked."""

    def test_using_the_palette_leaves_the_main_window_active_with_its_keys(self):
        process, wid = self.start_with_first_document()
        band = self.toolbar_band(wid)
        new_button = self.button_centre(wid, band, "new")
        gap = (new_button[0] - BUTTON // 2 + 3 * BUTTON + GAP // 2, new_button[1])
        self._x("xdotool", "mousemove", "--sync", str(gap[0]), str(gap[1]),
                "click", "--repeat", "2", "--delay", "60", "1")
        px, py, _, _ = self.window_geometry(self.palette(process))

        # Its New button, clicked: openbox has dealt with the click (it sees
        # it first) by the time the new document's name shows.
        self.click(px + PALETTE_BUTTONS[0] + BUTTON // 2, py + PALETTE_BUTTONS[1] + BUTTON_HEIGHT // 2)
        self.wait_window_name(wid, "Vantor - Vantor2")
        self.assertEqual(self.active_window(), int(wid), "the palette took the main window's place")
        # A key, sent wherever the keyboard is now.
        self._x("xdotool", "key", "ctrl+n")
        self.wait_window_name(wid, "Vantor - Vantor3")
        self.assertEqual(self.active_window(), int(wid))
        self.assertEqual(self.exit_through_menu(process, wid), 0)


if __name__ == "__main__":
    unittest.main()
