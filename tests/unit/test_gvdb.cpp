// The GVDB reader on files written by dconf's own tool, and on damaged and
// hostile files built here byte by byte.
#include "platform/storage/gvdb.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchenvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A value's bytes as the reader returns them, unwrapped to a boolean.
std::optional<bool> BooleanOf(const std::optional<std::string_view>& bytes)
{
    const std::optional<GvdbVariant> variant = bytes ? GvdbUnwrapVariant(*bytes) : std::nullopt;
    return variant ? GvdbBoolean(*variant) : std::nullopt;
}

void PutWord(std::string& file, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
}

std::uint32_t WordAt(const std::string& file, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(file[offset + std::size_t(i)]);
    return value;
}

// The writer's hash of a whole key.
std::uint32_t KeyHash(const std::string& key)
{
    std::uint32_t hash = 5381;
    for (const char c : key)
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return hash;
}

// Where things sit in the files BuildFile makes.
constexpr std::size_t kRootStart = 24;
constexpr std::size_t kBucket = kRootStart + 8;
constexpr std::size_t kFirstItem = kBucket + 4;
std::size_t ItemAt(std::size_t item)
{
    return kFirstItem + 24 * item;
}
constexpr std::size_t kParent = 4, kKeyStart = 8, kKeySize = 12, kType = 14, kValueStart = 16, kValueEnd = 20;

struct Item {
    std::string key;  // the whole key: every item here is at the top
    char type;        // 'v': `value` holds a serialized variant; 'H': an empty table
    std::string value;
};

// A file of one table with one bucket, so that every key lands in it, laid
// out as the writer lays it out: header, table, keys, then values.
std::string BuildFile(const std::vector<Item>& items)
{
    std::string file(24, '\0');
    file.replace(0, 8, "GVariant");
    const std::size_t rootEnd = ItemAt(items.size());
    PutWord(file, 16, kRootStart);
    PutWord(file, 20, std::uint32_t(rootEnd));
    file.resize(rootEnd, '\0');
    PutWord(file, kRootStart + 4, 1);  // one bucket, starting at item 0
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t at = ItemAt(i);
        PutWord(file, at, KeyHash(items[i].key));
        PutWord(file, at + kParent, 0xffffffffu);
        PutWord(file, at + kKeyStart, std::uint32_t(file.size()));
        file[at + kKeySize] = char(items[i].key.size());
        file[at + kType] = items[i].type;
        file += items[i].key;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t at = ItemAt(i);
        file.resize((file.size() + 7) / 8 * 8, '\0');
        PutWord(file, at + kValueStart, std::uint32_t(file.size()));
        file += items[i].type == 'v' ? items[i].value : std::string(8, '\0');
        PutWord(file, at + kValueEnd, std::uint32_t(file.size()));
    }
    return file;
}

const std::string kTrue("\x01\0b", 3);

// A value and a nested table: what every damaged file below starts from.
std::string GoodFile()
{
    return BuildFile({{"key", 'v', kTrue}, {".locks", 'H', {}}});
}

}  // namespace

TEST(GvdbTest, ReadsADatabaseWrittenByDconf)
{
    ASSERT_EQ(std::system("command -v dconf >/dev/null"), 0) << "dconf (Debian's dconf-cli) is needed for this test";
    ScratchEnvironment scratch;
    const std::string root = scratch.Root();
    WriteBytes(root + "/keyfiles/settings", "[org/gnome/desktop/privacy]\n"
                                            "remember-recent-files=false\n"
                                            "remember-app-usage=true\n"
                                            "[org/example]\n"
                                            "name='Ann'\n");
    WriteBytes(root + "/keyfiles/locks/privacy", "/org/gnome/desktop/privacy/remember-recent-files\n");
    const std::string command = "dconf compile '" + root + "/db' '" + root + "/keyfiles'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string bytes = ReadBytes(root + "/db");

    // The same file as a big-endian writer leaves it: only the signature
    // differs for values of single bytes.
    std::string swapped = bytes;
    swapped.replace(0, 8, "raVGtnai");

    for (const std::string* file : std::vector<const std::string*>{&bytes, &swapped}) {
        SCOPED_TRACE(file == &bytes ? "little-endian" : "big-endian");
        const std::optional<GvdbTable> table = GvdbTable::Open(*file);
        ASSERT_TRUE(table);
        EXPECT_EQ(BooleanOf(table->Value("/org/gnome/desktop/privacy/remember-recent-files")), false);
        EXPECT_EQ(BooleanOf(table->Value("/org/gnome/desktop/privacy/remember-app-usage")), true);
        const std::optional<std::string_view> name = table->Value("/org/example/name");
        ASSERT_TRUE(name);
        const std::optional<GvdbVariant> variant = GvdbUnwrapVariant(*name);
        ASSERT_TRUE(variant);
        EXPECT_EQ(GvdbString(*variant), "Ann");
        EXPECT_EQ(GvdbBoolean(*variant), std::nullopt) << "a string is no boolean";

        // Folders are lists, not values; a key's end alone names nothing.
        EXPECT_FALSE(table->Value("/org/gnome/desktop/privacy/"));
        EXPECT_FALSE(table->Value("remember-recent-files"));
        EXPECT_FALSE(table->Value("/org/gnome/desktop/privacy/remember-recent-file"));
        EXPECT_FALSE(table->Table("/org/gnome/desktop/privacy/remember-recent-files"));

        const std::optional<GvdbTable> locks = table->Table(".locks");
        ASSERT_TRUE(locks);
        EXPECT_TRUE(locks->Value("/org/gnome/desktop/privacy/remember-recent-files"));
        EXPECT_FALSE(locks->Value("/org/gnome/desktop/privacy/remember-app-usage"));
    }
}

TEST(GvdbTest, ReadsTheFilesBuiltHere)
{
    const std::string file = GoodFile();
    const std::optional<GvdbTable> table = GvdbTable::Open(file);
    ASSERT_TRUE(table);
    EXPECT_EQ(BooleanOf(table->Value("key")), true);
    EXPECT_TRUE(table->Table(".locks"));
    EXPECT_FALSE(table->Value(".locks")) << "a table is no value";
    EXPECT_FALSE(table->Table("key")) << "a value is no table";
}

// Files in the user's home may be cut short or written to harm: each of
// these must give no table, without reading outside the bytes (the suite runs
// under AddressSanitizer in CI).
TEST(GvdbTest, DamagedFilesGiveNoTableTable)
{
    const std::string good = GoodFile();
    const std::size_t size = good.size();
    const std::size_t tableItem = ItemAt(1);
    struct Row {
        const char* name;
        std::vector<std::pair<std::size_t, std::uint32_t>> words;  // offset and new value of 32-bit words
    };
    const std::uint32_t valueStart = WordAt(good, ItemAt(0) + kValueStart);
    const std::uint32_t valueEnd = WordAt(good, ItemAt(0) + kValueEnd);
    const std::uint32_t tableStart = WordAt(good, tableItem + kValueStart);
    const std::vector<Row> rows = {
        {"wrong signature", {{0, 0x58585858}}},
        {"version 1", {{8, 1}}},
        {"root past the end", {{20, std::uint32_t(size + 1)}}},
        {"root starting after its end", {{16, std::uint32_t(ItemAt(2) + 4)}}},
        {"root not on a four-byte boundary", {{16, kRootStart + 1}}},
        {"root smaller than a table header", {{20, kRootStart + 4}}},
        {"root not a whole number of items", {{20, std::uint32_t(ItemAt(2) - 4)}}},
        {"bloom filter words", {{kRootStart, 1}}},
        {"more buckets than the table holds", {{kRootStart + 4, 0xffffffffu}}},
        {"bucket count overflowing 32 bits when scaled", {{kRootStart + 4, 0x40000001u}}},
        {"bucket pointing past the items", {{kBucket, 3}}},
        {"key starting past the end", {{ItemAt(0) + kKeyStart, std::uint32_t(size)}}},
        {"key start overflowing with its size", {{ItemAt(0) + kKeyStart, 0xfffffffeu}}},
        {"parent past the items", {{ItemAt(0) + kParent, 2}}},
        {"value past the end", {{ItemAt(0) + kValueEnd, std::uint32_t(size + 8)}}},
        {"value starting after its end", {{ItemAt(0) + kValueStart, valueEnd + 8}}},
        {"value not on an eight-byte boundary", {{ItemAt(0) + kValueStart, valueStart - 4}}},
        {"nested table past the end", {{tableItem + kValueEnd, std::uint32_t(size + 4)}}},
        {"nested table too small for its header", {{tableItem + kValueEnd, tableStart + 4}}},
        {"nested table holding itself",
         {{tableItem + kValueStart, kRootStart}, {tableItem + kValueEnd, std::uint32_t(ItemAt(2))}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string file = good;
        for (const auto& [offset, value] : row.words)
            PutWord(file, offset, value);
        EXPECT_FALSE(GvdbTable::Open(file));
    }

    std::string unknownType = good;
    unknownType[ItemAt(0) + kType] = 'x';
    EXPECT_FALSE(GvdbTable::Open(unknownType)) << "an item of no known type";

    std::string hugeKey = good;
    hugeKey[ItemAt(0) + kKeySize] = char(0xff);
    hugeKey[ItemAt(0) + kKeySize + 1] = char(0xff);
    EXPECT_FALSE(GvdbTable::Open(hugeKey)) << "a key running past the end";

    // Every cut short: the root table reaches the last item, the keys and
    // values lie after it.
    for (std::size_t length = 0; length < size; ++length)
        EXPECT_FALSE(GvdbTable::Open(std::string_view(good).substr(0, length))) << "cut to " << length << " bytes";
}

// A thousand nested tables, each the whole root again: checking every table
// at every level would take a thousand to the third steps; the file holds
// room for a thousand items only, so the check stops there.
TEST(GvdbTest, TablesNestedInEachOtherOverAndOverGiveNoTable)
{
    std::vector<Item> items;
    for (int i = 0; i < 1000; ++i)
        items.push_back({"t" + std::to_string(i), 'H', {}});
    std::string file = BuildFile(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PutWord(file, ItemAt(i) + kValueStart, kRootStart);
        PutWord(file, ItemAt(i) + kValueEnd, std::uint32_t(ItemAt(items.size())));
    }
    EXPECT_FALSE(GvdbTable::Open(file));
}

// A damaged file of the largest size the settings reader takes used to hold
// the start for an hour and a half (a mebibyte for 20 s): a nested table was
// checked again for each item naming it, and one of buckets alone cost
// nothing of the items budget. Here half the file is items that all name the
// other half, a table of two million empty buckets: each byte of a table now
// counts once, and the file is refused after the table's first check, well
// within the test's time limit.
TEST(GvdbTest, ATableNamedOverAndOverIsCheckedOnce)
{
    constexpr std::size_t kSize = std::size_t(16) << 20;
    constexpr std::size_t kItems = ((kSize / 2) - kFirstItem) / 24;
    std::string file(kSize, '\0');
    file.replace(0, 8, "GVariant");
    const std::uint32_t nestedStart = std::uint32_t(ItemAt(kItems));
    PutWord(file, 16, kRootStart);
    PutWord(file, 20, nestedStart);
    PutWord(file, kRootStart + 4, 1);
    for (std::size_t i = 0; i < kItems; ++i) {
        PutWord(file, ItemAt(i) + kParent, 0xffffffffu);
        file[ItemAt(i) + kType] = 'H';
        PutWord(file, ItemAt(i) + kValueStart, nestedStart);
        PutWord(file, ItemAt(i) + kValueEnd, std::uint32_t(kSize));
    }
    PutWord(file, nestedStart + 4, std::uint32_t((kSize - nestedStart - 8) / 4));
    EXPECT_FALSE(GvdbTable::Open(file));

    // The same file with the table named once, by a root of one item, is a good one.
    PutWord(file, 20, std::uint32_t(ItemAt(1)));
    EXPECT_TRUE(GvdbTable::Open(file));
}

// Names are followed from an item up through its parents; a parent chain
// that loops must end, and match nothing.
TEST(GvdbTest, AParentLoopMatchesNothing)
{
    struct Row {
        const char* name;
        char keySize;
    };
    for (const Row& row : {Row{"with a key", 3}, Row{"with an empty key", 0}}) {
        SCOPED_TRACE(row.name);
        std::string file = GoodFile();
        PutWord(file, ItemAt(0) + kParent, 0);
        file[ItemAt(0) + kKeySize] = row.keySize;
        const std::optional<GvdbTable> table = GvdbTable::Open(file);
        ASSERT_TRUE(table);
        EXPECT_FALSE(table->Value("key"));
    }
}

TEST(GvdbTest, VariantsTable)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<std::string> type;  // nullopt: no variant
        std::optional<bool> boolean;
        std::optional<std::string> string;
    };
    using std::nullopt;
    const std::vector<Row> rows = {
        {"true", std::string("\x01\0b", 3), "b", true, nullopt},
        {"false", std::string("\0\0b", 3), "b", false, nullopt},
        {"boolean byte not 0 or 1", std::string("\x02\0b", 3), "b", nullopt, nullopt},
        {"boolean of two bytes", std::string("\x01\x01\0b", 4), "b", nullopt, nullopt},
        {"boolean of no bytes", std::string("\0b", 2), "b", nullopt, nullopt},
        {"a schema's boolean default", std::string("\x01\0(b)", 5), "(b)", true, nullopt},
        {"a default with more after it", std::string("\x01\0(bs)", 6), "(bs)", nullopt, nullopt},
        {"string", std::string("Ann\0\0s", 6), "s", nullopt, "Ann"},
        {"empty string", std::string("\0\0s", 3), "s", nullopt, ""},
        {"string without its end", std::string("Ann\0s", 5), "s", nullopt, nullopt},
        {"string with a zero inside", std::string("A\0n\0\0s", 6), "s", nullopt, nullopt},
        {"integer", std::string("\x01\0\0\0\0i", 6), "i", nullopt, nullopt},
        {"no bytes", "", nullopt, nullopt, nullopt},
        {"no type", std::string("\x01\0", 2), nullopt, nullopt, nullopt},
        {"no separator", "b", nullopt, nullopt, nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<GvdbVariant> variant = GvdbUnwrapVariant(row.bytes);
        ASSERT_EQ(variant.has_value(), row.type.has_value());
        if (!variant)
            continue;
        EXPECT_EQ(variant->type, *row.type);
        EXPECT_EQ(GvdbBoolean(*variant), row.boolean);
        const std::optional<std::string_view> string = GvdbString(*variant);
        EXPECT_EQ(string ? std::optional<std::string>(std::string(*string)) : nullopt, row.string);
    }
}
