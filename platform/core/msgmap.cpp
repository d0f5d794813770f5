#include "platform/core/msgmap.h"

#include <array>
#include <cstdint>

namespace {

const MessageMapEntry* Search(const CMessageMap* map, MessageKind kind, UINT id)
{
    for (; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.Matches(kind, id))
                return &entry;
        }
    }
    return nullptr;
}

// Every idle pass asks each target on the command route about every bar item,
// mostly about commands it does not handle, which walks its whole chain of
// tables: a small direct-mapped cache of answers, misses included.
struct CachedLookup {
    const CMessageMap* map = nullptr;
    MessageKind kind = MessageKind::Command;
    UINT id = 0;
    const MessageMapEntry* entry = nullptr;
};

constexpr unsigned kCacheBits = 9;
constexpr std::size_t kCacheSlots = std::size_t(1) << kCacheBits;

}  // namespace

const MessageMapEntry* CMessageMap::Find(MessageKind kind, UINT id) const
{
    thread_local std::array<CachedLookup, kCacheSlots> cache;
    // Tables lie close together and ids come in runs: mix both before taking the top bits.
    const std::uint64_t key = (std::uint64_t(reinterpret_cast<std::uintptr_t>(this)) ^ (std::uint64_t(id) << 32) ^
                               std::uint64_t(kind) << 24) *
                              0x9E3779B97F4A7C15ull;
    CachedLookup& slot = cache[key >> (64 - kCacheBits)];
    if (slot.map != this || slot.kind != kind || slot.id != id)
        slot = {this, kind, id, Search(this, kind, id)};
    return slot.entry;
}
