// The focus a screen reader is told of. Qt tells assistive tools of a focus
// change also when a widget's focus is cleared (QWidget::clearFocus), naming
// the widget that loses it, and AT-SPI's bridge then announces that widget as
// focused: the previous document window's pane, each time a new document
// window comes up and the client area takes the focus from the old one. A
// menu bar that had the keyboard also gives the focus back to that pane as
// its menu closes, before the command chosen from it runs: the reader would
// speak the old pane, then the new one. The layer's update handler drops both
// for its own windows (the window named has no focus, or a chosen menu item
// is about to trigger); every other event goes on as before, to the handler
// installed before it or to the platform's bridge.
#pragma once

// Installs the handler (QAccessible::installUpdateHandler); once.
void AfxInstallFocusFilter();
