"""What a screen reader finds in Vantor, read over AT-SPI with pyatspi (which
Debian installs for its own python3 only, so the test runs this file with it).

    atspi_probe.py report          prints what the tree shows, as JSON
    atspi_probe.py press MENU ITEM presses the menu item through its action
    atspi_probe.py items MENU      prints the items of a closed menu: name, enabled, checked
    atspi_probe.py document NAME   prints the document named NAME's text
    atspi_probe.py focused         prints the name of the object with the keyboard focus
    atspi_probe.py focuses NAME    prints "listening", then the names of the objects
                                   that take the focus, in order, until NAME does

Every command first waits for the application "Vantor" on the accessibility
bus; the one argument after the command is the deadline in seconds. Exit
status 2 when it never shows.
"""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 0.0


def find_app(deadline):
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Vantor":
                return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.1)


def find(node, role, name=None, depth=0):
    """The first object below node, depth first, of role (and name)."""
    if depth > 30:
        return None
    for child in node:
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name, depth + 1)
        if found is not None:
            return found
    return None


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def press_binding(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.getKeyBinding(i)
    return None


def report(app):
    toolbar = find(app, pyatspi.ROLE_TOOL_BAR)
    status = find(app, pyatspi.ROLE_STATUS_BAR)
    menubar = find(app, pyatspi.ROLE_MENU_BAR)
    file_menu = find(menubar, pyatspi.ROLE_MENU_ITEM, "File") if menubar else None
    new_item = find(file_menu, pyatspi.ROLE_MENU_ITEM, "New") if file_menu else None
    return {
        "toolbar": toolbar.name if toolbar else None,
        "buttons": {b.name: enabled(b) for b in toolbar if b is not None
                    and b.getRole() == pyatspi.ROLE_PUSH_BUTTON} if toolbar else {},
        "status": [pane.name for pane in status if pane is not None] if status else [],
        "menu_new": {"name": new_item.name, "keys": press_binding(new_item)} if new_item else None,
    }


def press(app, menu, item):
    menubar = find(app, pyatspi.ROLE_MENU_BAR)
    popup = find(menubar, pyatspi.ROLE_MENU_ITEM, menu)
    target = find(popup, pyatspi.ROLE_MENU_ITEM, item)
    action = target.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return {"pressed": bool(action.doAction(i))}
    return {"pressed": False}


def items(app, menu):
    menubar = find(app, pyatspi.ROLE_MENU_BAR)
    title = find(menubar, pyatspi.ROLE_MENU_ITEM, menu)
    popup = find(title, pyatspi.ROLE_POPUP_MENU)
    return [{"name": item.name, "enabled": enabled(item),
             "checked": item.getState().contains(pyatspi.STATE_CHECKED)}
            for item in popup if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM]


def document(app, name):
    doc = find(app, pyatspi.ROLE_DOCUMENT_FRAME, name)
    if doc is None:
        return {"found": False}
    return {"found": True, "text": doc.queryText().getText(0, -1)}


def focused(app):
    """The innermost object that says it has the focus (a window holding the
    focus widget may say so too)."""
    def walk(node, depth):
        if node is None or depth > 30:
            return None
        for child in node:
            found = walk(child, depth + 1)
            if found is not None:
                return found
        return node if node.getState().contains(pyatspi.STATE_FOCUSED) else None
    node = walk(app, 0)
    return {"name": node.name if node is not None else None}


def focuses(app, last):
    """The focus changes a screen reader hears, up to the one to `last` (or
    the deadline). "listening" goes out first, once the listener is in place."""
    names = []

    def heard(event):
        if event.detail1 == 1 and event.host_application.name == app.name:
            names.append(event.source.name)
            if event.source.name == last:
                pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    print("listening", flush=True)
    GLib.timeout_add(int(1000 * max(DEADLINE - time.monotonic(), 0)), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return {"names": names}


def main():
    command, args = sys.argv[1], sys.argv[2:-1]
    global DEADLINE
    DEADLINE = time.monotonic() + float(sys.argv[-1])
    app = find_app(DEADLINE)
    if app is None:
        print(json.dumps({"error": "Vantor is not on the accessibility bus"}))
        return 2
    commands = {"report": report, "press": press, "items": items, "document": document, "focused": focused,
                "focuses": focuses}
    print(json.dumps(commands[command](app, *args)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
