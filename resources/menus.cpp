/*
 * Builds the two menu bars as constexpr trees. Each popup holds a span over its own item array,
 * the Help array is shared by both bars, and VantorMenus pairs each bar with its resource id. In
 * labels, & comes before the mnemonic letter and a tab before the shortcut text.
 */
#include "resources/resource.h"
#include "resources/resources.h"

namespace {

using M = MenuItemResource;

// Items are enabled by default; the grayed flag is set only on the Recent File placeholder.
constexpr M Item(const char* text, UINT id, bool grayed = false)
{
    return {M::Item, text, id, grayed, {}};
}
constexpr M Separator()
{
    return {M::Separator, nullptr, 0, false, {}};
}
// The popup keeps only a span, so its item array must live as long as the table, as these
// namespace-scope arrays do.
constexpr M Popup(const char* text, std::span<const M> items)
{
    return {M::Popup, text, 0, false, items};
}

// Menu 128: the bar while no document window is open.
constexpr M kMainFile[] = {
    Item("&New\tCtrl+N", ID_FILE_NEW),
    Item("&Open...\tCtrl+O", ID_FILE_OPEN),
    Separator(),
    Item("Recent File", ID_FILE_MRU_FILE1, true),
    Separator(),
    Item("E&xit", ID_APP_EXIT),
};
constexpr M kMainView[] = {
    Item("&Toolbar", ID_VIEW_TOOLBAR),
    Item("&Status Bar", ID_VIEW_STATUS_BAR),
};
constexpr M kHelp[] = {
    Item("&About Vantor...", ID_APP_ABOUT),
};
constexpr M kMainBar[] = {
    Popup("&File", kMainFile),
    Popup("&View", kMainView),
    Popup("&Help", kHelp),
};

// Menu 129: the bar while a document window is active.
constexpr M kDocFile[] = {
    Item("&New\tCtrl+N", ID_FILE_NEW),
    Item("&Open...\tCtrl+O", ID_FILE_OPEN),
    Item("&Close", ID_FILE_CLOSE),
    Item("&Save\tCtrl+S", ID_FILE_SAVE),
    Item("Save &As...", ID_FILE_SAVE_AS),
    Separator(),
    Item("Recent File", ID_FILE_MRU_FILE1, true),
    Separator(),
    Item("E&xit", ID_APP_EXIT),
};
// The shortcut texts here repeat chords in kMainAccelerators, so keep the two in step.
constexpr M kDocEdit[] = {
    Item("&Undo\tCtrl+Z", ID_EDIT_UNDO),   Separator(),
    Item("Cu&t\tCtrl+X", ID_EDIT_CUT),     Item("&Copy\tCtrl+C", ID_EDIT_COPY),
    Item("&Paste\tCtrl+V", ID_EDIT_PASTE),
};
constexpr M kDocView[] = {
    Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR), Separator(),
    Item("&XView", ID_SHOW_XVIEW),     Item("&Y View", ID_SHOW_YVIEW),
};
constexpr M kDocWindow[] = {
    Item("&New Window", ID_WINDOW_NEW),        Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
    Item("&Arrange Icons", ID_WINDOW_ARRANGE), Item("S&plit", ID_WINDOW_SPLIT),
};
constexpr M kDocBar[] = {
    Popup("&File", kDocFile),     Popup("&Edit", kDocEdit), Popup("&View", kDocView),
    Popup("&Window", kDocWindow), Popup("&Help", kHelp),
};

// IDR_MAINWND selects the bar used without documents. IDR_VANTOR_DOCTYPE selects the one that adds
// the Edit and Window popups.
constexpr MenuResource kMenus[] = {
    {IDR_MAINWND, kMainBar},
    {IDR_VANTOR_DOCTYPE, kDocBar},
};

}  // namespace

std::span<const MenuResource> VantorMenus()
{
    return kMenus;
}
