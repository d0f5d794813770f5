"""A listening assistive tool for interactive.py: on the accessibility bus of
the session it is started in, it registers for what a screen reader listens
to (the objects', windows' and focus events, and the keys typed) and takes
them until it is ended. It prints "listening" once registered, so the program
measured starts only after the registry knows of it.

Runs with the interpreter that has pyatspi (Debian installs it for its own
python3).
"""

import sys

import pyatspi


def main():
    def take(_event):
        pass

    def key(_event):
        return False  # the key goes on to the program

    registry = pyatspi.Registry
    registry.registerEventListener(take, "object:", "window:", "focus:", "document:")
    registry.registerKeystrokeListener(key, mask=pyatspi.allModifiers(),
                                       kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
    print("listening", flush=True)
    registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
