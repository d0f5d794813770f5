// One switch of the desktop's settings (GSettings), read through GIO loaded at
// run time.
//
// The program does not link GIO: loading it and its dependencies costs a start
// several million instructions and more than a mebibyte. The one switch the
// program reads comes straight from the settings files wherever they tell
// (desktopsettingsfiles.h); this read is for the set-ups they do not cover (a
// keyfile backend, a dconf profile with service databases, a damaged file),
// and runs in a short-lived process of its own (shellrecent.h), so the
// program itself never loads GIO.
#pragma once

#include <optional>

// The boolean `key` of the schema `schemaId` as GSettings would give it: the
// settings backend's value, else the schema's default. Nullopt when GIO cannot
// be loaded, the schema is not installed or is relocatable, or it has no such
// boolean key: a desktop without the switch is no error. The key is read, not
// watched, so dconf starts no thread and no bus connection for it; a backend
// may still keep something of its own (the keyfile backend watches its file
// from GLib's worker thread), which is one reason the program reads it in
// another process.
std::optional<bool> AfxReadDesktopSwitch(const char* schemaId, const char* key);
