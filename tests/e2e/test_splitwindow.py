"""The split document window with real input on a real X server: the View
menu switching the figure and its check mark, the bar moved with the mouse and
from Window > Split.

The panes are found on the screen: along a row through the document window
they are the runs of the window colour, the left one starting the row's first
long run, with the 7-pixel bar (in the face colour, the panes' sunken borders
drawn over its edges) between it and the right one.
"""

import unittest

from harness import START_TIMEOUT, VantorTestCase, wait_for

BAR = 7


class SplitWindowTest(VantorTestCase):

    def setUp(self):
        super().setUp()
        self.process, self.wid = self.start_main_window()
        x, y, width, height = self.window_geometry(self.wid)
        # A row through the middle of the first document window, below the greeting.
        self.row = y + height * 2 // 5
        self.left_edge, self.right_edge = x, x + width
        wait_for(self.panes, START_TIMEOUT, "the split window's panes on the screen")

    def tearDown(self):
        if self.process.poll() is None:
            self.exit_through_menu(self.process, self.wid)
        super().tearDown()

    def white_runs(self, image, y):
        """(start, end) of each run of the window colour along row y, end
        exclusive. A single black pixel inside a pane (a figure's stroke, a dot
        of the focus cue once the keyboard has moved the focus) does not end
        a run; the grey pixels of the borders round the panes do."""
        runs, start = [], None
        for x in range(self.left_edge, self.right_edge + 1):
            white = x < self.right_edge and image.pixel(x, y) == (255, 255, 255)
            if white and start is None:
                if runs and x - runs[-1][1] == 1 and image.pixel(x - 1, y) == (0, 0, 0):
                    start = runs.pop()[0]
                else:
                    start = x
            elif not white and start is not None:
                runs.append((start, x))
                start = None
        return runs

    def panes(self, image=None):
        """(left pane, right pane) as (start, end) along the row, or None: the
        right pane's run is cut by the figure's strokes, so it is taken from
        the bar's end to the last run's end."""
        image = image or self.grab_screen()
        runs = [run for run in self.white_runs(image, self.row) if run[1] - run[0] > 1]
        for i, (start, end) in enumerate(runs[:-1]):
            if runs[i + 1][0] - end == BAR:
                return (start, end), (runs[i + 1][0], runs[-1][1])
        return None

    def wait_left_width(self, width, what):
        def measured():
            found = self.panes()
            return found and found[0][1] - found[0][0] == width
        try:
            wait_for(measured, START_TIMEOUT, what)
        except AssertionError:
            self.keep_screenshot(f"{self.id()}.png")
            self.fail(f"{what}: the panes are at {self.panes()}")

    def vertical_extent(self, image, x):
        """(top, bottom) of the window-colour run through column x at the row."""
        top = bottom = self.row
        while image.pixel(x, top - 1) == (255, 255, 255):
            top -= 1
        while image.pixel(x, bottom + 1) == (255, 255, 255):
            bottom += 1
        return top, bottom + 1

    def dark_in_row(self, image, y, left, right):
        return [x for x in range(left, right) if sum(image.pixel(x, y)) < 200]

    def dark_runs(self, image, y, left, right):
        """(start, end) of each run of dark pixels along row y: one per stroke."""
        runs = []
        for x in self.dark_in_row(image, y, left, right):
            if runs and runs[-1][1] == x:
                runs[-1] = (runs[-1][0], x + 1)
            else:
                runs.append((x, x + 1))
        return runs

    def view_menu(self):
        """Opens View, grabs the screen, closes it: (image, popup geometry)."""
        before = self.visible_windows()
        self.key(self.wid, "alt+v")
        popups = wait_for(lambda: self.visible_windows() - before, START_TIMEOUT, "the View menu")
        geometry = self.window_geometry(popups.pop())
        image = self.grab_screen()
        self._x("xdotool", "key", "Escape")
        wait_for(lambda: not (self.visible_windows() - before), START_TIMEOUT, "the View menu to close")
        return image, geometry

    def checked_band(self, image, geometry):
        """Which of the menu's last two items (XView, Y View) shows more dark
        pixels in the check column: 'XView' or 'Y View'."""
        x, y, width, height = geometry
        last_two = (y + height // 2, y + height)
        middle = (last_two[0] + last_two[1]) // 2
        def dark(top, bottom):
            return sum(len(self.dark_in_row(image, row, x, x + 30)) for row in range(top, bottom))
        upper, lower = dark(last_two[0], middle), dark(middle, last_two[1])
        self.assertNotEqual(upper, lower, "no check mark told apart")
        return "XView" if upper > lower else "Y View"

    def test_y_view_draws_a_y_and_moves_the_check_mark(self):
        left, right = self.panes()
        self.assertEqual(left[1] - left[0], 100, "the first window's left pane is 100 pixels wide")
        image, menu = self.view_menu()
        self.assertEqual(self.checked_band(image, menu), "XView")

        def strokes_below_centre(image):
            """The strokes crossing the right pane three quarters down (the
            panes' height measured in the left pane, right of the greeting)."""
            top, bottom = self.vertical_extent(image, left[1] - 3)
            y = top + (bottom - top) * 3 // 4
            return self.dark_runs(image, y, right[0], right[1])

        strokes = strokes_below_centre(self.grab_screen())
        self.assertEqual(len(strokes), 2, f"an X crosses the row twice: {strokes}")

        self.menu(self.wid, "alt+v", "y")
        wait_for(lambda: len(strokes_below_centre(self.grab_screen())) == 1, START_TIMEOUT,
                 "a Y in the right pane")
        width = right[1] - right[0]
        centre = right[0] + width // 2
        self.assertEqual(strokes_below_centre(self.grab_screen()), [(centre, centre + 1)],
                         "the stem stands at the pane's centre, one pixel wide")
        image, menu = self.view_menu()
        self.assertEqual(self.checked_band(image, menu), "Y View")
        self.keep_screenshot("split-window-y.png")

    def test_mouse_drag_moves_the_bar(self):
        (left, _), _ = self.panes()
        bar_x = left + 100 + BAR // 2
        self._x("xdotool", "mousemove", "--sync", str(bar_x), str(self.row))
        self._x("xdotool", "mousedown", "1")
        self._x("xdotool", "mousemove", "--sync", str(bar_x + 60), str(self.row))
        self._x("xdotool", "mousemove", "--sync", str(bar_x + 80), str(self.row))
        self._x("xdotool", "mouseup", "1")
        self.wait_left_width(180, "the left pane 180 wide after the drag")

    def test_window_split_moves_the_bar_by_keyboard(self):
        self.menu(self.wid, "alt+w", "p")
        self._x("xdotool", "key", "--delay", "50", "Right", "Right", "Return")
        self.wait_left_width(132, "Right Right Enter: the left pane 32 pixels wider")
        self.menu(self.wid, "alt+w", "p")
        self._x("xdotool", "key", "--delay", "50", "Right", "Escape")
        # Esc leaves it; a later move shows that the first one is over.
        self.wait_left_width(132, "Esc: the bar where it was")
        self.menu(self.wid, "alt+w", "p")
        self._x("xdotool", "key", "--delay", "50", "Left", "Return")
        self.wait_left_width(116, "Left Enter: 16 pixels narrower")


if __name__ == "__main__":
    unittest.main()
