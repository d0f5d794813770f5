/*
 * Writes a CCmdUI's answers onto Qt items only where they differ, and lets a menu item's handler
 * read its text and swap a range of items through the owning CMenu.
 */
#include "platform/menus/cmduibridge.h"

#include "platform/menus/menu.h"

#include <QAction>
#include <QMenu>

void AfxApplyCmdUI(const CCmdUI& ui, QAction* action)
{
    if (ui.enabled() && action->isEnabled() != *ui.enabled())
        action->setEnabled(*ui.enabled());
    if (ui.checked()) {
        // A QAction that is not checkable ignores setChecked, so it is made checkable first.
        if (!action->isCheckable())
            action->setCheckable(true);
        if (action->isChecked() != *ui.checked())
            action->setChecked(*ui.checked());
    }
    if (ui.text())
        CMenu::SetItemText(action, *ui.text());
}

CMenuItemCmdUI::CMenuItemCmdUI(CMenu& menu, QMenu* popup, QAction* item)
    : CCmdUI(CMenu::CommandOf(item)), m_menu(menu), m_popup(popup), m_item(item)
{
}

std::string CMenuItemCmdUI::GetMenuItemText() const
{
    return CMenu::GetItemText(m_item);
}

void CMenuItemCmdUI::ReplaceMenuItems(UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items)
{
    m_menu.ReplaceItems(m_popup, firstId, lastId, items);
    m_replaced = true;
}
