// A menu item's text as the resources write it: the name, then a tab and the
// shortcut shown at the right ("&New\tCtrl+N").
#pragma once

#include <string>
#include <string_view>

struct MenuItemText {
    std::string name;      // mnemonic marks kept: "&New"
    std::string shortcut;  // "Ctrl+N"; empty without a tab
    bool operator==(const MenuItemText&) const = default;
};

// Splits at the first tab; text without one is all name.
MenuItemText AfxSplitMenuItemText(std::string_view text);
