/*
 * Splits resource menu text at its first tab; any later tabs stay in the shortcut.
 */
#include "platform/menus/menutext.h"

MenuItemText AfxSplitMenuItemText(std::string_view text)
{
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return {std::string(text), {}};
    return {std::string(text.substr(0, tab)), std::string(text.substr(tab + 1))};
}
