#include "platform/application/idlehook.h"

#include "platform/application/startprobe.h"
#include "platform/application/winapp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <string>

namespace {

void (*g_onIdle)() = nullptr;
void (*g_endAfterPaint)() = nullptr;
bool g_painted = false;
bool g_inIdle = false;
// Whether anything happened since the last pass; the first pass always runs.
bool g_pending = true;

class PaintWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            g_painted = true;
        return QObject::eventFilter(watched, event);
    }
};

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
    if (g_endAfterPaint && g_painted) {
        auto end = g_endAfterPaint;
        g_endAfterPaint = nullptr;
        AfxPrintDiagnostic("opengl-loaded=" + std::to_string(AfxOpenGLLoaded() ? 1 : 0) + " first-idle-ns=" +
                           std::to_string(AfxMonotonicNanoseconds()) + " threads=" + std::to_string(AfxThreadCount()));
        end();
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

void AfxEndAtFirstIdleAfterPaint(void (*end)())
{
    g_endAfterPaint = end;
    qApp->installEventFilter(new PaintWatcher(qApp));
}
