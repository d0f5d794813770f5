/*
 * Adapts a CToolBar to Qt's accessibility: the count and rectangles of its items come from the
 * bar, found again on each call through its hosted window. Each child is made on demand as a
 * CToolButtonAccessible for its index, and that child reads the same bar.
 */
#include "platform/access/toolbaraccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/access/toolbuttonaccessible.h"
#include "platform/bars/toolbar.h"
#include "platform/core/qtconvert.h"

CToolBarAccessible::CToolBarAccessible(QWidget* bar) : CBarAccessible(bar, QAccessible::ToolBar) {}

CToolBar* CToolBarAccessible::ToolBar() const
{
    return AfxHostedWnd<CToolBar>(object());
}

int CToolBarAccessible::ItemCount() const
{
    const CToolBar* bar = ToolBar();
    // Once the bar has gone this reports zero items.
    return bar ? bar->GetCount() : 0;
}

QRect CToolBarAccessible::ItemRect(int index) const
{
    CRect r;
    if (const CToolBar* bar = ToolBar())
        bar->GetItemRect(index, &r);
    return ToQRect(r);
}

QString CToolBarAccessible::text(QAccessible::Text t) const
{
    // Docked, the bar is no window of its own, and Qt would name it after nothing.
    if (t == QAccessible::Name)
        return widget()->windowTitle();
    return CBarAccessible::text(t);
}

QAccessibleInterface* CToolBarAccessible::MakeItem(int index) const
{
    return new CToolButtonAccessible(widget(), index);
}
