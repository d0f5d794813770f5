// The desktop's own record of recent documents, through GLib/GIO.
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

#include <string>

// False only when the schema org.gnome.desktop.privacy is installed and its
// key remember-recent-files is false; a missing schema or key allows. Reads the
// desktop's settings (g_settings_schema_source_lookup, then GSettings): the
// caller reads it once, at start.
bool AfxRecentDocumentsAllowed();

// Starts that read on a thread of its own, so that the desktop's settings
// service is asked while the window system starts; AfxRecentDocumentsAllowed
// then waits for its answer.
void AfxPrefetchRecentDocumentsAllowed();

// The desktop's list file: $XDG_DATA_HOME/recently-used.xbel, where a relative
// XDG_DATA_HOME is ignored in favour of ~/.local/share. Read from the
// environment on each call; empty when there is no absolute home folder.
std::string AfxRecentDocumentsFile();

// Adds `fullPath` (absolute) to AfxRecentDocumentsFile() with GBookmarkFile:
// its MIME type from GIO (application/octet-stream when GIO cannot tell),
// application "Vantor" with the command "vantor %f", visited and modified now.
// Creates the folder when missing and keeps every other entry. A file that
// does not parse, or cannot be read, is left untouched; an empty file (zero
// bytes, nothing in it to lose) is written afresh.
void AfxAddToRecentDocuments(const std::string& fullPath);
