// The desktop's privacy switch read straight from the settings files, held
// against GIO's own answer on the same files: schemas compiled by
// glib-compile-schemas, databases by `dconf compile`, GIO with dconf's backend
// pointed at them. GIO runs in fresh processes only: it must not load here.
#include "platform/storage/desktopsettings.h"
#include "platform/storage/desktopsettingsfiles.h"
#include "platform/storage/shellrecent.h"
#include "tests/support/filebytes.h"
#include "tests/support/freshprocess.h"
#include "tests/support/scratchenvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kSchemaId = "org.gnome.desktop.privacy";
constexpr const char* kKey = "remember-recent-files";

// The probe this test program answers when started again with kProbeVariable:
// "gio" reads the switch through GIO, "program" as the program's start does
// (prefetched, then asked for).
constexpr const char* kProbeVariable = "VANTOR_TEST_DESKTOP_SWITCH_PROBE";
constexpr int kGioNoSwitch = 10;
constexpr int kGioOff = 11;
constexpr int kGioOn = 12;
constexpr int kProgramAllowed = 1;  // bits over kProgramBase
constexpr int kProgramForked = 2;
constexpr int kProgramBase = 20;

// Whether this process has a child, running or ended and not yet reaped.
bool HasChild()
{
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

[[maybe_unused]] const bool kProbeAnswered = [] {
    const char* mode = std::getenv(kProbeVariable);
    if (!mode)
        return false;
    if (std::string(mode) == "gio") {
        const std::optional<bool> value = AfxReadDesktopSwitch(kSchemaId, kKey);
        _exit(!value ? kGioNoSwitch : *value ? kGioOn : kGioOff);
    }
    AfxPrefetchRecentDocumentsAllowed();
    const bool forked = HasChild();
    const bool allowed = AfxRecentDocumentsAllowed();
    _exit(kProgramBase + (allowed ? kProgramAllowed : 0) + (forked ? kProgramForked : 0));
}();

::testing::AssertionResult RunCommand(const std::string& command)
{
    if (std::system(command.c_str()) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << command;
}

// Compiles the keyfiles `settings` (and `locks`, one key a line) into the dconf
// database `db`.
::testing::AssertionResult CompileDatabase(const std::string& db, const std::string& settings,
                                           const std::string& locks = {})
{
    const std::string keyfiles = db + ".d";
    WriteBytes(keyfiles + "/settings", settings);
    if (!locks.empty())
        WriteBytes(keyfiles + "/locks/locks", locks);
    return RunCommand("dconf compile '" + db + "' '" + keyfiles + "'");
}

constexpr const char* kBooleanSchema = R"(<schemalist>
  <schema id="org.gnome.desktop.privacy" path="/org/gnome/desktop/privacy/">
    <key name="remember-recent-files" type="b"><default>true</default></key>
    <key name="remember-app-usage" type="b"><default>true</default></key>
  </schema>
</schemalist>
)";
constexpr const char* kSchemaWithoutTheKey = R"(<schemalist>
  <schema id="org.gnome.desktop.privacy" path="/org/gnome/desktop/privacy/">
    <key name="remember-app-usage" type="b"><default>true</default></key>
  </schema>
</schemalist>
)";
constexpr const char* kStringSchema = R"(<schemalist>
  <schema id="org.gnome.desktop.privacy" path="/org/gnome/desktop/privacy/">
    <key name="remember-recent-files" type="s"><default>'yes'</default></key>
  </schema>
</schemalist>
)";
// A distribution's default, set in an override file beside the schema.
constexpr const char* kVendorOff = "[org.gnome.desktop.privacy]\nremember-recent-files=false\n";

constexpr const char* kOff = "[org/gnome/desktop/privacy]\nremember-recent-files=false\n";
constexpr const char* kOn = "[org/gnome/desktop/privacy]\nremember-recent-files=true\n";
constexpr const char* kAString = "[org/gnome/desktop/privacy]\nremember-recent-files='no'\n";
constexpr const char* kLock = "/org/gnome/desktop/privacy/remember-recent-files\n";

struct Row {
    const char* name;
    const char* schema;            // nullptr: no schema installed
    const char* vendor;            // an override file; nullptr: none
    const char* user;              // the user's database as keyfile text; nullptr: none
    const std::string* userBytes;  // else the user's database as raw bytes; nullptr: none
    const char* system;            // the system database; nullptr: none
    const char* systemLocks;       // its locks
    bool profileFound;             // else DCONF_PROFILE names a file that is not there
    DesktopSwitch direct;
    std::optional<bool> gio;
};

class DesktopSwitchFromFilesTest : public ::testing::Test {
protected:
    // Builds the row's files under `caseRoot` and returns the environment
    // that points both GIO and the direct read at them.
    std::map<std::string, std::string> MakeCase(const Row& row, const std::string& caseRoot)
    {
        const std::string schemas = caseRoot + "/schemas";
        if (row.schema) {
            WriteBytes(schemas + "/org.gnome.desktop.privacy.gschema.xml", row.schema);
            if (row.vendor)
                WriteBytes(schemas + "/10_vendor.gschema.override", row.vendor);
            EXPECT_TRUE(RunCommand("glib-compile-schemas '" + schemas + "'"));
        }
        const std::string config = caseRoot + "/config";
        if (row.user) {
            EXPECT_TRUE(CompileDatabase(config + "/dconf/user", row.user));
        }
        if (row.userBytes)
            WriteBytes(config + "/dconf/user", *row.userBytes);
        if (row.system) {
            EXPECT_TRUE(CompileDatabase(caseRoot + "/site", row.system, row.systemLocks ? row.systemLocks : ""));
        }
        // System databases are named relative to /etc/dconf/db.
        const std::string profile = caseRoot + "/profile";
        if (row.profileFound)
            WriteBytes(profile,
                       std::string("user-db:user\n") + (row.system ? "system-db:../../.." + caseRoot + "/site\n" : ""));
        std::filesystem::create_directories(caseRoot + "/empty");
        std::filesystem::create_directories(caseRoot + "/runtime");
        return {
            {"GSETTINGS_SCHEMA_DIR", row.schema ? schemas : ""},
            {"XDG_DATA_HOME", caseRoot + "/empty"},
            {"XDG_DATA_DIRS", caseRoot + "/empty"},
            {"XDG_CONFIG_HOME", config},
            {"XDG_RUNTIME_DIR", caseRoot + "/runtime"},
            {"DCONF_PROFILE", profile},
            {"GSETTINGS_BACKEND", ""},
            {"GIO_MODULE_DIR", ""},
            {"GIO_EXTRA_MODULES", ""},
            {"DCONF_USER_CONFIG_DIR", ""},
        };
    }

    ScratchEnvironment scratch;
};

std::optional<bool> GioInFreshProcess(std::map<std::string, std::string> environment)
{
    environment[kProbeVariable] = "gio";
    const int code = RunThisProgramWith(environment);
    EXPECT_TRUE(code == kGioNoSwitch || code == kGioOff || code == kGioOn) << "the GIO probe ended with " << code;
    if (code == kGioNoSwitch)
        return std::nullopt;
    return code == kGioOn;
}

// The process's environment with `changes` made (an empty value unsets), as
// RunThisProgramWith gives it to the fresh process.
std::function<std::optional<std::string>(const std::string&)>
VariablesOf(const std::map<std::string, std::string>& changes)
{
    return [changes](const std::string& name) -> std::optional<std::string> {
        if (const auto found = changes.find(name); found != changes.end())
            return found->second.empty() ? std::nullopt : std::optional<std::string>(found->second);
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

const char* Name(DesktopSwitch value)
{
    switch (value) {
    case DesktopSwitch::On:
        return "On";
    case DesktopSwitch::Off:
        return "Off";
    case DesktopSwitch::Missing:
        return "Missing";
    case DesktopSwitch::Unknown:
        return "Unknown";
    }
    return "?";
}

}  // namespace

TEST_F(DesktopSwitchFromFilesTest, AgreesWithGioTable)
{
    DesktopSettingsFiles files = AfxThisProcessDesktopSettingsFiles();
    ASSERT_TRUE(files.exists(files.gioModuleDir + "/libdconfsettings.so"))
        << "dconf's GSettings backend (dconf-gsettings-backend) is needed for this test";
    ASSERT_TRUE(RunCommand("command -v dconf >/dev/null && command -v glib-compile-schemas >/dev/null"))
        << "dconf (dconf-cli) and glib-compile-schemas (libglib2.0-bin) are needed for this test";
    const std::string garbage = "not a database, but long enough for a header";
    std::filesystem::create_directories(scratch.Root() + "/cut");
    ASSERT_TRUE(CompileDatabase(scratch.Root() + "/cut/user", kOn));
    const std::string cutShort = ReadBytes(scratch.Root() + "/cut/user").substr(0, 40);

    using D = DesktopSwitch;
    const std::vector<Row> rows = {
        {"no value anywhere: the schema's default", kBooleanSchema, nullptr, nullptr, nullptr, nullptr, nullptr, true,
         D::On, true},
        {"the vendor's default off", kBooleanSchema, kVendorOff, nullptr, nullptr, nullptr, nullptr, true, D::Off,
         false},
        {"the user's database off", kBooleanSchema, nullptr, kOff, nullptr, nullptr, nullptr, true, D::Off, false},
        {"the user's on over the system's off", kBooleanSchema, nullptr, kOn, nullptr, kOff, nullptr, true, D::On,
         true},
        {"the system's off locked over the user's on", kBooleanSchema, nullptr, kOn, nullptr, kOff, kLock, true, D::Off,
         false},
        {"the system's lock over the vendor's default", kBooleanSchema, kVendorOff, kOff, nullptr, kOn, kLock, true,
         D::On, true},
        {"a named profile that is not there: no databases", kBooleanSchema, kVendorOff, kOn, nullptr, kOn, nullptr,
         false, D::Off, false},
        {"no schema installed", nullptr, nullptr, kOff, nullptr, nullptr, nullptr, true, D::Missing, std::nullopt},
        {"no such key in the schema", kSchemaWithoutTheKey, nullptr, kOff, nullptr, nullptr, nullptr, true, D::Missing,
         std::nullopt},
        {"a key that is no boolean", kStringSchema, nullptr, nullptr, nullptr, nullptr, nullptr, true, D::Missing,
         std::nullopt},
        // The files alone do not tell; GIO is asked and gives the answer.
        {"a user database that is no database", kBooleanSchema, nullptr, nullptr, &garbage, kOff, nullptr, true,
         D::Unknown, false},
        {"a user database cut short", kBooleanSchema, nullptr, nullptr, &cutShort, kOff, nullptr, true, D::Unknown,
         false},
        {"a user value that is no boolean", kBooleanSchema, kVendorOff, kAString, nullptr, kOn, nullptr, true,
         D::Unknown, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::map<std::string, std::string> environment =
            MakeCase(row, scratch.Root() + "/case" + std::to_string(index++));
        files.environment.variable = VariablesOf(environment);

        const DesktopSwitch direct = AfxReadDesktopSwitchFromFiles(files, kSchemaId, kKey);
        const std::optional<bool> gio = GioInFreshProcess(environment);
        EXPECT_STREQ(Name(direct), Name(row.direct));
        EXPECT_EQ(gio, row.gio) << "GIO's own answer";
        if (direct != DesktopSwitch::Unknown) {
            const std::optional<bool> asGio =
                direct == DesktopSwitch::Missing ? std::nullopt : std::optional<bool>(direct == DesktopSwitch::On);
            EXPECT_EQ(asGio, gio) << "the direct read and GIO disagree";
        }

        // The program's start: the answer GIO gives (a missing switch
        // allows), and a reader process only when the files do not tell.
        std::map<std::string, std::string> program = environment;
        program[kProbeVariable] = "program";
        const int expected = kProgramBase + (gio.value_or(true) ? kProgramAllowed : 0) +
                             (row.direct == DesktopSwitch::Unknown ? kProgramForked : 0);
        EXPECT_EQ(RunThisProgramWith(program), expected);
    }
}

// Only GSettings' dconf backend is read from files; GIO's own module folder
// decides whether that is the backend GIO takes. The folder here is a scratch
// one, so these cases hold no GIO answer to compare with.
TEST_F(DesktopSwitchFromFilesTest, ReadsOnlyWhenGioWouldTakeDconfTable)
{
    const Row schemaOnly = {"", kBooleanSchema, kVendorOff, nullptr, nullptr, nullptr, nullptr, true, {}, {}};
    const std::map<std::string, std::string> environment = MakeCase(schemaOnly, scratch.Root() + "/case");
    const std::string dconfAlone = "libdconfsettings.so: gsettings-backend\n";
    struct BackendRow {
        const char* name;
        const char* cache;  // giomodule.cache; nullptr: none
        bool moduleInstalled;
        std::map<std::string, std::string> variables;
        DesktopSwitch expected;
    };
    using D = DesktopSwitch;
    const std::vector<BackendRow> rows = {
        {"dconf's module alone", dconfAlone.c_str(), true, {}, D::Off},
        {"dconf asked for by name", dconfAlone.c_str(), true, {{"GSETTINGS_BACKEND", "dconf"}}, D::Off},
        {"modules for other things beside it",
         "libgvfsdbus.so: gio-vfs,gio-volume-monitor\nlibdconfsettings.so: gsettings-backend\n",
         true,
         {},
         D::Off},
        {"the keyfile backend asked for", dconfAlone.c_str(), true, {{"GSETTINGS_BACKEND", "keyfile"}}, D::Unknown},
        {"another settings backend listed",
         "libdconfsettings.so: gsettings-backend\nlibother.so: gio-vfs, gsettings-backend\n",
         true,
         {},
         D::Unknown},
        {"dconf's module listed but not there", dconfAlone.c_str(), false, {}, D::Unknown},
        {"no module cache", nullptr, true, {}, D::Unknown},
        {"modules from elsewhere", dconfAlone.c_str(), true, {{"GIO_MODULE_DIR", "/srv/gio"}}, D::Unknown},
        {"extra modules", dconfAlone.c_str(), true, {{"GIO_EXTRA_MODULES", "/srv/gio"}}, D::Unknown},
    };
    int index = 0;
    for (const BackendRow& row : rows) {
        SCOPED_TRACE(row.name);
        DesktopSettingsFiles files = AfxThisProcessDesktopSettingsFiles();
        files.gioModuleDir = scratch.Root() + "/modules" + std::to_string(index++);
        std::filesystem::create_directories(files.gioModuleDir);
        if (row.cache)
            WriteBytes(files.gioModuleDir + "/giomodule.cache", row.cache);
        if (row.moduleInstalled)
            WriteBytes(files.gioModuleDir + "/libdconfsettings.so", "");
        std::map<std::string, std::string> variables = environment;
        for (const auto& [name, value] : row.variables)
            variables[name] = value;
        files.environment.variable = VariablesOf(variables);
        EXPECT_STREQ(Name(AfxReadDesktopSwitchFromFiles(files, kSchemaId, kKey)), Name(row.expected));
    }
}

// The lines of a dconf profile: only user and system databases are read
// from files; any other line leaves the answer to GIO.
TEST_F(DesktopSwitchFromFilesTest, ReadsProfileLinesTable)
{
    const Row userOff = {"", kBooleanSchema, nullptr, kOff, nullptr, nullptr, nullptr, true, {}, {}};
    const std::map<std::string, std::string> environment = MakeCase(userOff, scratch.Root() + "/case");
    struct ProfileRow {
        const char* name;
        std::string profile;
        DesktopSwitch expected;
    };
    using D = DesktopSwitch;
    const std::vector<ProfileRow> rows = {
        {"the user's database", "user-db:user\n", D::Off},
        {"blanks and comments", "\n  user-db:user   # the user's own\n# nothing else\n\t\n", D::Off},
        {"no line ending", "user-db:user", D::Off},
        {"no databases", "# none\n", D::On},
        {"a database that is not there", "user-db:nobody\n", D::On},
        {"a service database", "service-db:keyfile/user\n", D::Unknown},
        {"a file database", "file-db:/srv/dconf/db\n", D::Unknown},
        {"no name", "user-db:\n", D::Unknown},
        {"an absolute name", "user-db:/srv/user\n", D::Unknown},
        {"a line of no kind dconf knows", "user\n", D::Unknown},
        {"a zero byte", std::string("user-db:user\n\0", 14), D::Unknown},
    };
    DesktopSettingsFiles files = AfxThisProcessDesktopSettingsFiles();
    files.environment.variable = VariablesOf(environment);
    for (const ProfileRow& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(environment.at("DCONF_PROFILE"), row.profile);
        EXPECT_STREQ(Name(AfxReadDesktopSwitchFromFiles(files, kSchemaId, kKey)), Name(row.expected));
    }
}

// A profile that named one database a million times used to read and check
// that database a million times (4.4 s); each database is now read once.
TEST_F(DesktopSwitchFromFilesTest, ADatabaseNamedOnManyLinesIsReadOnce)
{
    const Row userOff = {"", kBooleanSchema, nullptr, kOff, nullptr, nullptr, nullptr, true, {}, {}};
    const std::map<std::string, std::string> environment = MakeCase(userOff, scratch.Root() + "/case");
    std::string profile;
    for (int i = 0; i < 1000000; ++i)
        profile += "user-db:user\n";
    WriteBytes(environment.at("DCONF_PROFILE"), profile);

    DesktopSettingsFiles files = AfxThisProcessDesktopSettingsFiles();
    files.environment.variable = VariablesOf(environment);
    std::map<std::string, int> reads;
    files.read = [&reads, read = files.read](const std::string& path) {
        ++reads[path];
        return read(path);
    };
    EXPECT_STREQ(Name(AfxReadDesktopSwitchFromFiles(files, kSchemaId, kKey)), Name(DesktopSwitch::Off));
    EXPECT_EQ(reads[environment.at("XDG_CONFIG_HOME") + "/dconf/user"], 1);
}
