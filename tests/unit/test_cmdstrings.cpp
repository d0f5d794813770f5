/*
 * Checks how a command string splits into a prompt (the text before the first newline) and a tip
 * (the text between the first and second newline), each capped at a fixed number of whole
 * characters. It also checks both parts when loaded by numeric id. Last, it checks the command
 * name, which is the tip or else a name taken from an installed ResourceSet. The last test
 * installs a process-wide resource set with AfxSetResourceSet before its lookups and removes it
 * afterward.
 */
#include "platform/core/cmdstrings.h"
#include "platform/core/resourceset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The loop never runs for a count of zero or less, so such counts give an empty string.
std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

}  // namespace

TEST(CommandStrings, PromptAndTipTable)
{
    struct Row {
        const char* name;
        std::string text;
        std::string prompt;
        std::string tip;
    };
    const std::string a300 = Repeat("a", 300);
    // e100 is 200 bytes but 100 characters, so the 79-character tip cap must count characters. The
    // expected tip is 79 of them, which is 158 bytes.
    const std::string e100 = Repeat("\xC3\xA9", 100);  // 100 two-byte characters
    const std::vector<Row> rows = {
        {"prompt and tip", "Save the active document\nSave", "Save the active document", "Save"},
        {"no newline: prompt only", "Show the X View", "Show the X View", ""},
        {"empty string", "", "", ""},
        {"newline first: tip only", "\nVantor", "", "Vantor"},
        {"tip ends at the next newline", "a\nb\nc\nd", "a", "b"},
        {"empty tip before a further newline", "a\n\nc", "a", ""},
        {"trailing newline gives an empty tip", "prompt\n", "prompt", ""},
        {"prompt cut at 255 characters", a300 + "\ntip", Repeat("a", 255), "tip"},
        {"prompt of exactly 255 kept", Repeat("b", 255), Repeat("b", 255), ""},
        {"tip cut at 79 characters", "p\n" + a300, "p", Repeat("a", 79)},
        {"tip of exactly 79 kept", "p\n" + Repeat("t", 79) + "\nmore", "p", Repeat("t", 79)},
        {"multibyte characters counted whole", "x\n" + e100, "x", Repeat("\xC3\xA9", 79)},
        {"multibyte prompt never cut inside a character", Repeat("\xE2\x82\xAC", 256), Repeat("\xE2\x82\xAC", 255), ""},
        {"tab kept", "a\tb\nc\td", "a\tb", "c\td"},
    };
    // Every row checks both the prompt and the tip of the same text. SCOPED_TRACE attaches the row
    // name to any failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxPromptOfCommandString(row.text), row.prompt);
        EXPECT_EQ(AfxTipOfCommandString(row.text), row.tip);
    }
}

// This test installs no resource set. An id with no string, such as the Print row, yields an empty
// prompt and an empty tip rather than failing.
TEST(CommandStrings, LoadedByNumber)
{
    struct Row {
        const char* name;
        UINT id;
        std::string prompt;
        std::string tip;
    };
    const std::vector<Row> rows = {
        {"Save", 57603, "Save the active document", "Save"},
        {"About", 57664, "Display program information, version number and copyright", "About"},
        {"X View: no tip", 32772, "Show the X View", ""},
        {"Print: no string", 57607, "", ""},
        {"an indicator", 59137, "CAP", ""},
        {"idle message", 57345, "Ready", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxLoadCommandPrompt(row.id), row.prompt);
        EXPECT_EQ(AfxLoadCommandTip(row.id), row.tip);
    }
}

TEST(CommandStrings, NameIsTheTipElseTheNameGivenForAssistiveTools)
{
    // Id 1 has both a string with a tip and a name, so the name "unused" must never come back. Id
    // 3 has only a name, and id 4 has neither.
    const StringResource strings[] = {{1, "prompt\ntip"}, {2, "prompt only"}};
    const StringResource names[] = {{1, "unused"}, {2, "named"}, {3, "named without a string"}};
    ResourceSet set{};
    set.strings = strings;
    set.accessibleNames = names;
    // The set points at local arrays, so it is valid only until this test returns.
    AfxSetResourceSet(&set);
    struct Row {
        const char* name;
        UINT id;
        std::string expected;
    };
    const Row rows[] = {
        {"a tip wins", 1, "tip"},
        {"no tip: the given name", 2, "named"},
        {"no string: the given name", 3, "named without a string"},
        {"neither", 4, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxLoadCommandName(row.id), row.expected);
    }
    // Clears the global pointer before the locals go away. Only EXPECT checks precede it, so this
    // line always runs.
    AfxSetResourceSet(nullptr);
}
