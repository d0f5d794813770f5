// The user's folders as the XDG base directory rules name them, with one rule
// for the home folder they hang from: $HOME when it is an absolute path, else
// (unset, empty or relative) the home folder the password database gives the
// user, as GLib has it; none when neither is absolute. Read from the
// environment on each call, never kept.
#pragma once

#include <functional>
#include <optional>
#include <string>

// What the folders are found from: this process's environment and password
// database, or a test's.
struct XdgEnvironment {
    std::function<std::optional<std::string>(const std::string& name)> variable;  // nullopt: unset
    std::function<std::string()> passwordHome;  // the user's home folder there; empty: none
};
XdgEnvironment AfxThisProcessXdgEnvironment();

// The home folder, without trailing '/' ("/" stays); empty when there is none.
std::string AfxHomeFolder(const XdgEnvironment& environment = AfxThisProcessXdgEnvironment());

enum class XdgFolder {
    ConfigHome,  // $XDG_CONFIG_HOME, else ~/.config
    DataHome,    // $XDG_DATA_HOME, else ~/.local/share
    CacheHome,   // $XDG_CACHE_HOME, else ~/.cache
};

// The folder's variable when it is an absolute path (a relative or empty one
// is ignored, as the rules say), else its place in the home folder; without
// trailing '/'. Empty when neither is there.
std::string AfxXdgFolder(XdgFolder folder, const XdgEnvironment& environment = AfxThisProcessXdgEnvironment());
