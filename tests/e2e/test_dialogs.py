"""The modal boxes as a window manager shows them, and what the file dialogs
leave on disk.

Under openbox the about box, the message boxes and the file dialogs used to
get minimise and maximise buttons, and minimising the modal about box hid the
whole program, which then waited for a box nobody could see. Each box now
asks for a close box only (Motif hints), is transient for the main window and
comes straight back when minimised all the same (openbox keeps the minimise
button of dialogs whatever they ask for).

The boxes' buttons used to carry the desktop theme's pictures (a green arrow on
OK, coloured balls on Yes and No). Qt's file dialog used to write its own
QtProject.conf beside Vantor's settings.
"""

import os
import re
import unittest

from harness import MESSAGE_BOX, START_TIMEOUT, UnderOpenbox, VantorTestCase, wait_for

RECENT = "Recent File List"

# _MOTIF_WM_HINTS: flags, functions, decorations (Motif's mwmutil.h).
MWM_HINTS_FUNCTIONS = 1 << 0
MWM_HINTS_DECORATIONS = 1 << 1
MWM_FUNC_MINIMIZE = 1 << 3
MWM_FUNC_MAXIMIZE = 1 << 4
MWM_FUNC_CLOSE = 1 << 5
MWM_DECOR_MINIMIZE = 1 << 5
MWM_DECOR_MAXIMIZE = 1 << 6


class DialogsUnderAWindowManagerTest(UnderOpenbox, VantorTestCase):

    def viewable(self, wid):
        return "IsViewable" in self._x("xwininfo", "-id", wid, check=False).stdout

    def check_box(self, box, main):
        """The box's hints, its owner, and a minimise that does not stick."""
        transient = re.search(r"window id # (0x[0-9a-f]+)", self.prop(box, "WM_TRANSIENT_FOR"))
        self.assertIsNotNone(transient, "the box is transient for no window")
        self.assertEqual(int(transient.group(1), 16), int(main), "the box is transient for another window")

        hints = re.search(r"= (.*)$", self.prop(box, "_MOTIF_WM_HINTS").strip())
        self.assertIsNotNone(hints, "the box sets no Motif hints")
        flags, functions, decorations = (int(value, 16) for value in hints.group(1).split(", ")[:3])
        self.assertTrue(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS)
        self.assertEqual(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), 0, hex(functions))
        self.assertTrue(functions & MWM_FUNC_CLOSE, hex(functions))
        self.assertEqual(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 0, hex(decorations))

        self._x("xdotool", "windowminimize", box)
        wait_for(lambda: self.viewable(box) and self.viewable(main), START_TIMEOUT,
                 "the box and the main window to show again after the box was minimised")

    def close_box(self, box, title):
        self.key(box, "Escape")
        wait_for(lambda: not self.window_ids(f"^{title}$"), START_TIMEOUT, f"the box {title!r} to close")

    def test_modal_boxes_have_a_close_box_only_and_stay_with_the_main_window(self):
        self.seed_settings({RECENT: {"File1": os.path.join(self.workdir, "gone.txt")}})
        process, main = self.start_main_window()
        self.wait_window_name(main, "Vantor - Vantor1")

        # Each row: how to open the box, its title, whether its size is fixed.
        rows = (("about box", lambda: self.menu(main, "alt+h", "a"), "About Vantor", True),
                ("message box", lambda: self.menu(main, "alt+f", "1"), "Vantor", True),
                ("Open dialog", lambda: self.key(main, "ctrl+o"), "Open", False),
                ("Save As dialog", lambda: self.menu(main, "alt+f", "a"), "Save As", False))
        for name, open_box, title, fixed in rows:
            with self.subTest(box=name):
                open_box()
                box = self.wait_window(f"^{title}$", process=process)
                if name == "about box":
                    self.keep_screenshot("dialogs-about-box-under-openbox.png")
                if fixed:
                    # openbox offers no maximising for a box of fixed size.
                    self.assertNotIn("MAXIMIZE", self.prop(box, "_NET_WM_ALLOWED_ACTIONS"))
                self.check_box(box, main)
                self.close_box(box, title)

        self.assertEqual(self.exit_through_menu(process, main), 0)


class ToolkitStateTest(VantorTestCase):

    def test_the_file_dialogs_leave_no_settings_of_their_own(self):
        process, wid = self.start_main_window()
        for title, open_dialog in (("Open", lambda: self.key(wid, "ctrl+o")),
                                   ("Save As", lambda: self.menu(wid, "alt+f", "a"))):
            open_dialog()
            dialog = self.wait_window(f"^{title}$", process=process)
            self.key(dialog, "Escape")
            wait_for(lambda: not self.window_ids(f"^{title}$"), START_TIMEOUT, f"the {title} dialog to close")
        self.assertEqual(self.exit_through_menu(process, wid), 0)

        written = []
        for folder, _, files in os.walk(self.home):
            written += [os.path.relpath(os.path.join(folder, name), self.home) for name in files]
        self.assertEqual([path for path in written if "QtProject" in path], [])
        self.assertTrue(os.path.exists(self.settings_path))


class BoxButtonsTest(VantorTestCase):

    def pictured_pixels(self, box):
        """The pixels of the box's lower two fifths, its button row, that are
        neither a grey (face, frame, text) nor of the highlight's blues (the
        default button's frame): a picture's."""
        x, y, width, height = self.window_geometry(box)
        screen = self.grab_screen()
        found = []
        for row in range(y + height * 3 // 5, y + height):
            for column in range(x, x + width):
                red, green, blue = screen.pixel(column, row)
                if max(red, green, blue) - min(red, green, blue) > 16 and not blue >= green >= red:
                    found.append((column, row))
        return found

    def assert_text_only(self, box, what):
        pixels = self.pictured_pixels(box)
        self.assertFalse(pixels, f"{what} show a picture: {len(pixels)} pixels, from {pixels[:1]}")

    def new_window(self, title, known, process):
        """The one visible window named title that is not in known."""
        def found():
            self.assert_running(process)
            return [wid for wid in self.window_ids(f"^{title}$") if wid not in known]
        return wait_for(found, START_TIMEOUT, f"a new window named {title!r}")[0]

    def test_box_buttons_show_their_text_only(self):
        open(os.path.join(self.workdir, "plan"), "w").close()
        self.seed_settings({RECENT: {"File1": os.path.join(self.workdir, "gone.txt")}})
        process, main = self.start_main_window()
        self.wait_window_name(main, "Vantor - Vantor1")

        # The missing file's warning: OK.
        self.menu(main, "alt+f", "1")
        box = self.new_window("Vantor", {main}, process)
        self.assert_text_only(box, "the OK button")
        self.key(box, "Escape")
        wait_for(lambda: self.window_ids(MESSAGE_BOX) == [], START_TIMEOUT, "the warning to close")

        # Save As over an existing file asks Qt's own question: Yes and No.
        self.menu(main, "alt+f", "a")
        save_as = self.new_window("Save As", set(), process)
        self.type_text(save_as, "plan")
        self._x("xdotool", "key", "Return")
        question = self.new_window("Save As", {save_as}, process)
        self.keep_screenshot("dialogs-replace-question.png")
        self.assert_text_only(question, "the Yes and No buttons")
        self.key(question, "Escape")
        self.key(save_as, "Escape")
        wait_for(lambda: self.window_ids("^Save As$") == [], START_TIMEOUT, "Save As to close")
        self.assertEqual(self.exit_through_menu(process, main), 0)


if __name__ == "__main__":
    unittest.main()
