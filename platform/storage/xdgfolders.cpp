/*
 * Finds the user's home folder and the XDG config, data and cache folders from an XdgEnvironment,
 * whose two functions give environment variables and the password database's home. AfxXdgFolder
 * tries the folder's own variable first and falls back to AfxHomeFolder, which tries $HOME and
 * then the password home. Each candidate passes through AbsoluteFolder, so a relative or empty
 * value is skipped and trailing slashes are trimmed.
 */
#include "platform/storage/xdgfolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// `path` without trailing '/' when it is absolute; empty otherwise.
std::string AbsoluteFolder(const std::optional<std::string>& path)
{
    if (!path || path->empty() || path->front() != '/')
        return {};
    std::string folder = *path;
    // Trimming stops at one character, so "/usr//" becomes "/usr" and "///" becomes "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string Join(const std::string& folder, const char* name)
{
    // A root home gets no doubled slash: "/" and ".config" give "/.config", not "//.config".
    return folder == "/" ? folder + name : folder + '/' + name;
}

}  // namespace

XdgEnvironment AfxThisProcessXdgEnvironment()
{
    return {
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            return value ? std::optional<std::string>(value) : std::nullopt;
        },
        []() -> std::string {
            const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
            // When sysconf reports no limit (-1), a 16384-byte buffer is used; a lookup that needs
            // more fails and gives an empty home.
            std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
            passwd entry{};
            passwd* found = nullptr;
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
                return {};
            return found->pw_dir;
        },
    };
}

std::string AfxHomeFolder(const XdgEnvironment& environment)
{
    if (std::string home = AbsoluteFolder(environment.variable("HOME")); !home.empty())
        return home;
    return AbsoluteFolder(environment.passwordHome());
}

std::string AfxXdgFolder(XdgFolder folder, const XdgEnvironment& environment)
{
    struct Rule {
        const char* variable;
        const char* underHome;
    };
    const Rule rule = folder == XdgFolder::ConfigHome ? Rule{"XDG_CONFIG_HOME", ".config"}
                      : folder == XdgFolder::DataHome ? Rule{"XDG_DATA_HOME", ".local/share"}
                                                      : Rule{"XDG_CACHE_HOME", ".cache"};
    if (std::string path = AbsoluteFolder(environment.variable(rule.variable)); !path.empty())
        return path;
    const std::string home = AfxHomeFolder(environment);
    return home.empty() ? std::string() : Join(home, rule.underHome);
}
