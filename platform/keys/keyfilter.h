// The one keyboard filter: each key press in the main window, or in a floating
// palette of its that has the keyboard, goes to one sink, the main frame's
// (CFrameWnd::TakeKeyForMainFrame): the active document window's table, then
// the main frame's accelerator table, then the system's keys: F10 and the
// standard document-window keys (systemcommands.h). Qt's per-item shortcuts
// would break that order and the update-before-execute rule. Keys in menus,
// dialogs and message boxes are theirs, and while a window holds the keyboard
// grab (a splitter's bar or a document window being moved) the filter steps
// aside.
#pragma once

class QWindow;
struct KeyStroke;

// Where the filter sends a key press that reached `window`; true when it
// took the key, which then goes no further.
using KeySink = bool (*)(QWindow* window, const KeyStroke& stroke);

// Turns the filter on, sending keys to `sink`: from then on the window of
// each frame shown has it.
void AfxInstallKeyFilter(KeySink sink);
// Puts the filter on a frame's top-level window, or a floating palette's; each
// calls it as it is shown. Nothing before AfxInstallKeyFilter.
void AfxFilterKeysOf(QWindow* window);
