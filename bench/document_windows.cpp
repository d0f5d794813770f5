// What each further document window costs: Vantor is started in-process as
// its entry point starts it, then File New is chosen 100 times through the
// command route, each window painted before the next; the time and the
// resident memory added per window are printed, and the same for closing them.
//
//   document_windows_bench [-platform offscreen|xcb] [--windows N]
#include "app/vantorapp.h"
#include "frames/mainframe.h"
#include "resources/resource.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Resident memory now, from /proc/self/statm, in KiB.
long ResidentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->OnIdleUpdateCmdUI();
}

}  // namespace

int main(int argc, char** argv)
{
    int windows = 100;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--windows") == 0)
            windows = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8().constData(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);

    QApplication qtApp(argc, argv);
    theApplication.m_pszAppName = "Vantor";
    theApplication.SetArguments({"vantor"});
    if (!theApplication.InitInstance()) {
        std::fputs("document_windows_bench: start-up failed\n", stderr);
        return 1;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    Settle();

    using Clock = std::chrono::steady_clock;
    const long rssBefore = ResidentKiB();
    const auto openStart = Clock::now();
    for (int i = 0; i < windows; ++i) {
        frame->OnCommand(ID_FILE_NEW);
        Settle();
    }
    const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - openStart).count();
    const long rssOpen = ResidentKiB();
    const int shown = int(frame->GetMDIClient()->subWindowList().size());

    const auto closeStart = Clock::now();
    for (int i = 0; i < windows; ++i) {
        frame->OnCommand(ID_FILE_CLOSE);
        Settle();
    }
    const double closeMs = std::chrono::duration<double, std::milli>(Clock::now() - closeStart).count();
    const long rssClosed = ResidentKiB();

    std::printf("platform: %s, document windows added: %d (%d open at the peak)\n",
                qPrintable(QGuiApplication::platformName()), windows, shown);
    std::printf("per window opened: %.3f ms, %+.1f KiB resident\n", openMs / windows,
                double(rssOpen - rssBefore) / windows);
    std::printf("per window closed: %.3f ms; resident after closing all: %+ld KiB against before\n",
                closeMs / windows, rssClosed - rssBefore);

    frame->OnCommand(ID_APP_EXIT);
    QCoreApplication::processEvents();
    theApplication.ExitInstance();
    return 0;
}
