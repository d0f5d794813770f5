/*
 * Tests how the home, config, data and cache folders are chosen. Each row builds an XdgEnvironment
 * from a map of variables and a password-database home, then checks AfxHomeFolder and the three
 * AfxXdgFolder results against it. As the rows show, an absolute, non-empty HOME wins; otherwise
 * an absolute password home is used; otherwise there is no home. An absolute XDG variable is used
 * as it is, and anything else falls back to home plus the usual suffix, or to nothing when there
 * is no home.
 */
#include "platform/storage/xdgfolders.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The map and password home are captured by value, so the environment stays valid after the row it
// was built from is gone.
XdgEnvironment EnvironmentOf(std::map<std::string, std::string> variables, std::string passwordHome)
{
    return {
        [variables](const std::string& name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            // An absent name gives nullopt, while a name set to "" gives an empty string; the
            // "empty HOME" and "no HOME" rows test both cases.
            return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        },
        [passwordHome] { return passwordHome; },
    };
}

}  // namespace

// The settings store once took $HOME alone and the desktop's list fell back to
// the password database: a user without $HOME had a recent list and no
// settings. One rule now serves both.
TEST(XdgFoldersTest, FoldersFollowTheXdgRulesAndOneHomeRuleTable)
{
    struct Row {
        const char* name;
        std::map<std::string, std::string> variables;
        std::string passwordHome;
        // The expected results; empty means the function returns an empty string.
        std::string home, config, data, cache;  // empty: none
    };
    const std::vector<Row> rows = {
        {"HOME alone",
         {{"HOME", "/home/ann"}},
         "/srv/ann",
         "/home/ann",
         "/home/ann/.config",
         "/home/ann/.local/share",
         "/home/ann/.cache"},
        {"absolute XDG variables",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/k"}},
         "",
         "/home/ann",
         "/c",
         "/d",
         "/k"},
        {"trailing slashes dropped",
         {{"HOME", "/home/ann//"}, {"XDG_CONFIG_HOME", "/c/"}},
         "",
         "/home/ann",
         "/c",
         "/home/ann/.local/share",
         "/home/ann/.cache"},
        {"relative and empty XDG variables ignored",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", ""}},
         "",
         "/home/ann",
         "/home/ann/.config",
         "/home/ann/.local/share",
         "/home/ann/.cache"},
        {"home at the root", {{"HOME", "/"}}, "", "/", "/.config", "/.local/share", "/.cache"},
        {"no HOME: the password database",
         {},
         "/srv/ann",
         "/srv/ann",
         "/srv/ann/.config",
         "/srv/ann/.local/share",
         "/srv/ann/.cache"},
        {"empty HOME: the password database",
         {{"HOME", ""}},
         "/srv/ann",
         "/srv/ann",
         "/srv/ann/.config",
         "/srv/ann/.local/share",
         "/srv/ann/.cache"},
        {"relative HOME: the password database",
         {{"HOME", "home"}},
         "/srv/ann",
         "/srv/ann",
         "/srv/ann/.config",
         "/srv/ann/.local/share",
         "/srv/ann/.cache"},
        {"no home anywhere", {{"HOME", "home"}}, "relative", "", "", "", ""},
        {"no home, but a folder named", {{"XDG_DATA_HOME", "/d"}}, "", "", "", "/d", ""},
    };
    // For example, HOME "/home/ann//" gives "/home/ann", and HOME "/" gives "/.config", not
    // "//.config".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const XdgEnvironment environment = EnvironmentOf(row.variables, row.passwordHome);
        EXPECT_EQ(AfxHomeFolder(environment), row.home);
        EXPECT_EQ(AfxXdgFolder(XdgFolder::ConfigHome, environment), row.config);
        EXPECT_EQ(AfxXdgFolder(XdgFolder::DataHome, environment), row.data);
        // In the last row, an absolute XDG_DATA_HOME gives a data folder even though there is no
        // home, while config and cache come out empty.
        EXPECT_EQ(AfxXdgFolder(XdgFolder::CacheHome, environment), row.cache);
    }
}
