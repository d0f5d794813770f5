// A reader of GVDB files, the hash-table files of dconf's databases and of
// GLib's compiled settings schemas (gschemas.compiled), over bytes the caller
// read whole.
//
// The files live in the user's home, so nothing in them is trusted: every
// offset and size is checked against the bytes before it is followed, and a
// table with anything out of place is no table at all. The reader is stricter
// than GLib's, never looser: what it refuses, the caller asks GLib about.
//
// Layout (integers little-endian whatever the writer's byte order; only the
// signature and the values' own integers follow it, and the values read here,
// booleans and strings, hold no integer wider than a byte, so files of either
// order read alike):
//   header   "GVariant" signature, version 0, options, root table pointer
//   pointer  start, end: a range of the file
//   table    bloom-filter size and bucket count; bloom words; buckets (the
//            first item of each); 24-byte items: hash, parent item, key range,
//            type ('v' value, 'H' nested table, 'L' list), value pointer
// An item's key is only the end of its name: the parent item holds the part
// before it, up to an item with no parent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class GvdbTable {
public:
    // The file's root table; nullopt when `file` holds no GVDB file or its
    // root table is damaged. The table views `file`, which must outlive it.
    static std::optional<GvdbTable> Open(std::string_view file);

    // The nested table named `key` (how a schema sits inside
    // gschemas.compiled, and the ".locks" table inside a dconf database);
    // nullopt when there is none. Nested tables are checked with the table
    // that holds them: a damaged one makes Open() fail.
    std::optional<GvdbTable> Table(std::string_view key) const;

    // The bytes of the value named `key`: a serialized GVariant of type "v"
    // (see GvdbVariant). Nullopt when there is no such value.
    std::optional<std::string_view> Value(std::string_view key) const;

private:
    explicit GvdbTable(std::string_view file) : m_file(file) {}

    // Reads the table header at [start, end): where the buckets and items
    // lie. False when the range is outside the file or holds no table.
    bool ReadHeader(std::uint32_t start, std::uint32_t end);
    // Checks every bucket and item, and the tables nested in it, `depth`
    // levels down already; false when anything points outside the file or the
    // nesting goes deeper than kMaxDepth. Tables written by the writer never
    // overlap, so all of a file's tables together are no larger than the
    // file: `budget` counts their bytes down, and tables that point at the
    // same bytes over and over run out of it. The check is thus linear in the
    // file's size, however its tables point at each other.
    bool Check(int depth, std::uint64_t& budget) const;
    // Takes this table's bytes from `budget`; false when they are not there.
    bool Charge(std::uint64_t& budget) const;
    // The item named `key` of the given type; -1 when none.
    std::int64_t Find(std::string_view key, char type) const;
    bool NameIs(std::uint32_t item, std::string_view key) const;

    std::uint32_t Word(std::uint64_t offset) const;
    std::uint64_t ItemOffset(std::uint32_t item) const { return m_items + std::uint64_t(item) * kItemSize; }

    static constexpr std::uint32_t kItemSize = 24;
    // Schemas in a schema file, locks in a database: one level is all either
    // writer makes. The limit also ends a table that holds itself.
    static constexpr int kMaxDepth = 2;

    std::string_view m_file;
    std::uint64_t m_size = 0;     // of the whole table, header to last item
    std::uint64_t m_buckets = 0;  // offset of the bucket words
    std::uint32_t m_bucketCount = 0;
    std::uint64_t m_items = 0;  // offset of the first item
    std::uint32_t m_itemCount = 0;
};

// A serialized GVariant of type "v" taken apart: the type of what it holds
// and that value's bytes. Nullopt when the bytes are no variant.
struct GvdbVariant {
    std::string_view type;
    std::string_view data;
};
std::optional<GvdbVariant> GvdbUnwrapVariant(std::string_view bytes);

// The boolean a variant of type "b" holds, or of type "(b)", a tuple of that
// boolean alone (how a compiled schema stores a boolean key's default, with
// nothing else about the key); both are one byte. Nullopt for any other type
// or a value not in normal form (one byte, 0 or 1).
std::optional<bool> GvdbBoolean(const GvdbVariant& variant);

// The string a variant of type "s" holds; nullopt for any other type or a
// string not in normal form (no zero byte inside, one at the end).
std::optional<std::string_view> GvdbString(const GvdbVariant& variant);
