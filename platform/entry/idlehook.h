// The idle pass: runs once each time the event queue runs empty
// (QAbstractEventDispatcher::aboutToBlock) after something happened, never
// inside itself. Something happened when an event other than painting was
// delivered to any object since the last pass, or AfxRequestIdle was called:
// the event loop also wakes and blocks again on its own, two or three times
// per keystroke, and a pass then would find nothing new. Nor is the traffic of
// Qt's accessibility bridge on its bus news: an assistive tool's requests, and
// the answers and signals the bridge waits for, change nothing a pass shows.
//
// What assistive tools read of closed menus is brought up to date before a
// tool's request is served, when anything happened since the last request:
// not in every pass, since a tool may read nothing for many of them.
#pragma once

class QEvent;
class QObject;

// Installs the pass; `onIdle` is what it runs, `forTools` what runs before a
// tool's request that follows news. The application object must be a
// CQtApplication, which tells it of each event (qtapplication.h).
void AfxInstallIdleHook(void (*onIdle)(), void (*forTools)() = nullptr);

// An event is about to be delivered to `receiver`.
void AfxNoteEventForIdle(const QObject* receiver, const QEvent& event);

// Has the next empty queue run a pass: for news that reaches the program
// without an event (the window system's own notices, handled by a native
// event filter).
void AfxRequestIdle();
