// The platform's modal loops: every dialog, message box and file dialog runs
// through AfxRunModalLoop, so the platform knows which loops are open.
//
// An end of session asks AfxEndModalLoopsThen to close them: each open loop
// ends as if cancelled, innermost first, and the end itself runs on the event
// loop once the outermost has unwound. Until then a loop that would open
// returns its cancel code at once without showing anything. So no window is
// ever destroyed inside a modal loop.
//
// While it runs, a modal box is a dialog with a close box only (no minimise or
// maximise button) that stays above its owner (transient for it). Window
// managers that keep the minimise and maximise buttons all the same (openbox
// does for dialogs) find the box restored at once.
#pragma once

#include <functional>

class QDialog;
class QWidget;

// Shows `dialog` modally (QDialog::exec) and returns its result. `cancelCode`
// is what the loop returns when an end of session closes it, or keeps it from
// opening.
int AfxRunModalLoop(QDialog& dialog, int cancelCode);

// Closes every open modal loop, then runs `end` on the event loop once none is
// left. A second request while one waits changes nothing.
void AfxEndModalLoopsThen(std::function<void()> end);

// The number of modal loops running now.
int AfxOpenModalLoops();

// The window a box opened now belongs to: the active window (a box opened
// from another box belongs to that one), but for a floating palette the main
// window it belongs to. Null while no window of the program is active.
QWidget* AfxActiveBoxOwner();
