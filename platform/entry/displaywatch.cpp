#include "platform/entry/displaywatch.h"

#include "platform/application/winapp.h"

#include <QGuiApplication>
#include <QThread>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

QtMessageHandler g_earlier = nullptr;
void (*g_onLost)() = nullptr;
std::atomic<bool> g_ending{false};

// Long enough for the settings to be written (their lock waits 2 s at most,
// the desktop's recent list 3 s).
constexpr std::chrono::seconds kEndDeadline{10};

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// libwayland is Qt's Wayland plugin's: it is loaded only when that plugin is.
int WaylandError(void* display)
{
    using GetError = int (*)(void*);
    static const GetError getError = [] {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error")) : nullptr;
    }();
    return getError ? getError(display) : 0;
}

// Runs on the GUI thread, once; never returns.
[[noreturn]] void End()
{
    g_ending = true;
    AfxPrintDiagnostic("the connection to the display was lost");
    g_onLost();
    std::fflush(nullptr);
    _exit(1);
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool guiThread = OnGuiThread();
    // While the end runs, what the GUI thread has Qt say is Qt's business again.
    if ((guiThread && g_ending) || !AfxDisplayConnectionBroken()) {
        g_earlier(type, context, text);
        return;
    }
    // Qt's account of the broken connection gives way to the program's line.
    if (guiThread)
        End();
    // Qt ends the process once this returns: the GUI thread is given the end,
    // and this thread waits for it. Should the GUI thread be stuck, Qt ends the
    // process after the deadline as it would have.
    static std::atomic<bool> posted{false};
    if (!posted.exchange(true))
        QMetaObject::invokeMethod(qApp, End, Qt::QueuedConnection);
    std::this_thread::sleep_for(kEndDeadline);
}

}  // namespace

CDisplayWatch::CDisplayWatch(void (*onLost)())
{
    assert(!g_onLost && "one watch at a time");
    g_onLost = onLost;
    g_earlier = qInstallMessageHandler(Watch);  // Qt's own handler when none was installed
}

CDisplayWatch::~CDisplayWatch()
{
    qInstallMessageHandler(g_earlier);
    g_onLost = nullptr;
}

bool AfxDisplayConnectionBroken()
{
    if (!qGuiApp)
        return false;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return xcb_connection_has_error(x11->connection()) != 0;
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface()) {
        if (void* display = native->nativeResourceForIntegration("wl_display"))
            return WaylandError(display) != 0;
    }
    return false;
}
