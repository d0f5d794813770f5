// The focus a screen reader is told of. Qt tells assistive tools of a focus
// change also when a widget's focus is cleared (QWidget::clearFocus), naming
// the widget that loses it, and AT-SPI's bridge then announces that widget as
// focused: the previous document window's pane, each time a new document
// window comes up and the client area takes the focus from the old one. The
// layer's update handler drops such an event for its own windows (the window
// it names has no focus); every other event goes on as before, to the handler
// installed before it or to the platform's bridge.
#pragma once

// Installs the handler (QAccessible::installUpdateHandler); once.
void AfxInstallFocusFilter();
