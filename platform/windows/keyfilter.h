// The one keyboard filter: each key press in the main window goes through the
// active document window's table, then the main frame's accelerator table,
// then the standard document-window keys. Qt's per-item shortcuts would break
// that order and the update-before-execute rule. While a window holds the
// keyboard grab (a splitter's bar being moved) the filter steps aside.
#pragma once

void AfxInstallKeyFilter();
