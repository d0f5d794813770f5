/*
 * Reads the lock keys' state from a replaceable provider, falling back to the X11 tracker, and
 * passes change notices on to one watcher.
 */
#include "platform/keys/keystate.h"

#include "platform/core/stdids.h"
#include "platform/keys/xkbindicators.h"

namespace {

LockKeyStateProvider g_provider;
void (*g_watcher)() = nullptr;

}  // namespace

std::optional<bool> AfxGetLockKeyState(LockKey key)
{
    // An installed provider answers alone, even with nullopt; the X11 reading is not consulted
    // then.
    if (g_provider)
        return g_provider(key);
    // The X11 tracker answers from what XKB's events told it, without a round trip.
    return AfxX11LockKeyState(key);
}

std::optional<LockKey> AfxLockKeyOfIndicator(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return LockKey::Caps;
    case ID_INDICATOR_NUM:
        return LockKey::Num;
    case ID_INDICATOR_SCRL:
        return LockKey::Scroll;
    default:
        return std::nullopt;
    }
}

void AfxSetLockKeyStateProvider(LockKeyStateProvider provider)
{
    g_provider = std::move(provider);
}

void AfxSetLockKeyWatcher(void (*watcher)())
{
    g_watcher = watcher;
}

void AfxLockKeysChanged()
{
    // With no watcher set, a change notice is dropped.
    if (g_watcher)
        g_watcher();
}
