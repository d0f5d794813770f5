#include "platform/access/accessfactory.h"

#include "platform/access/focusfilter.h"
#include "platform/access/hostedwnd.h"
#include "platform/access/splitteraccessible.h"
#include "platform/access/statusbaraccessible.h"
#include "platform/access/titlewatch.h"
#include "platform/access/toolbaraccessible.h"
#include "platform/access/viewaccessible.h"
#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/docview/view.h"
#include "platform/splitter/splitter.h"

#include <QApplication>

namespace {

// Asked for every class of a widget's class chain, most derived first; the
// host widgets are templates without class names of their own, so the window
// object behind the widget decides.
QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (AfxHostedWnd<CView>(widget))
        return new CViewAccessible(widget);
    if (AfxHostedWnd<CToolBar>(widget))
        return new CToolBarAccessible(widget);
    if (AfxHostedWnd<CStatusBar>(widget))
        return new CStatusBarAccessible(widget);
    if (AfxHostedWnd<CSplitterWnd>(widget))
        return new CSplitterAccessible(widget);
    return nullptr;
}

}  // namespace

void AfxInstallAccessibility(void (*toolArrived)())
{
    QAccessible::installFactory(Factory);
    AfxInstallFocusFilter();
    new CAccessibleTitleWatch(qApp, toolArrived);
}
