// What the in-process benchmarks share: their options and scratch home,
// reading the resident memory, and letting Vantor settle after an action as
// its event loop would.
#pragma once

#include "platform/application/winapp.h"
#include "platform/windows/framewnd.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

// The whole number after `name` on the command line (at least 1), else `fallback`.
inline int IntOption(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// Qt's offscreen platform unless the caller chose one; HOME and the XDG
// folders in `home`, so no user's settings are read or written; the desktop's
// settings kept out.
inline void UseScratchHome(const QTemporaryDir& home)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8().constData(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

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
