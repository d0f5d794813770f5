#include "platform/access/focusfilter.h"

#include "platform/access/hostedwnd.h"
#include "platform/windows/wnd.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/private/qmenu_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace {

QAccessible::UpdateHandler g_next = nullptr;

// The layer's window a focus event names, or null.
QWidget* FocusedLayerWindow(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus || event->child() != -1)
        return nullptr;
    QObject* object = event->object();
    return object && object->isWidgetType() && AfxHostedWnd<CWnd>(object) ? static_cast<QWidget*>(object) : nullptr;
}

// Whether a menu item has been chosen and its action not yet triggered: the
// popups have closed, and a menu bar that had the keyboard (Alt, F10 or a
// mnemonic) gives the focus back to where it was before the menu.
bool IsMenuChoicePending()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
        auto* menu = qobject_cast<QMenu*>(window);
        return menu && QMenuPrivate::get(menu)->actionAboutToTrigger;
    });
}

void Filter(QAccessibleEvent* event)
{
    // A window that has no focus is losing it; one given it back by a menu
    // whose command comes next had it all along as far as the user is
    // concerned (on the classic platform the menu never takes it).
    if (QWidget* window = FocusedLayerWindow(event); window && (!window->hasFocus() || IsMenuChoicePending()))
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
