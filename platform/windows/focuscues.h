// Focus cues: the dotted rectangle in the pane that has the keyboard. As on
// the classic platform they belong to a top-level window and all the windows
// in it, and they start hidden: they show once the keyboard moves the focus
// (the next or previous pane, the end of a keyboard move of a splitter's bar)
// and hide again at a click into a pane or the bar, which moves the focus by
// pointing instead.
#pragma once

class CWnd;

// Whether the cues show in the top-level window that holds `wnd`.
bool AfxFocusCuesShown(const CWnd* wnd);
// Shows or hides the cues of the top-level window that holds `wnd`; the
// window with the focus there is repainted when that changes anything.
void AfxShowFocusCues(const CWnd* wnd, bool show);
