// The per-user settings store: one REGEDIT4 text file per application,
// $XDG_CONFIG_HOME/<company>/<application>.reg (xdgfolders.h: ~/.config), each
// section a bracketed group.
//
// Why not QSettings with a format of our own (QSettings::registerFormat),
// which would give a lock, a merge with other writers' keys and an atomic
// replace for free: QSettings hands the format only the values it parsed and
// writes back only those, so every line it cannot parse (a comment, a value
// of another type, a line another tool got wrong) is dropped at the next
// write; and its QLockFile opens a lock it finds with a blocking open(),
// which waits without end on a FIFO, and retries a lock it cannot remove (a
// directory) without end, so the program's exit could hang for good. This
// store keeps every line it does not read (regdocument.h), takes a kernel
// lock it waits for a bounded time (lockfile.h), and replaces the file with
// wholefile.h, checking what was written.
//
// The file is read once, when the store is opened, and written by Save(), which
// changes only the lines of the values that changed: lines the program does not
// read (comments, other value types) stay as they were. A file that is not a
// regular file, is over 1 MiB or is not REGEDIT4 text is not read; Save() first
// renames it to <name>.bad so that nothing the program could not read is
// overwritten. The path is examined with lstat before anything opens it, so a
// FIFO never blocks; a symbolic link counts as the file it leads to and is
// written through. With no home folder there is no store: reads give nothing,
// writes are skipped, and Save() returns false without a message.
//
// Names are case-sensitive. Empty names, names holding '/' or a control
// character, and string values holding a control character or bytes that are not
// UTF-8 cannot be stored: such a write is ignored (a value write clears the name).
#pragma once

#include "platform/storage/xdgfolders.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How long Save waits for another writer's lock. A writer holds it for
// milliseconds; a lock still held after this is one nobody will release soon,
// and the program's exit must not wait on it.
constexpr std::chrono::milliseconds kSettingsLockWait{2000};

class CSettingsStore {
public:
    // The store of `application` under `company`, in the configuration folder
    // `environment` names; Save waits `lockWait` for another writer's lock.
    CSettingsStore(std::string_view company, std::string_view application,
                   std::chrono::milliseconds lockWait = kSettingsLockWait,
                   const XdgEnvironment& environment = AfxThisProcessXdgEnvironment());
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The store's file, or empty when there is no store.
    const std::string& FilePath() const;

    std::optional<std::string> GetString(std::string_view section, std::string_view name) const;
    std::optional<std::uint32_t> GetDword(std::string_view section, std::string_view name) const;
    // False, with the value cleared, when the value cannot be kept in the file
    // (a control character, bytes that are not UTF-8) or there is no store.
    bool WriteString(std::string_view section, std::string_view name, std::string_view value);
    void WriteDword(std::string_view section, std::string_view name, std::uint32_t value);
    void DeleteSection(std::string_view section);

    // Merges the changes into the file as it is now and writes it (creating the
    // company folder), even when it holds no value; reads then see the merged
    // values. A file that already holds what the merge gives is left as it is:
    // no lock, no write. Writers keep apart through <name>.lock (CLockFile); a
    // lock path that is not a regular file, or a lock still held after the
    // store's lock wait, gives up the write. A file the merge would take past 1 MiB is renamed to
    // <name>.bad and the new file holds the changes alone, so that the program
    // can still read what it saved. A failed write leaves the previous file
    // intact, prints one line to standard error, keeps the changes for the next
    // Save and returns false.
    bool Save();

    // Deletes the application's file and its lock file, then the company folder
    // if it is empty, and forgets every value and change. True when no file is left (also when there
    // is no store); a failure prints one line to standard error.
    bool Remove();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
