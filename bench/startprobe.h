// What the start-up benchmark reads from a program at its first idle moment:
// whether an OpenGL implementation was loaded, the clock the benchmark script
// reads too, and the threads left running. Inline, so the bare Qt yardstick
// applies the very same rules without linking the platform.
#pragma once

#include <QDir>
#include <QFile>

#include <ctime>

// A vendor library or a DRI driver. (Debian's QtGui links the GL dispatch
// stubs libGLX, libOpenGL and libEGL into every Qt program; they load no
// driver until a context is made.)
inline bool AfxOpenGLLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("libGLX_") || text.contains("libEGL_") || text.contains("_dri.so") ||
           text.contains("libgallium") || text.contains("libGL.so");
}

// CLOCK_MONOTONIC: with the script's reading at the spawn, the time to the
// first idle moment.
inline long long AfxMonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The threads running now, this one included: what start-up left running.
inline int AfxThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
