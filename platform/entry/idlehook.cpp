#include "platform/entry/idlehook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <string_view>

namespace {

void (*g_onIdle)() = nullptr;
void (*g_forTools)() = nullptr;
bool g_inIdle = false;
// Whether anything happened since the last pass; the first pass always runs.
bool g_pending = true;
// Whether anything happened, or a pass ran, since the last run of g_forTools.
bool g_toolsBehind = true;

void RunIdle()
{
    if (g_inIdle)
        return;
    g_inIdle = true;
    // The event loop also wakes and blocks again with nothing delivered (its
    // own wake-ups): a pass then would only repeat the last one.
    if (g_pending && g_onIdle) {
        g_onIdle();
        // What the pass itself sent is its own doing, not news for the next;
        // what it changed (the menu a frame shows) may be news for a tool.
        g_pending = false;
        g_toolsBehind = true;
    }
    g_inIdle = false;
}

enum class BridgeTraffic { None, Request, Other };

// Qt's accessibility bridge gets its bus's messages as queued calls to its own
// objects, which Qt names nowhere public: they are known here by their class
// names. A tool's requests go to the adaptors of the objects and of the cache
// it reads; the answers to the bridge's own calls (a key offered to the
// tools) and the registry's signals go to the others.
BridgeTraffic TrafficOf(const QObject* receiver, const QEvent& event)
{
    if (event.type() != QEvent::MetaCall || !receiver)
        return BridgeTraffic::None;
    const std::string_view name = receiver->metaObject()->className();
    for (const std::string_view request : {"AtSpiAdaptor", "QSpiDBusCache", "CacheAdaptor"}) {
        if (name == request)
            return BridgeTraffic::Request;
    }
    for (const std::string_view other :
         {"QSpiApplicationAdaptor", "DBusConnection", "QSpiAccessibleBridge", "DeviceEventControllerAdaptor"}) {
        if (name == other)
            return BridgeTraffic::Other;
    }
    return BridgeTraffic::None;
}

}  // namespace

void AfxInstallIdleHook(void (*onIdle)(), void (*forTools)())
{
    g_onIdle = onIdle;
    g_forTools = forTools;
    g_pending = true;
    g_toolsBehind = true;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, RunIdle);
}

void AfxNoteEventForIdle(const QObject* receiver, const QEvent& event)
{
    // Drawing changes nothing a pass shows: paint events and the requests for them are no news.
    if (event.type() == QEvent::Paint || event.type() == QEvent::UpdateRequest)
        return;
    switch (TrafficOf(receiver, event)) {
    case BridgeTraffic::Request:
        // Not from inside the pass: it brings everything up to date itself.
        if (g_toolsBehind && g_forTools && !g_inIdle) {
            // What the update itself sends is no news, as in a pass.
            const bool pending = g_pending;
            g_inIdle = true;
            g_forTools();
            g_inIdle = false;
            g_pending = pending;
            g_toolsBehind = false;
        }
        return;
    case BridgeTraffic::Other:
        return;
    case BridgeTraffic::None:
        g_pending = true;
        g_toolsBehind = true;
        return;
    }
}

void AfxRequestIdle()
{
    g_pending = true;
    g_toolsBehind = true;
}
