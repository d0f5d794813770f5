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

namespace {

// All three keys in one reading.
LockKeyStates ReadAll()
{
    if (const LockKeyStateProvider& provider = Provider())
        return {provider(LockKey::Caps), provider(LockKey::Num), provider(LockKey::Scroll)};
    return AfxX11LockKeyStates();
}

}  // namespace

namespace {

int g_readingsAlive = 0;
std::optional<LockKeyStates> g_sharedReading;

}  // namespace

CLockKeyReading::CLockKeyReading()
{
    ++g_readingsAlive;
}

CLockKeyReading::~CLockKeyReading()
{
    if (--g_readingsAlive == 0)
        g_sharedReading.reset();
}

std::optional<bool> AfxGetLockKeyState(LockKey key)
{
    if (g_readingsAlive == 0)
        return ReadAll().Of(key);
    if (!g_sharedReading)
        g_sharedReading = ReadAll();
    return g_sharedReading->Of(key);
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
