#include "platform/access/focusfilter.h"

#include "platform/access/hostedwnd.h"
#include "platform/windows/wnd.h"

#include <QAccessible>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

QAccessible::UpdateHandler g_next = nullptr;

// A focus event for one of the layer's windows that does not have the focus:
// what clearing its focus tells.
bool IsFocusLost(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus || event->child() != -1)
        return false;
    QObject* object = event->object();
    return object && object->isWidgetType() && AfxHostedWnd<CWnd>(object) && !static_cast<QWidget*>(object)->hasFocus();
}

void Filter(QAccessibleEvent* event)
{
    if (IsFocusLost(event))
        return;
    if (g_next)
        g_next(event);
    else if (QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
        bridge->notifyAccessibilityUpdate(event);
}

}  // namespace

void AfxInstallFocusFilter()
{
    g_next = QAccessible::installUpdateHandler(Filter);
}
