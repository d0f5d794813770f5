/*
 * Open checks the signature and version, then reads the root table at the pointer stored in header
 * bytes 16 to 24. Check then walks every bucket, every item and every nested table, taking each
 * table's size from one budget. Once Open has succeeded, Find, NameIs, Value and Table read words
 * without bounds checks of their own, because Check has already proved every offset they follow.
 * Tables returned by Table() view the same bytes as their parent.
 */
#include "platform/storage/gvdb.h"

namespace {

// Parent value of an item whose name begins at its own key, the end of a name chain.
constexpr std::uint32_t kNoParent = 0xffffffffu;
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kTableHeaderSize = 8;
constexpr std::uint32_t kBloomWordCount = (1u << 27) - 1;  // of the table header's first word

// Item fields, as offsets from the item's start.
constexpr std::uint64_t kItemHash = 0;
constexpr std::uint64_t kItemParent = 4;
constexpr std::uint64_t kItemKeyStart = 8;
constexpr std::uint64_t kItemKeySize = 12;  // 16 bits
constexpr std::uint64_t kItemType = 14;
constexpr std::uint64_t kItemValueStart = 16;
constexpr std::uint64_t kItemValueEnd = 20;

// Assembles `size` bytes at `offset`, least significant first: the bytes 01 02 03 04 give
// 0x04030201. The caller must keep the bytes in range.
std::uint32_t LittleEndian(std::string_view bytes, std::uint64_t offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + std::uint64_t(i)]);
    return value;
}

// Whether [start, end) is a range of a file of `size` bytes starting at a
// multiple of `alignment`.
bool IsRange(std::uint32_t start, std::uint32_t end, std::size_t size, std::uint32_t alignment)
{
    // start <= end forbids a negative length. For example, start 8 and end 4 fail, so callers may
    // subtract end - start without wrapping.
    return start <= end && end <= size && start % alignment == 0;
}

// The hash of a key, as the writer files it.
std::uint32_t HashOf(std::string_view key)
{
    // Must match the writer bit for bit. Arithmetic wraps modulo 2^32, and each char is
    // sign-extended, so a byte 0xE9 adds 0xFFFFFFE9.
    std::uint32_t hash = 5381;
    for (const char c : key)
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return hash;
}

}  // namespace

std::optional<GvdbTable> GvdbTable::Open(std::string_view file)
{
    // The header's words at 16 and 20 are read below, so 24 bytes must be there.
    if (file.size() < kHeaderSize)
        return std::nullopt;
    const std::string_view signature = file.substr(0, 8);
    // The second signature is the first with each four-byte group reversed, as a writer of the
    // other byte order stores it.
    if (signature != "GVariant" && signature != "raVGtnai")
        return std::nullopt;
    GvdbTable table(file);
    if (table.Word(8) != 0)  // version
        return std::nullopt;
    // The budget starts at the file's size. The root table is charged first, then each nested
    // table as Check reaches it.
    std::uint64_t budget = file.size();
    // ReadHeader must run first, since it sets m_size, which Charge spends.
    if (!table.ReadHeader(table.Word(16), table.Word(20)) || !table.Charge(budget) || !table.Check(0, budget))
        return std::nullopt;
    return table;
}

std::optional<GvdbTable> GvdbTable::Table(std::string_view key) const
{
    const std::int64_t item = Find(key, 'H');
    if (item < 0)
        return std::nullopt;
    const std::uint64_t at = ItemOffset(std::uint32_t(item));
    // Checked with the table that holds it, so a damaged one was never found.
    GvdbTable nested(m_file);
    nested.ReadHeader(Word(at + kItemValueStart), Word(at + kItemValueEnd));
    return nested;
}

std::optional<std::string_view> GvdbTable::Value(std::string_view key) const
{
    const std::int64_t item = Find(key, 'v');
    if (item < 0)
        return std::nullopt;
    const std::uint64_t at = ItemOffset(std::uint32_t(item));
    const std::uint32_t start = Word(at + kItemValueStart);
    // Check proved this range lies in the file with start <= end, so the subtraction cannot wrap
    // and substr stays inside.
    return m_file.substr(start, Word(at + kItemValueEnd) - start);
}

bool GvdbTable::ReadHeader(std::uint32_t start, std::uint32_t end)
{
    if (!IsRange(start, end, m_file.size(), 4) || end - start < kTableHeaderSize)
        return false;
    // The writer never fills the bloom filter (it sets only the filter's
    // shift, the top five bits); a file that has one was not written by it.
    if ((Word(start) & kBloomWordCount) != 0)
        return false;
    // The count is widened to 64 bits so that times 4 cannot overflow. Example: 88 bytes leave 80
    // after the header; 2 buckets take 8, and the 72 left make 3 items.
    const std::uint64_t bucketCount = Word(start + 4);
    std::uint64_t left = end - start - kTableHeaderSize;
    if (bucketCount * 4 > left)
        return false;
    left -= bucketCount * 4;
    // What remains after the buckets must be whole 24-byte items.
    if (left % kItemSize != 0)
        return false;
    m_size = end - start;
    m_buckets = start + kTableHeaderSize;
    m_bucketCount = std::uint32_t(bucketCount);
    m_items = m_buckets + bucketCount * 4;
    m_itemCount = std::uint32_t(left / kItemSize);
    return true;
}

bool GvdbTable::Charge(std::uint64_t& budget) const
{
    if (m_size > budget)
        return false;
    budget -= m_size;
    return true;
}

bool GvdbTable::Check(int depth, std::uint64_t& budget) const
{
    // The root is depth 0, so at most two levels of tables below it pass.
    if (depth > kMaxDepth)
        return false;
    for (std::uint32_t bucket = 0; bucket < m_bucketCount; ++bucket) {
        // A bucket word may equal the item count; Find's loop then runs zero times for that
        // bucket.
        if (Word(m_buckets + std::uint64_t(bucket) * 4) > m_itemCount)
            return false;
    }
    for (std::uint32_t item = 0; item < m_itemCount; ++item) {
        const std::uint64_t at = ItemOffset(item);
        const std::uint32_t parent = Word(at + kItemParent);
        // Summed in 64 bits so that a large start plus a size cannot wrap below the file's end.
        const std::uint64_t keyEnd =
            std::uint64_t(Word(at + kItemKeyStart)) + LittleEndian(m_file, at + kItemKeySize, 2);
        // Parents may still form a loop; NameIs ends such loops by shortening the key.
        if ((parent != kNoParent && parent >= m_itemCount) || keyEnd > m_file.size())
            return false;
        const std::uint32_t valueStart = Word(at + kItemValueStart);
        const std::uint32_t valueEnd = Word(at + kItemValueEnd);
        switch (m_file[at + kItemType]) {
        case 'v':
            // Value bytes must start on an 8-byte boundary.
            if (!IsRange(valueStart, valueEnd, m_file.size(), 8))
                return false;
            break;
        case 'H': {
            GvdbTable nested(m_file);
            // Charging before checking makes tables that point at the same bytes again and again
            // exhaust the budget.
            if (!nested.ReadHeader(valueStart, valueEnd) || !nested.Charge(budget) || !nested.Check(depth + 1, budget))
                return false;
            break;
        }
        case 'L':
            // Lists must be whole 4-byte words; neither Table nor Value reads them.
            if (!IsRange(valueStart, valueEnd, m_file.size(), 4) || (valueEnd - valueStart) % 4 != 0)
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

std::int64_t GvdbTable::Find(std::string_view key, char type) const
{
    // Also keeps the modulo below from dividing by zero.
    if (m_bucketCount == 0 || m_itemCount == 0)
        return -1;
    const std::uint32_t hash = HashOf(key);
    // Example: hash 100 with 3 buckets gives bucket 1, whose items run from bucket word 1 up to
    // bucket word 2.
    const std::uint32_t bucket = hash % m_bucketCount;
    std::uint32_t item = Word(m_buckets + std::uint64_t(bucket) * 4);
    // The last bucket's items run up to the item count.
    const std::uint32_t last =
        bucket + 1 == m_bucketCount ? m_itemCount : Word(m_buckets + std::uint64_t(bucket + 1) * 4);
    for (; item < last; ++item) {
        const std::uint64_t at = ItemOffset(item);
        // The hash and type are compared first, so the name walk runs only on likely matches.
        if (Word(at + kItemHash) == hash && m_file[at + kItemType] == type && NameIs(item, key))
            return item;
    }
    return -1;
}

bool GvdbTable::NameIs(std::uint32_t item, std::string_view key) const
{
    // Each item holds the end of the name, its parent the part before; every
    // step takes at least one byte off the key, so a loop of parents ends.
    std::size_t left = key.size();
    for (;;) {
        const std::uint64_t at = ItemOffset(item);
        const std::uint32_t size = LittleEndian(m_file, at + kItemKeySize, 2);
        if (size > left)
            return false;
        left -= size;
        if (m_file.substr(Word(at + kItemKeyStart), size) != key.substr(left, size))
            return false;
        const std::uint32_t parent = Word(at + kItemParent);
        // Example: key "/a/b" held as item "b" with parent "/a/". The item takes 1 byte, leaving
        // 3; the parent takes 3, leaving 0; the parent has no parent, so the names match.
        if (left == 0 && parent == kNoParent)
            return true;
        // An empty part with a parent would not shorten the key, so it is refused to keep the loop
        // finite.
        if (parent == kNoParent || size == 0)
            return false;
        item = parent;
    }
}

std::uint32_t GvdbTable::Word(std::uint64_t offset) const
{
    return LittleEndian(m_file, offset, 4);
}

std::optional<GvdbVariant> GvdbUnwrapVariant(std::string_view bytes)
{
    // The value's bytes, a zero byte, then the value's type string.
    const std::size_t zero = bytes.rfind('\0');
    // The last zero splits the bytes, so the data may hold zeros. Example: "abc\0\0s" gives type
    // "s" and data "abc\0". An empty type is refused.
    if (zero == std::string_view::npos || zero + 1 == bytes.size())
        return std::nullopt;
    return GvdbVariant{bytes.substr(zero + 1), bytes.substr(0, zero)};
}

std::optional<bool> GvdbBoolean(const GvdbVariant& variant)
{
    // Both "b" and "(b)" serialize as exactly one byte.
    if ((variant.type != "b" && variant.type != "(b)") || variant.data.size() != 1)
        return std::nullopt;
    if (variant.data[0] != '\0' && variant.data[0] != '\1')
        return std::nullopt;
    return variant.data[0] == '\1';
}

std::optional<std::string_view> GvdbString(const GvdbVariant& variant)
{
    // The first zero must be the last byte. Example: "hi\0" gives "hi", but in "h\0i\0" the first
    // zero is at 1, not 3, so the result is nullopt.
    if (variant.type != "s" || variant.data.empty() || variant.data.find('\0') != variant.data.size() - 1)
        return std::nullopt;
    return variant.data.substr(0, variant.data.size() - 1);
}
