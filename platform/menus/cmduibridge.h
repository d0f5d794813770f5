// The bridge from a CCmdUI to the Qt items that show a command. Applying the
// same state twice changes nothing, so the idle pass can run it freely.
#pragma once

#include "platform/core/cmdui.h"

class QAction;
class QMenu;
class CMenu;

// Applies what the update handlers said to a menu item or toolbar button.
void AfxApplyCmdUI(const CCmdUI& ui, QAction* action);

// The CCmdUI of one menu item: it can read the item's text and replace items.
class CMenuItemCmdUI : public CCmdUI {
public:
    CMenuItemCmdUI(CMenu& menu, QMenu* popup, QAction* item);

    std::string GetMenuItemText() const override;
    void ReplaceMenuItems(UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items) override;
    // Whether ReplaceMenuItems took the item away (its state then needs no applying).
    bool Replaced() const { return m_replaced; }

private:
    CMenu& m_menu;
    QMenu* m_popup;
    QAction* m_item;
    bool m_replaced = false;
};
