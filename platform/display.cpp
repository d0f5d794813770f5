/*
 * Checks, before Qt starts, whether an X display can be reached. Qt's own switches are read first
 * and the environment second, and when X is the platform Qt would use, a real connection is tried.
 */
#include "platform/display.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::string_view SwitchValue(int argc, char** argv, std::string_view name)
{
    // Stops one short of the end, so a switch given last with no value after it yields empty.
    // Arguments after "--" are never looked at.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--")
            break;
        if (name == argv[i])
            return argv[i + 1];
    }
    return {};
}

std::string_view Env(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts the same as an unset one.
    return value ? value : "";
}

}  // namespace

std::optional<std::string> AfxDisplayProblem(int argc, char** argv)
{
    std::string_view platform = SwitchValue(argc, argv, "-platform");
    if (platform.empty())
        platform = Env("QT_QPA_PLATFORM");
    // Other platforms (offscreen, wayland, vnc...) report for themselves.
    if (!platform.empty() && !platform.starts_with("xcb"))
        return std::nullopt;
    // With no platform named, a Wayland session that has a Wayland display is left to Qt.
    if (platform.empty() && Env("XDG_SESSION_TYPE") == "wayland" && !Env("WAYLAND_DISPLAY").empty())
        return std::nullopt;

    std::string_view display = SwitchValue(argc, argv, "-display");
    if (display.empty())
        display = Env("DISPLAY");
    if (display.empty())
        return std::string("vantor: no display: DISPLAY is not set");
    const std::string name(display);
    Display* connection = XOpenDisplay(name.c_str());
    if (!connection)
        return "vantor: cannot open display \"" + name + "\"";
    // The connection only proves that the server answers, so it is closed at once.
    XCloseDisplay(connection);
    return std::nullopt;
}
