// The entry point's work, from the process's arguments to its exit status:
// the application object (winapp.h) found, --help and --version answered,
// the display checked, Qt's application object made, the platform's hooks
// installed (keys, accessibility, the idle pass, the end of a session), then
// InitInstance and the event loop.
#pragma once

int AfxWinMain(int argc, char** argv);
