// The layer's accessibility: the interfaces assistive tools (through Qt's
// bridge, AT-SPI on Linux) see for the windows it paints itself: views
// (viewaccessible.h), toolbars and their buttons (toolbaraccessible.h), status
// bars and their panes (statusbaraccessible.h). Menus, dialogs and message
// boxes are Qt's own and need nothing here. The windows tell changes through
// core/accessnotify.h; titlewatch.h follows a tool coming and going;
// focusfilter.h keeps a window losing the focus from being announced.
#pragma once

// Installs the one factory, the focus filter and the title watch;
// `toolArrived` runs each time an assistive tool becomes active
// (titlewatch.h). Call once the QApplication exists: Qt installs its own
// widget factory in QApplication's constructor and asks the newest factory
// first, so one installed before would never be asked.
void AfxInstallAccessibility(void (*toolArrived)());
