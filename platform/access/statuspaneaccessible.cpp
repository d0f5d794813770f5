/*
 * Gives a status pane the bar's current pane text as both its name and its value, read anew on
 * each request, or no text for a disabled pane or a bar that has gone; it is read-only, and
 * invisible while clipped away.
 */
#include "platform/access/statuspaneaccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/bars/statusbar.h"

QString CStatusPaneAccessible::text(QAccessible::Text t) const
{
    const CStatusBar* bar = AfxHostedWnd<CStatusBar>(BarWidget());
    if (!bar || (t != QAccessible::Name && t != QAccessible::Value) || (bar->GetPaneStyle(Index()) & SBPS_DISABLED))
        return {};
    return QString::fromStdString(bar->GetPaneText(Index()));
}

QAccessible::State CStatusPaneAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    if (LocalRect().isEmpty())
        state.invisible = true;
    return state;
}
