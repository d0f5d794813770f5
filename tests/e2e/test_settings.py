"""The per-user settings file across a start and an exit."""

import os
import shutil
import stat
import unittest

from harness import APPLICATION, COMPANY, VantorTestCase, format_regedit4


class SettingsTest(VantorTestCase):

    def start_and_exit(self, env=None):
        process, wid = self.start_main_window(env=env)
        status = self.exit_through_menu(process, wid)
        self.assertEqual(status, 0, self.output(process)[1])
        return process

    def test_seeded_values_survive_start_and_exit(self):
        files = {f"File{n}": os.path.join(self.workdir, name)
                 for n, name in enumerate(["plan", "notes & ideas", 'say "hi"', "back\\slash"], 1)}
        # "PreviewPages" is written only when not 0, and a value found is left
        # as it was: a 0 found stays 0, no value found stays absent.
        rows = [
            ("recent files and two preview pages",
             {"Recent File List": files, "Settings": {"PreviewPages": 2}}),
            ("preview pages 0", {"Settings": {"PreviewPages": 0}}),
            ("two recent files only", {"Recent File List": {"File1": files["File1"],
                                                            "File2": files["File2"]}}),
        ]
        for name, seeded in rows:
            with self.subTest(name):
                self.seed_settings(seeded)
                hour_ago = os.stat(self.settings_path).st_mtime_ns - 3600 * 10**9
                os.utime(self.settings_path, ns=(hour_ago, hour_ago))
                before = os.stat(self.settings_path)
                self.start_and_exit()
                self.assertEqual(self.read_settings(), seeded)
                # Nothing changed, so nothing was written: the exit used to
                # write the file anew on every run.
                after = os.stat(self.settings_path)
                self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))

    def test_unreadable_settings_path_is_moved_aside_not_overwritten(self):
        path = self.settings_path
        padded = format_regedit4({"Recent File List": {"File1": "/from/the/big/file"},
                                  "Settings": {"Pad": "x" * (2 << 20)}}).encode()

        def make_directory():
            os.mkdir(path)
            open(os.path.join(path, "inside"), "w").close()

        def make_fifo():
            os.mkfifo(path)

        def make_big_file():
            with open(path, "wb") as big:
                big.write(padded)

        cases = [("directory", make_directory, stat.S_ISDIR),
                 ("fifo", make_fifo, stat.S_ISFIFO),
                 ("file over 1 MiB", make_big_file, stat.S_ISREG)]
        for name, make, is_kind in cases:
            with self.subTest(name):
                shutil.rmtree(self.company_dir, ignore_errors=True)
                os.makedirs(self.company_dir)
                make()
                self.start_and_exit()

                bad = path + ".bad"
                self.assertTrue(is_kind(os.lstat(bad).st_mode), f"{bad} is not the {name}")
                if name == "directory":
                    self.assertEqual(os.listdir(bad), ["inside"])
                if name == "file over 1 MiB":
                    with open(bad, "rb") as kept:
                        self.assertEqual(kept.read(), padded)
                self.assertTrue(stat.S_ISREG(os.lstat(path).st_mode))
                # Nothing of what was not read finds its way into the new file.
                self.assertEqual(self.read_settings(), {})

    def test_unusable_config_folder_gives_defaults_and_a_clean_exit(self):
        # Permission bits do not stop root, so the company folder's place is
        # taken by a regular file: nothing can be created below it.
        with open(self.company_dir, "w") as blocker:
            blocker.write("not a folder")
        process = self.start_and_exit()
        # The failed write shows no message (it would have held up the exit)
        # and says so in one line on standard error.
        _, err = self.output(process)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        with open(self.company_dir) as blocker:
            self.assertEqual(blocker.read(), "not a folder")

    def test_a_fifo_at_the_lock_path_gives_up_the_write_and_the_exit_goes_on(self):
        # Exit used to hang for good on a lock path that was a FIFO, and
        # SIGTERM could not end it either. The store's unit tests hold every
        # kind of lock path; this is the one that can hang the real program.
        lock = self.settings_path + ".lock"
        # File5 lies outside the list of four: the exit drops it, so it has
        # something to write and asks for the lock.
        seeded = self.seed_settings({"Recent File List": {"File5": "/not/in/the/list"},
                                     "Settings": {"PreviewPages": 2}})
        os.mkfifo(lock)
        process, wid = self.start_main_window()
        self.assertEqual(self.exit_through_menu(process, wid), 0)
        with open(self.settings_path, "rb") as settings:
            self.assertEqual(settings.read(), seeded)
        _, err = self.output(process)
        lines = err.strip().splitlines()
        self.assertEqual(len(lines), 1, err)
        self.assertIn(lock, lines[0])
        self.assertTrue(stat.S_ISFIFO(os.lstat(lock).st_mode), "someone else's lock was changed")

    def test_relative_xdg_config_home_is_ignored_for_home_config(self):
        config = os.path.join(self.home, ".config")
        for relative in ("relative/config", ""):
            with self.subTest(XDG_CONFIG_HOME=relative):
                shutil.rmtree(os.path.join(config, COMPANY), ignore_errors=True)
                self.start_and_exit(env=self.app_env(XDG_CONFIG_HOME=relative))
                path = os.path.join(config, COMPANY, APPLICATION + ".reg")
                with open(path) as settings:
                    self.assertTrue(settings.read().startswith("REGEDIT4"))
                self.assertFalse(os.path.exists(os.path.join(self.workdir, "relative")))


if __name__ == "__main__":
    unittest.main()
