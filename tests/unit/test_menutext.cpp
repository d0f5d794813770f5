// Menu item texts: the split at the tab, and the shortcuts of the menu
// resources, which Qt draws from their key sequences and must draw as written.
#include "platform/core/resourceset.h"
#include "platform/menus/menutext.h"
#include "resources/resource.h"

#include <QKeySequence>
#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(MenuItemText, SplitsAtTheFirstTab)
{
    struct Row {
        const char* name;
        const char* text;
        MenuItemText split;
    };
    // Each row pairs a raw item text with its expected name and shortcut; only the first tab
    // splits, so "a\tb\tc" keeps "b\tc" as its shortcut, and a text with no tab, a tab at the end,
    // or no text at all gives an empty shortcut.
    const Row rows[] = {
        {"name and shortcut", "&New\tCtrl+N", {"&New", "Ctrl+N"}},
        {"no tab", "E&xit", {"E&xit", ""}},
        {"a tab at the end", "&Close\t", {"&Close", ""}},
        {"a second tab stays in the shortcut", "a\tb\tc", {"a", "b\tc"}},
        {"empty", "", {"", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxSplitMenuItemText(row.text), row.split);
    }
}

// Walks the menu tree depth first and adds one to `checked` for each item that has a shortcut. A
// popup is searched through its children, then skipped like any other kind that is not Item, since
// only items carry shortcuts.
void CheckShortcuts(std::span<const MenuItemResource> items, int& checked)
{
    for (const MenuItemResource& item : items) {
        if (item.kind == MenuItemResource::Popup)
            CheckShortcuts(item.items, checked);
        if (item.kind != MenuItemResource::Item)
            continue;
        const std::string shortcut = AfxSplitMenuItemText(item.text).shortcut;
        if (shortcut.empty())
            continue;
        SCOPED_TRACE(item.text);
        const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(shortcut));
        // The shortcut must parse as exactly one key combination and print back byte for byte in
        // native text, or the menu would show something other than what the resource says.
        EXPECT_EQ(sequence.count(), 1);
        EXPECT_EQ(sequence.toString(QKeySequence::NativeText).toStdString(), shortcut);
        ++checked;
    }
}

TEST(MenuItemText, EveryResourceShortcutIsAKeySequenceShownAsWritten)
{
    int checked = 0;
    for (const UINT id : {UINT(IDR_MAINWND), UINT(IDR_VANTOR_DOCTYPE)}) {
        const MenuResource* menu = AfxFindMenu(id);
        ASSERT_NE(menu, nullptr);
        CheckShortcuts(menu->popups, checked);
    }
    // The lower bound stops the test from passing with nothing checked, as it would if the menus
    // were found empty or their shortcuts went unrecognised.
    EXPECT_GE(checked, 8) << "the menus' shortcuts were not found";
}

}  // namespace
