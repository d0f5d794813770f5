// The desktop's own record of recent documents.
//
// The desktop keeps one list of recently used files for all programs, the
// freedesktop file $XDG_DATA_HOME/recently-used.xbel, which file managers and
// open dialogs show. The desktop also has one privacy switch for it, GNOME's
// org.gnome.desktop.privacy remember-recent-files; when that is off the
// program keeps no recent-file list at all.
//
// Nothing here ever reports a failure to the user: the recent lists are a
// convenience, and a desktop without them works the same.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

// How long the start waits for the reader process's answer. It answers in
// tens of milliseconds; one still busy after this is stuck on something that
// may never answer (a FIFO in place of dconf's database, a profile that reads
// without end), and the program must start all the same.
constexpr std::chrono::milliseconds kDesktopSwitchWait{2000};

// False only when the schema org.gnome.desktop.privacy is installed and its
// key remember-recent-files is false; a missing schema or key allows, and so
// does a switch that cannot be read. The caller reads it once, at start. The
// switch is read straight from the settings files wherever they tell (the
// compiled schemas and dconf's databases, desktopsettingsfiles.h), else by
// GIO in a process of its own (AfxPrefetchRecentDocumentsAllowed), whose
// answer is waited for `wait` at most: a reader that has not answered by
// then is ended and the switch allows. Later calls give the same answer.
bool AfxRecentDocumentsAllowed(std::chrono::milliseconds wait = kDesktopSwitchWait);

// Reads the switch ahead. From the files when they tell: nothing is started for
// that. Otherwise GIO's read is started in a process of its own, forked from
// this one, so that the desktop's settings backend is asked while the window
// system starts, and whatever the backend starts (GIO's threads, dconf's worker
// and its bus connection) ends with that process: nothing of it is left running
// in the program, and a backend that never answers holds up nothing but that
// process. Call it before any other thread starts: a process already running
// threads cannot load GIO in a child safely, so there the switch is not read
// and allows. AfxRecentDocumentsAllowed calls it when nobody has.
void AfxPrefetchRecentDocumentsAllowed();

// The desktop's list file: recently-used.xbel in the XDG data home
// (xdgfolders.h; ~/.local/share). Read from the environment on each call;
// empty when there is no home folder.
std::string AfxRecentDocumentsFile();

// The command line the desktop's list records for opening a file with
// `program`, the name the program is installed under: that name as a desktop
// entry's Exec line gives an argument (in double quotes, with '"', '`', '$'
// and the backslash escaped, when it holds a character the line reserves; '%'
// doubled), then "%f" for the file. Empty for an empty name.
std::string AfxRecentDocumentsCommand(std::string_view program);

// Queues `fullPath` (absolute) for AfxRecentDocumentsFile() as it is now, and
// returns at once. One worker thread writes the queued paths one after the
// other (xbelfile.h): MIME type from the file name alone (the document is
// never read), application `appName` with the command line `appExec`
// (AfxRecentDocumentsCommand), visited and modified now. The worker creates
// the folder when missing and keeps every other entry as it was.
//
// It never opens what is not a regular file (a FIFO, a folder, a device), for
// the list or the document. A list that does not parse, or cannot be read, is
// left untouched; an empty one (nothing in it to lose) is written afresh. The
// new list replaces the old at once (a temporary file renamed over it, beside
// the file a symbolic link points to), so the old one stays whole whatever
// happens while it is written.
void AfxAddToRecentDocuments(const std::string& fullPath, const std::string& appName, const std::string& appExec);

// Waits until every queued path is written, at most `timeout`; true when
// nothing is left to do. The exit step calls it, so that the program never
// ends with an update half done, nor waits for a stuck one for long.
bool AfxFlushRecentDocuments(std::chrono::milliseconds timeout);
