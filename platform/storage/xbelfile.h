// One entry added to a freedesktop list of recent files (recently-used.xbel),
// read and written so that nothing can block for long or be lost: the
// shell-recent worker (shellrecent.h) runs it, one update at a time.
//
// GLib reads the list, to know that it parses and what the entry held; the
// list is written by this program: every other entry keeps its bytes
// (xbeltext.h says why), and the one entry changed is the one GLib's writer
// makes of it.
#pragma once

#include <functional>
#include <string>

struct XbelEntry {
    std::string documentPath;  // absolute
    std::string appName;       // the application's name
    std::string appExec;       // the command that opens a file with it, as a desktop entry's Exec ("vantor %f")
};

// Adds `entry` to the list in `listFile` and returns whether the list was
// written:
//  1. the document must be a regular file, and the program must have a name
//     and a command line; the MIME type comes from the document's name;
//  2. the list must be missing or a regular file (through a symbolic link
//     too), opened without blocking; a list that does not parse (or whose
//     markup xbeltext.h cannot follow) is left as it is, an empty file
//     started afresh;
//  3. the entry for the document is created (with its added date) or brought
//     up to date: this program among its applications (a second use counts
//     up), visited and modified now, its MIME type; nothing else in the list
//     changes;
//  4. a list GLib could not read back is never written: the old one stays;
//  5. the new list goes to a temporary file beside the real one, which then
//     replaces it (rename), keeping its permissions; a new list is private
//     to the user (0600), in a folder made if missing;
//  6. the list replaced must be the file that was read (device, inode, size
//     and modification time): another program that wrote it meanwhile would
//     lose its change, so the update starts again from the list as it is
//     now, a few times at most. The list is looked at just before, and the
//     new one swapped in with renameat2's RENAME_EXCHANGE, which shows what
//     it took out: a list written in that moment goes straight back (where
//     the file system has no such swap, the look before is all there is).
bool AfxAddToXbelFile(const std::string& listFile, const XbelEntry& entry);

// Test seam: runs once the new list is ready beside the old one, between the
// look at the old one and the swap of step 6, so that a test can play another
// writer in the moment the look cannot see. An empty function removes it.
void AfxSetXbelBeforeReplaceForTesting(std::function<void()> hook);
