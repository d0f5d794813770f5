// CDisplayWatch: the end of the program when its display goes away (the X
// server ends or dies, an `ssh -X` link drops, the Wayland compositor dies).
//
// Qt ends the process itself then, right after a warning, with no way back to
// the event loop: its X11 plugin calls exit(1) on the GUI thread, its Wayland
// plugin _exit(1) on its own event thread. The watch hears that warning (Qt's
// message handler) and, finding the display connection broken, ends the
// program first, on the GUI thread: `onLost` writes what must survive (the
// settings are files, they need no display), one line says what happened, and
// the process ends with status 1 without running destructors. With the
// connection gone no window can be closed, and destructors run at exit, after
// Qt's own, would tear down windows of a toolkit that has shut down.
//
// One watch at a time, from the moment Qt's application object stands until
// before it goes. Stands on qInstallMessageHandler.
#pragma once

class CDisplayWatch {
public:
    explicit CDisplayWatch(void (*onLost)());
    ~CDisplayWatch();
    CDisplayWatch(const CDisplayWatch&) = delete;
    CDisplayWatch& operator=(const CDisplayWatch&) = delete;
};

// Whether the connection to the display has failed: X11's as xcb keeps it,
// Wayland's as libwayland does; false on other platforms.
bool AfxDisplayConnectionBroken();
