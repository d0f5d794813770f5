/*
 * Fits a CStatusBar to the bar interface: the count and the rectangles come from the bar found
 * through its host widget, and each item is a CStatusPaneAccessible on this widget.
 */
#include "platform/access/statusbaraccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/access/statuspaneaccessible.h"
#include "platform/bars/statusbar.h"
#include "platform/core/qtconvert.h"

CStatusBarAccessible::CStatusBarAccessible(QWidget* bar) : CBarAccessible(bar, QAccessible::StatusBar) {}

CStatusBar* CStatusBarAccessible::StatusBar() const
{
    return AfxHostedWnd<CStatusBar>(object());
}

int CStatusBarAccessible::ItemCount() const
{
    const CStatusBar* bar = StatusBar();
    return bar ? bar->GetCount() : 0;
}

QRect CStatusBarAccessible::ItemRect(int index) const
{
    CRect r;
    if (const CStatusBar* bar = StatusBar())
        bar->GetItemRect(index, &r);
    return ToQRect(r);
}

QAccessibleInterface* CStatusBarAccessible::MakeItem(int index) const
{
    // The pane keeps the widget, not the bar, so it finds the bar anew on each request.
    return new CStatusPaneAccessible(widget(), index);
}
