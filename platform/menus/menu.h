// CMenu: a menu bar's popups built from a menu resource. Every item carries its
// command number; choosing it hands the number to the owner's command callback,
// and opening a popup asks the owner to run the items' update handlers.
//
// An item's text is split at its tab into the name and a real shortcut
// (QAction::setShortcut), which Qt draws at the right as the text did and
// assistive tools read as the item's key binding. The shortcut itself never
// fires: keys go through the one key filter (keyfilter.h), and while the
// item's menu is open the key is the menu's, as it would be without one.
#pragma once

#include "platform/core/cmdui.h"
#include "platform/core/resourceset.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QString;

class CMenu {
public:
    struct Callbacks {
        std::function<void(UINT id)> choose;        // an item was chosen
        std::function<void(QMenu* popup)> opening;  // a popup is about to show
        std::function<void(UINT id)> highlight;     // the highlight moved (0: none, or no command)
        std::function<void()> closed;               // a popup closed
    };

    // Reports highlighting and closing of `popup` (a menu this class did not
    // build, such as a window's system menu) through `callbacks`, and lets its
    // grayed items take the highlight.
    static void WatchPopup(QMenu* popup, const Callbacks& callbacks);

    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Builds the popups of menu resource `id`; false when there is no such menu.
    bool LoadMenu(UINT id, Callbacks callbacks);
    UINT GetMenuId() const { return m_id; }
    const std::vector<QMenu*>& Popups() const { return m_popups; }

    // The window menu: the right-most popup holding a command from 0xE130 to 0xE13F.
    QMenu* WindowPopup() const;

    // The command number an item carries; 0 for separators and popups.
    static UINT CommandOf(const QAction* action);
    // Sets an item's text as the resources write it, name and shortcut apart;
    // nothing happens when it shows that text already. The shortcut is shown
    // and told to assistive tools but never fires the item itself: keys go
    // through the key filter and the accelerator tables, so that the update
    // handler runs first.
    static void SetItemText(QAction* action, std::string_view text);
    // The text as the resources write it: the name, a tab and the shortcut.
    static std::string GetItemText(const QAction* action);

    // While an assistive tool is active (QAccessible::isActive), runs the
    // update of every popup that is not open, as opening it would: the tool
    // reads the items' states, and the window list, without opening menus.
    // Called before a tool's request that follows news (idlehook.h); does
    // nothing without a tool.
    void UpdateForAssistiveTools();

    // Replaces the items of `popup` whose commands lie in [firstId, lastId] by
    // `items`, inserted where the first of them stood.
    void ReplaceItems(QMenu* popup, UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items);

private:
    // A new item carrying `id`, inserted before `before` (at the end when null).
    QAction* MakeItem(QMenu* popup, const QString& text, UINT id, QAction* before = nullptr);
    QMenu* MakePopup(const MenuItemResource& popup);
    // Whether the items of `popup` in [firstId, lastId] are `items` already:
    // replacing them again would only make assistive tools read the menu anew.
    static bool HoldsItems(const QMenu* popup, UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items);

    UINT m_id = 0;
    Callbacks m_callbacks;
    std::vector<QMenu*> m_popups;
};
