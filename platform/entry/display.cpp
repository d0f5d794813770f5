/*
 * Decides before Qt starts which platform plugin to request. It reads Qt's switches and the
 * environment into DisplaySettings and wraps real system checks in DisplayProbes: an X connection,
 * a scan of plugin folders and a connect to the compositor socket. The rules live in the
 * settings-and-probes overload, which calls each probe only when a branch needs its answer.
 * AfxPlatformSwitch appends the minimal fallback, AfxWithPlatformSwitch rewrites argv around it,
 * and AfxStartedWithoutDisplay reads the started platform back against the same choice.
 */
#include "platform/entry/display.h"

#include <QtCore/qlibraryinfo.h>
#include <X11/Xlib.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// The value of Qt's switch `name` ("-platform"; Qt takes "--platform" too),
// before the first "--"; empty when not given.
std::string SwitchValue(int argc, char** argv, std::string_view name)
{
    // Stopping at i + 1 < argc ignores a switch given last without a value; nothing after "--" is
    // read.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == name)
            return argv[i + 1];
    }
    return {};
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    // Unset and empty both give "", so callers that must tell them apart call getenv themselves.
    return value ? value : "";
}

// The platforms a user's -platform or QT_QPA_PLATFORM list names, in order,
// without their options.
std::vector<std::string> NamedPlatforms(const std::string& list)
{
    std::vector<std::string> names;
    std::string_view rest = list;
    // Example: "Wayland:opt;xcb;;" gives "wayland" then "xcb"; options after ':' are cut, names
    // are lowercased and empty entries are skipped.
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        std::string_view entry = rest.substr(0, semicolon);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        std::string name(entry.substr(0, entry.find(':')));
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

// Qt's platform plugins live in "platforms" below each plugin folder; Qt's
// Wayland plugins are the ones named libqwayland-*.so.
bool HaveWaylandPlugin(const std::string& pluginPathSwitch)
{
    std::vector<std::string> folders;
    // Explicit plugin folders are searched as given, while each entry of the plugin path lists
    // gets "/platforms" appended.
    for (const std::string& folder : {pluginPathSwitch, Env("QT_QPA_PLATFORM_PLUGIN_PATH")}) {
        if (!folder.empty())
            folders.push_back(folder);
    }
    const std::string pluginPathList =
        Env("QT_PLUGIN_PATH") + ':' + QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    std::string_view rest = pluginPathList;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!folder.empty())
            folders.push_back(std::string(folder) + "/platforms");
    }
    for (const std::string& folder : folders) {
        std::error_code error;
        // The error_code overload makes a missing or unreadable folder yield no entries instead of
        // throwing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("libqwayland") && name.ends_with(".so"))
                return true;
        }
    }
    return false;
}

// A compositor listens on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY (the name alone
// when it is absolute, "wayland-0" when it is empty), or has handed over a
// connection in WAYLAND_SOCKET.
bool WaylandCompositorAnswers()
{
    if (!Env("WAYLAND_SOCKET").empty())
        return true;
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    if (name.front() != '/') {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        name = runtime + '/' + name;
    }
    sockaddr_un address{};
    // sun_path must hold the name and its terminating NUL; a longer path counts as no compositor.
    if (name.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Only whether something accepts the connection matters; the socket is closed at once.
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

bool XServerAnswers(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

}  // namespace

namespace {

// Why X11 cannot start; empty when it can.
std::string XProblem(const DisplaySettings& settings, const DisplayProbes& probes)
{
    if (settings.display.empty())
        return "DISPLAY is not set";
    if (!probes.xServerAnswers(settings.display))
        return "the X display \"" + settings.display + "\" does not answer";
    return {};
}

// Why native Wayland cannot start; empty when it can.
std::string WaylandProblem(const DisplayProbes& probes)
{
    if (!probes.haveWaylandPlugin())
        return "Qt has no Wayland plugin here";
    if (!probes.waylandCompositorAnswers())
        return "no Wayland compositor answers";
    return {};
}

std::string NoDisplayLine(const std::string& xProblem, const std::string& waylandProblem)
{
    // Example: X's "DISPLAY is not set" and Wayland's "no Wayland compositor answers" give "no
    // display: DISPLAY is not set, and no Wayland compositor answers"; an empty Wayland problem
    // leaves the X one alone.
    std::string line = "no display: " + (xProblem.empty() ? waylandProblem : xProblem);
    if (!xProblem.empty() && !waylandProblem.empty())
        line += ", and " + waylandProblem;
    return line;
}

// The user's own list: Qt tries it in order, and the first platform that can
// start is the one it gets.
std::optional<std::string> NamedListProblem(const DisplaySettings& settings, const DisplayProbes& probes)
{
    std::string waylandProblem;
    std::string xProblem;
    // A success returns at once, so a non-empty problem means that kind already failed, and a
    // repeated entry of it is not probed again.
    for (const std::string& platform : NamedPlatforms(settings.platform)) {
        if (platform.starts_with("wayland")) {
            if (!waylandProblem.empty())
                continue;  // asked already
            waylandProblem = WaylandProblem(probes);
            if (waylandProblem.empty())
                return std::nullopt;
        } else if (platform == "xcb") {
            if (!xProblem.empty())
                continue;
            xProblem = XProblem(settings, probes);
            if (xProblem.empty())
                return std::nullopt;
        } else {
            // Any other platform makes the list count as startable, whatever failed before it, so
            // no problem is reported.
            return std::nullopt;  // offscreen, vnc, ...: Qt's own to report
        }
    }
    // Both stay empty only when the list names nothing, such as ";" or ":opt".
    if (xProblem.empty() && waylandProblem.empty())
        return "no display: no platform named in \"" + settings.platform + "\"";
    return NoDisplayLine(xProblem, waylandProblem);
}

constexpr std::string_view kNoDisplayPlatform = "minimal";

// Every platform in `list` is X11 or Wayland.
bool AllNeedADisplay(const std::string& list)
{
    // An empty list gives false, so a choice with no platform passes through without the fallback.
    const std::vector<std::string> names = NamedPlatforms(list);
    return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& name) {
        return name == "xcb" || name.starts_with("wayland");
    });
}

}  // namespace

DisplayChoice AfxChooseDisplay(const DisplaySettings& settings, const DisplayProbes& probes)
{
    if (!settings.platform.empty()) {
        std::optional<std::string> problem = NamedListProblem(settings, probes);
        // A problem leaves the platform empty; otherwise the user's list goes to Qt as written.
        return {problem ? "" : settings.platform, std::move(problem)};
    }
    // X is tried first and decides alone when it answers; Wayland is probed only when X fails and
    // a Wayland session is hinted.
    const std::string xProblem = XProblem(settings, probes);
    if (xProblem.empty())
        return {"xcb", std::nullopt};
    std::string waylandProblem;
    if (settings.waylandDisplaySet || settings.waylandSession) {
        waylandProblem = WaylandProblem(probes);
        if (waylandProblem.empty())
            return {"wayland", std::nullopt};
    }
    return {"", NoDisplayLine(xProblem, waylandProblem)};
}

DisplayChoice AfxChooseDisplay(int argc, char** argv)
{
    DisplaySettings settings;
    // A switch overrides its environment variable.
    settings.platform = SwitchValue(argc, argv, "-platform");
    if (settings.platform.empty())
        settings.platform = Env("QT_QPA_PLATFORM");
    settings.display = SwitchValue(argc, argv, "-display");
    if (settings.display.empty())
        settings.display = Env("DISPLAY");
    // Set-but-empty counts here, which Env cannot tell from unset.
    settings.waylandDisplaySet = std::getenv("WAYLAND_DISPLAY") != nullptr;
    settings.waylandSession = Env("XDG_SESSION_TYPE") == "wayland";

    const std::string pluginPath = SwitchValue(argc, argv, "-platformpluginpath");
    // The plugin probe captures pluginPath by reference; it is called only inside the
    // AfxChooseDisplay call below, while pluginPath still lives.
    const DisplayProbes probes{
        XServerAnswers,
        [&] { return HaveWaylandPlugin(pluginPath); },
        WaylandCompositorAnswers,
    };
    return AfxChooseDisplay(settings, probes);
}

std::string AfxPlatformSwitch(const DisplayChoice& choice)
{
    // Example: "xcb" gives "xcb;minimal", while "offscreen" or an empty platform passes through
    // unchanged.
    if (!AllNeedADisplay(choice.platform))
        return choice.platform;
    return choice.platform + ';' + std::string(kNoDisplayPlatform);
}

std::vector<char*> AfxWithPlatformSwitch(std::span<char* const> args, char* platformSwitch, char* platforms)
{
    std::vector<char*> result;
    // Example: {"prog", "-platform", "wayland", "f"} becomes {"prog", platformSwitch, platforms,
    // "f"}; argv[0] itself is never taken as a switch.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (i > 0 && (arg == "-platform" || arg == "--platform")) {
            // A trailing -platform with no value moves i past the end, which ends the loop.
            ++i;  // its value
            continue;
        }
        result.push_back(args[i]);
        if (i == 0)
            result.insert(result.end(), {platformSwitch, platforms});
    }
    if (result.empty())
        result = {platformSwitch, platforms};
    return result;
}

bool AfxStartedWithoutDisplay(const DisplayChoice& choice, std::string_view started)
{
    // A user's list that already names minimal fails AllNeedADisplay, so starting there is not
    // taken for a missing display.
    return started == kNoDisplayPlatform && AllNeedADisplay(choice.platform);
}
