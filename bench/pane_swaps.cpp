// What switching the right pane costs: Vantor is started in-process as its
// entry point starts it, with its one document window shown, then View > Y
// View and View > XView are chosen in turn through the command route, each
// new view painted before the next swap; the time per swap and the resident
// memory before and after are printed. Memory should stay flat: every swap
// destroys one view and makes one.
//
//   pane_swaps_bench [-platform offscreen|xcb] [--swaps N]
#include "app/vantorapp.h"
#include "bench/inprocess.h"
#include "frames/mainframe.h"
#include "resources/resource.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// `count` swaps, Y and X in turn, each painted; returns the milliseconds taken.
double Swap(CFrameWnd& frame, int count)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        frame.OnCommand(i % 2 == 0 ? ID_SHOW_YVIEW : ID_SHOW_XVIEW);
        Settle();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int swaps = IntOption(argc, argv, "--swaps", 10000);
    QTemporaryDir home;
    UseScratchHome(home);

    QApplication qtApp(argc, argv);
    theApplication.m_pszAppName = "Vantor";
    theApplication.SetArguments({"vantor"});
    theApplication.m_nCmdShow = 1;
    if (!theApplication.InitInstance()) {
        std::fputs("pane_swaps_bench: start-up failed\n", stderr);
        return 1;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    Settle();
    // The first swaps fill Qt's caches and pools; they are not counted.
    Swap(*frame, 100);

    const long rssBefore = ResidentKiB();
    const double ms = Swap(*frame, swaps);
    const long rssAfter = ResidentKiB();

    std::printf("platform: %s, pane swaps: %d\n", qPrintable(QGuiApplication::platformName()), swaps);
    std::printf("per swap: %.3f ms\n", ms / swaps);
    std::printf("resident: %ld KiB before, %ld KiB after (%+ld KiB; goal: within 1024)\n", rssBefore, rssAfter,
                rssAfter - rssBefore);

    frame->OnCommand(ID_APP_EXIT);
    QCoreApplication::processEvents();
    theApplication.ExitInstance();
    return 0;
}
