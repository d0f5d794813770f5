// The one keyboard filter: each key press in the main window, or in a floating
// palette of its that has the keyboard, goes through the
// active document window's table, then the main frame's accelerator table,
// then the system's keys: F10 and the standard document-window keys
// (systemcommands.h). Qt's per-item shortcuts would break that order and the
// update-before-execute rule. While a window holds the keyboard grab (a
// splitter's bar or a document window being moved) the filter steps aside.
#pragma once

class QWindow;

// Turns the filter on: from then on the window of each frame shown has it.
void AfxInstallKeyFilter();
// Puts the filter on a frame's top-level window, or a floating palette's; each
// calls it as it is shown. Nothing before AfxInstallKeyFilter.
void AfxFilterKeysOf(QWindow* window);
