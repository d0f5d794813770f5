#include "platform/storage/desktopsettingsfiles.h"

#include "platform/storage/gvdb.h"
#include "platform/storage/trim.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Status = WholeFile::Status;

// The largest file read: schema files and databases are tens of kilobytes.
constexpr std::size_t kMaxFileSize = std::size_t(16) << 20;

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

// The parts of `text` between separators, viewing `text`.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// The folders of a search-path variable, or `fallback` when it is unset or
// empty. Nullopt when an entry is empty or relative: GLib would look in the
// working folder, which this read does not follow.
std::optional<std::vector<std::string>> FolderList(const DesktopSettingsFiles& files, const char* name,
                                                   std::vector<std::string> fallback)
{
    const std::optional<std::string> value = files.environment.variable(name);
    if (!value || value->empty())
        return fallback;
    std::vector<std::string> folders;
    for (const std::string_view folder : Split(*value, ':')) {
        if (!IsAbsolute(std::string(folder)))
            return std::nullopt;
        folders.emplace_back(folder);
    }
    return folders;
}

// An XDG folder as GLib finds it: the variable, else its place in the home
// folder. Nullopt where GLib would take a relative path as it is (a relative
// variable, a $HOME set but not absolute), which this read does not follow,
// and where there is no home folder.
std::optional<std::string> XdgFolderAsGlib(const DesktopSettingsFiles& files, XdgFolder folder, const char* variable)
{
    if (const std::optional<std::string> value = files.environment.variable(variable); value && !value->empty()) {
        if (!IsAbsolute(*value))
            return std::nullopt;
    } else if (const std::optional<std::string> home = files.environment.variable("HOME"); home && !IsAbsolute(*home)) {
        return std::nullopt;
    }
    std::string path = AfxXdgFolder(folder, files.environment);
    return path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
}

// The key's default and where the backend keeps its value.
struct SchemaKey {
    DesktopSwitch state = DesktopSwitch::Unknown;  // the default (On, Off), or Missing, Unknown
    std::string keyPath;
};

// Rule 1: the schema from the first source holding it.
SchemaKey ReadSchemaKey(const DesktopSettingsFiles& files, const std::vector<std::string>& dataDirs,
                        const std::string& schemaId, const std::string& key)
{
    const auto extra = FolderList(files, "GSETTINGS_SCHEMA_DIR", {});
    const std::optional<std::string> dataHome = XdgFolderAsGlib(files, XdgFolder::DataHome, "XDG_DATA_HOME");
    if (!extra || !dataHome)
        return {};
    std::vector<std::string> sources = *extra;
    sources.push_back(*dataHome + "/glib-2.0/schemas");
    for (const std::string& folder : dataDirs)
        sources.push_back(folder + "/glib-2.0/schemas");

    for (const std::string& folder : sources) {
        const WholeFile file = files.read(folder + "/gschemas.compiled");
        if (file.status == Status::Missing)
            continue;
        if (file.status == Status::Failed)
            return {};
        const std::optional<GvdbTable> root = GvdbTable::Open(file.bytes);
        if (!root)
            return {};
        const std::optional<GvdbTable> schema = root->Table(schemaId);
        if (!schema)
            continue;

        const std::optional<std::string_view> pathValue = schema->Value(".path");
        const std::optional<std::string_view> keyValue = schema->Value(key);
        if (!pathValue || !keyValue)  // relocatable, or no such key
            return {DesktopSwitch::Missing, {}};
        const std::optional<GvdbVariant> pathVariant = GvdbUnwrapVariant(*pathValue);
        const std::optional<std::string_view> path = pathVariant ? GvdbString(*pathVariant) : std::nullopt;
        // The default comes first in a tuple that holds whatever else the
        // key has: a translation domain, a per-desktop default, a range.
        const std::optional<GvdbVariant> keyVariant = GvdbUnwrapVariant(*keyValue);
        if (!path || !keyVariant || keyVariant->type.size() < 3 || keyVariant->type.front() != '(')
            return {};
        if (keyVariant->type[1] != 'b')
            return {DesktopSwitch::Missing, {}};
        const std::optional<bool> value = GvdbBoolean(*keyVariant);
        if (!value)
            return {};
        return {*value ? DesktopSwitch::On : DesktopSwitch::Off, std::string(*path) + key};
    }
    return {DesktopSwitch::Missing, {}};
}

// Whether the extension points listed after a module's name in GIO's module
// cache ("libdconfsettings.so: gsettings-backend") include settings backends.
bool ImplementsSettingsBackend(std::string_view points)
{
    for (const std::string_view point : Split(points, ',')) {
        if (AfxTrimmed(point) == "gsettings-backend")
            return true;
    }
    return false;
}

// Rule 2. GIO takes the settings backend of the highest priority among the
// modules its cache lists for them, dconf's over its own built-in ones; so
// dconf's must be there and be the only module listed.
bool BackendIsDconf(const DesktopSettingsFiles& files)
{
    const std::optional<std::string> backend = files.environment.variable("GSETTINGS_BACKEND");
    if (backend && *backend != "dconf")
        return false;
    if (files.environment.variable("GIO_MODULE_DIR") || files.environment.variable("GIO_EXTRA_MODULES"))
        return false;
    const WholeFile cache = files.read(files.gioModuleDir + "/giomodule.cache");
    if (cache.status != Status::Read)
        return false;
    bool dconfListed = false;
    for (const std::string_view line : Split(cache.bytes, '\n')) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || !ImplementsSettingsBackend(line.substr(colon + 1)))
            continue;
        if (line.substr(0, colon) != "libdconfsettings.so")
            return false;
        dconfListed = true;
    }
    return dconfListed && files.exists(files.gioModuleDir + "/libdconfsettings.so");
}

struct Database {
    bool user = false;  // else a system database
    std::string name;
};
using Profile = std::vector<Database>;

// A database name that names a file below dconf's folder as dconf joins it.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.front() != '/' && name.back() != '/' && name.find("//") == std::string_view::npos;
}

// A profile's lines: blanks around them and comments (#) ignored.
std::optional<Profile> ParseProfile(const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    Profile profile;
    for (const std::string_view raw : Split(text, '\n')) {
        const std::string_view line = AfxTrimmed(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        const std::string_view kind = line.substr(0, colon);
        const std::string_view name = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        if ((kind != "user-db" && kind != "system-db") || !IsPlainName(name))
            return std::nullopt;
        profile.push_back({kind == "user-db", std::string(name)});
    }
    return profile;
}

// A named profile: /etc/dconf/profile/NAME, else the first
// $XDG_DATA_DIRS/dconf/profile/NAME.
WholeFile FindProfile(const DesktopSettingsFiles& files, const std::vector<std::string>& dataDirs,
                      const std::string& name)
{
    std::vector<std::string> prefixes = {"/etc"};
    prefixes.insert(prefixes.end(), dataDirs.begin(), dataDirs.end());
    for (const std::string& prefix : prefixes) {
        WholeFile file = files.read(prefix + "/dconf/profile/" + name);
        if (file.status != Status::Missing)
            return file;
    }
    return {};
}

// Rule 3. Nullopt: Unknown.
std::optional<Profile> ReadProfile(const DesktopSettingsFiles& files, const std::vector<std::string>& dataDirs)
{
    const auto fromFile = [](const WholeFile& file) -> std::optional<Profile> {
        return file.status == Status::Read ? ParseProfile(file.bytes) : std::nullopt;
    };
    // The administrator's profile for this user, over anything the user sets.
    if (WholeFile file = files.read("/run/dconf/user/" + std::to_string(files.userId)); file.status != Status::Missing)
        return fromFile(file);

    if (const std::optional<std::string> name = files.environment.variable("DCONF_PROFILE")) {
        if (name->empty() || (!IsAbsolute(*name) && name->find('/') != std::string::npos))
            return std::nullopt;
        const WholeFile file = IsAbsolute(*name) ? files.read(*name) : FindProfile(files, dataDirs, *name);
        // A profile asked for by name and not found has no databases at all.
        return file.status == Status::Missing ? Profile() : fromFile(file);
    }

    std::optional<std::string> runtimeDir = files.environment.variable("XDG_RUNTIME_DIR");
    if (!runtimeDir || runtimeDir->empty())
        runtimeDir = XdgFolderAsGlib(files, XdgFolder::CacheHome, "XDG_CACHE_HOME");
    else if (!IsAbsolute(*runtimeDir))
        return std::nullopt;
    if (!runtimeDir)
        return std::nullopt;
    if (WholeFile file = files.read(*runtimeDir + "/dconf/profile"); file.status != Status::Missing)
        return fromFile(file);

    if (WholeFile file = FindProfile(files, dataDirs, "user"); file.status != Status::Missing)
        return fromFile(file);
    return Profile{{true, "user"}};
}

// What one database says of a key.
struct DatabaseHolds {
    bool locked = false;                 // its ".locks" table names the key
    std::optional<DesktopSwitch> value;  // On, Off, or Unknown for a value that is no plain boolean
};

// Rule 4: the value of `keyPath` across the profile's databases; Missing
// when none holds it. A database named on several lines is read once.
DesktopSwitch ReadDatabases(const DesktopSettingsFiles& files, const Profile& profile, const std::string& keyPath)
{
    bool anyUser = false;
    for (const Database& database : profile)
        anyUser = anyUser || database.user;
    std::optional<std::string> configDir;
    if (anyUser) {
        configDir = XdgFolderAsGlib(files, XdgFolder::ConfigHome, "XDG_CONFIG_HOME");
        if (!configDir || files.environment.variable("DCONF_USER_CONFIG_DIR"))
            return DesktopSwitch::Unknown;
        // On NFS dconf keeps the user's database through its service.
        if (profile.front().user && files.onNfs(*configDir))
            return DesktopSwitch::Unknown;
    }

    // Keyed by kind and name, which the profile holds.
    std::map<std::pair<bool, std::string_view>, DatabaseHolds> byName;
    std::vector<const DatabaseHolds*> databases;
    for (const Database& database : profile) {
        const auto [entry, added] = byName.try_emplace({database.user, database.name});
        databases.push_back(&entry->second);
        if (!added)
            continue;
        // A missing database holds nothing.
        const WholeFile file =
            files.read(database.user ? *configDir + "/dconf/" + database.name : "/etc/dconf/db/" + database.name);
        if (file.status == Status::Failed)
            return DesktopSwitch::Unknown;
        if (file.status == Status::Missing)
            continue;
        const std::optional<GvdbTable> table = GvdbTable::Open(file.bytes);
        if (!table)
            return DesktopSwitch::Unknown;
        const std::optional<GvdbTable> locks = table->Table(".locks");
        entry->second.locked = locks && locks->Value(keyPath);
        if (const std::optional<std::string_view> bytes = table->Value(keyPath)) {
            const std::optional<GvdbVariant> variant = GvdbUnwrapVariant(*bytes);
            const std::optional<bool> value = variant ? GvdbBoolean(*variant) : std::nullopt;
            entry->second.value = !value || variant->type != "b" ? DesktopSwitch::Unknown
                                  : *value                       ? DesktopSwitch::On
                                                                 : DesktopSwitch::Off;
        }
    }

    // The last database that locks the key hides every one before it; the
    // first never locks.
    std::size_t first = 0;
    for (std::size_t i = databases.size(); i-- > 1;) {
        if (databases[i]->locked) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < databases.size(); ++i) {
        if (databases[i]->value)
            return *databases[i]->value;
    }
    return DesktopSwitch::Missing;
}

}  // namespace

DesktopSettingsFiles AfxThisProcessDesktopSettingsFiles()
{
    DesktopSettingsFiles files;
    files.environment = AfxThisProcessXdgEnvironment();
    files.read = [](const std::string& path) { return AfxReadWholeFile(path, kMaxFileSize); };
    files.exists = [](const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0;
    };
    files.onNfs = [](const std::string& path) {
        struct statfs info {};
        return statfs(path.c_str(), &info) == 0 && info.f_type == NFS_SUPER_MAGIC;
    };
    files.userId = getuid();
    files.gioModuleDir = VANTOR_GIO_MODULE_DIR;
    return files;
}

DesktopSwitch AfxReadDesktopSwitchFromFiles(const DesktopSettingsFiles& files, const std::string& schemaId,
                                            const std::string& key)
{
    const auto dataDirs = FolderList(files, "XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
    if (!dataDirs)
        return DesktopSwitch::Unknown;
    const SchemaKey schemaKey = ReadSchemaKey(files, *dataDirs, schemaId, key);
    if (schemaKey.state == DesktopSwitch::Missing || schemaKey.state == DesktopSwitch::Unknown)
        return schemaKey.state;
    if (!BackendIsDconf(files))
        return DesktopSwitch::Unknown;
    const std::optional<Profile> profile = ReadProfile(files, *dataDirs);
    if (!profile)
        return DesktopSwitch::Unknown;
    const DesktopSwitch value = ReadDatabases(files, *profile, schemaKey.keyPath);
    return value == DesktopSwitch::Missing ? schemaKey.state : value;
}
