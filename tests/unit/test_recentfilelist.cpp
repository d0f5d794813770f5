/*
 * Checks CRecentFileList: how Add orders and merges entries, how Remove shifts them, how the size
 * is clamped, the menu items it builds, how UpdateMenu rewrites a menu through a CCmdUI, and how
 * its section is read from and written to a CSettingsStore. Most tests share a fixture list of
 * four slots whose shell notifier appends to `reported`; other tests build their own list with an
 * empty notifier. Slots that hold nothing read back as empty strings, and the menu stops at the
 * first empty slot. Store tests point XDG_CONFIG_HOME at a scratch folder before building any
 * CSettingsStore.
 */
#include "platform/core/cmdui.h"
#include "platform/core/stdids.h"
#include "platform/storage/recentfilelist.h"
#include "platform/storage/settingsstore.h"
#include "tests/support/scratchenvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kSection = "Recent File List";

using Entries = std::vector<std::string>;

// The list as the application makes it, reporting to a vector instead of the desktop.
class RecentFileListTest : public ::testing::Test {
protected:
    // The arguments, in order, are a start offset for the menu numbers, the settings section, the
    // pattern for entry names, the number of slots, and 30, at which the menu text below is
    // shortened just as AfxAbbreviateName shortens at 30 characters.
    RecentFileListTest() : list(0, kSection, "File%d", 4, 30)
    {
        // The list and the vector belong to the same fixture, so the captured `this` stays valid
        // for as long as the list can call it.
        list.SetShellNotifier([this](const std::string& path) { reported.push_back(path); });
    }

    // Reads every slot, empty ones included, so the tables list all four slots with "" for gaps.
    std::vector<std::string> Contents() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetSize(); ++i)
            entries.push_back(list[i]);
        return entries;
    }

    // Every path is added against the same fixed current folder, which is what relative paths in
    // the tables resolve against.
    void AddAll(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
            list.Add(path, "/home/ann");
    }

    CRecentFileList list;
    std::vector<std::string> reported;
};

// A menu item that records what the recent-file list does to it.
class RecordingCmdUI : public CCmdUI {
public:
    // Stands for the menu item at the first recent-file command; GetMenuItemText returns the text
    // given here, as if read from the menu when UpdateMenu runs.
    explicit RecordingCmdUI(std::string itemText) : CCmdUI(ID_FILE_MRU_FILE1), m_itemText(std::move(itemText)) {}

    std::string GetMenuItemText() const override { return m_itemText; }
    // Keeps the number of calls, the id range passed and a copy of the items, so tests can check
    // what UpdateMenu replaced without a real menu.
    void ReplaceMenuItems(UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items) override
    {
        ++replaceCount;
        replacedFirst = firstId;
        replacedLast = lastId;
        replacement.assign(items.begin(), items.end());
    }

    int replaceCount = 0;
    UINT replacedFirst = 0;
    UINT replacedLast = 0;
    std::vector<CMenuItemSpec> replacement;

private:
    std::string m_itemText;
};

}  // namespace

TEST_F(RecentFileListTest, AddKeepsTheNewestFirstTable)
{
    struct Row {
        const char* name;
        std::vector<std::string> added;
        Entries expected;
    };
    // The last position moving up must not leave a duplicate; letter case keeps paths apart;
    // relative paths are made absolute with "." and ".." removed; a path that normalises to a
    // listed one moves that entry up. An empty path has no full form and is not added.
    const std::vector<Row> rows = {
        {"five paths: the oldest drops out",
         {"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"},
         {"/d/5", "/d/4", "/d/3", "/d/2"}},
        {"a listed path moves to the top", {"/d/1", "/d/2", "/d/3", "/d/1"}, {"/d/1", "/d/3", "/d/2", ""}},
        {"the top path again changes nothing", {"/d/1", "/d/2", "/d/2"}, {"/d/2", "/d/1", "", ""}},
        {"the path at the last position moves up, no duplicate",
         {"/d/1", "/d/2", "/d/3", "/d/4", "/d/1"},
         {"/d/1", "/d/4", "/d/3", "/d/2"}},
        {"letter case tells paths apart", {"/d/A", "/d/a"}, {"/d/a", "/d/A", "", ""}},
        {"relative paths are made absolute",
         {"notes/./plan.txt", "../bob//x"},
         {"/home/bob/x", "/home/ann/notes/plan.txt", "", ""}},
        {"a path equal once normalised is the same entry",
         {"/home/ann/plan.txt", "/d/1", "plan.txt", "/home//ann/./plan.txt"},
         {"/home/ann/plan.txt", "/d/1", "", ""}},
        {"a path with no full form is ignored", {"/d/1", ""}, {"/d/1", "", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share the fixture's list, so this clears it first: GetSize stays at four, so
        // index 0 is removed four times.
        for (int i = 0; i < list.GetSize(); ++i)
            list.Remove(0);
        AddAll(row.added);
        EXPECT_EQ(Contents(), row.expected);
    }
}

TEST_F(RecentFileListTest, EveryPathEnteredIsReportedInFullForm)
{
    list.Add("plan.txt", "/home/ann");
    list.Add("/home/ann/plan.txt", "/tmp");
    list.Add("", "/tmp");
    list.Add("relative", "");
    // The same full path is reported twice, since the second Add is reported even though it only
    // moves an entry. The empty path and the relative path with no current folder have no full
    // form, so neither is reported.
    EXPECT_EQ(reported, (std::vector<std::string>{"/home/ann/plan.txt", "/home/ann/plan.txt"}));
}

TEST_F(RecentFileListTest, RemoveMovesTheRestUp)
{
    AddAll({"/d/4", "/d/3", "/d/2", "/d/1"});
    // Removing index 1 from newest-first /d/1, /d/2, /d/3, /d/4 shifts the later entries up and
    // leaves the last slot empty.
    list.Remove(1);
    EXPECT_EQ(Contents(), (Entries{"/d/1", "/d/3", "/d/4", ""}));
    // Indexes outside 0..3 leave the list unchanged.
    list.Remove(-1);
    list.Remove(4);
    EXPECT_EQ(Contents(), (Entries{"/d/1", "/d/3", "/d/4", ""}));
    list.Remove(0);
    list.Remove(0);
    list.Remove(0);
    EXPECT_EQ(Contents(), (Entries{"", "", "", ""}));
}

TEST(RecentFileList, SizeIsClampedToTheCommandRange)
{
    struct Row {
        const char* name;
        int size;
        int expected;
    };
    // The size is clamped to between 1 and 16.
    const std::vector<Row> rows = {
        {"four", 4, 4},
        {"zero becomes one", 0, 1},
        {"negative becomes one", -3, 1},
        {"sixteen commands at most", 40, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CRecentFileList list(0, kSection, "File%d", row.size, 30);
        list.SetShellNotifier({});
        EXPECT_EQ(list.GetSize(), row.expected);
    }

    CRecentFileList single(0, kSection, "File%d", 1, 30);
    single.SetShellNotifier({});
    // With one slot, each Add pushes the previous entry out.
    single.Add("/d/1", "/");
    single.Add("/d/2", "/");
    EXPECT_EQ(single[0], "/d/2");
}

TEST_F(RecentFileListTest, MenuItemsShowPositionsUpToTheFirstFreeOne)
{
    // Added oldest first, so the R&D path ends up third and the path in the current folder first.
    AddAll({"/srv/R&D/x.txt", "/home/ann/projects/2024/notes/plan.txt", "/home/ann/plan.txt"});
    const std::vector<CMenuItemSpec> items = list.MenuItems(ID_FILE_MRU_FILE1, "/home/ann");
    ASSERT_EQ(items.size(), 3u);

    struct Row {
        const char* name;
        UINT id;
        std::string text;
    };
    // Each text starts with "&n " numbered from 1 at the first command id. The entry in the
    // current folder shows its title, the deep path is shortened, and the ampersand is doubled.
    const std::vector<Row> rows = {
        {"in the current folder: the title", ID_FILE_MRU_FILE1, "&1 plan.txt"},
        {"deep path shortened", ID_FILE_MRU_FILE1 + 1, "&2 /home/.../2024/notes/plan.txt"},
        {"ampersand doubled", ID_FILE_MRU_FILE1 + 2, "&3 /srv/R&&D/x.txt"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(items[i].id, rows[i].id);
        EXPECT_EQ(items[i].text, rows[i].text);
        EXPECT_TRUE(items[i].enabled);
    }
}

TEST(RecentFileList, MenuNumbersStartAfterTheStartOffset)
{
    CRecentFileList list(2, kSection, "File%d", 4, 30);
    list.SetShellNotifier({});
    list.Add("/d/x", "/");
    const std::vector<CMenuItemSpec> items = list.MenuItems(ID_FILE_MRU_FILE1, "/");
    ASSERT_EQ(items.size(), 1u);
    // With an offset of 2, the first entry is numbered 3.
    EXPECT_EQ(items[0].text, "&3 /d/x");
}

// An empty list still replaces the whole command range (four ids here), putting in one disabled
// item with the placeholder text. The CCmdUI itself is also disabled.
TEST_F(RecentFileListTest, UpdateMenuWithAnEmptyListShowsThePlaceholderGrayed)
{
    RecordingCmdUI placeholder("Recent File");
    list.UpdateMenu(&placeholder);

    EXPECT_EQ(placeholder.replaceCount, 1);
    EXPECT_EQ(placeholder.replacedFirst, ID_FILE_MRU_FILE1);
    EXPECT_EQ(placeholder.replacedLast, ID_FILE_MRU_FILE1 + 3);
    ASSERT_EQ(placeholder.replacement.size(), 1u);
    EXPECT_EQ(placeholder.replacement[0].id, ID_FILE_MRU_FILE1);
    EXPECT_EQ(placeholder.replacement[0].text, "Recent File");
    EXPECT_FALSE(placeholder.replacement[0].enabled);
    EXPECT_EQ(placeholder.enabled(), std::optional<bool>(false));
}

TEST_F(RecentFileListTest, UpdateMenuListsEntriesAgainstTheProcessCurrentFolder)
{
    // UpdateMenu is given no folder, so the entry under the process's current folder shows as its
    // title. That proves it shortens against the process's own folder.
    const std::string here = std::filesystem::current_path().string();
    list.Add(here + "/plan.txt", "/");
    list.Add("/d/x", "/");

    RecordingCmdUI placeholder("Recent File");
    list.UpdateMenu(&placeholder);

    EXPECT_EQ(placeholder.replacedFirst, ID_FILE_MRU_FILE1);
    EXPECT_EQ(placeholder.replacedLast, ID_FILE_MRU_FILE1 + 3);
    ASSERT_EQ(placeholder.replacement.size(), 2u);
    // Newest first: /d/x was added last.
    EXPECT_EQ(placeholder.replacement[0].text, "&1 /d/x");
    EXPECT_EQ(placeholder.replacement[1].text, "&2 plan.txt");
    EXPECT_NE(placeholder.enabled(), std::optional<bool>(false));
}

// Once the list has filled the menu, the item at the placeholder's place shows
// an entry; emptying the list must bring back the original text.
TEST_F(RecentFileListTest, PlaceholderTextIsTheOneSeenFirst)
{
    // This first call, on an empty list, is where the list learns the placeholder text.
    RecordingCmdUI first("Recent File");
    list.UpdateMenu(&first);
    list.Add("/d/x", "/");

    RecordingCmdUI filled("&1 /d/x");
    list.UpdateMenu(&filled);
    list.Remove(0);

    // The item now shows an entry's text, so only a text remembered from the first call can bring
    // back "Recent File"; reordering these calls would lose it.
    RecordingCmdUI again("&1 /d/x");
    list.UpdateMenu(&again);
    ASSERT_EQ(again.replacement.size(), 1u);
    EXPECT_EQ(again.replacement[0].text, "Recent File");
    EXPECT_EQ(again.enabled(), std::optional<bool>(false));
}

// The settings store on a scratch XDG_CONFIG_HOME.
class RecentFileListStoreTest : public RecentFileListTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_root.empty());
        m_scratch.Set("XDG_CONFIG_HOME", m_root);
    }

    ScratchEnvironment m_scratch;
    // Declared after m_scratch, so that member is built first and Root() is ready when this
    // initialiser runs.
    const std::string m_root = m_scratch.Root();
};

TEST_F(RecentFileListStoreTest, ReadListKeepsOnlyUsablePathsTable)
{
    struct Row {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    // Only absolute paths are kept, normalised; a missing, empty or relative value leaves its slot
    // empty while File1 is still read.
    const std::vector<Row> rows = {
        {"absolute path", "/home/ann/plan.txt", "/home/ann/plan.txt"},
        {"normalised", "/home//ann/./plan.txt", "/home/ann/plan.txt"},
        {"missing", std::nullopt, ""},
        {"empty", "", ""},
        {"relative", "notes/plan.txt", ""},
        {"dot-relative", "./plan.txt", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSettingsStore store("Vantor Tests", "Recent");
        // Starts each row from an empty section, so the missing-File2 row really has none.
        store.DeleteSection(kSection);
        if (row.value)
            store.WriteString(kSection, "File2", *row.value);
        store.WriteString(kSection, "File1", "/d/first");

        list.ReadList(store);
        EXPECT_EQ(list[0], "/d/first");
        EXPECT_EQ(list[1], row.expected);
    }
}

TEST_F(RecentFileListStoreTest, ReadListLeavesGapsAndTheMenuStopsAtThem)
{
    CSettingsStore store("Vantor Tests", "Recent");
    store.WriteString(kSection, "File2", "/d/2");
    store.WriteString(kSection, "File4", "/d/4");
    AddAll({"/d/old"});

    // ReadList replaces the whole list: the entry added earlier is gone, and positions follow the
    // File numbers, leaving slots 1 and 3 empty.
    list.ReadList(store);
    EXPECT_EQ(Contents(), (Entries{"", "/d/2", "", "/d/4"}));
    // The menu stops at the empty first slot, so there is one disabled item, as for an empty list.
    const std::vector<CMenuItemSpec> items = list.MenuItems(ID_FILE_MRU_FILE1, "/");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].enabled);
}

TEST_F(RecentFileListStoreTest, WriteListReplacesTheSection)
{
    CSettingsStore store("Vantor Tests", "Recent");
    store.WriteString(kSection, "File3", "/d/stale");
    store.WriteString(kSection, "Other", "x");
    AddAll({"/d/2", "/d/1"});

    // WriteList replaces the whole section, so the stale File3 and the unrelated Other key both
    // disappear.
    list.WriteList(store);
    EXPECT_EQ(store.GetString(kSection, "File1"), std::optional<std::string>("/d/1"));
    EXPECT_EQ(store.GetString(kSection, "File2"), std::optional<std::string>("/d/2"));
    EXPECT_EQ(store.GetString(kSection, "File3"), std::nullopt);
    EXPECT_EQ(store.GetString(kSection, "Other"), std::nullopt);

    CRecentFileList reread(0, kSection, "File%d", 4, 30);
    reread.SetShellNotifier({});
    reread.ReadList(store);
    EXPECT_EQ(reread[0], "/d/1");
    EXPECT_EQ(reread[1], "/d/2");
    EXPECT_EQ(reread[2], "");
}

// A path the file cannot keep used to leave File1 empty, which hid the whole
// list at the next start.
TEST_F(RecentFileListStoreTest, PathsTheFileCannotKeepAreLeftOutWithoutAGap)
{
    CSettingsStore store("Vantor Tests", "Recent");
    // Added oldest first, so the list holds the bad-byte path, the tab path, the newline path,
    // then /d/older. The three unusable paths are left out, and /d/older moves up to File1 instead
    // of leaving gaps.
    AddAll({"/d/older", "/d/new\nline", "/d/tab\there", "/d/bad\xff"});
    list.WriteList(store);
    EXPECT_EQ(store.GetString(kSection, "File1"), std::optional<std::string>("/d/older"));
    EXPECT_EQ(store.GetString(kSection, "File2"), std::nullopt);
}

TEST_F(RecentFileListStoreTest, AnEmptyListLeavesNoSectionInTheFile)
{
    CSettingsStore store("Vantor Tests", "Recent");
    store.WriteString(kSection, "File1", "/d/1");
    store.WriteDword("Settings", "PreviewPages", 3);
    // An empty list leaves no section at all, and Save must still keep the other section's value.
    list.WriteList(store);
    ASSERT_TRUE(store.Save());

    std::ifstream file(store.FilePath());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("PreviewPages"), std::string::npos);
    EXPECT_EQ(text.find(kSection), std::string::npos);
}
