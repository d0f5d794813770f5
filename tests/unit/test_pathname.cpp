/*
 * Checks the path helpers as tables of named rows, each run through one call with SCOPED_TRACE
 * naming the failing row. AfxFullPath is tested as pure text work against a given current folder;
 * AfxResolvePath is tested on real symbolic links in a scratch folder built by the fixture and
 * removed after each test. The rest cover what is shown to the user: titles, character counts,
 * shortened names, menu labels and the control-character rule. Input that cannot be made absolute
 * or breaks NAME_MAX or PATH_MAX gives an empty result, and ill-formed UTF-8 is counted or
 * replaced one byte at a time.
 */
#include "platform/storage/pathname.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An absolute path of exactly `length` bytes: folders of 100 bytes, then a name.
std::string PathOfLength(std::size_t length)
{
    // Adds 101-byte pieces ("/" plus 100 folder bytes) while at least two bytes would still be
    // left, then one "/" and a name that fills the rest, so the final name is 1 to 101 bytes long
    // and the total is exactly `length`. For 205: two pieces reach 202, then "/ff" brings it to
    // 205. A length of at least 2 is needed.
    std::string path;
    while (path.size() + 101 <= length - 2)
        path += "/" + std::string(100, 'd');
    path += "/" + std::string(length - path.size() - 1, 'f');
    return path;
}

std::string Repeat(std::string_view text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The bytes AfxMenuLabelText is expected to put in place of each refused character or byte.
const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(AfxFullPath, NormalisesTable)
{
    // One byte over the longest result accepted: the rows take PATH_MAX-1 bytes and refuse
    // PATH_MAX. The ASSERT proves the helper built the length before any row relies on it.
    const std::string longPath = PathOfLength(PATH_MAX);
    ASSERT_EQ(longPath.size(), static_cast<std::size_t>(PATH_MAX));
    struct Row {
        const char* name;
        std::string path;
        std::string currentDir;
        std::string expected;
    };
    // The rows show that a relative path needs an absolute current folder, that "." and ".." are
    // removed as text with ".." stopping at the root, and that the length limits apply to the
    // result: the last row's input is over PATH_MAX, but dropping its final name through "/.."
    // makes it short enough.
    const std::vector<Row> rows = {
        {"absolute kept", "/home/ann/plan.txt", "/tmp", "/home/ann/plan.txt"},
        {"relative taken from the current folder", "plan.txt", "/home/ann", "/home/ann/plan.txt"},
        {"current folder with trailing slash", "plan.txt", "/home/ann/", "/home/ann/plan.txt"},
        {"dot and dot-dot removed", "./notes/../plan.txt", "/home/ann", "/home/ann/plan.txt"},
        {"dot-dot climbs out of the current folder", "../bob/x", "/home/ann", "/home/bob/x"},
        {"doubled and trailing slashes", "//home///ann//", "/tmp", "/home/ann"},
        {"dot-dot at the root stays there", "/../../etc/./passwd", "/tmp", "/etc/passwd"},
        {"the root", "/", "/tmp", "/"},
        {"three dots are a name", "/a/.../b", "/", "/a/.../b"},
        {"letter case kept", "/Home/ANN/a.TXT", "/", "/Home/ANN/a.TXT"},
        {"non-UTF-8 bytes kept", "caf\xE9.txt", "/srv", "/srv/caf\xE9.txt"},
        {"empty path", "", "/tmp", ""},
        {"relative path, relative current folder", "plan.txt", "home/ann", ""},
        {"relative path, no current folder", "plan.txt", "", ""},
        {"NUL byte in the path", std::string("/a\0b", 4), "/", ""},
        {"name of NAME_MAX bytes", "/d/" + std::string(NAME_MAX, 'n'), "/", "/d/" + std::string(NAME_MAX, 'n')},
        {"name over NAME_MAX bytes", "/d/" + std::string(NAME_MAX + 1, 'n'), "/", ""},
        {"path of PATH_MAX-1 bytes", PathOfLength(PATH_MAX - 1), "/", PathOfLength(PATH_MAX - 1)},
        {"path of PATH_MAX bytes", longPath, "/", ""},
        {"the limit is on the result", longPath + "/../x", "/", longPath.substr(0, longPath.rfind('/')) + "/x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxFullPath(row.path, row.currentDir), row.expected);
    }
}

// Symbolic links, on a scratch folder: T/real/doc.txt, T/real/sub/, T/link -> real,
// T/sublink -> real/sub, and a decoy T/doc.txt where `..` read as text would lead.
class AfxResolvePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-path-XXXXXX").string();
        // mkdtemp writes the created folder's name over the XXXXXX in the string's own buffer, so
        // afterwards `pattern` names the real folder; a failed ASSERT here ends the test before
        // any row runs.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The scratch folder's own name may pass through a link (/tmp often does).
        m_root = std::filesystem::canonical(pattern).string();
        std::filesystem::create_directories(m_root + "/real/sub");
        std::ofstream(m_root + "/real/doc.txt") << "x";
        // Holds different text from real/doc.txt, so a ".." read as text after "sublink" would
        // find a file here instead of failing quietly.
        std::ofstream(m_root + "/doc.txt") << "decoy";
        std::filesystem::create_directory_symlink(m_root + "/real", m_root + "/link");
        std::filesystem::create_directory_symlink(m_root + "/real/sub", m_root + "/sublink");
    }
    // Each test gets its own folder, and this deletes the whole tree, links included, after it.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string m_root;
};

TEST_F(AfxResolvePathTest, ResolvesLinksWhereTheFileExistsTable)
{
    struct Row {
        const char* name;
        std::string path;
        std::optional<std::string> expected;
    };
    // Relative paths are resolved against the scratch folder. A file that does not exist yet is
    // still resolved through an existing linked folder; when a folder on the way is missing, the
    // result is the path normalised as text alone. Only a name over NAME_MAX or an empty path
    // gives no result.
    const std::vector<Row> rows = {
        {"plain file", "real/doc.txt", m_root + "/real/doc.txt"},
        {"through a folder link", "link/doc.txt", m_root + "/real/doc.txt"},
        {"absolute, with dots", m_root + "/./link//doc.txt", m_root + "/real/doc.txt"},
        // The kernel takes `..` from the link's target, not from the text.
        {"dot-dot after a link", "sublink/../doc.txt", m_root + "/real/doc.txt"},
        {"new file in a linked folder", "link/new.txt", m_root + "/real/new.txt"},
        {"missing folder: the text alone", "none/../none/x.txt", m_root + "/none/x.txt"},
        {"name too long", "real/" + std::string(NAME_MAX + 1, 'n'), std::nullopt},
        {"empty path", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxResolvePath(row.path, m_root), row.expected);
    }
}

TEST(AfxFileTitle, Table)
{
    struct Row {
        const char* name;
        std::string path;
        std::string expected;
    };
    // The title is the last name with its extensions; a trailing slash gives the last folder, and
    // the root or an empty path gives an empty title.
    const std::vector<Row> rows = {
        {"extension kept", "/home/ann/plan.txt", "plan.txt"},
        {"two extensions", "/srv/a.tar.gz", "a.tar.gz"},
        {"hidden file", "/home/ann/.profile", ".profile"},
        {"no folder", "plan", "plan"},
        {"trailing slash", "/home/ann/", "ann"},
        {"the root", "/", ""},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxFileTitle(row.path), row.expected);
    }
}

TEST(AfxDisplayLength, CountsCharactersNotBytesTable)
{
    struct Row {
        const char* name;
        std::string text;
        std::size_t expected;
    };
    // A well-formed UTF-8 sequence counts as one character, whatever its length. Each byte of an
    // ill-formed one (cut off, overlong, an encoded surrogate, or a code point past the Unicode
    // range) counts alone, as does a stray byte, so the count is never zero for non-empty text.
    const std::vector<Row> rows = {
        {"ASCII", "plan.txt", 8},
        {"two-byte letters", "\xC3\xBC\xC3\xBC", 2},
        {"four-byte character", "a\xF0\x9F\x93\x84", 2},
        {"stray byte counts once",
         "a\xFF"
         "b",
         3},
        {"cut-off sequence: each byte", "\xE2\x82", 2},
        {"overlong form: each byte", "\xC0\xAF", 2},
        {"encoded surrogate: each byte", "\xED\xA0\x80", 3},
        {"past U+10FFFF: each byte", "\xF4\x90\x80\x80", 4},
        {"empty", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxDisplayLength(row.text), row.expected);
    }
}

TEST(AfxAbbreviateName, Table)
{
    struct Row {
        const char* name;
        std::string path;
        std::string currentDir;
        std::string expected;
    };
    // The title alone is shown only when the folder matches the current one exactly, letter case
    // included and a trailing slash aside. Longer paths keep the first folder, put "/..." in its
    // place, and add trailing folders while the total stays within 30 characters. For the
    // 31-character row: "/home" (5) plus "/..." (4) plus "/2024" (5) plus "/plan12.txt" (11) gives
    // 25, and adding "/notes" (6) would give 31.
    const std::vector<Row> rows = {
        {"in the current folder: the title", "/home/ann/plan.txt", "/home/ann", "plan.txt"},
        {"current folder given with a slash", "/home/ann/plan.txt", "/home/ann/", "plan.txt"},
        {"in the root, which is current", "/plan.txt", "/", "plan.txt"},
        {"current folder differs in case", "/home/Ann/plan.txt", "/home/ann", "/home/Ann/plan.txt"},
        {"below the current folder", "/home/ann/notes/plan.txt", "/home/ann", "/home/ann/notes/plan.txt"},
        {"no current folder", "/home/ann/plan.txt", "", "/home/ann/plan.txt"},
        {"30 characters fit", "/home/ann/notes/2024/plan1.txt", "/tmp", "/home/ann/notes/2024/plan1.txt"},
        // Dropping "ann" alone saves nothing: "/..." is as long.
        {"31 characters", "/home/ann/notes/2024/plan12.txt", "/tmp", "/home/.../2024/plan12.txt"},
        {"as many trailing folders as fit", "/home/ann/projects/2024/notes/plan.txt", "/tmp",
         "/home/.../2024/notes/plan.txt"},
        {"only the title after the dots", "/home/ann/averyveryverylongfolder/plan.txt", "/tmp", "/home/.../plan.txt"},
        {"nothing fits: the title", "/home/ann/x/" + std::string(25, 't'), "/tmp", std::string(25, 't')},
        {"no folder after the first: the title", "/home/" + std::string(30, 't'), "/tmp", std::string(30, 't')},
        // Counting bytes would give the title alone.
        {"30 characters in 50 bytes fit", "/home/" + Repeat("\xC3\xBC", 20) + ".txt", "/tmp",
         "/home/" + Repeat("\xC3\xBC", 20) + ".txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A limit of 30 characters is used for every row; the last row is 30 characters in 50
        // bytes, so it is kept whole only if characters are counted.
        EXPECT_EQ(AfxAbbreviateName(row.path, 30, row.currentDir), row.expected);
    }
}

TEST(AfxMenuLabelText, Table)
{
    struct Row {
        const char* name;
        std::string text;
        std::string expected;
    };
    // An ampersand is doubled so Qt shows it as text, not as a mnemonic marker. Each control
    // character and each byte that is not valid UTF-8 is replaced, so an encoded surrogate of
    // three bytes gives three replacements.
    const std::vector<Row> rows = {
        {"plain text kept", "/srv/plan.txt", "/srv/plan.txt"},
        {"ampersand doubled", "R&D.txt", "R&&D.txt"},
        {"two ampersands", "&&", "&&&&"},
        {"UTF-8 kept", "caf\xC3\xA9 \xF0\x9F\x93\x84", "caf\xC3\xA9 \xF0\x9F\x93\x84"},
        {"tab, which Qt reads as the shortcut column", "a\tb", "a" + kReplacement + "b"},
        {"newline", "a\nb", "a" + kReplacement + "b"},
        {"NUL", std::string("a\0b", 3), "a" + kReplacement + "b"},
        {"DEL",
         "a\x7F"
         "b",
         "a" + kReplacement + "b"},
        {"C1 control U+0085",
         "a\xC2\x85"
         "b",
         "a" + kReplacement + "b"},
        {"invalid byte", "caf\xE9", "caf" + kReplacement},
        {"encoded surrogate: one per byte", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxMenuLabelText(row.text), row.expected);
    }
}

// The one rule for control characters (C0, DEL, C1), as the settings file,
// the recent-file list, menu labels and lines on standard error apply it.
TEST(ControlCharacters, Table)
{
    // Each row is checked by both functions, so the test on whether text has a control character
    // and the replacement must agree on what counts.
    struct Row {
        const char* name;
        std::string text;
        bool has;
        std::string shown;  // with '?' in place of each
    };
    // C0, DEL and C1 are controls; space and U+00A0 are not. A byte 0x85 counts only when it is
    // the decoded character U+0085, not when it ends a longer sequence. An invalid byte is no
    // control, yet the replacement still replaces it.
    const std::vector<Row> rows = {
        {"plain text", "/srv/plan.txt", false, "/srv/plan.txt"},
        {"NUL", std::string("a\0b", 3), true, "a?b"},
        {"U+001F, the last of C0",
         "a\x1F"
         "b",
         true, "a?b"},
        {"space", "a b", false, "a b"},
        {"DEL",
         "a\x7F"
         "b",
         true, "a?b"},
        {"U+0080, the first of C1",
         "a\xC2\x80"
         "b",
         true, "a?b"},
        {"U+009F, the last of C1",
         "a\xC2\x9F"
         "b",
         true, "a?b"},
        {"U+00A0 is no control",
         "a\xC2\xA0"
         "b",
         false,
         "a\xC2\xA0"
         "b"},
        {"a continuation byte 0x85 inside a letter is no control", "\xE2\x80\x85", false, "\xE2\x80\x85"},
        {"an invalid byte is none either, but is not shown", "caf\xE9", false, "caf?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxHasControlCharacter(row.text), row.has);
        EXPECT_EQ(AfxReplaceControlCharacters(row.text, "?"), row.shown);
    }
}
