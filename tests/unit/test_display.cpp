#include "platform/application/display.h"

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

} // namespace

TEST(DisplayProblem, TellsWhenNoPlatformQtWouldTryCanStart)
{
    struct Row {
        const char* name;
        DisplaySettings settings;
        System system;
        std::string problem; // empty: none
    };
    const DisplaySettings bareX{"", ":1", false, false};
    const DisplaySettings staleWayland{"", "", true, true};
    const std::vector<Row> rows = {
        {"X display that answers", bareX, {.xAnswers = true}, ""},
        {"X display that does not answer", bareX, {}, "no display: the X display \":1\" does not answer"},
        {"nothing at all", {"", "", false, false}, {}, "no display: DISPLAY is not set"},
        // The session that ended left WAYLAND_DISPLAY behind: Qt used to abort.
        {"stale Wayland session, no Wayland plugin", staleWayland, {},
         "no display: DISPLAY is not set, and Qt has no Wayland plugin here"},
        {"stale Wayland session, no compositor", staleWayland, {.waylandPlugin = true},
         "no display: DISPLAY is not set, and no Wayland compositor answers"},
        {"WAYLAND_DISPLAY alone, no plugin", {"", "", true, false}, {},
         "no display: DISPLAY is not set, and Qt has no Wayland plugin here"},
        {"Wayland session that works", staleWayland, {.waylandPlugin = true, .compositor = true}, ""},
        {"Wayland gone, X still there", {"", ":1", true, true}, {.xAnswers = true}, ""},
        {"Wayland named, no plugin", {"wayland", ":1", false, false}, {.xAnswers = true},
         "no display: Qt has no Wayland plugin here"},
        {"Wayland then X named, X answers", {"wayland;xcb", ":1", false, false}, {.xAnswers = true}, ""},
        {"X named with options", {"xcb:nograb", ":1", false, false}, {.xAnswers = true}, ""},
        {"X named, upper case", {"XCB", "", false, false}, {}, "no display: DISPLAY is not set"},
        {"offscreen needs no display", {"offscreen", "", true, true}, {}, ""},
        {"empty platform list", {";", "", false, false}, {}, "no display: no platform named in \";\""},
    };
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> problem = AfxDisplayProblem(row.settings, row.system.Probes());
        EXPECT_EQ(problem.value_or(""), row.problem);
    }
}

// Asking costs: an X connection, a socket, a look through plugin folders.
TEST(DisplayProblem, AsksOnlyWhatItNeeds)
{
    System working{.waylandPlugin = true, .compositor = true};
    EXPECT_EQ(AfxDisplayProblem({"", ":1", true, true}, working.Probes()), std::nullopt);
    EXPECT_EQ(working.asked, (std::vector<std::string>{"plugin", "compositor"}));

    System noPlugin;
    AfxDisplayProblem({"", ":1", true, false}, noPlugin.Probes());
    EXPECT_EQ(noPlugin.asked, (std::vector<std::string>{"plugin", "x :1"}));
}
