/*
 * Both the popup's hovered signal and the events its filter sees go through Schedule, which queues
 * at most one Check at a time; Check then reads the popup's active action after Qt has handled the
 * event, and calls report only when that action differs from the last one reported.
 */
#include "platform/menus/popuphighlight.h"

#include <QEvent>
#include <QMenu>

CPopupHighlight::CPopupHighlight(QMenu* popup, std::function<void(QAction*)> report)
    : QObject(popup), m_popup(popup), m_report(std::move(report))
{
    popup->installEventFilter(this);
    connect(popup, &QMenu::hovered, this, &CPopupHighlight::Schedule);
}

bool CPopupHighlight::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Showing again forgets the last report, so each opening reports once, even when nothing
        // is highlighted.
        m_reported = false;
        Schedule();
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::KeyPress:
        Schedule();
        break;
    default:
        break;
    }
    return false;
}

void CPopupHighlight::Schedule()
{
    // The popup handles the event after this filter: look once it has.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &CPopupHighlight::Check, Qt::QueuedConnection);
}

void CPopupHighlight::Check()
{
    m_scheduled = false;
    if (!m_popup->isVisible())
        return;
    QAction* current = m_popup->activeAction();
    if (m_reported && current == m_last)
        return;
    m_reported = true;
    m_last = current;
    m_report(current);
}
