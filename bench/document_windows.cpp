// What each further document window costs: Vantor is started in-process as
// its entry point starts it, then File New is chosen 100 times through the
// command route, each window painted before the next, and the windows are
// closed again with File Close, for 10 cycles. Printed: the time and the
// resident memory added per window, the paint events document window frames
// (QMdiSubWindow) get per window opened, and after each cycle the resident
// memory and Qt's pixmap cache, which should stay flat from cycle to cycle.
//
//   document_windows_bench [-platform offscreen|xcb] [--windows N] [--cycles N]
#include "app/vantorapp.h"
#include "bench/inprocess.h"
#include "frames/mainframe.h"
#include "resources/resource.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

// totalUsed() is declared only for Qt's own tests; the library exports it.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Bytes the allocator has handed out and not had back, in KiB: unlike the
// resident memory, blind to what it keeps for reuse.
long HeapInUseKiB()
{
    return long(mallinfo2().uordblks / 1024);
}

// Counts the paint events that reach document window frames.
class FramePaintCounter : public QObject {
public:
    FramePaintCounter() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMdiSubWindow*>(watched))
            ++count;
        return false;
    }
    long count = 0;
};

// Each phase in a function of its own, so that callgrind can count just one:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CloseWindows*' ...
__attribute__((noinline)) void OpenWindows(CMainFrame& frame, int windows)
{
    for (int i = 0; i < windows; ++i) {
        frame.OnCommand(ID_FILE_NEW);
        Settle();
    }
}

__attribute__((noinline)) void CloseWindows(CMainFrame& frame, int windows)
{
    for (int i = 0; i < windows; ++i) {
        frame.OnCommand(ID_FILE_CLOSE);
        Settle();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int windows = IntOption(argc, argv, "--windows", 100);
    const int cycles = IntOption(argc, argv, "--cycles", 10);
    QTemporaryDir home;
    UseScratchHome(home);

    QApplication qtApp(argc, argv);
    theApplication.m_pszAppName = "Vantor";
    theApplication.SetArguments({"vantor"});
    if (!theApplication.InitInstance()) {
        std::fputs("document_windows_bench: start-up failed\n", stderr);
        return 1;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    Settle();
    std::printf("platform: %s, %d cycles of opening and closing %d document windows\n",
                qPrintable(QGuiApplication::platformName()), cycles, windows);

    using Clock = std::chrono::steady_clock;
    const long rssStart = ResidentKiB();
    const long heapStart = HeapInUseKiB();
    FramePaintCounter paints;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const long rssBefore = ResidentKiB();
        const long paintsBefore = paints.count;
        const auto openStart = Clock::now();
        OpenWindows(*frame, windows);
        const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - openStart).count();
        const long rssOpen = ResidentKiB();
        const long framePaints = paints.count - paintsBefore;

        const auto closeStart = Clock::now();
        CloseWindows(*frame, windows);
        const double closeMs = std::chrono::duration<double, std::milli>(Clock::now() - closeStart).count();
        if (cycle == 1) {
            std::printf("per window opened: %.3f ms, %+.1f KiB resident, %.2f frame paint events\n", openMs / windows,
                        double(rssOpen - rssBefore) / windows, double(framePaints) / windows);
            std::printf("per window closed: %.3f ms\n", closeMs / windows);
        }
        std::printf("after cycle %2d: against the start resident %+ld KiB, heap in use %+ld KiB; pixmap cache %d KiB\n",
                    cycle, ResidentKiB() - rssStart, HeapInUseKiB() - heapStart, QPixmapCache::totalUsed());
    }

    frame->OnCommand(ID_APP_EXIT);
    QCoreApplication::processEvents();
    theApplication.ExitInstance();
    return 0;
}
