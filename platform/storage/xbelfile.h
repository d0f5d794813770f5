// One entry added to a freedesktop list of recent files (recently-used.xbel),
// read and written so that nothing can block for long or be lost: the
// shell-recent worker (shellrecent.h) runs it, one update at a time.
#pragma once

#include <string>

struct XbelEntry {
    std::string documentPath;  // absolute
    std::string appName;       // the application's name
    std::string appExec;       // the command that opens a file with it: "<executable> %f"
};

// Adds `entry` to the list in `listFile` and returns whether the list was
// written:
//  1. the document must be a regular file, and the program must have a name
//     and a command line; the MIME type comes from the document's name;
//  2. the list must be missing or a regular file (through a symbolic link
//     too), opened without blocking; a list that does not parse is left as it
//     is, an empty one started afresh;
//  3. the new list goes to a temporary file beside the real one, which then
//     replaces it (rename), keeping its permissions; a new list is private
//     to the user (0600), in a folder made if missing.
bool AfxAddToXbelFile(const std::string& listFile, const XbelEntry& entry);
