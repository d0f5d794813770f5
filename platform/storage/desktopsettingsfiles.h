// Why this reader exists beside GIO's, which the program forks where the
// files do not tell (shellrecent.h): forking that reader at every start costs
// the start more than its goal of 1.05 of bare Qt allows. bench/startup.py,
// Release build, the system's dconf backend, each way against bare Qt in the
// same run (2026-12-17; instructions from callgrind, times and memory the
// medians of 20 runs at a load average of 2.5 on 2 CPUs):
//                                   files read here    reader forked
//   instructions, with children      1.015 (90.6 M)    1.068 (95.4 M)
//   CPU time, with children          0.97  (113 ms)    1.20  (137 ms)
//   wall time to first idle          0.86              1.22
//   peak RSS                         1.011             1.010
// The program's own process runs the same 90.6 M instructions either way;
// the forked reader adds 4.9 M in its child (GIO, dconf, the schema source)
// and about 24 ms of CPU time. Read here, the switch costs next to nothing,
// so this reader stays, and GIO's answers only what it leaves open.
//
// One switch of the desktop's settings read straight from the files GSettings
// reads it from, without GIO: the compiled schemas for the key's default, and,
// with GSettings' dconf backend, dconf's databases as dconf's own client reads
// them. No library is loaded, no process or thread started, no bus touched:
// a handful of small files are read whole.
//
// The read gives GSettings' answer or none. It follows these rules, and
// answers Unknown wherever the set-up leaves them, for the caller to ask GIO
// (desktopsettings.h):
//  1. The schema comes from the first source holding it: each folder of
//     GSETTINGS_SCHEMA_DIR, then $XDG_DATA_HOME (~/.local/share) and each of
//     $XDG_DATA_DIRS (/usr/local/share:/usr/share) with glib-2.0/schemas
//     appended, each read from its gschemas.compiled. No source holding it,
//     no path (a relocatable schema), no such key or a key that is not a
//     boolean: Missing. A key with more than its default (a translated or a
//     per-desktop default): Unknown.
//  2. The backend is dconf when GSETTINGS_BACKEND is unset or "dconf", GIO's
//     module folder is its own (GIO_MODULE_DIR, GIO_EXTRA_MODULES unset) and
//     holds dconf's module, the only settings backend its giomodule.cache
//     lists. Any other backend (without dconf's module GLib picks its keyfile
//     backend): Unknown.
//  3. dconf's profile is the first of: /run/dconf/user/<uid>; DCONF_PROFILE
//     (an absolute path, or a name looked up in /etc/dconf/profile, then each
//     $XDG_DATA_DIRS/dconf/profile; not found: no databases at all);
//     $XDG_RUNTIME_DIR/dconf/profile; the profile named "user"; else the one
//     line "user-db:user". Each line names a database: user-db:NAME is
//     $XDG_CONFIG_HOME/dconf/NAME (~/.config), system-db:NAME is
//     /etc/dconf/db/NAME. Any other kind of line, or a user database that
//     dconf would move (DCONF_USER_CONFIG_DIR, a configuration folder on
//     NFS): Unknown.
//  4. The key's value: a lock on the key in the ".locks" table of a database
//     after the first makes the databases before that one not count; then
//     the first database holding the key gives its value, else the schema's
//     default. A missing database holds nothing.
// Any file that is there but cannot be read or does not parse, and any value
// that is not a plain boolean: Unknown, never a guess.
#pragma once

#include "platform/storage/wholefile.h"
#include "platform/storage/xdgfolders.h"

#include <functional>
#include <optional>
#include <string>

enum class DesktopSwitch {
    On,
    Off,
    Missing,  // no such schema or boolean key: a desktop without the switch
    Unknown,  // the files alone do not tell
};

// What the read sees of the process and its files.
struct DesktopSettingsFiles {
    XdgEnvironment environment;
    std::function<WholeFile(const std::string& path)> read;
    std::function<bool(const std::string& path)> exists;
    std::function<bool(const std::string& path)> onNfs;
    unsigned userId = 0;
    std::string gioModuleDir;  // where GIO looks for its modules unless told otherwise
};

// This process's environment and the real files.
DesktopSettingsFiles AfxThisProcessDesktopSettingsFiles();

// The boolean `key` of the schema `schemaId`, as GSettings would give it.
DesktopSwitch AfxReadDesktopSwitchFromFiles(const DesktopSettingsFiles& files, const std::string& schemaId,
                                            const std::string& key);
