// Log-off, shutdown, SIGTERM, SIGHUP and SIGINT end the program as File > Exit
// does, on the event loop, so the exit step still writes the settings. The
// signal handler only wakes the loop. A dialog or message box open at that
// moment is closed first, as if cancelled, and the end waits until every modal
// loop has returned (modalloop.h): no window is destroyed inside one.
//
// A request while the application starts (before its event loop runs) is kept
// and carried out once the event loop starts; when the start-up fails instead,
// the process ends as that failure says.
#pragma once

// Installs the handlers; `onEnd` runs on the event loop for each request, with
// no modal loop open.
void AfxInstallEndSessionHandlers(void (*onEnd)());
