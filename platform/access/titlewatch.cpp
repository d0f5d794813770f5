/*
 * Follows whether an assistive tool is active through Qt's activation observer, and filters the
 * application's events only while one is; each time a tool becomes active, toolArrived runs. While
 * the filter is on, a title change on a frame makes every view and splitter whose parent frame is
 * that frame announce a name change, because their names follow its title. The filter always
 * returns false, so the event still goes on.
 */
#include "platform/access/titlewatch.h"

#include "platform/access/hostedwnd.h"
#include "platform/core/accessnotify.h"
#include "platform/docview/view.h"
#include "platform/splitter/splitter.h"
#include "platform/windows/framewnd.h"

#include <QCoreApplication>

CAccessibleTitleWatch::CAccessibleTitleWatch(QObject* parent, void (*toolArrived)())
    : QObject(parent), m_toolArrived(toolArrived)
{
    QAccessible::installActivationObserver(this);
    // Applies the present state at once, so a tool that is already running makes toolArrived run
    // now.
    accessibilityActiveChanged(QAccessible::isActive());
}

CAccessibleTitleWatch::~CAccessibleTitleWatch()
{
    QAccessible::removeActivationObserver(this);
}

void CAccessibleTitleWatch::accessibilityActiveChanged(bool active)
{
    // A repeated report of the same state does nothing, so the filter is never installed twice and
    // toolArrived does not run again.
    if (active == m_watching)
        return;
    m_watching = active;
    if (active) {
        QCoreApplication::instance()->installEventFilter(this);
        m_toolArrived();
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool CAccessibleTitleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowTitleChange || !AfxHostedWnd<CFrameWnd>(watched))
        return false;
    // The frame's own views and splitter bar are named after it; a document
    // window's inside a main frame are not.
    const QWidget* frame = static_cast<QWidget*>(watched);
    for (QWidget* child : frame->findChildren<QWidget*>()) {
        const CWnd* named = AfxHostedWnd<CView>(child);
        if (!named)
            named = AfxHostedWnd<CSplitterWnd>(child);
        if (named && named->GetParentFrame() && named->GetParentFrame()->GetWidget() == frame)
            AfxNotifyNameChanged(child);
    }
    return false;
}
