/*
 * Answers each query about one toolbar slot by finding the bar again and reading the slot at
 * Index(). A command id of 0 marks a gap, or a bar that has gone. Such a slot has no name, the
 * separator role and no action interface, and its state says nothing beyond visibility.
 */
#include "platform/access/toolbuttonaccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/bars/toolbar.h"
#include "platform/core/cmdstrings.h"

CToolBar* CToolButtonAccessible::ToolBar() const
{
    return AfxHostedWnd<CToolBar>(BarWidget());
}

UINT CToolButtonAccessible::Command() const
{
    const CToolBar* bar = ToolBar();
    // A lost bar also yields 0, so every caller treats it exactly like a gap.
    return bar ? bar->GetItemID(Index()) : 0;
}

QString CToolButtonAccessible::text(QAccessible::Text t) const
{
    const UINT id = Command();
    if (id == 0)
        return {};
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(AfxLoadCommandName(id));
    case QAccessible::Description:
        return QString::fromStdString(AfxLoadCommandPrompt(id));
    default:
        return {};
    }
}

QAccessible::Role CToolButtonAccessible::role() const
{
    return Command() == 0 ? QAccessible::Separator : QAccessible::PushButton;
}

QAccessible::State CToolButtonAccessible::state() const
{
    QAccessible::State state;
    const CToolBar* bar = ToolBar();
    if (!bar)
        return state;
    if (LocalRect().isEmpty())
        state.invisible = true;
    if (Command() == 0)
        return state;
    state.disabled = !bar->IsButtonEnabled(Index());
    // Which buttons can be checked only their update handlers know: a checked
    // one is at least.
    state.checkable = state.checked = bar->IsButtonChecked(Index());
    return state;
}

void* CToolButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only slots that carry a command expose actions; for a gap this returns null, so a tool finds
    // nothing to press.
    if (type == QAccessible::ActionInterface && Command() != 0)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CToolButtonAccessible::actionNames() const
{
    const CToolBar* bar = ToolBar();
    // A disabled button lists no press action, matching the state its update handler left.
    if (!bar || !bar->IsButtonEnabled(Index()))
        return {};
    return {pressAction()};
}

void CToolButtonAccessible::doAction(const QString& actionName)
{
    // The name is checked again because a tool may pass a name that actionNames did not list.
    if (CToolBar* bar = ToolBar(); bar && actionName == pressAction())
        bar->PressButton(Index());
}
