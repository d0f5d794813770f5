// The idle pass: runs once each time the event queue runs empty
// (QAbstractEventDispatcher::aboutToBlock) after something happened, never
// inside itself. Something happened when an event other than painting was
// delivered to any object since the last pass, or AfxRequestIdle was called:
// the event loop also wakes and blocks again on its own, two or three times
// per keystroke, and a pass then would find nothing new.
#pragma once

class QEvent;

// Installs the pass; `onIdle` is what it runs. The application object must
// be a CQtApplication, which tells it of each event (qtapplication.h).
void AfxInstallIdleHook(void (*onIdle)());

// An event is about to be delivered.
void AfxNoteEventForIdle(const QEvent& event);

// Has the next empty queue run a pass: for news that reaches the program
// without an event (the window system's own notices, handled by a native
// event filter).
void AfxRequestIdle();
