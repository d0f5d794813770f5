// The end of the benchmark build of Vantor: at the first idle moment after the
// first paint (the first time the event queue runs empty once something was
// painted, after that moment's idle pass) it reports on standard error
// whether an OpenGL library was loaded by then, the monotonic clock at that
// moment and the threads running, then ends as File > Exit does, so that the
// exit step runs too. Linked into vantor_bench alone, it hooks itself onto
// Qt's application object as that is made: the program's sources stay as
// they are.
#include "bench/startprobe.h"
#include "platform/application/winapp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <string>

namespace {

class FirstIdleAfterPaint : public QObject {
public:
    using QObject::QObject;

protected:
    // Connected at the first paint, long after the idle pass was: this runs
    // after that pass at each empty queue.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &FirstIdleAfterPaint::End);
        }
        return false;
    }

private:
    void End()
    {
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        AfxPrintDiagnostic("opengl-loaded=" + std::to_string(AfxOpenGLLoaded() ? 1 : 0) + " first-idle-ns=" +
                           std::to_string(AfxMonotonicNanoseconds()) + " threads=" + std::to_string(AfxThreadCount()));
        AfxGetApp()->OnAppExit();
    }

    bool m_painted = false;
};

void WatchForTheFirstIdleAfterPaint()
{
    qApp->installEventFilter(new FirstIdleAfterPaint(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstIdleAfterPaint)
