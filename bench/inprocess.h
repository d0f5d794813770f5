// What the in-process benchmarks share: reading the resident memory, and
// letting Vantor settle after an action as its event loop would.
#pragma once

#include "platform/application/winapp.h"
#include "platform/windows/framewnd.h"

#include <QCoreApplication>

#include <fstream>

// Resident memory now, from /proc/self/statm, in KiB.
inline long ResidentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;
}

// Runs what the action posted (and what that posted in turn), then the idle
// pass that updates the bars.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->OnIdleUpdateCmdUI();
}
