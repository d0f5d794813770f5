// Which display the program starts on, chosen before Qt starts, and whether it
// can reach one at all: Qt aborts with several lines when no platform plugin
// can start, where a user deserves one line and status 1.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the check goes by: Qt's -platform and -display switches, else the
// environment, as Qt would read them.
struct DisplaySettings {
    std::string platform;    // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    std::string display;     // -display, else DISPLAY
    bool waylandDisplaySet;  // WAYLAND_DISPLAY is set
    bool waylandSession;     // XDG_SESSION_TYPE is "wayland"
};

// The questions the check may have to ask the system, only as far as it needs
// the answers.
struct DisplayProbes {
    std::function<bool(const std::string& display)> xServerAnswers;
    std::function<bool()> haveWaylandPlugin;
    std::function<bool()> waylandCompositorAnswers;
};

// The platforms to ask Qt for, or the line to print when none can start.
struct DisplayChoice {
    std::string platform;                // the program's choice or the user's list; empty when none can start
    std::optional<std::string> problem;  // "no display: ...", for the program to prefix with its name
};

// A user's -platform or QT_QPA_PLATFORM list stands: Qt tries it in order, and
// the check only tells when nothing in it can start. Otherwise the choice is
// the program's, not Qt's (which goes for Wayland as soon as a Wayland session
// shows): X11 (XWayland in a Wayland session) whenever an X display answers,
// so that dialogs go where the program places them and the lock keys can be
// read; native Wayland only without one, when WAYLAND_DISPLAY is set or the
// session is a Wayland one, Qt's Wayland plugin is installed and a compositor
// answers. WAYLAND_DISPLAY alone, left from a session that is gone, is no
// display. Any platform other than X11 and Wayland (offscreen, vnc, ...)
// reports for itself.
DisplayChoice AfxChooseDisplay(const DisplaySettings& settings, const DisplayProbes& probes);

// The choice for this process: its arguments, its environment, the system.
DisplayChoice AfxChooseDisplay(int argc, char** argv);

// A server may answer the check and still refuse Qt's own connection a moment
// later (at its client limit, while it shuts down), and Qt aborts when no
// platform in its list starts. So when every platform chosen needs a display,
// Qt's list ends with its "minimal" platform, which needs none and always
// starts: Qt started on that one means there was no display after all.
//
// The value of Qt's -platform switch for `choice`.
std::string AfxPlatformSwitch(const DisplayChoice& choice);
// The arguments for Qt: `args` (argv[0] first) with Qt's -platform switch in
// second place, `platformSwitch` and `platforms` (AfxPlatformSwitch), standing
// for any -platform (or --platform) of the user's, which goes with its value.
std::vector<char*> AfxWithPlatformSwitch(std::span<char* const> args, char* platformSwitch, char* platforms);
// Whether Qt, given AfxPlatformSwitch(choice), started on `started` (its
// platform name) for want of a display.
bool AfxStartedWithoutDisplay(const DisplayChoice& choice, std::string_view started);
