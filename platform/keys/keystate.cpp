#include "platform/keys/keystate.h"

#include "platform/core/stdids.h"
#include "platform/keys/xkbindicators.h"

namespace {

LockKeyStateProvider& Provider()
{
    static LockKeyStateProvider provider;
    return provider;
}

}  // namespace

std::optional<bool> LockKeyStates::Of(LockKey key) const
{
    switch (key) {
    case LockKey::Caps:
        return caps;
    case LockKey::Num:
        return num;
    case LockKey::Scroll:
        return scroll;
    }
    return std::nullopt;
}

std::optional<bool> AfxGetLockKeyState(LockKey key)
{
    // The X11 tracker answers from what XKB's events told it, without a round trip.
    if (const LockKeyStateProvider& provider = Provider())
        return provider(key);
    return AfxX11LockKeyStates().Of(key);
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
    Provider() = std::move(provider);
}

namespace {

void (*g_watcher)() = nullptr;

}  // namespace

void AfxSetLockKeyWatcher(void (*watcher)())
{
    g_watcher = watcher;
}

void AfxLockKeysChanged()
{
    if (g_watcher)
        g_watcher();
}
