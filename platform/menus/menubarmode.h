// The menu bar's keyboard mode, the one Alt pressed and let go alone starts:
// the first title highlighted, Left and Right moving along the titles, Down or
// Enter opening the menu, Esc leaving, the focus back where it was. Qt has no
// call for it; its way in is the Alt key alone, and that is what F10 hands
// the bar here.
#pragma once

class QMenuBar;

// Puts `bar` in its keyboard mode, or takes it out when it is in it already.
// Does nothing while the bar is hidden.
void AfxToggleMenuBarKeyboardMode(QMenuBar* bar);
