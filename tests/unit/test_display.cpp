#include "platform/entry/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the system would answer, and which questions were asked.
struct System {
    bool xAnswers = false;
    bool waylandPlugin = false;
    bool compositor = false;
    std::vector<std::string> asked = {};

    DisplayProbes Probes()
    {
        return {
            [this](const std::string& display) {
                asked.push_back("x " + display);
                return xAnswers;
            },
            [this] {
                asked.push_back("plugin");
                return waylandPlugin;
            },
            [this] {
                asked.push_back("compositor");
                return compositor;
            },
        };
    }
};

}  // namespace

TEST(DisplayChoice, ChoosesThePlatformOrTellsWhyNoneCanStart)
{
    struct Row {
        const char* name;
        DisplaySettings settings;
        System system;
        std::string platform;  // asked of Qt; empty: nothing can start
        std::string problem;   // empty: none
    };
    const DisplaySettings bareX{"", ":1", false, false};
    const DisplaySettings staleWayland{"", "", true, true};
    const DisplaySettings xInWayland{"", ":1", true, true};
    const System everything{.xAnswers = true, .waylandPlugin = true, .compositor = true};
    const std::vector<Row> rows = {
        {"X display that answers", bareX, {.xAnswers = true}, "xcb", ""},
        {"X display that does not answer", bareX, {}, "", "no display: the X display \":1\" does not answer"},
        {"nothing at all", {"", "", false, false}, {}, "", "no display: DISPLAY is not set"},
        // Qt would go native as soon as its plugin is installed, where the
        // compositor places dialogs and the lock keys cannot be read.
        {"Wayland session with XWayland", xInWayland, everything, "xcb", ""},
        {"Wayland session, XWayland gone", xInWayland, {.waylandPlugin = true, .compositor = true}, "wayland", ""},
        {"Wayland session without XWayland", staleWayland, everything, "wayland", ""},
        {"WAYLAND_DISPLAY alone, no session type", {"", "", true, false}, everything, "wayland", ""},
        {"Wayland session type alone", {"", "", false, true}, everything, "wayland", ""},
        {"a compositor but no sign of it", {"", "", false, false}, everything, "", "no display: DISPLAY is not set"},
        // The session that ended left WAYLAND_DISPLAY behind: Qt used to abort.
        {"stale Wayland session, no Wayland plugin",
         staleWayland,
         {},
         "",
         "no display: DISPLAY is not set, and Qt has no Wayland plugin here"},
        {"stale Wayland session, no compositor",
         staleWayland,
         {.waylandPlugin = true},
         "",
         "no display: DISPLAY is not set, and no Wayland compositor answers"},
        {"WAYLAND_DISPLAY alone, no plugin",
         {"", "", true, false},
         {.compositor = true},
         "",
         "no display: DISPLAY is not set, and Qt has no Wayland plugin here"},
        {"neither X nor Wayland answers",
         xInWayland,
         {.waylandPlugin = true},
         "",
         "no display: the X display \":1\" does not answer, and no Wayland compositor answers"},
        // The user's list stands, checked in its order.
        {"Wayland named, no plugin",
         {"wayland", ":1", false, false},
         {.xAnswers = true},
         "",
         "no display: Qt has no Wayland plugin here"},
        {"Wayland named in an X session", {"wayland", ":1", true, false}, everything, "wayland", ""},
        {"X named in a Wayland session", {"xcb", "", true, true}, everything, "", "no display: DISPLAY is not set"},
        {"Wayland then X named, X answers", {"wayland;xcb", ":1", false, false}, {.xAnswers = true}, "wayland;xcb", ""},
        {"X named with options", {"xcb:nograb", ":1", false, false}, {.xAnswers = true}, "xcb:nograb", ""},
        {"X named, upper case", {"XCB", "", false, false}, {}, "", "no display: DISPLAY is not set"},
        {"offscreen needs no display", {"offscreen", "", true, true}, {}, "offscreen", ""},
        {"empty platform list", {";", "", false, false}, {}, "", "no display: no platform named in \";\""},
    };
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        const DisplayChoice choice = AfxChooseDisplay(row.settings, row.system.Probes());
        EXPECT_EQ(choice.platform, row.platform);
        EXPECT_EQ(choice.problem.value_or(""), row.problem);
    }
}

// Asking costs: an X connection, a socket, a look through plugin folders.
TEST(DisplayChoice, AsksOnlyWhatItNeeds)
{
    System xWorks{.xAnswers = true, .waylandPlugin = true, .compositor = true};
    AfxChooseDisplay({"", ":1", true, true}, xWorks.Probes());
    EXPECT_EQ(xWorks.asked, (std::vector<std::string>{"x :1"}));

    System noPlugin;
    AfxChooseDisplay({"", ":1", true, false}, noPlugin.Probes());
    EXPECT_EQ(noPlugin.asked, (std::vector<std::string>{"x :1", "plugin"}));

    System waylandNamed{.waylandPlugin = true, .compositor = true};
    AfxChooseDisplay({"wayland;xcb", ":1", false, false}, waylandNamed.Probes());
    EXPECT_EQ(waylandNamed.asked, (std::vector<std::string>{"plugin", "compositor"}));
}

// A display that answers the check may still refuse Qt's own connection: Qt
// then falls back on "minimal" instead of aborting, and only that start means
// "no display". A list of the user's that names other platforms is left as
// it is, so a start on "minimal" there is the user's choice.
TEST(DisplayChoice, EndsQtsListWithThePlatformThatNeedsNoDisplay)
{
    struct Row {
        const char* name;
        std::string platform;
        std::string platformSwitch;
        bool minimalMeansNoDisplay;
    };
    const std::vector<Row> rows = {
        {"X chosen", "xcb", "xcb;minimal", true},
        {"Wayland chosen", "wayland", "wayland;minimal", true},
        {"the user's X and Wayland, with options", "wayland-egl;XCB:nograb", "wayland-egl;XCB:nograb;minimal", true},
        {"the user's offscreen", "offscreen", "offscreen", false},
        {"the user's own fallback", "xcb;minimal", "xcb;minimal", false},
        {"the user's minimal alone", "minimal", "minimal", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DisplayChoice choice{row.platform, std::nullopt};
        EXPECT_EQ(AfxPlatformSwitch(choice), row.platformSwitch);
        EXPECT_EQ(AfxStartedWithoutDisplay(choice, "minimal"), row.minimalMeansNoDisplay);
        EXPECT_FALSE(AfxStartedWithoutDisplay(choice, "xcb"));
        EXPECT_FALSE(AfxStartedWithoutDisplay(choice, "wayland"));
    }
}

// The switch comes second, so that no switch of the user's left without its
// value at the end takes it for one; the user's own -platform goes, its list
// repeated in the program's.
TEST(DisplayChoice, PutsThePlatformSwitchSecondInPlaceOfTheUsers)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> toolkit;
    };
    const std::vector<Row> rows = {
        {"none of the user's", {"vantor", "-reverse"}, {"vantor", "-platform", "xcb;minimal", "-reverse"}},
        {"the user's, between others",
         {"vantor", "-reverse", "-platform", "xcb", "-style", "fusion"},
         {"vantor", "-platform", "xcb;minimal", "-reverse", "-style", "fusion"}},
        {"the user's, twice and with two dashes",
         {"vantor", "--platform", "wayland", "-platform", "xcb"},
         {"vantor", "-platform", "xcb;minimal"}},
        {"a switch left without its value", {"vantor", "-display"}, {"vantor", "-platform", "xcb;minimal", "-display"}},
        {"a -platform left without its value", {"vantor", "-platform"}, {"vantor", "-platform", "xcb;minimal"}},
        {"no program name", {}, {"-platform", "xcb;minimal"}},
    };
    std::string platformSwitch = "-platform";
    std::string platforms = "xcb;minimal";
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<char*> args;
        for (std::string& arg : row.args)
            args.push_back(arg.data());
        std::vector<std::string> toolkit;
        for (const char* arg : AfxWithPlatformSwitch(args, platformSwitch.data(), platforms.data()))
            toolkit.emplace_back(arg);
        EXPECT_EQ(toolkit, row.toolkit);
    }
}
