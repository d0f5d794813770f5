/*
 * Holds the fixed tables for document windows (the system menu's items and the standard keys) and
 * the rule for which window commands apply in which state. The spans handed out view static
 * constexpr arrays, so they stay valid for the whole run.
 */
#include "platform/menus/systemcommands.h"

#include "platform/core/stdids.h"
#include "platform/core/virtualkeys.h"

namespace {

// The two {0, nullptr} entries are separators, parting the window-state commands from Close and
// Close from Next; each text shows a key that kDocumentWindowKeys also binds.
constexpr SystemMenuItem kDocumentSystemMenu[] = {
    {SC_RESTORE, "&Restore\tCtrl+F5"},    {SC_MOVE, "&Move\tCtrl+F7"},
    {SC_SIZE, "&Size\tCtrl+F8"},          {SC_MINIMIZE, "Mi&nimize\tCtrl+F9"},
    {SC_MAXIMIZE, "Ma&ximize\tCtrl+F10"}, {0, nullptr},
    {SC_CLOSE, "&Close\tCtrl+F4"},        {0, nullptr},
    {SC_NEXTWINDOW, "Nex&t\tCtrl+F6"},
};

constexpr AccelResource kDocumentWindowKeys[] = {
    {FVIRTKEY | FCONTROL, VK_F4, SC_CLOSE},        {FVIRTKEY | FCONTROL, VK_F5, SC_RESTORE},
    {FVIRTKEY | FCONTROL, VK_F6, SC_NEXTWINDOW},   {FVIRTKEY | FCONTROL | FSHIFT, VK_F6, SC_PREVWINDOW},
    {FVIRTKEY | FCONTROL, VK_F7, SC_MOVE},         {FVIRTKEY | FCONTROL, VK_F8, SC_SIZE},
    {FVIRTKEY | FCONTROL, VK_F9, SC_MINIMIZE},     {FVIRTKEY | FCONTROL, VK_F10, SC_MAXIMIZE},
    {FVIRTKEY | FCONTROL, VK_TAB, SC_NEXTWINDOW},  {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, SC_PREVWINDOW},
    {FVIRTKEY | FALT, VK_OEM_MINUS, SC_CHILDMENU},
};

constexpr AccelResource kMenuBarKeys[] = {
    {FVIRTKEY, VK_F10, SC_KEYMENU},
};

}  // namespace

std::span<const SystemMenuItem> AfxDocumentSystemMenu()
{
    return kDocumentSystemMenu;
}

// Example: a maximised window (minimized false, maximized true) enables Restore, Minimize and
// Close, but not Move, Size or Maximize.
bool AfxSystemCommandEnabled(UINT command, bool minimized, bool maximized)
{
    switch (command) {
    case SC_RESTORE:
        return minimized || maximized;
    case SC_MOVE:
        return !maximized;
    case SC_SIZE:
        return !minimized && !maximized;
    case SC_MINIMIZE:
        return !minimized;
    case SC_MAXIMIZE:
        return !maximized;
    default:
        return true;
    }
}

std::span<const AccelResource> AfxDocumentWindowKeys()
{
    return kDocumentWindowKeys;
}

std::span<const AccelResource> AfxMenuBarKeys()
{
    return kMenuBarKeys;
}
