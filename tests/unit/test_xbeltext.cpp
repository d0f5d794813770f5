/*
 * Tests the text scan of an XBEL bookmark file and the rewrite that puts one entry into it.
 * AfxScanXbel returns no layout for text it rejects; otherwise it returns the root's direct
 * bookmark entries in order, each with its unescaped href and the offsets of its span. EntriesOf
 * turns that layout into pairs of href and exact source text, so each table row can state its
 * expected result as plain strings. AfxXbelWithEntry then takes the text together with its layout,
 * so a scan must come first.
 */
#include "platform/storage/xbeltext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Prolog and root start tag; each table row's body is placed after it and closed with "</xbel>\n".
constexpr const char* kRoot = "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n";

// The hrefs the scan finds, each with the text it says the entry spans.
std::optional<std::vector<std::pair<std::string, std::string>>> EntriesOf(const std::string& text)
{
    const std::optional<XbelLayout> layout = AfxScanXbel(text);
    if (!layout)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const XbelLayout::Entry& entry : layout->entries)
        entries.emplace_back(entry.href, text.substr(entry.begin, entry.end - entry.begin));
    return entries;
}

}  // namespace

TEST(XbelTextTest, ScanFindsTheRootsEntriesTable)
{
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        const char* name;
        std::string body;  // between the root's start and end tags
        std::optional<Entries> expected;
    };
    const std::string a = "<bookmark href=\"file:///a\"><info/></bookmark>";
    const std::vector<Row> rows = {
        {"entries in order", a + "\n<bookmark href='file:///b'/>",
         Entries{{"file:///a", a}, {"file:///b", "<bookmark href='file:///b'/>"}}},
        {"entities in the href", "<bookmark href=\"file:///R&amp;D%20&#x263A;&#65;\"/>",
         Entries{{"file:///R&D%20\u263A"
                  "A",
                  "<bookmark href=\"file:///R&amp;D%20&#x263A;&#65;\"/>"}}},
        {"markup that is no element", "<!-- <bookmark href=\"file:///c\"/> --><![CDATA[<bookmark>]]><?pi <x>?>" + a,
         Entries{{"file:///a", a}}},
        {"a '>' inside an attribute", "<bookmark title=\"a>b\" href=\"file:///a\"/>",
         Entries{{"file:///a", "<bookmark title=\"a>b\" href=\"file:///a\"/>"}}},
        {"bookmarks deeper down are no entries", "<folder><bookmark href=\"file:///d\"/></folder>", Entries{}},
        {"no entries", "", Entries{}},
        {"an unknown entity", "<bookmark href=\"file:///&nbsp;\"/>", std::nullopt},
        {"a bookmark without href", "<bookmark/>", std::nullopt},
        {"a comment left open", "<!-- " + a, std::nullopt},
        {"an end tag too many", a + "</bookmark>", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows with nullopt expect the whole scan to fail, not just to skip the bad element.
        EXPECT_EQ(EntriesOf(kRoot + row.body + "</xbel>\n"), row.expected);
    }

    // Whole documents that must be rejected: a self-closed root, a root of another name, a root
    // left open, and a second root after the first.
    for (const std::string text : {"<xbel version=\"1.0\"/>", "<other></other>", "<xbel>", "<xbel></xbel><xbel>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AfxScanXbel(text));
    }
}

TEST(XbelTextTest, AnEntryIsReplacedWhereItIsOrAddedLast)
{
    const std::string text = std::string(kRoot) +
                             "  <bookmark href=\"file:///a\"/>\n  <bookmark href=\"file:///b\"/>\n" +
                             "<!-- kept -->\n</xbel>\n";
    const std::optional<XbelLayout> layout = AfxScanXbel(text);
    ASSERT_TRUE(layout);
    // Only the matching entry's span is replaced; the indent before it and the lines after it stay
    // as they were.
    EXPECT_EQ(AfxXbelWithEntry(text, *layout, "file:///a", "<bookmark href=\"file:///a\">new</bookmark>"),
              std::string(kRoot) + "  <bookmark href=\"file:///a\">new</bookmark>\n  <bookmark href=\"file:///b\"/>\n" +
                  "<!-- kept -->\n</xbel>\n");
    // An href not yet present is added after everything else inside the root, including the
    // comment, on its own line with a two-space indent, just before the end tag.
    EXPECT_EQ(AfxXbelWithEntry(text, *layout, "file:///c", "<bookmark href=\"file:///c\"/>"),
              std::string(kRoot) + "  <bookmark href=\"file:///a\"/>\n  <bookmark href=\"file:///b\"/>\n" +
                  "<!-- kept -->\n  <bookmark href=\"file:///c\"/>\n</xbel>\n");

    // GLib's empty list ends its root's start tag and closes it on one line.
    const std::string empty = "<xbel version=\"1.0\"\n>\n</xbel>";
    EXPECT_EQ(AfxXbelWithEntry(empty, *AfxScanXbel(empty), "file:///c", "<bookmark/>"),
              "<xbel version=\"1.0\"\n>\n  <bookmark/>\n</xbel>");
    const std::string glibEmpty = "<xbel version=\"1.0\"\n></xbel>";
    // Both empty forms give the same result: the end tag that shares a line with the start tag's
    // ">" is moved to a line of its own.
    EXPECT_EQ(AfxXbelWithEntry(glibEmpty, *AfxScanXbel(glibEmpty), "file:///c", "<bookmark/>"),
              "<xbel version=\"1.0\"\n>\n  <bookmark/>\n</xbel>");
}
