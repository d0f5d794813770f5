// Whether the program can reach a display, checked before Qt starts: Qt aborts
// with several lines when no platform plugin can start, where a user deserves
// one line and status 1.
#pragma once

#include <functional>
#include <optional>
#include <string>

// What the check goes by: Qt's -platform and -display switches, else the
// environment, as Qt would read them.
struct DisplaySettings {
    std::string platform;   // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    std::string display;    // -display, else DISPLAY
    bool waylandDisplaySet; // WAYLAND_DISPLAY is set
    bool waylandSession;    // XDG_SESSION_TYPE is "wayland"
};

// The questions the check may have to ask the system, only as far as it needs
// the answers.
struct DisplayProbes {
    std::function<bool(const std::string& display)> xServerAnswers;
    std::function<bool()> haveWaylandPlugin;
    std::function<bool()> waylandCompositorAnswers;
};

// The line to print when no platform Qt would try can start ("no display:
// ...", for the program to prefix with its name), or nullopt.
// Qt tries the -platform or QT_QPA_PLATFORM list in order (';' apart); on its
// own it tries Wayland first when WAYLAND_DISPLAY is set or the session is a
// Wayland one, then X11. X11 needs a display that answers; Wayland needs Qt's
// Wayland plugin and a compositor that answers: WAYLAND_DISPLAY alone, left
// from a session that is gone, is no display. Any other platform (offscreen,
// vnc, ...) reports for itself.
std::optional<std::string> AfxDisplayProblem(const DisplaySettings& settings, const DisplayProbes& probes);

// The check for this process: its arguments, its environment, the system.
std::optional<std::string> AfxDisplayProblem(int argc, char** argv);
