#include "platform/entry/idlehook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace {

void (*g_onIdle)() = nullptr;
bool g_inIdle = false;
// Whether anything happened since the last pass; the first pass always runs.
bool g_pending = true;

void RunIdle()
{
    if (g_inIdle)
        return;
    g_inIdle = true;
    // The event loop also wakes and blocks again with nothing delivered (its
    // own wake-ups): a pass then would only repeat the last one.
    if (g_pending && g_onIdle) {
        g_onIdle();
        // What the pass itself sent is its own doing, not news for the next.
        g_pending = false;
    }
    g_inIdle = false;
}

}  // namespace

void AfxInstallIdleHook(void (*onIdle)())
{
    g_onIdle = onIdle;
    g_pending = true;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, RunIdle);
}

void AfxNoteEventForIdle(const QEvent& event)
{
    // Drawing changes nothing a pass shows: paint events and the requests for them are no news.
    if (event.type() != QEvent::Paint && event.type() != QEvent::UpdateRequest)
        g_pending = true;
}

void AfxRequestIdle()
{
    g_pending = true;
}
