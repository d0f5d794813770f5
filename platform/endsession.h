// Log-off, shutdown, SIGTERM and SIGHUP end the program as File > Exit does, on
// the event loop, so the exit step still writes the settings. The signal
// handler only wakes the loop.
#pragma once

// Installs the handlers; `onEnd` runs on the event loop for each request.
void AfxInstallEndSessionHandlers(void (*onEnd)());
