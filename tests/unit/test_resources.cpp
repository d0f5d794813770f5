// Consistency of the resource set: what the menus, the toolbar and the
// version block promise is there.
#include "platform/core/cmdstrings.h"
#include "platform/core/resourceset.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// Walks menu items depth-first in resource order, descending into each Popup's children and
// calling `visit` only for plain Item entries. Any other kind is passed over without a call.
void ForEachItem(std::span<const MenuItemResource> items, const std::function<void(const MenuItemResource&)>& visit)
{
    for (const MenuItemResource& item : items) {
        if (item.kind == MenuItemResource::Popup)
            ForEachItem(item.items, visit);
        else if (item.kind == MenuItemResource::Item)
            visit(item);
    }
}

TEST(Resources, EveryMenuItemHasAPromptAndEveryButtonButPrintATip)
{
    // Both the main window's menu and the document-type menu are checked. The casts give the
    // initializer list a single element type.
    for (UINT menuId : {UINT(IDR_MAINWND), UINT(IDR_VANTOR_DOCTYPE)}) {
        const MenuResource* menu = AfxFindMenu(menuId);
        ASSERT_NE(menu, nullptr) << menuId;
        ForEachItem(menu->popups, [](const MenuItemResource& item) {
            SCOPED_TRACE(item.text);
            // Every leaf command reachable from either menu must load a non-empty status-bar
            // prompt. SCOPED_TRACE names the failing item by its text.
            EXPECT_FALSE(AfxLoadCommandPrompt(item.id).empty());
        });
    }
    const ToolBarResource* toolbar = AfxFindToolBar(IDR_MAINWND);
    ASSERT_NE(toolbar, nullptr);
    // The count of 10 includes the separators, which the loop below skips.
    EXPECT_EQ(toolbar->items.size(), 10u);
    for (UINT id : toolbar->items) {
        if (id == ID_SEPARATOR)
            continue;
        SCOPED_TRACE(id);
        // Comparing two booleans makes this one rule: the tip is empty exactly when the button is
        // Print. So Print alone has no tip, and every other button must have one.
        EXPECT_EQ(AfxLoadCommandTip(id).empty(), id == ID_FILE_PRINT);
        EXPECT_FALSE(AfxLoadCommandName(id).empty()) << "a screen reader could not say what the button is";
    }
    // Print gets its spoken name without any string resource of its own. AfxLoadString yields
    // nullopt for its id.
    EXPECT_EQ(AfxLoadCommandName(ID_FILE_PRINT), "Print");
    EXPECT_EQ(AfxLoadString(ID_FILE_PRINT), std::nullopt) << "the name must give Print no prompt and no tip";
}

TEST(Resources, VersionLineAndAboutBoxTemplate)
{
    EXPECT_EQ(AfxVersionLine(), "Vantor 1.0.0.1");
    const VersionResource* version = AfxGetResourceSet().version;
    ASSERT_NE(version, nullptr);
    // Only the FileVersion and ProductVersion entries are checked. A block holding neither passes
    // this loop.
    for (const VersionValue& value : version->strings) {
        if (std::string_view(value.key) == "FileVersion" || std::string_view(value.key) == "ProductVersion") {
            EXPECT_STREQ(value.value, "1, 0, 0, 1") << value.key;
        }
    }
    const DialogResource* about = AfxFindDialog(IDD_ABOUT_BOX);
    ASSERT_NE(about, nullptr);
    // The indices below rely on exactly four items: item 0 carries the icon and item 3 is the
    // default button.
    ASSERT_EQ(about->items.size(), 4u);
    EXPECT_EQ(about->items[3].id, int(IDOK)) << "the default button ends the box with IDOK";
    EXPECT_NE(AfxFindIcon(about->items[0].iconId), nullptr) << "the box's icon exists";
}

// The help text lists every switch the parser knows, and fits a terminal of
// 80 columns.
TEST(Resources, HelpListsSwitchesAndFitsEightyColumns)
{
    const std::string help = AfxCommandLineHelp();
    // rfind with position 0 can only match at the start, so a result of 0 means the help begins
    // with the usage line.
    EXPECT_EQ(help.rfind("Usage: vantor [OPTION]... [FILE]\n", 0), 0u);
    for (const char* option :
         {"-p FILE", "-pt FILE PRINTER DRIVER PORT", "-dde", "-ddenoshow", "-Embedding", "-Automation", "-Register",
          "-Regserver", "-Unregister", "-Unregserver", "PerUser", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Asserted first because help.back() on an empty string is undefined.
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        // getline drops the newline, so 79 characters plus the newline fill at most 80 columns.
        EXPECT_LE(line.size(), 79u) << line;
    }
}

}  // namespace
