// The system commands of document windows, as tables and a rule: the items of
// a document window's system menu, when each may act, and the standard keys
// that choose them. The keys are accelerator entries (accel.h) naming system
// commands; the frames translate with them after their own tables.
#pragma once

#include "platform/core/resourceset.h"

#include <span>

// One item of the system menu; a zero command is a separator. The text is as
// the resources write menu items: the name, a tab and the key shown.
struct SystemMenuItem {
    UINT command;
    const char* text;
};

// A document window's system menu, top to bottom: Restore, Move, Size,
// Minimize, Maximize, Close and Next, each showing its key.
std::span<const SystemMenuItem> AfxDocumentSystemMenu();

// Whether system command `command` can act on a document window in this state:
// Restore only on a minimised or maximised window, Move not on a maximised
// one, Size only on a normal one, Minimize and Maximize not on a window
// already so; every other command always.
bool AfxSystemCommandEnabled(UINT command, bool minimized, bool maximized);

// The standard keys of document windows, for the active one: Ctrl+F4 closes
// it, Ctrl+F5 restores, Ctrl+F7 moves, Ctrl+F8 sizes, Ctrl+F9 minimises and
// Ctrl+F10 maximises it; Ctrl+F6 and Ctrl+Tab go to the next window, with
// Shift to the previous; Alt+Minus opens its system menu.
std::span<const AccelResource> AfxDocumentWindowKeys();

// The key of a frame that shows a menu bar: F10 gives the bar the keyboard.
std::span<const AccelResource> AfxMenuBarKeys();
